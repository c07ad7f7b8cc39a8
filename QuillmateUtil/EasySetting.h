// The six methods of the privileged helper: create, delete, enable and query a scan user,
// share a folder for it and remove that share again. They run as root on behalf of the
// user who started the helper (the caller) and trust nothing the caller sends: names,
// texts and passwords must have their strict form; the folder must be a directory of the
// caller reached without symbolic links through folders only the caller or root can change;
// root, system accounts, nobody, uids outside the regular range and the caller's own
// account are refused; only accounts the program made for the caller (its mark) are
// deleted or switched off, and no other caller's account is shared; no account is made
// under a name a share still names; and only shares the program made are removed.
// Requests run one at a time, across helper processes too. Adding the scan user
// to a folder changes nothing any other user or group may do there, and a share request
// answers S_OK only when the user can log on to the share and write into the folder.
// Every method answers S_OK or S_FALSE, the share methods with a detail code
// (EasySettingProtocol.h).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/accounts/AccountBackend.h"
#include "platform/accounts/EasySettingProtocol.h"
#include "platform/accounts/FolderAccess.h"
#include "platform/base/WinTypes.h"

class CEasySetting {
 public:
  // `caller` is the uid of the user who started the helper; `localAddress` this PC's
  // first IPv4 address, which names it as well as its computer name does.
  CEasySetting(qm::accounts::AccountBackend& backend, uid_t caller, std::string localAddress);

  HRESULT CreateUser(std::string_view user, std::string_view password, std::string_view comment);
  HRESULT DeleteUser(std::string_view user);
  HRESULT SetKyoyu(std::string_view folder, std::string_view shareName, std::string_view user,
                   std::string_view password, std::string_view remark, std::int16_t* errorCode);
  HRESULT ClearKyoyu(std::string_view server, std::string_view shareName, std::string_view user,
                     std::int16_t* errorCode);
  HRESULT EnableUser(std::string_view user, bool enable);
  HRESULT IsEnableUserAccount(std::string_view user);

  // Runs one request and answers it.
  qm::accounts::EasySettingReply Handle(const qm::accounts::EasySettingRequest& request);

 private:
  // The account `user` when the helper may act on it: a regular account, not root and not
  // the caller's; with `programOnly` also one the program made.
  std::optional<qm::accounts::LocalUser> AcceptedUser(std::string_view user, bool programOnly);
  // The program's account `user` when it was made for the caller; an account whose creator
  // is not known only when `enabling`.
  std::optional<qm::accounts::LocalUser> CallersAccount(std::string_view user, bool enabling);
  // Whether `folder` is a directory owned by the caller, reached without symbolic links.
  bool IsCallersFolder(std::string_view folder) const;
  // The directory `folder` of the caller, opened without following links through folders
  // that only the caller or root can change; invalid otherwise.
  qm::accounts::UniqueFd CallersFolder(std::string_view folder) const;
  // The share named `shareName` in any letter case when `server` names this PC.
  std::optional<qm::accounts::LocalShare> FindLocalShare(std::string_view server, std::string_view shareName);

  qm::accounts::AccountBackend& m_backend;
  uid_t m_caller;
  std::string m_localAddress;
};

// Serves requests from `in` and answers on `out` until the stream ends (0) or a frame is
// broken (1).
int RunEasySettingServer(int in, int out, CEasySetting& server);
