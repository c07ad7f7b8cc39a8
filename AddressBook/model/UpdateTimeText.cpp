/*
 * Turns a count of UTC seconds into a date and time text in a locale's own layout. A TimeLocale
 * reads the locale's two pictures once, expands the composite time conversions and strips the
 * seconds; Format then runs strftime on each picture. Expansion must come first, because the token
 * scan cannot see the seconds inside %T, %X or %r. One FormatUpdateTime overload keeps a single
 * TimeLocale, the other builds one per call.
 */
#include "AddressBook/model/UpdateTimeText.h"

#include <langinfo.h>
#include <locale.h>

#include <vector>

#include "platform/base/Text.h"

namespace {

constexpr std::size_t kMaxPartLength = 99;

struct PictureToken {
  std::string text;
  bool conversion = false;
};

// Splits a strftime picture into conversions ("%M", "%OS") and literal runs.
std::vector<PictureToken> Tokenize(std::string_view picture) {
  std::vector<PictureToken> tokens;
  std::size_t i = 0;
  while (i < picture.size()) {
    if (picture[i] == '%' && i + 1 < picture.size()) {
      std::size_t length = 2;
      if ((picture[i + 1] == 'E' || picture[i + 1] == 'O') && i + 2 < picture.size()) length = 3;
      tokens.push_back({std::string(picture.substr(i, length)), true});
      i += length;
      continue;
    }
    // The search starts at i + 1, so a lone % at the end of the picture becomes literal text and
    // the loop still advances.
    std::size_t end = picture.find('%', i + 1);
    if (end == std::string_view::npos) end = picture.size();
    if (!tokens.empty() && !tokens.back().conversion) {
      tokens.back().text += picture.substr(i, end - i);
    } else {
      tokens.push_back({std::string(picture.substr(i, end - i)), false});
    }
    i = end;
  }
  return tokens;
}

bool IsSeconds(const PictureToken& token) { return token.conversion && token.text.back() == 'S'; }

std::string Join(const std::vector<PictureToken>& tokens) {
  std::string result;
  for (const auto& token : tokens) result += token.text;
  return result;
}

class TimeLocale {
 public:
  explicit TimeLocale(const char* name) : m_locale(newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0))) {
    if (m_locale == static_cast<locale_t>(0)) m_locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    m_datePicture = nl_langinfo_l(D_FMT, m_locale);
    m_timePicture = TimePictureWithoutSeconds(ExpandTimePicture(nl_langinfo_l(T_FMT, m_locale)));
  }
  // A copy would free the same locale_t twice.
  TimeLocale(const TimeLocale&) = delete;
  TimeLocale& operator=(const TimeLocale&) = delete;
  ~TimeLocale() { freelocale(m_locale); }

  std::u16string Format(const std::tm& local) const {
    return Part(local, m_datePicture) + u" " + Part(local, m_timePicture);
  }

 private:
  // Replaces the composite time conversions by the fields they stand for.
  std::string ExpandTimePicture(std::string picture) const {
    std::string ampm = nl_langinfo_l(T_FMT_AMPM, m_locale);
    // An empty T_FMT_AMPM would make %r vanish from the picture, so the C locale's form stands in.
    if (ampm.empty()) ampm = "%I:%M:%S %p";
    // %X can expand to %r, which in turn expands to fields, so one pass may not be enough. The
    // limit ends the loop for a locale whose time format names %X itself.
    for (int pass = 0; pass < 3; ++pass) {
      auto tokens = Tokenize(picture);
      bool changed = false;
      for (auto& token : tokens) {
        if (!token.conversion) continue;
        const char c = token.text.back();
        if (c == 'T')
          token.text = "%H:%M:%S";
        else if (c == 'X')
          token.text = nl_langinfo_l(T_FMT, m_locale);
        else if (c == 'r')
          token.text = ampm;
        else
          continue;
        changed = true;
      }
      picture = Join(tokens);
      if (!changed) break;
    }
    return picture;
  }

  std::u16string Part(const std::tm& local, const std::string& picture) const {
    char buffer[512];
    // strftime_l returns 0 when the text does not fit the buffer, and the part is then empty.
    const std::size_t length = strftime_l(buffer, sizeof buffer, picture.c_str(), &local, m_locale);
    std::u16string text = qm::Utf8ToUtf16(std::string_view(buffer, length));
    if (text.size() > kMaxPartLength) text.resize(kMaxPartLength);
    return text;
  }

  locale_t m_locale;
  std::string m_datePicture;
  std::string m_timePicture;
};

}  // namespace

std::string TimePictureWithoutSeconds(std::string_view picture) {
  auto tokens = Tokenize(picture);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!IsSeconds(tokens[i])) continue;
    // A literal right after the seconds is their unit, as 秒 is, unless it starts with a blank. In
    // "%I:%M:%S %p" the blank belongs to %p, so the colon before %S goes instead.
    const bool suffixFollows =
        i + 1 < tokens.size() && !tokens[i + 1].conversion && tokens[i + 1].text.find_first_of(" \t") != 0;
    if (suffixFollows) {
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i),
                   tokens.begin() + static_cast<std::ptrdiff_t>(i + 2));
    } else if (i > 0 && !tokens[i - 1].conversion) {
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i - 1),
                   tokens.begin() + static_cast<std::ptrdiff_t>(i + 1));
    } else {
      tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
    }
    break;
  }
  return Join(tokens);
}

std::u16string FormatUpdateTime(std::int64_t utcSeconds, const qm::Clock& clock, const char* localeName) {
  if (utcSeconds == 0) return {};
  std::tm local{};
  if (!clock.ToLocal(utcSeconds, local)) return {};
  return TimeLocale(localeName).Format(local);
}

std::u16string FormatUpdateTime(std::int64_t utcSeconds) {
  if (utcSeconds == 0) return {};
  std::tm local{};
  if (!qm::CurrentClock().ToLocal(utcSeconds, local)) return {};
  // Built on the first call that gets this far and kept until exit, so later changes of the locale
  // environment have no effect.
  static const TimeLocale userLocale("");
  return userLocale.Format(local);
}
