// English templates of the LDAP settings sheet's pages and the attribute dialog.
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"

namespace {

using namespace qm::res;

constexpr LanguageTables kTables{.language = kLangEnglish};

}  // namespace

const LanguageTables& TolvexaEnglishLdapDialogs() { return kTables; }
