/*
 * Reads a vCard file into a list of entries and serves them through the address book interfaces.
 * Load checks and reads the file, and Parse unfolds its lines, splits each into name, parameters
 * and value, and lets a CardReader collect one card at a time until AddEntry stores it. An entry's
 * identifier is its position in the list as decimal text, so entries must keep their places once
 * identifiers are given out. People are then opened as property sets and lists as rows found
 * through the UID index.
 */
#include "IFDLL/import/VCardBook.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/base/Paths.h"
#include "platform/base/Text.h"

namespace {

constexpr std::u16string_view kSmtp = u"SMTP";

// Only A to Z are folded, independent of the locale; other characters, such as umlauts, pass
// unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The key under which a UID or a member reference is looked up: without "urn:uuid:",
// folded to lower case (UUIDs are written in either case).
std::u16string UidKey(std::u16string_view uid) {
  constexpr std::u16string_view kUrn = u"urn:uuid:";
  std::u16string key(uid);
  // Folding comes before the prefix test, so "URN:UUID:AB" and "ab" lead to the same key.
  for (char16_t& c : key) c = AsciiLower(c);
  if (key.starts_with(kUrn)) key.erase(0, kUrn.size());
  return key;
}

// The logical lines of the text: CR LF or LF ends a line, and a line starting with a
// blank or a tab continues the one before it (that one character dropped).
std::vector<std::string> UnfoldLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its line feed; it then reaches to the end of the text.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    // A first line that starts with a blank has nothing to continue and is kept as a line. The
    // check for an empty line protects the call to front().
    if (!lines.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t')) {
      // Joining works on raw bytes, before any conversion from UTF-8, so a character whose bytes
      // were split by a fold becomes whole again. "NOTE:ab" followed by " cd" gives "NOTE:abcd".
      lines.back().append(line.substr(1));
    } else {
      lines.emplace_back(line);
    }
    start = end + 1;
  }
  return lines;
}

// One content line: name (upper-cased, without its group), parameters and the raw value.
struct ContentLine {
  std::string name;
  std::vector<std::string> types;  // lower-cased TYPE values and bare parameters
  // Set only when the whole parameter is a number.
  std::optional<int> pref;
  bool uriValue = false;
  std::string value;
};

// Splits `text` at `separator` outside double quotes; the quotes are removed.
std::vector<std::string> SplitQuoted(std::string_view text, char separator) {
  // Starting with one part means the result is never empty, so callers may use front(). Empty
  // parts are kept: "a;;b" gives three.
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == separator && !quoted) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

void AddParameter(ContentLine& line, std::string_view parameter) {
  const std::size_t equals = parameter.find('=');
  if (equals == std::string_view::npos) {
    line.types.push_back(Lower(parameter));  // the bare form of version 2.1: TEL;WORK;FAX
    return;
  }
  const std::string name = Lower(parameter.substr(0, equals));
  const std::string_view values = parameter.substr(equals + 1);
  if (name == "type") {
    // The quotes are already gone after the split at ';' in ParseContentLine, so TYPE="work,fax"
    // is divided at the comma here and gives both types.
    for (std::string& type : SplitQuoted(values, ',')) line.types.push_back(Lower(type));
  } else if (name == "pref") {
    int pref = 0;
    const auto [end, error] = std::from_chars(values.data(), values.data() + values.size(), pref);
    // The number must fill the value: "1" is taken, while "1x" or an empty value leaves the
    // preference unset.
    if (error == std::errc() && end == values.data() + values.size()) line.pref = pref;
  } else if (name == "value") {
    line.uriValue = EqualsNoCase(values, "uri");
  }
}

// Returns nothing for a line without a colon outside quotes or without a name; Parse skips such
// lines.
std::optional<ContentLine> ParseContentLine(std::string_view text) {
  bool quoted = false;
  std::size_t colon = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    // The first colon outside quotes ends the head, so later ones stay in the value:
    // "TEL;VALUE=uri:tel:123" has the value "tel:123".
    if (text[i] == ':' && !quoted) {
      colon = i;
      break;
    }
  }
  if (colon == std::string_view::npos) return std::nullopt;
  std::vector<std::string> head = SplitQuoted(text.substr(0, colon), ';');
  ContentLine line;
  std::string_view name = head.front();
  // A group prefix is dropped, so "item1.EMAIL" is treated as EMAIL.
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  for (char c : name) line.name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  if (line.name.empty()) return std::nullopt;
  for (std::size_t i = 1; i < head.size(); ++i) AddParameter(line, head[i]);
  line.value = text.substr(colon + 1);
  return line;
}

// The stored types are in lower case, so `type` must be given that way too.
bool HasType(const ContentLine& line, std::string_view type) {
  for (const std::string& t : line.types) {
    if (t == type) return true;
  }
  return false;
}

// The text of a value with its escapes resolved: \n -> CR LF, \, \; \\ -> the character.
std::u16string Unescape(std::string_view raw) {
  std::string text;
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      text += raw[i];
      continue;
    }
    const char next = raw[++i];
    if (next == 'n' || next == 'N') {
      text += "\r\n";
    } else {
      text += next;
    }
  }
  // Escapes are resolved on the bytes first. That cannot damage a longer UTF-8 character, because
  // its bytes never equal a backslash or a letter.
  return qm::Utf8ToUtf16(text);
}

// The parts of a structured value (N, ORG), each unescaped; always at least one. A
// backslash escapes the character after it; one that ends the value stands for itself.
std::vector<std::u16string> Components(std::string_view raw) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\') {
      // Stepping over the escaped character keeps it from acting as a separator; the escape itself
      // is resolved later by Unescape. "A\;B;C" gives "A;B" and "C".
      ++i;
    } else if (raw[i] == ';') {
      parts.push_back(Unescape(raw.substr(start, i - start)));
      start = i + 1;
    }
  }
  parts.push_back(Unescape(raw.substr(std::min(start, raw.size()))));
  return parts;
}

// "Given Family" from the family;given;... parts of N.
std::u16string NameFromN(std::string_view raw) {
  const std::vector<std::u16string> parts = Components(raw);
  // The given name is the second part, so "Doe;Jane" becomes "Jane Doe" and a lone "Doe" stays as
  // it is.
  std::u16string name = parts.size() > 1 ? parts[1] : u"";
  if (!parts.empty() && !parts[0].empty()) {
    if (!name.empty()) name += u' ';
    name += parts[0];
  }
  return name;
}

// `scheme` must be in lower case, since only the head of the text is folded for the comparison.
// The rest of the text keeps its case.
std::u16string WithoutScheme(std::u16string text, std::u16string_view scheme) {
  if (text.size() >= scheme.size()) {
    std::u16string head = text.substr(0, scheme.size());
    for (char16_t& c : head) c = AsciiLower(c);
    if (head == scheme) text.erase(0, scheme.size());
  }
  return text;
}

// What one card says, while it is being read.
struct CardReader {
  CVCardBook::Entry entry;
  // Kept apart from the display name because FN takes precedence wherever the two lines stand in
  // the card.
  std::u16string nameFromN;
  std::optional<std::size_t> preferredEmail;

  // For FN, ORG, NOTE and UID the first value that is not empty stays, while a later N or KIND
  // replaces the earlier one. Names not listed here are ignored.
  void Take(const ContentLine& line) {
    const std::string& name = line.name;
    if (name == "FN") {
      if (entry.displayName.empty()) entry.displayName = Unescape(line.value);
    } else if (name == "N") {
      nameFromN = NameFromN(line.value);
    } else if (name == "ORG") {
      // Only the organization itself is used; the units after the first ';' are dropped.
      // Components returns at least one part, so front() is valid even for an empty value.
      if (entry.company.empty()) entry.company = Components(line.value).front();
    } else if (name == "NOTE") {
      if (entry.note.empty()) entry.note = Unescape(line.value);
    } else if (name == "TEL") {
      TakeFax(line);
    } else if (name == "EMAIL") {
      TakeEmail(line);
    } else if (name == "UID") {
      if (entry.uid.empty()) entry.uid = Unescape(line.value);
    } else if (name == "KIND" || name == "X-ADDRESSBOOKSERVER-KIND") {
      entry.isList = EqualsNoCase(line.value, "group");
    } else if (name == "MEMBER" || name == "X-ADDRESSBOOKSERVER-MEMBER") {
      // Members given in another form, such as a mail address, are left out because they could not
      // be found in the UID index.
      if (StartsWithNoCase(line.value, "urn:uuid:")) entry.members.push_back(Unescape(line.value));
    }
  }

  void TakeFax(const ContentLine& line) {
    if (!HasType(line, "fax")) return;
    std::u16string number = WithoutScheme(Unescape(line.value), u"tel:");
    if (number.empty()) return;
    // Each number goes into one slot. One marked both work and home counts as work, and one marked
    // neither becomes the primary number. A second number for a filled slot is dropped.
    std::u16string& slot = HasType(line, "work")   ? entry.businessFax
                           : HasType(line, "home") ? entry.homeFax
                                                   : entry.primaryFax;
    if (slot.empty()) slot = std::move(number);
  }

  void TakeEmail(const ContentLine& line) {
    std::u16string address = Unescape(line.value);
    if (address.empty() || entry.emails.size() >= CVCardBook::kMaxEmails) return;
    // The index is taken before the address is appended, so it equals the position the address is
    // about to get. The first preferred address wins; with none, Finish falls back to position 0.
    if (!preferredEmail && (line.pref == 1 || HasType(line, "pref"))) preferredEmail = entry.emails.size();
    entry.emails.push_back(std::move(address));
  }

  // Moves the entry out, so the reader must be replaced before the next card; Parse does this at
  // BEGIN.
  CVCardBook::Entry Finish() {
    if (entry.displayName.empty()) entry.displayName = std::move(nameFromN);
    entry.defaultEmail = preferredEmail.value_or(0);
    return std::move(entry);
  }
};

// The first fax number of a person, in the order primary, business, home.
std::u16string_view FirstFax(const CVCardBook::Entry& entry) {
  if (!entry.primaryFax.empty()) return entry.primaryFax;
  if (!entry.businessFax.empty()) return entry.businessFax;
  return entry.homeFax;
}

std::string EntryIdOf(std::size_t index) { return std::to_string(index); }

AbBinary Bytes(std::string_view text) { return AbBinary(text.begin(), text.end()); }

class CVCardMailUser : public IAbMailUser {
 public:
  explicit CVCardMailUser(CAbPropertySet properties) : m_properties(std::move(properties)) {}

  // Tags the person does not have are left out of the result without an error, so the caller has
  // to test each value it asks for.
  HRESULT GetProps(std::span<const ULONG> tags, CAbPropertySet& values) override {
    values.Clear();
    for (ULONG tag : tags) {
      for (const AbProperty& property : m_properties.All()) {
        if (property.tag == tag) values.Set(tag, property.value);
      }
    }
    return AB_OK;
  }

  HRESULT GetAllProps(CAbPropertySet& values) override {
    values = m_properties;
    return AB_OK;
  }

 private:
  CAbPropertySet m_properties;
};

class CVCardDistList : public IAbDistList {
 public:
  explicit CVCardDistList(std::vector<AbRow> rows) : m_rows(std::move(rows)) {}

  // Hands out the rows once, from first to last. After the last one the row stays empty, which
  // tells the reader to stop.
  HRESULT QueryRow(std::optional<AbRow>& row) override {
    row.reset();
    if (m_next < m_rows.size()) row = m_rows[m_next++];
    return AB_OK;
  }

 private:
  std::vector<AbRow> m_rows;
  std::size_t m_next = 0;
};

}  // namespace

std::filesystem::path CVCardBook::DefaultPath() { return qm::AppDataFolder() / "addressbook.vcf"; }

HRESULT CVCardBook::Load(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Tested before `error`, because the status call may also set an error for a missing file. The
  // separate result lets CMapiXCtrl treat a missing book as an empty one.
  if (status.type() == std::filesystem::file_type::not_found) return MAPI_E_NOT_FOUND;
  if (error || !std::filesystem::is_regular_file(status)) return MAPI_E_CALL_FAILED;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileBytes) return MAPI_E_CALL_FAILED;
  std::ifstream in(path, std::ios::binary);
  if (!in) return MAPI_E_CALL_FAILED;
  std::string text;
  text.reserve(static_cast<std::size_t>(size));
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The size is tested again because the file may have grown since it was measured.
  if (in.bad() || text.size() > kMaxFileBytes) return MAPI_E_CALL_FAILED;
  return Parse(text) ? AB_OK : MAPI_E_CALL_FAILED;
}

bool CVCardBook::Parse(std::string_view text) {
  // A UTF-8 byte order mark would otherwise become part of the first line's name and hide the
  // first BEGIN.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool sawCard = false;
  bool sawContent = false;
  // Cards inside a card (the AGENT of version 2.1) are passed over whole.
  int depth = 0;
  CardReader card;
  for (const std::string& raw : UnfoldLines(text)) {
    if (raw.find_first_not_of(" \t") == std::string::npos) continue;
    sawContent = true;
    const std::optional<ContentLine> line = ParseContentLine(raw);
    if (!line) continue;
    if (line->name == "BEGIN" && EqualsNoCase(line->value, "VCARD")) {
      // Only the outermost BEGIN starts a new reader. An inner card raises the depth to 2, its
      // lines are not taken, and its END brings the depth back to 1 so the outer card continues.
      if (++depth == 1) card = CardReader();
      continue;
    }
    if (line->name == "END" && EqualsNoCase(line->value, "VCARD")) {
      // An END without a BEGIN is ignored, which keeps the depth from going below zero.
      if (depth == 0) continue;
      if (--depth == 0) {
        AddEntry(card.Finish());
        sawCard = true;
      }
      continue;
    }
    if (depth == 1) card.Take(*line);
  }
  // An empty or blank text is a valid empty book. Text with content but no completed card is a
  // failure; a card whose END is missing is not stored and does not count.
  return sawCard || !sawContent;
}

void CVCardBook::AddEntry(Entry entry) {
  // The current size is the position the entry is about to get, so this must come before
  // push_back. When two cards share a UID, members refer to the first; the later card can still be
  // picked itself.
  if (!entry.uid.empty()) m_byUid.try_emplace(UidKey(entry.uid), m_entries.size());
  m_entries.push_back(std::move(entry));
}

CAbPropertySet CVCardBook::PropertiesOf(std::size_t index) const {
  const Entry& entry = m_entries.at(index);
  CAbPropertySet properties;
  const auto setText = [&properties](ULONG tag, const std::u16string& text) {
    // Empty texts are not set at all, so readers see a missing property instead of an empty one.
    if (!text.empty()) properties.Set(tag, text);
  };
  properties.Set(PR_ENTRYID, Bytes(EntryIdOf(index)));
  properties.Set(PR_OBJECT_TYPE, entry.isList ? MAPI_DISTLIST : MAPI_MAILUSER);
  setText(PR_DISPLAY_NAME, entry.displayName);
  // A list needs only its identifier, type and name here; its members come through OpenDistList.
  if (entry.isList) return properties;
  setText(PR_COMPANY_NAME, entry.company);
  setText(PR_COMMENT, entry.note);
  setText(PR_PRIMARY_FAX_NUMBER, entry.primaryFax);
  setText(PR_BUSINESS_FAX_NUMBER, entry.businessFax);
  setText(PR_HOME_FAX_NUMBER, entry.homeFax);
  if (!entry.emails.empty()) {
    // The single address repeats the one at the default index, and CMapiCtrl::AddMailAddresses
    // relies on that to add it once. The index is valid here because the address list is not
    // empty.
    properties.Set(PR_EMAIL_ADDRESS, entry.emails[entry.defaultEmail]);
    properties.Set(PR_ADDRTYPE, std::u16string(kSmtp));
    properties.Set(PR_CONTACT_EMAIL_ADDRESSES, entry.emails);
    properties.Set(PR_CONTACT_ADDRTYPES, std::vector<std::u16string>(entry.emails.size(), std::u16string(kSmtp)));
    properties.Set(PR_CONTACT_DEFAULT_ADDRESS_INDEX, static_cast<LONG>(entry.defaultEmail));
  }
  return properties;
}

std::size_t CVCardBook::IndexOf(std::string_view entryId) const {
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(entryId.data(), entryId.data() + entryId.size(), index);
  // Reverses EntryIdOf and accepts nothing but a number that fills the identifier and lies within
  // the book. An empty text, "12x" and "-1" are refused.
  if (error != std::errc() || end != entryId.data() + entryId.size() || index >= m_entries.size()) {
    return std::string_view::npos;
  }
  return index;
}

AbRow CVCardBook::RowOf(std::size_t index) const {
  const Entry& entry = m_entries[index];
  return {EntryIdOf(index), entry.isList ? MAPI_DISTLIST : MAPI_MAILUSER, entry.displayName};
}

HRESULT CVCardBook::Address(wxWindow* parent, const AbAddressParams& params, std::vector<AbRow>& picked) {
  std::vector<AbPickItem> items;
  items.reserve(m_entries.size());
  // One item is made per entry in the same order, because the indexes that come back from the
  // picker are used as entry positions.
  for (const Entry& entry : m_entries) {
    AbPickItem item{entry.displayName, {}, entry.isList};
    if (!entry.isList) {
      item.detail = entry.emails.empty() ? std::u16string(FirstFax(entry)) : entry.emails[entry.defaultEmail];
    }
    items.push_back(std::move(item));
  }
  std::vector<std::size_t> indexes;
  const HRESULT result = RunAddressPicker(parent, params, items, indexes);
  picked.clear();
  if (result != AB_OK) return result;
  for (std::size_t index : indexes) picked.push_back(RowOf(index));
  return AB_OK;
}

HRESULT CVCardBook::OpenMailUser(std::string_view entryId, std::unique_ptr<IAbMailUser>& user) {
  user.reset();
  const std::size_t index = IndexOf(entryId);
  // A list's identifier is refused here just like an unknown one, and OpenDistList does the same
  // for a person.
  if (index == std::string_view::npos || m_entries[index].isList) return MAPI_E_NOT_FOUND;
  user = std::make_unique<CVCardMailUser>(PropertiesOf(index));
  return AB_OK;
}

HRESULT CVCardBook::OpenDistList(std::string_view entryId, std::unique_ptr<IAbDistList>& list) {
  list.reset();
  const std::size_t index = IndexOf(entryId);
  if (index == std::string_view::npos || !m_entries[index].isList) return MAPI_E_NOT_FOUND;
  std::vector<AbRow> rows;
  for (const std::u16string& member : m_entries[index].members) {
    // Both sides go through UidKey, so the member "urn:uuid:AB" finds the card whose UID is "ab".
    // Only direct members are resolved; lists among them become rows that the caller opens in
    // turn.
    const auto found = m_byUid.find(UidKey(member));
    // A member the book does not hold comes back without a type, and the reader skips it.
    rows.push_back(found == m_byUid.end() ? AbRow{} : RowOf(found->second));
  }
  list = std::make_unique<CVCardDistList>(std::move(rows));
  return AB_OK;
}
