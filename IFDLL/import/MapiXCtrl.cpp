/*
 * Supplies the default vCard book to the shared import in CMapiCtrl, provided the profile switch
 * allows it; ImportFromMapi runs the whole sequence with a reader that lives for one call.
 */
#include "IFDLL/import/MapiXCtrl.h"

#include "IFDLL/core/IniFile.h"
#include "IFDLL/import/VCardBook.h"
#include "Tolvexa.h"
#include "platform/base/Paths.h"

CMapiXCtrl::CMapiXCtrl() = default;

CMapiXCtrl::CMapiXCtrl(CDumpLog& log) : CMapiCtrl(log) {}

CMapiXCtrl::~CMapiXCtrl() = default;

std::filesystem::path CMapiXCtrl::ProfilePath() { return qm::AppConfigFolder() / "win.ini"; }

bool CMapiXCtrl::IsMapiEnabled() { return CIniFile(ProfilePath()).GetInt("Mail", "MAPIX", 0) == 1; }

DWORD CMapiXCtrl::Open(std::u16string_view /*path*/) {
  if (!IsMapiEnabled()) return ABIF_ERR_FAILED;
  auto book = std::make_unique<CVCardBook>();
  const HRESULT result = book->Load(CVCardBook::DefaultPath());
  if (result != AB_OK && result != MAPI_E_NOT_FOUND) return ABIF_ERR_FAILED;
  // The book is handed over only after loading, because Import does not call Close when Open
  // fails.
  m_addrBook = std::move(book);
  return ABIF_OK;
}

DWORD CMapiXCtrl::Close() {
  m_addrBook.reset();
  return ABIF_OK;
}

bool IsMapiUsable() { return CMapiXCtrl::IsMapiEnabled(); }

DWORD ImportFromMapi(int kind, CAbifData& store, wxWindow* parent) {
  CMapiXCtrl reader;
  return reader.Import(parent, u"", kind, store);
}
