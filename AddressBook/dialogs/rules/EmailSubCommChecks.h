// The e-mail message settings' checks, without the window: the characters of subject
// and body, the body's line breaks as the record keeps them (line feeds alone), and the
// character limits, in which a line break counts twice as on the machine's side.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "AddressBook/dialogs/rules/EditorChecks.h"

inline constexpr std::size_t kSubjectChars = 50;
inline constexpr std::size_t kBodyChars = 200;

// The body with every carriage return removed.
std::u16string BodyWithoutCarriageReturns(std::u16string_view body);
// The body's length as the limit counts it: a line break is a carriage return and a line feed.
std::size_t BodyLength(std::u16string_view body);
// The subject must be printable ASCII, the body (carriage returns removed) printable
// ASCII or line feeds; the first failure shows its message.
EditorCheck CheckSubCommInput(std::u16string_view subject, std::u16string_view body);
// The character limits of subject and body; the first too long one shows its message.
EditorCheck CheckSubCommLimits(std::u16string_view subject, std::u16string_view body);
