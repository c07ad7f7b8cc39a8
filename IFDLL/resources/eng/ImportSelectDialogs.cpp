// English templates of the record selection dialogs of CSV and LDAP imports.
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"

namespace {

using namespace qm::res;

constexpr LanguageTables kTables{.language = kLangEnglish};

}  // namespace

const LanguageTables& TolvexaEnglishImportSelectDialogs() { return kTables; }
