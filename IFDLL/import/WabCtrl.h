// The Windows Address Book source: an address-book file the user picked, or the user's
// default book (a vCard file in the program's data folder) when no file is given.
#pragma once

#include <string_view>

#include "IFDLL/import/MapiCtrl.h"

class CWabCtrl : public CMapiCtrl {
 public:
  CWabCtrl();
  explicit CWabCtrl(CDumpLog& log);
  ~CWabCtrl() override;

 protected:
  // ABIF_ERR_FAILED when the picked file is missing or cannot be read as a book, or the
  // default book exists but cannot be read; a missing default book is an empty one.
  DWORD Open(std::u16string_view path) override;
  DWORD Close() override;
};
