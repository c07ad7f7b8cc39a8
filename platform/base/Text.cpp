#include "platform/base/Text.h"

#include <iconv.h>
#include <locale.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

namespace qm {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Reads one code point at `i`, advancing past it; a lone surrogate reads as U+FFFD.
char32_t NextCodePoint(std::u16string_view s, std::size_t& i) {
  char32_t c = s[i++];
  if (IsHighSurrogate(c)) {
    if (i < s.size() && IsLowSurrogate(s[i])) {
      return 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
    }
    return kReplacement;
  }
  return IsLowSurrogate(c) ? kReplacement : c;
}

}  // namespace

std::size_t Utf8ToUtf16(std::string_view utf8, char16_t* out, std::size_t capacity) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  std::size_t written = 0;
  while (i < n) {
    // A run of ASCII goes across as it is.
    while (i < n && p[i] < 0x80 && written < capacity) out[written++] = p[i++];
    if (i == n || written == capacity) break;
    const unsigned char b = p[i];
    // Lead byte decides the length, the first continuation byte's allowed range
    // (which excludes overlong forms, surrogates and values above U+10FFFF).
    int extra = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out[written++] = kReplacement;
      ++i;
      continue;
    }
    std::size_t next = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k) {
      if (next >= n || p[next] < lo || p[next] > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[next] & 0x3F);
      ++next;
      lo = 0x80;
      hi = 0xBF;
    }
    // An invalid sequence becomes one U+FFFD; the offending byte starts afresh.
    if (!ok) cp = kReplacement;
    if (cp < 0x10000) {
      out[written++] = static_cast<char16_t>(cp);
    } else {
      if (capacity - written < 2) break;
      cp -= 0x10000;
      out[written++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      out[written++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    i = next;
  }
  return written;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out(utf8.size(), u'\0');
  out.resize(Utf8ToUtf16(utf8, out.data(), out.size()));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  std::size_t i = 0;
  while (i < utf16.size()) {
    const char32_t cp = NextCodePoint(utf16, i);
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// ---- Code pages ----

namespace {

const char* IconvName(UINT codePage) {
  switch (codePage) {
    case 1252:
      return "CP1252";
    case 936:
      return "CP936";
    case 950:
      return "CP950";
    case 949:
      return "CP949";
    case 874:
      return "CP874";
    case 1258:
      return "CP1258";
    default:
      return nullptr;
  }
}

const char* NativeUtf16Name() { return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE"; }

// iconv descriptors are costly to open and not shareable between threads, so each
// thread keeps its own, reset to the initial state before every use.
class IconvCache {
 public:
  ~IconvCache() {
    for (auto& [key, cd] : open_) iconv_close(cd);
  }
  iconv_t Get(UINT codePage, bool toCodePage) {
    const auto key = std::make_pair(codePage, toCodePage);
    if (auto it = open_.find(key); it != open_.end()) {
      iconv(it->second, nullptr, nullptr, nullptr, nullptr);
      return it->second;
    }
    const char* page = IconvName(codePage);
    if (!page) return reinterpret_cast<iconv_t>(-1);
    iconv_t cd = toCodePage ? iconv_open(page, NativeUtf16Name()) : iconv_open(NativeUtf16Name(), page);
    if (cd != reinterpret_cast<iconv_t>(-1)) open_.emplace(key, cd);
    return cd;
  }

 private:
  std::map<std::pair<UINT, bool>, iconv_t> open_;
};

iconv_t CachedIconv(UINT codePage, bool toCodePage) {
  thread_local IconvCache cache;
  return cache.Get(codePage, toCodePage);
}

// Runs iconv over `in` into `out`, growing it as needed. Stops at an invalid or
// incomplete input sequence (returns EILSEQ / EINVAL) or at the end (returns 0).
int ConvertChunk(iconv_t cd, const char*& in, std::size_t& inLeft, std::string& out) {
  for (;;) {
    const std::size_t used = out.size();
    out.resize(used + std::max<std::size_t>(inLeft * 4, 16));
    char* dst = out.data() + used;
    std::size_t dstLeft = out.size() - used;
    char* src = const_cast<char*>(in);
    const std::size_t rc = iconv(cd, &src, &inLeft, &dst, &dstLeft);
    const int err = rc == static_cast<std::size_t>(-1) ? errno : 0;
    in = src;
    out.resize(out.size() - dstLeft);
    if (err != E2BIG) return err;
  }
}

// Writes out what a stateful page holds back (a base letter awaiting its tone mark)
// and returns the descriptor to its initial state.
void Flush(iconv_t cd, std::string& out) {
  char buffer[64];
  char* dst = buffer;
  std::size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, sizeof buffer - dstLeft);
}

}  // namespace

bool IsSupportedCodePage(UINT codePage) {
  const auto failed = reinterpret_cast<iconv_t>(-1);
  return IconvName(codePage) != nullptr && CachedIconv(codePage, true) != failed &&
         CachedIconv(codePage, false) != failed;
}

std::optional<std::string> Utf16ToCodePage(std::u16string_view text, UINT codePage, bool* lossy) {
  if (lossy) *lossy = false;
  iconv_t cd = CachedIconv(codePage, true);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  // Lone surrogates become U+FFFD first, which no supported page holds, so they end up as '?'.
  std::u16string clean;
  clean.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendCodePoint(clean, NextCodePoint(text, i));

  std::string out;
  const char* in = reinterpret_cast<const char*>(clean.data());
  std::size_t inLeft = clean.size() * sizeof(char16_t);
  while (inLeft > 0) {
    if (ConvertChunk(cd, in, inLeft, out) == 0) break;
    // The character at `in` cannot be held by the page: write '?' and skip it.
    const char16_t unit = *reinterpret_cast<const char16_t*>(in);
    const std::size_t skip = IsHighSurrogate(unit) && inLeft >= 4 ? 4 : 2;
    Flush(cd, out);
    out.push_back('?');
    if (lossy) *lossy = true;
    in += std::min(skip, inLeft);
    inLeft -= std::min(skip, inLeft);
  }
  Flush(cd, out);
  return out;
}

std::optional<std::u16string> CodePageToUtf16(std::string_view bytes, UINT codePage) {
  iconv_t cd = CachedIconv(codePage, false);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;

  std::string raw;
  const char* in = bytes.data();
  std::size_t inLeft = bytes.size();
  std::u16string out;
  auto drain = [&] {
    for (std::size_t k = 0; k + 1 < raw.size(); k += 2) {
      char16_t unit;
      std::copy_n(raw.data() + k, 2, reinterpret_cast<char*>(&unit));
      out.push_back(unit);
    }
    raw.clear();
  };
  while (inLeft > 0) {
    const int err = ConvertChunk(cd, in, inLeft, raw);
    if (err == 0) break;
    Flush(cd, raw);
    drain();
    out.push_back(kReplacement);
    if (err == EINVAL) break;  // truncated sequence at the end
    ++in;
    --inLeft;
  }
  Flush(cd, raw);
  drain();
  return out;
}

// ---- Fixed-size fields ----

std::size_t FieldLength(const char16_t* field, std::size_t capacity) {
  if (!field) return 0;
  return static_cast<std::size_t>(std::find(field, field + capacity, u'\0') - field);
}

std::u16string_view FieldView(const char16_t* field, std::size_t capacity) {
  return {field, FieldLength(field, capacity)};
}

bool CopyToField(char16_t* field, std::size_t capacity, std::u16string_view text) {
  if (!field || capacity == 0) return false;
  std::size_t n = std::min(text.size(), capacity - 1);
  // Never cut a surrogate pair in half.
  if (n < text.size() && n > 0 && IsHighSurrogate(text[n - 1])) --n;
  std::copy_n(text.data(), n, field);
  std::fill(field + n, field + capacity, u'\0');
  return n == text.size();
}

// ---- Formatter ----

namespace {

struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  enum class Length { None, H, L, LL, Z } length = Length::None;
  char conv = 0;
};

// Upper bound for widths and precisions: large enough for any layout, small enough
// that a hostile format cannot ask for gigabytes.
constexpr int kMaxWidth = 4096;

bool ParseNumber(std::u16string_view f, std::size_t& i, int& value) {
  value = 0;
  while (i < f.size() && f[i] >= u'0' && f[i] <= u'9') {
    value = value * 10 + (f[i++] - u'0');
    if (value > kMaxWidth) return false;
  }
  return true;
}

const std::int64_t* AsSigned(const FormatArg& a) { return std::get_if<std::int64_t>(&a); }
const std::uint64_t* AsUnsigned(const FormatArg& a) { return std::get_if<std::uint64_t>(&a); }

std::optional<std::uint64_t> IntegerBits(const FormatArg& a) {
  if (auto* s = AsSigned(a)) return static_cast<std::uint64_t>(*s);
  if (auto* u = AsUnsigned(a)) return *u;
  return std::nullopt;
}

void AppendAscii(std::u16string& out, const char* s, int n) {
  for (int k = 0; k < n; ++k) out.push_back(static_cast<unsigned char>(s[k]));
}

// Formats with the C library's printf into ASCII under the "C" locale, so the decimal
// point is always '.' as in the program's own formats.
template <typename T>
void AppendPrintf(std::u16string& out, const std::string& fmt, T value) {
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const locale_t previous = cLocale ? uselocale(cLocale) : static_cast<locale_t>(nullptr);
  char small[128];
  int n = std::snprintf(small, sizeof small, fmt.c_str(), value);
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
    AppendAscii(out, small, n);
  } else if (n >= 0) {
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    n = std::snprintf(big.data(), big.size(), fmt.c_str(), value);
    AppendAscii(out, big.data(), n);
  }
  if (previous) uselocale(previous);
}

std::string PrintfSpec(const Spec& s, const char* length, char conv) {
  std::string f = "%" + s.flags;
  if (s.width >= 0) f += std::to_string(s.width);
  if (s.precision >= 0) f += "." + std::to_string(s.precision);
  f += length;
  f += conv;
  return f;
}

void AppendPadded(std::u16string& out, const Spec& s, std::u16string_view text) {
  const std::size_t width = s.width > 0 ? static_cast<std::size_t>(s.width) : 0;
  const std::size_t pad = width > text.size() ? width - text.size() : 0;
  const bool left = s.flags.find('-') != std::string::npos;
  if (!left) out.append(pad, u' ');
  out.append(text);
  if (left) out.append(pad, u' ');
}

// Integer value narrowed to the size its length modifier names (int and long are 32-bit,
// as on Windows), so that e.g. %d of 0xFFFFFFFF prints -1.
std::uint64_t Narrow(std::uint64_t bits, Spec::Length length, bool isSigned) {
  switch (length) {
    case Spec::Length::H:
      return isSigned ? static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int16_t>(bits)))
                      : static_cast<std::uint16_t>(bits);
    case Spec::Length::None:
    case Spec::Length::L:
      return isSigned ? static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(bits)))
                      : static_cast<std::uint32_t>(bits);
    default:
      return bits;
  }
}

// Formats one conversion; false when the argument is missing or of the wrong kind.
bool FormatOne(std::u16string& out, const Spec& s, const FormatArg* arg) {
  if (!arg) return false;
  switch (s.conv) {
    case 'd':
    case 'i': {
      auto bits = IntegerBits(*arg);
      if (!bits) return false;
      AppendPrintf(out, PrintfSpec(s, "ll", 'd'), static_cast<long long>(Narrow(*bits, s.length, true)));
      return true;
    }
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
      auto bits = IntegerBits(*arg);
      if (!bits) return false;
      AppendPrintf(out, PrintfSpec(s, "ll", s.conv), static_cast<unsigned long long>(Narrow(*bits, s.length, false)));
      return true;
    }
    case 'f':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
      auto* d = std::get_if<double>(arg);
      if (!d) return false;
      AppendPrintf(out, PrintfSpec(s, "", s.conv), *d);
      return true;
    }
    case 'c': {
      auto bits = IntegerBits(*arg);
      if (!bits) return false;
      std::u16string ch;
      const auto cp = static_cast<char32_t>(*bits);
      AppendCodePoint(ch, *bits <= 0x10FFFF && !IsHighSurrogate(cp) && !IsLowSurrogate(cp) ? cp : kReplacement);
      AppendPadded(out, s, ch);
      return true;
    }
    case 's':
    case 'S': {
      std::u16string converted;
      std::u16string_view text;
      if (auto* w = std::get_if<std::u16string_view>(arg)) {
        text = *w;
      } else if (auto* n = std::get_if<std::string_view>(arg)) {
        converted = Utf8ToUtf16(*n);
        text = converted;
      } else {
        return false;
      }
      if (s.precision >= 0 && text.size() > static_cast<std::size_t>(s.precision)) text = text.substr(0, s.precision);
      AppendPadded(out, s, text);
      return true;
    }
    case 'p': {
      auto* p = std::get_if<const void*>(arg);
      if (!p) return false;
      // Pointers print as the Windows runtime does: upper-case hex, zero-padded to full width.
      char digits[32];
      const int n = std::snprintf(digits, sizeof digits, "%0*llX", static_cast<int>(sizeof(void*) * 2),
                                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(*p)));
      std::u16string text;
      AppendAscii(text, digits, n);
      AppendPadded(out, s, text);
      return true;
    }
    default:
      return false;
  }
}

// Parses the conversion starting after '%' at `i`; on success `i` is past the
// conversion character. Width/precision '*' take arguments from `next`.
bool ParseSpec(std::u16string_view f, std::size_t& i, Spec& s, std::initializer_list<FormatArg> args,
               std::size_t& next) {
  auto takeInt = [&](int& value) {
    if (next >= args.size()) return false;
    const FormatArg& a = *(args.begin() + next++);
    std::int64_t v;
    if (auto* sv = AsSigned(a))
      v = *sv;
    else if (auto* uv = AsUnsigned(a); uv && *uv <= static_cast<std::uint64_t>(INT_MAX))
      v = static_cast<std::int64_t>(*uv);
    else
      return false;
    if (v > kMaxWidth || v < -kMaxWidth) return false;
    value = static_cast<int>(v);
    return true;
  };

  while (i < f.size() && std::u16string_view(u"-+ #0").find(f[i]) != std::u16string_view::npos) {
    s.flags.push_back(static_cast<char>(f[i++]));
  }
  if (i < f.size() && f[i] == u'*') {
    ++i;
    if (!takeInt(s.width)) return false;
    if (s.width < 0) {
      s.flags.push_back('-');
      s.width = -s.width;
    }
  } else if (!ParseNumber(f, i, s.width)) {
    return false;
  }
  if (i < f.size() && f[i] == u'.') {
    ++i;
    if (i < f.size() && f[i] == u'*') {
      ++i;
      if (!takeInt(s.precision)) return false;
      if (s.precision < 0) s.precision = -1;  // a negative precision counts as none
    } else if (!ParseNumber(f, i, s.precision)) {
      return false;
    }
  }
  if (f.substr(i, 3) == u"I64") {
    s.length = Spec::Length::LL;
    i += 3;
  } else if (f.substr(i, 2) == u"ll") {
    s.length = Spec::Length::LL;
    i += 2;
  } else if (i < f.size() && (f[i] == u'l' || f[i] == u'h' || f[i] == u'z')) {
    s.length = f[i] == u'l' ? Spec::Length::L : f[i] == u'h' ? Spec::Length::H : Spec::Length::Z;
    ++i;
  }
  if (i >= f.size() || f[i] > 0x7F) return false;
  s.conv = static_cast<char>(f[i++]);
  return std::string_view("diuxXofeEgGcsSp").find(s.conv) != std::string_view::npos;
}

}  // namespace

std::u16string FormatString(std::u16string_view format, std::initializer_list<FormatArg> args) {
  std::u16string out;
  out.reserve(format.size() + 16 * args.size());
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    const char16_t c = format[i];
    if (c != u'%') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == u'%') {
      out.push_back(u'%');
      i += 2;
      continue;
    }
    const std::size_t start = i++;
    Spec spec;
    bool ok = ParseSpec(format, i, spec, args, next);
    if (ok) {
      const FormatArg* arg = next < args.size() ? args.begin() + next : nullptr;
      if (arg) ++next;  // a wrongly-typed argument still takes its place
      ok = FormatOne(out, spec, arg);
    }
    // A conversion that cannot be carried out is written as it stands in the format.
    if (!ok) out.append(format.substr(start, i - start));
  }
  return out;
}

}  // namespace qm
