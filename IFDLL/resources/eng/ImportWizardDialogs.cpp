// English templates of the import wizard's pages, with the icons and cursors of the import windows.
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"

namespace {

using namespace qm::res;

constexpr LanguageTables kTables{.language = kLangEnglish};

}  // namespace

const LanguageTables& TolvexaEnglishImportWizardDialogs() { return kTables; }
