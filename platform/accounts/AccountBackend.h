// Local user accounts and folder shares of this PC, as the scan-folder set-up needs them:
// create, enable, query and delete a user that the machine logs on with, share a folder
// for that user over SMB with change rights on the share and on the folder, and undo it.
// One interface with two back ends: the Linux one (LinuxAccountBackend.h) and an
// in-memory one for tests (MemoryAccountBackend.h). Texts are UTF-8.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::accounts {

enum class AccountStatus {
  Ok,
  NotFound,  // no such user, share or folder entry
  Exists,    // the user or share is already there
  Failed,    // the system refused or a command failed
};

struct LocalUser {
  std::string name;
  uid_t uid = 0;
  // The account's description (the first field of its comment).
  std::string comment;
  // The account carries the program's own mark, which only an administrator can set:
  // the program made it.
  bool programAccount = false;
  // The uid of the user for whom the program made it; nothing for an account of the
  // program whose mark predates this record, and for other accounts.
  std::optional<uid_t> creator = std::nullopt;
};

struct LocalShare {
  std::string name;
  std::string path;
  std::string remark;
  // The program made the share (it may remove it again).
  bool programShare = false;
  // The user the share lets in (its valid users); empty when it names none or several.
  std::string user = {};
  // The uid of the user for whom the program made the share; nothing for other shares and
  // for shares of the program made before this was recorded.
  std::optional<uid_t> creator = std::nullopt;
  // Every user name the share's user lists name (valid, invalid, read, write and admin
  // users, the forced user), groups left out.
  std::vector<std::string> named = {};
};

// Held while one request of the helper checks and changes the system.
class RequestLock {
 public:
  virtual ~RequestLock() = default;
};

class AccountBackend {
 public:
  virtual ~AccountBackend() = default;

  // Waits until no other request (of any helper process) runs, and keeps the others
  // waiting until the lock goes, so that no request acts between another's checks and
  // changes. Nothing when the lock cannot be taken. A back end that no other process
  // changes needs no more than an empty lock.
  virtual std::unique_ptr<RequestLock> LockRequests() { return std::make_unique<RequestLock>(); }

  // The account of that exact name, or nothing.
  virtual std::optional<LocalUser> FindUser(std::string_view name) = 0;
  // Whether `name` is, in any letter case, the login name of an account of this PC: Samba
  // answers a share of that name with the account's home share.
  virtual bool IsLoginName(std::string_view name) { return FindUser(name).has_value(); }
  // The lowest uid of a regular (not system) account.
  virtual uid_t FirstRegularUid() = 0;
  // The highest uid of a regular account.
  virtual uid_t LastRegularUid() { return 60000; }
  // A regular account a person logs on with: not root, not "nobody" (uid 65534) and
  // within the regular uid range.
  bool IsRegularAccount(const LocalUser& user) {
    constexpr uid_t kNobodyUid = 65534;
    return user.uid != 0 && user.uid != kNobodyUid && user.name != "nobody" && user.uid >= FirstRegularUid() &&
           user.uid <= LastRegularUid();
  }
  // Creates an enabled regular account without a home folder or a log-on shell, with the
  // program's mark, `comment` as description and `password` for share log-on.
  virtual AccountStatus CreateUser(std::string_view name, std::string_view password, std::string_view comment) = 0;
  // The same, recording in the mark that the account was made for the user `creator`.
  virtual AccountStatus CreateUserFor(std::string_view name, std::string_view password, std::string_view comment,
                                      uid_t creator) {
    static_cast<void>(creator);
    return CreateUser(name, password, comment);
  }
  // Deletes the account and first takes away every folder right given to it, in the whole
  // tree of each folder, where what belongs to the account passes to the folder's owner
  // (Failed, and the account stays, when a right cannot be taken away).
  virtual AccountStatus DeleteUser(std::string_view name) = 0;
  virtual AccountStatus SetUserEnabled(std::string_view name, bool enabled) = 0;
  // Whether the account may log on to shares; false also when that cannot be read.
  virtual bool IsUserEnabled(std::string_view name) = 0;

  // Every share of this PC (users' own shares among them); nothing when the shares cannot
  // be listed.
  virtual std::optional<std::vector<LocalShare>> ListShares() = 0;
  // Shares `path` as `name` for `user` alone, with change rights.
  virtual AccountStatus AddShare(std::string_view name, std::string_view path, std::string_view remark,
                                 std::string_view user) = 0;
  // The same for the folder open as `folder` (a directory descriptor), which belongs to
  // `owner`, recording `owner` as the share's creator: the share is written only while
  // `path` still leads to that very folder through folders no one but `owner` or root could
  // change (Failed otherwise).
  virtual AccountStatus AddShareOfFolder(std::string_view name, std::string_view path, std::string_view remark,
                                         std::string_view user, int folder, uid_t owner) {
    static_cast<void>(folder);
    static_cast<void>(owner);
    return AddShare(name, path, remark, user);
  }
  // Removes a share the program made; NotFound for any other.
  virtual AccountStatus RemoveShare(std::string_view name) = 0;

  // Gives `user` change rights on the folder `path` owned by `owner`, inherited by what
  // is made inside it. Exists (and nothing changes) when the user has those rights already.
  // The folder is reached without following symbolic links and must still be
  // owned by `owner`. Failed leaves no right given.
  virtual AccountStatus GrantFolder(std::string_view path, uid_t owner, std::string_view user) = 0;
  // The same for the folder open as `folder` (a directory descriptor) at `path`: the rights
  // are changed through the descriptor. Ok when the user has them now, Exists when the user
  // had all of them already.
  virtual AccountStatus GrantOpenFolder(std::string_view path, int folder, uid_t owner, std::string_view user) {
    static_cast<void>(folder);
    return GrantFolder(path, owner, user);
  }
  // Removes what GrantFolder gave `user`, also from what was made inside the folder, and
  // gives what belongs to the user there to the owner, keeping what another share of the
  // user (as ListShares tells) still needs; NotFound when the rights do not name the user.
  virtual AccountStatus RevokeFolder(std::string_view path, uid_t owner, std::string_view user) = 0;

  // This PC's name on the network.
  virtual std::string ComputerName() = 0;
};

}  // namespace qm::accounts
