/*
 * Opens the address-book import source as a vCard book held in m_addrBook, drops it again on
 * close, and runs a whole import through a reader that lives for one call.
 */
#include "IFDLL/import/WabCtrl.h"

#include "IFDLL/import/VCardBook.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"

CWabCtrl::CWabCtrl() = default;

CWabCtrl::CWabCtrl(CDumpLog& log) : CMapiCtrl(log) {}

CWabCtrl::~CWabCtrl() = default;

DWORD CWabCtrl::Open(std::u16string_view path) {
  auto book = std::make_unique<CVCardBook>();
  if (path.empty()) {
    const HRESULT result = book->Load(CVCardBook::DefaultPath());
    // A default book that is not there passes as the empty book just created, while a given path
    // must load with AB_OK.
    if (result != AB_OK && result != MAPI_E_NOT_FOUND) return ABIF_ERR_FAILED;
  } else if (book->Load(std::filesystem::path(qm::Utf16ToUtf8(path))) != AB_OK) {
    return ABIF_ERR_FAILED;
  }
  m_addrBook = std::move(book);
  return ABIF_OK;
}

DWORD CWabCtrl::Close() {
  m_addrBook.reset();
  return ABIF_OK;
}

DWORD ImportFromWab(std::u16string_view path, int kind, CAbifData& store, wxWindow* parent) {
  CWabCtrl reader;
  return reader.Import(parent, path, kind, store);
}
