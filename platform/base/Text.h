// UTF-16 text helpers: conversion to and from UTF-8 and Windows code pages, bounded
// copies into fixed-size record fields, and a printf-compatible formatter for UTF-16
// format strings that takes typed arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/base/WinTypes.h"

namespace qm {

// Conversions never produce invalid output: a lone surrogate or an invalid byte
// sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
// As above into `out`, which has room for `capacity` units; stops before the first
// character that would not fit whole. Returns the units written. A UTF-8 text never needs
// more units than it has bytes.
std::size_t Utf8ToUtf16(std::string_view utf8, char16_t* out, std::size_t capacity);
std::string Utf16ToUtf8(std::u16string_view utf16);

// Code pages supported for "ANSI" text: 1252, 936, 950, 949, 874, 1258, each only when
// its converters can be opened here.
bool IsSupportedCodePage(UINT codePage);
// Encodes into a Windows code page. Characters the page cannot hold become '?'
// and set *lossy when given. Returns nothing for an unsupported code page.
std::optional<std::string> Utf16ToCodePage(std::u16string_view text, UINT codePage, bool* lossy = nullptr);
// Decodes from a Windows code page; invalid bytes become U+FFFD. Returns nothing
// for an unsupported code page.
std::optional<std::u16string> CodePageToUtf16(std::string_view bytes, UINT codePage);

// Length of a NUL-terminated UTF-16 string stored in a field of `capacity` units;
// never reads past the field even when no terminator is present.
std::size_t FieldLength(const char16_t* field, std::size_t capacity);
std::u16string_view FieldView(const char16_t* field, std::size_t capacity);
// Copies `text` into a field of `capacity` units, truncating so that the result is
// always NUL-terminated, and clears the rest of the field. Returns false when truncated.
bool CopyToField(char16_t* field, std::size_t capacity, std::u16string_view text);

// One typed argument of FormatString.
using FormatArg = std::variant<std::int64_t, std::uint64_t, double, std::u16string_view, std::string_view, const void*>;

// printf-compatible formatting for UTF-16 format strings (%d %i %u %x %X %o %c %s %S
// %f %g %e %p %%, flags, width, precision, '*', and the length modifiers h l ll I64 z).
// A conversion without a matching argument, or whose argument has the wrong kind,
// is written out literally instead of reading anything; extra arguments are ignored.
std::u16string FormatString(std::u16string_view format, std::initializer_list<FormatArg> args);

namespace detail {
inline FormatArg ToFormatArg(std::u16string_view v) { return v; }
inline FormatArg ToFormatArg(const std::u16string& v) { return std::u16string_view(v); }
inline FormatArg ToFormatArg(const char16_t* v) { return std::u16string_view(v ? v : u"(null)"); }
inline FormatArg ToFormatArg(std::string_view v) { return v; }
inline FormatArg ToFormatArg(const std::string& v) { return std::string_view(v); }
inline FormatArg ToFormatArg(const char* v) { return std::string_view(v ? v : "(null)"); }
inline FormatArg ToFormatArg(char16_t v) { return static_cast<std::uint64_t>(v); }
inline FormatArg ToFormatArg(double v) { return v; }
inline FormatArg ToFormatArg(const void* v) { return v; }
template <typename T>
  requires std::is_integral_v<T>
FormatArg ToFormatArg(T v) {
  if constexpr (std::is_signed_v<T>) return static_cast<std::int64_t>(v);
  else return static_cast<std::uint64_t>(v);
}
}  // namespace detail

template <typename... Args>
std::u16string Format(std::u16string_view format, const Args&... args) {
  return FormatString(format, {detail::ToFormatArg(args)...});
}

}  // namespace qm
