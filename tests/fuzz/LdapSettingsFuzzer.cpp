// The LDAP settings block as the registry may hold it: every text field, the protected
// password and the search filters built from the block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/LdapSession.h"
#include "IFDLL/import/LdapSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Root();
  alignas(4) LDAPSETTINGS block = DefaultLdapSettings();
  std::memcpy(&block, data, std::min(size, sizeof block));
  LdapText(block.server);
  LdapText(block.user);
  GetLdapPassword(block);
  for (int kind : {IMPKIND_FAX, IMPKIND_PCFAX, IMPKIND_EMAILONLY, IMPKIND_CONTACT}) {
    LdapSession::BuildFilter(block, LdapSession::AddWildcards(LdapText(block.baseDn)), kind);
  }
  return 0;
}
