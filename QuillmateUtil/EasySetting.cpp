#include "QuillmateUtil/EasySetting.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/accounts/AccountNames.h"
#include "platform/accounts/FolderAccess.h"
#include "platform/base/Protect.h"

using namespace qm::accounts;

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

HRESULT Result(bool ok) { return ok ? EASY_S_OK : EASY_S_FALSE; }

// Whether a share lets `user` in by name (or names it in any other user list).
bool NamedByAShare(const std::vector<LocalShare>& shares, std::string_view user) {
  return std::any_of(shares.begin(), shares.end(), [user](const LocalShare& share) {
    return EqualsIgnoringCase(share.user, user) ||
           std::any_of(share.named.begin(), share.named.end(),
                       [user](const std::string& named) { return EqualsIgnoringCase(named, user); });
  });
}

}  // namespace

CEasySetting::CEasySetting(AccountBackend& backend, uid_t caller, std::string localAddress)
    : m_backend(backend), m_caller(caller), m_localAddress(std::move(localAddress)) {}

std::optional<LocalUser> CEasySetting::AcceptedUser(std::string_view user, bool programOnly) {
  if (!IsStrictUserName(user)) return std::nullopt;
  std::optional<LocalUser> account = m_backend.FindUser(user);
  if (!account || !m_backend.IsRegularAccount(*account) || account->uid == m_caller) {
    return std::nullopt;
  }
  if (programOnly && !account->programAccount) return std::nullopt;
  return account;
}

std::optional<LocalUser> CEasySetting::CallersAccount(std::string_view user, bool enabling) {
  std::optional<LocalUser> account = AcceptedUser(user, true);
  if (!account) return std::nullopt;
  if (account->creator) return *account->creator == m_caller ? account : std::nullopt;
  // An account made before its creator was recorded may belong to any user: it is only
  // switched on again (what the program does before it shares a folder for it), never
  // switched off or deleted.
  return enabling ? account : std::nullopt;
}

bool CEasySetting::IsCallersFolder(std::string_view folder) const {
  if (!IsStrictFolderPath(folder)) return false;
  const UniqueFd dir = OpenFolderNoFollow(folder);
  struct stat st {};
  return dir.Valid() && fstat(dir.Get(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == m_caller;
}

UniqueFd CEasySetting::CallersFolder(std::string_view folder) const {
  if (!IsStrictFolderPath(folder)) return UniqueFd();
  return OpenOwnedFolder(folder, m_caller);
}

std::optional<qm::accounts::LocalShare> CEasySetting::FindLocalShare(std::string_view server, std::string_view shareName) {
  const bool local = !server.empty() && (EqualsIgnoringCase(server, m_backend.ComputerName()) ||
                                         (!m_localAddress.empty() && EqualsIgnoringCase(server, m_localAddress)));
  if (!local) return std::nullopt;
  const auto shares = m_backend.ListShares();
  if (!shares) return std::nullopt;
  const std::string key = SambaShareKey(shareName);
  for (const qm::accounts::LocalShare& share : *shares) {
    if (SambaShareKey(share.name) == key && !share.path.empty()) return share;
  }
  return std::nullopt;
}

HRESULT CEasySetting::CreateUser(std::string_view user, std::string_view password, std::string_view comment) {
  if (!IsStrictUserName(user) || !IsStrictPassword(password) || !IsStrictComment(comment)) return EASY_S_FALSE;
  if (m_backend.FindUser(user)) return EASY_S_FALSE;
  // A share that still names an account gone before would let the new one in.
  const auto shares = m_backend.ListShares();
  if (!shares || NamedByAShare(*shares, user)) return EASY_S_FALSE;
  return Result(m_backend.CreateUserFor(user, password, comment, m_caller) == AccountStatus::Ok);
}

HRESULT CEasySetting::DeleteUser(std::string_view user) {
  if (!CallersAccount(user, false)) return EASY_S_FALSE;
  // A share that names the account would let the next account of that name (which gets
  // the same uid) in: the account stays while any share names it.
  const auto shares = m_backend.ListShares();
  if (!shares || NamedByAShare(*shares, user)) return EASY_S_FALSE;
  return Result(m_backend.DeleteUser(user) == AccountStatus::Ok);
}

HRESULT CEasySetting::EnableUser(std::string_view user, bool enable) {
  if (!CallersAccount(user, enable)) return EASY_S_FALSE;
  return Result(m_backend.SetUserEnabled(user, enable) == AccountStatus::Ok);
}

HRESULT CEasySetting::IsEnableUserAccount(std::string_view user) {
  if (!AcceptedUser(user, false)) return EASY_S_FALSE;
  return Result(m_backend.IsUserEnabled(user));
}

HRESULT CEasySetting::SetKyoyu(std::string_view folder, std::string_view shareName, std::string_view user,
                               std::string_view, std::string_view remark, std::int16_t* errorCode) {
  std::int16_t ignored = 0;
  std::int16_t& code = errorCode ? *errorCode : ignored;
  code = KYOYU_OK;
  // The folder is opened once, and every later step works on this very folder.
  const UniqueFd dir = IsStrictShareName(shareName) && IsStrictComment(remark) ? CallersFolder(folder) : UniqueFd();
  if (!dir.Valid()) {
    code = KYOYU_ERR_SHARE;
    return EASY_S_FALSE;
  }
  const auto shares = m_backend.ListShares();
  if (!shares) {
    code = KYOYU_ERR_ACCESS;
    return EASY_S_FALSE;
  }
  // Samba answers a share named after an account with that account's home share; a share
  // of that name would take the home share's place.
  if (m_backend.IsLoginName(shareName)) {
    code = KYOYU_ERR_NAME_TAKEN;
    return EASY_S_FALSE;
  }
  bool exists = false;
  const std::string key = SambaShareKey(shareName);
  for (const LocalShare& share : *shares) {
    if (SambaShareKey(share.name) != key) continue;
    // The program's share of this folder for this user, asked for again (a save that failed
    // before): its rights are made sure of below. Any other share of that name would let
    // the machine scan somewhere else or log on as someone else.
    if (!share.programShare || share.path != folder || share.user != user) {
      code = KYOYU_ERR_NAME_TAKEN;
      return EASY_S_FALSE;
    }
    exists = true;
  }
  // A share the user cannot log on to would not work: the account must be enabled. Another
  // caller's scan account is theirs: a share naming it would keep them from deleting it.
  const std::optional<LocalUser> account = AcceptedUser(user, false);
  if (!account || (account->creator && *account->creator != m_caller) || !m_backend.IsUserEnabled(user)) {
    code = KYOYU_ERR_ACCOUNT;
    return EASY_S_FALSE;
  }
  if (!exists &&
      m_backend.AddShareOfFolder(shareName, folder, remark, user, dir.Get(), m_caller) != AccountStatus::Ok) {
    code = KYOYU_ERR_SHARE;
    return EASY_S_FALSE;
  }
  if (m_backend.GrantOpenFolder(folder, dir.Get(), m_caller, user) == AccountStatus::Failed) {
    // A share the user cannot write into does not stay: the section made here goes again.
    if (!exists) m_backend.RemoveShare(shareName);
    code = KYOYU_ERR_ACL;
    return EASY_S_FALSE;
  }
  return EASY_S_OK;
}

HRESULT CEasySetting::ClearKyoyu(std::string_view server, std::string_view shareName, std::string_view user,
                                 std::int16_t* errorCode) {
  std::int16_t ignored = 0;
  std::int16_t& code = errorCode ? *errorCode : ignored;
  code = KYOYU_OK;
  const auto share = IsStrictShareName(shareName) ? FindLocalShare(server, shareName) : std::nullopt;
  const std::string folder = share ? share->path : std::string();
  if (share) {
    // Only a share the program made for the caller is removed: a folder at the same path
    // may since belong to another user, who did not make the share.
    if (!share->programShare || !share->creator || *share->creator != m_caller ||
        m_backend.RemoveShare(share->name) != AccountStatus::Ok) {
      code = KYOYU_ERR_UNSHARE;
      return EASY_S_FALSE;
    }
  }
  if (user.empty()) return EASY_S_OK;
  if (folder.empty() || EqualsIgnoringCase(user, "Administrator") || !AcceptedUser(user, false)) {
    code = KYOYU_ERR_ACE;
    return EASY_S_FALSE;
  }
  if (m_backend.RevokeFolder(folder, m_caller, user) == AccountStatus::Failed) {
    code = KYOYU_ERR_ACE;
    return EASY_S_FALSE;
  }
  return EASY_S_OK;
}

EasySettingReply CEasySetting::Handle(const EasySettingRequest& request) {
  const auto& a = request.args;
  const auto count = [&a](std::size_t n) { return a.size() == n; };
  EasySettingReply reply;
  // One request at a time, also across helper processes (a double click, two windows of
  // the program): no request acts between another's checks and its changes.
  std::unique_ptr<RequestLock> lock;
  if (request.method != EasySettingMethod::Ping) {
    lock = m_backend.LockRequests();
    if (!lock) {
      if (request.method == EasySettingMethod::SetKyoyu) reply.code = KYOYU_ERR_SHARE;
      if (request.method == EasySettingMethod::ClearKyoyu) reply.code = KYOYU_ERR_UNSHARE;
      return reply;
    }
  }
  switch (request.method) {
    case EasySettingMethod::Ping:
      reply.result = EASY_S_OK;
      break;
    case EasySettingMethod::CreateUser:
      if (count(3)) reply.result = CreateUser(a[0], a[1], a[2]);
      break;
    case EasySettingMethod::DeleteUser:
      if (count(1)) reply.result = DeleteUser(a[0]);
      break;
    case EasySettingMethod::SetKyoyu:
      if (count(5)) reply.result = SetKyoyu(a[0], a[1], a[2], a[3], a[4], &reply.code);
      break;
    case EasySettingMethod::ClearKyoyu:
      if (count(3)) reply.result = ClearKyoyu(a[0], a[1], a[2], &reply.code);
      break;
    case EasySettingMethod::EnableUser:
      // Any value other than "0" enables, as a non-zero flag does.
      if (count(2)) reply.result = EnableUser(a[0], a[1] != "0");
      break;
    case EasySettingMethod::IsEnableUserAccount:
      if (count(1)) reply.result = IsEnableUserAccount(a[0]);
      break;
  }
  return reply;
}

int RunEasySettingServer(int in, int out, CEasySetting& server) {
  std::string payload;
  for (;;) {
    const FrameRead read = ReadFrame(in, payload);
    if (read == FrameRead::End) return 0;
    if (read == FrameRead::Broken) return 1;
    std::optional<EasySettingRequest> request = DecodeRequest(payload);
    qm::WipeBytes(payload.data(), payload.size());
    if (!request) return 1;
    const EasySettingReply reply = server.Handle(*request);
    request->Wipe();
    if (!WriteFrame(out, EncodeReply(reply))) return 1;
  }
}
