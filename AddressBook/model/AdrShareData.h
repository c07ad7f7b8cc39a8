// Scan-to-PC record of a server entry: which local folder is shared under which name,
// with which account, and whether the program creates share and account at save time.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

// Comparison modes of CAdrShareData::IsEqual.
inline constexpr int SHARECMP_ALL = 0;
inline constexpr int SHARECMP_CONTENT = 2;  // leaves out share index and linked server ID

class CAdrShareData {
 public:
  CAdrShareData() = default;
  CAdrShareData(const CAdrShareData& src) = default;
  // All fields of `src`, or the defaults when it is missing.
  explicit CAdrShareData(const CAdrShareData* src);
  CAdrShareData& operator=(const CAdrShareData&) = default;
  virtual ~CAdrShareData();

  // Copies every field from src to dest; nothing when either is missing.
  static void CopyFrom(const CAdrShareData* src, CAdrShareData* dest);
  // 1 when the flags, create-user value, texts (exact, case-sensitive) and, unless the
  // mode is SHARECMP_CONTENT, share index and linked server ID are equal. 0 when either
  // record is missing.
  static BOOL IsEqual(const CAdrShareData* a, const CAdrShareData* b, int mode = SHARECMP_ALL);

  std::u16string GetShareName() const { return m_shareName; }
  std::u16string GetPath() const { return m_path; }
  std::u16string GetLoginName() const { return m_loginName; }
  std::u16string GetPassword() const { return m_password; }

  BYTE m_shareCreated = 0;    // 1 once the program created share and account at a save
  BYTE m_shareRequested = 0;  // 1 when the wizard asks the program to share the folder
  int m_createUser = 0;       // non-zero: create the scan account at save time
  std::u16string m_server;
  std::u16string m_shareName;
  std::u16string m_folder;
  std::u16string m_path;
  std::u16string m_loginName;
  std::u16string m_password;
  WORD m_shareIndex = 0;      // number in the history's share list, 0 = none
  WORD m_linkedServerId = 0;  // server entry it belongs to, 0 = none
};
