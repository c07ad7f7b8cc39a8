/*
 * Decides whether names, descriptions, passwords and folder paths are acceptable, and works out
 * which share a name leads to. The checks keep no state and change nothing: a text is accepted or
 * refused as it stands, never repaired. CheckShareNameForm holds the share name rules and gives
 * the reason for a refusal, while IsStrictShareName reduces that to yes or no. ShareAnsweringTo
 * compares names through SambaShareKey, so spellings that differ in case or spacing find the same
 * share.
 */
#include "platform/accounts/AccountNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <string>

namespace qm::accounts {

namespace {

bool IsPrintableAscii(char c) { return c >= 0x20 && c <= 0x7E; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because tolower is undefined for negative values, which a plain char
           // above 0x7F can have.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Valid UTF-8 without overlong forms, surrogates or values above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t value = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      length = 2;
      value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      value = c & 0x07;
    } else {
      // A continuation byte (0x80 to 0xBF) with no lead byte before it ends up here, as do 0xF8 to
      // 0xFF.
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    // Indexed by sequence length, the smallest value that needs that many bytes. C0 AF decodes to
    // 0x2F, below the 0x80 required for length 2, so this longer spelling of '/' is refused.
    static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

bool IsStrictUserName(std::string_view name) {
  // The empty test must stay first, since front() on an empty view is undefined.
  if (name.empty() || name.size() > 32 || name.front() == '-' || name.front() == '.') return false;
  if (name.find_first_not_of("0123456789") == std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
  });
}

// The first failing rule decides the answer: Characters before Blanks, and Blanks before Reserved.
// A name with a forbidden character and a double blank is therefore reported as Characters.
ShareNameForm CheckShareNameForm(std::string_view name) {
  static constexpr std::string_view kForbidden = "[]%/\\:;,\"#=+<>|*?";
  // Samba takes a section for its global settings, the home shares or the printers when
  // its name matches one of these with every blank left out.
  static constexpr std::array<std::string_view, 4> kSpecialSections = {"global", "globals", "homes", "printers"};
  static constexpr std::array<std::string_view, 2> kReserved = {"print$", "ipc$"};
  if (name.empty() || name.size() > 32) return ShareNameForm::Characters;
  if (name.front() == ' ' || name.front() == '-' || name.back() == ' ') return ShareNameForm::Characters;
  if (name.find_first_not_of('.') == std::string_view::npos) return ShareNameForm::Characters;
  for (char c : name) {
    if (!IsPrintableAscii(c) || kForbidden.find(c) != std::string_view::npos) return ShareNameForm::Characters;
  }
  // The loop above has already refused tabs and other control characters, so ' ' is the one kind
  // of blank left to look for.
  if (name.find("  ") != std::string_view::npos) return ShareNameForm::Blanks;
  std::string withoutBlanks;
  // "Ho mes" becomes "Homes" here and then matches "homes" without regard to case. The same
  // comparison serves both lists, so "ipc $" is refused as well.
  std::copy_if(name.begin(), name.end(), std::back_inserter(withoutBlanks), [](char c) { return c != ' '; });
  const auto matches = [&](std::string_view reserved) {
    return EqualsIgnoringCase(withoutBlanks, reserved) || EqualsIgnoringCase(name, reserved);
  };
  if (std::any_of(kSpecialSections.begin(), kSpecialSections.end(), matches) ||
      std::any_of(kReserved.begin(), kReserved.end(), matches)) {
    return ShareNameForm::Reserved;
  }
  return ShareNameForm::Ok;
}

bool IsStrictShareName(std::string_view name) { return CheckShareNameForm(name) == ShareNameForm::Ok; }

// The result points into `shares`, so it lasts no longer than the vector stays unchanged. When
// several shares have the same key, the first one is returned.
const LocalShare* ShareAnsweringTo(const std::vector<LocalShare>& shares, std::string_view name) {
  const std::string key = SambaShareKey(name);
  const auto found =
      std::find_if(shares.begin(), shares.end(), [&key](const LocalShare& s) { return SambaShareKey(s.name) == key; });
  return found == shares.end() ? nullptr : &*found;
}

std::string SambaShareKey(std::string_view name) {
  std::string key;
  bool blank = false;
  for (char c : name) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      // A blank is remembered, not written, until another character follows it. Leading blanks are
      // dropped because the key is still empty, and trailing ones because nothing follows: "  My
      // Docs " gives "my docs".
      blank = !key.empty();
      continue;
    }
    if (blank) key += ' ';
    blank = false;
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

bool IsStrictComment(std::string_view text) {
  static constexpr std::string_view kForbidden = ":,=%\\\"";
  if (text.size() > 128) return false;
  // An empty text is accepted, so front() and back() are guarded here.
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return IsPrintableAscii(c) && kForbidden.find(c) == std::string_view::npos; });
}

bool IsStrictPassword(std::string_view password) {
  return !password.empty() && password.size() <= 127 && std::all_of(password.begin(), password.end(), IsPrintableAscii);
}

bool IsStrictFolderPath(std::string_view path) {
  if (path.size() < 2 || path.size() > 1024 || path.front() != '/' || path.back() == '/') return false;
  if (!IsValidUtf8(path)) return false;
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes of multi-byte characters are all 0x80 or above, so testing single bytes cannot mistake
    // part of one for a character in this list.
    if (u < 0x20 || u == 0x7F || c == '%' || c == '\\' || c == '"') return false;
  }
  std::size_t start = 1;
  // Takes the parts between slashes in turn. For "/a//b" the first part is "a", then start is 3,
  // where the next slash stands, and the empty part is refused. After the last part, start becomes
  // size() + 1 and the loop ends.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.front() == ' ' || part.back() == ' ') return false;
    start = end + 1;
  }
  return true;
}

}  // namespace qm::accounts
