#include "IFDLL/import/LdapSettings.h"

#include <algorithm>
#include <cstring>

LDAPSETTINGS DefaultLdapSettings() {
  LDAPSETTINGS block;
  std::memset(&block, 0, sizeof block);
  block.port = 389;
  block.hopLimit = 3;
  SetLdapText(block.nameAttr, u"cn");
  SetLdapText(block.faxAttr, u"facsimileTelephoneNumber");
  SetLdapText(block.mailAttr, u"mail");
  SetLdapText(block.companyAttr, u"o");
  SetLdapText(block.memoAttr, u"description");
  block.timeMode = 1;
  block.seconds = 30;
  block.maxResults = 100;
  return block;
}

// Placeholder storage until the registry-backed block lands.
LONG ReadLdapSettings(LDAPSETTINGS&) { return 2; }
void WriteLdapSettings(const LDAPSETTINGS&) {}
bool SetLdapPassword(LDAPSETTINGS&, std::u16string_view) { return false; }
std::u16string GetLdapPassword(const LDAPSETTINGS&) { return {}; }

std::u16string LdapText(const char16_t* field, std::size_t units) {
  std::size_t length = 0;
  while (length < units && field[length] != u'\0') ++length;
  return std::u16string(field, length);
}

void SetLdapText(char16_t* field, std::size_t units, std::u16string_view text) {
  if (units == 0) return;
  const std::size_t length = std::min(text.size(), units - 1);
  std::memcpy(field, text.data(), length * sizeof(char16_t));
  std::memset(field + length, 0, (units - length) * sizeof(char16_t));
}
