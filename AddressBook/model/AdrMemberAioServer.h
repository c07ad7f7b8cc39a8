// Machine scan destination on a server: an SMB folder (type 1) or an FTP site (type 0).
#pragma once

#include "AddressBook/model/AdrMember.h"

inline constexpr WORD ADRSERVER_FTP = 0;
inline constexpr WORD ADRSERVER_SMB = 1;

class CAdrMemberAioServer : public CAdrMember {
 public:
  CAdrMemberAioServer() = default;
  // Starts from the defaults and runs CopyFrom; a thrown 2 is swallowed and the copy
  // keeps what was copied before it.
  CAdrMemberAioServer(const CAdrMemberAioServer& src);
  ~CAdrMemberAioServer() override;

  std::string_view GetRuntimeClassName() const override { return "CAdrMemberAioServer"; }
  void SetId(WORD id) override;

  // Copies ID, name, server type, server name, login name, password, path, share name,
  // port and modified flag. Throws 2 for a missing source, an ID outside the range or a
  // server type other than 0 or 1 (ID and name are then already copied).
  void CopyFrom(const CAdrMemberAioServer* src);
  // 1 when every field but the modified flag is equal; 0 for a missing record.
  BOOL IsEqual(const CAdrMemberAioServer* other) const;

  // "Computer (SMB)" for type 1, "Server (FTP)" for any other type.
  std::u16string GetServerTypeText() const;
  std::u16string GetPortText() const;
  std::u16string GetServerName() const { return m_serverName; }
  std::u16string GetLoginName() const { return m_loginName; }
  std::u16string GetPassword() const { return m_password; }
  std::u16string GetPath() const { return m_path; }
  std::u16string GetShareName() const { return m_shareName; }

  WORD m_serverType = ADRSERVER_SMB;
  std::u16string m_serverName;
  std::u16string m_loginName;
  std::u16string m_password;
  std::u16string m_path;
  std::u16string m_shareName;
  WORD m_port = 0;
};
