// The MAPI source: the address book of the default mail profile. On this system the
// default profile's book is the user's default vCard book, offered only while the
// user's profile file enables MAPI (section "Mail", value "MAPIX" = 1).
#pragma once

#include <filesystem>
#include <string_view>

#include "IFDLL/import/MapiCtrl.h"

class CMapiXCtrl : public CMapiCtrl {
 public:
  CMapiXCtrl();
  explicit CMapiXCtrl(CDumpLog& log);
  ~CMapiXCtrl() override;

  // The user's profile file: "win.ini" in the program's configuration folder.
  static std::filesystem::path ProfilePath();
  // True when the profile file says MAPIX=1 in section Mail.
  static bool IsMapiEnabled();

 protected:
  // The path is not used. ABIF_ERR_FAILED when MAPI is not enabled or the book cannot
  // be read; a missing default book is an empty one.
  DWORD Open(std::u16string_view path) override;
  DWORD Close() override;
};
