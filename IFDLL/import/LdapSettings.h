// The LDAP settings block kept per user: server, logon, search and attribute names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

#pragma pack(push, 1)
// Every field sits at its natural offset, so the block is kept 4-aligned: the text
// helpers take references to its arrays.
struct alignas(4) LDAPSETTINGS {
  char16_t server[66];
  INT port;
  INT ssl;
  INT authRequired;
  char16_t user[256];
  BYTE password[256];  // protected form, never plain text
  INT secureAuth;
  INT referrals;
  INT hopLimit;
  char16_t baseDn[256];
  char16_t nameAttr[65];
  char16_t faxAttr[65];
  char16_t mailAttr[65];
  char16_t companyAttr[65];
  char16_t memoAttr[65];
  WORD padding;
  INT subtree;
  INT timeMode;
  INT seconds;
  INT maxResults;
};
#pragma pack(pop)
static_assert(sizeof(LDAPSETTINGS) == 2104);
static_assert(offsetof(LDAPSETTINGS, baseDn) == 924);
static_assert(offsetof(LDAPSETTINGS, subtree) == 2088);

// The zero-filled block with the defaults (port 389, hop limit 3, "cn",
// "facsimileTelephoneNumber", "mail", "o", "description", time mode 1, 30 s, 100 results).
LDAPSETTINGS DefaultLdapSettings();

// Reads the stored block over `block`; on any failure `block` is left as it was.
// Returns the registry result, 0 when the value was read.
LONG ReadLdapSettings(LDAPSETTINGS& block);
// Writes the whole block; a failure is not reported.
void WriteLdapSettings(const LDAPSETTINGS& block);

// The password field: stores `password` (at most 127 characters) protected for the
// current user; reads it back as text in memory (empty when absent or unreadable).
bool SetLdapPassword(LDAPSETTINGS& block, std::u16string_view password);
std::u16string GetLdapPassword(const LDAPSETTINGS& block);

// Text fields as strings, and setters that cut to the field and zero the rest.
std::u16string LdapText(const char16_t* field, std::size_t units);
template <std::size_t N>
std::u16string LdapText(const char16_t (&field)[N]) {
  return LdapText(field, N);
}
void SetLdapText(char16_t* field, std::size_t units, std::u16string_view text);
template <std::size_t N>
void SetLdapText(char16_t (&field)[N], std::u16string_view text) {
  SetLdapText(field, N, text);
}
