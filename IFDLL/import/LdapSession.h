// The library's LDAP client: one connection, made from a copy of the settings block,
// that logs on, searches and reads people into small records of five texts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "IFDLL/import/LdapSettings.h"
#include "platform/base/WinTypes.h"

inline constexpr int LDAPCODE_OK = 0;
inline constexpr int LDAPCODE_NO_INPUT = 1;
inline constexpr int LDAPCODE_INIT_FAILED = 2;
inline constexpr int LDAPCODE_BIND_FAILED = 3;
inline constexpr int LDAPCODE_SEARCH_FAILED = 4;
inline constexpr int LDAPCODE_SERVER_DOWN = 5;
inline constexpr int LDAPCODE_NO_SUCH_OBJECT = 6;
inline constexpr int LDAPCODE_SIZE_LIMIT = 7;
inline constexpr int LDAPCODE_TIME_LIMIT = 8;
inline constexpr int LDAPCODE_FILTER_ERROR = 9;

// One person found; an absent value is the empty string.
struct LdapEntry {
  std::u16string name;
  std::u16string fax;
  std::u16string mail;
  std::u16string company;
  std::u16string memo;
};

// An ordered array that owns its entries.
class LdapEntryArray {
 public:
  void Add(std::unique_ptr<LdapEntry> entry) { m_entries.push_back(std::move(entry)); }
  void RemoveAll() { m_entries.clear(); }
  std::size_t GetSize() const { return m_entries.size(); }
  const LdapEntry& GetAt(std::size_t index) const { return *m_entries.at(index); }

 private:
  std::vector<std::unique_ptr<LdapEntry>> m_entries;
};

class LdapSession {
 public:
  LdapSession();
  ~LdapSession();  // unbinds when still connected
  LdapSession(const LdapSession&) = delete;
  LdapSession& operator=(const LdapSession&) = delete;

  int Connect(const LDAPSETTINGS* settings);  // 0, 1 or 2
  // 0, 3 or 5; a server that is not reached, or takes the connection and does not answer
  // within the settings' time, gives 5.
  int Bind();
  // Searches for `keyword` (wildcards added) with the attributes of `kind`; hands the
  // array to the caller (left untouched when nothing usable came back). The entries that
  // came back are used also when the search then failed or the server fell silent for the
  // settings' time (which ends the search with code 8).
  int Find(std::u16string_view keyword, int kind, std::unique_ptr<LdapEntryArray>* out);
  // Entries under the base DN that carry `attribute`; `code` receives the search code.
  int CountEntries(std::u16string_view attribute, int* count, WORD* code);
  void Unbind();

  bool IsConnected() const;
  bool IsBound() const { return m_bound != 0; }

  // The keyword with "*" in front and at the end unless already there.
  static std::u16string AddWildcards(std::u16string_view keyword);
  // The search filter for a keyword (wildcards already added) and kind.
  static std::u16string BuildFilter(const LDAPSETTINGS& settings, std::u16string_view pattern, int kind);

 private:
  // The bind of the settings' kind: the platform library's result.
  int BindNow();

  struct Impl;
  std::unique_ptr<Impl> m_impl;
  LDAPSETTINGS m_settings;
  int m_bound = 0;
};
