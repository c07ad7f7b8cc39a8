// The Linux back end: users with useradd and userdel, their share log-on with Samba's
// smbpasswd (the Samba account is what "enabled" means), shares as sections of one
// root-owned file that Samba's configuration includes, folder rights as POSIX ACLs. Every
// tool runs as an argument vector through a CommandRunner, passwords only on its standard
// input. Needs root for every change.
#pragma once

#include <pwd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/accounts/AccountBackend.h"
#include "platform/accounts/CommandRunner.h"

namespace qm::accounts {

struct LinuxAccountConfig {
  // Samba's configuration, which gets one include line for the shares file.
  std::filesystem::path smbConf = "/etc/samba/smb.conf";
  // The program's shares; the back end rewrites it whole.
  std::filesystem::path sharesFile = "/etc/samba/quillmate-shares.conf";
  // The folder rights the helper gave, one line each (owner's uid, user, folder), so that
  // deleting a user takes them all away again; root's alone.
  std::filesystem::path rightsFile = "/etc/quillmate/scan-folder-rights";
  std::filesystem::path loginDefs = "/etc/login.defs";
  std::string useradd = "/usr/sbin/useradd";
  std::string userdel = "/usr/sbin/userdel";
  std::string smbpasswd = "/usr/bin/smbpasswd";
  std::string pdbedit = "/usr/bin/pdbedit";
  std::string testparm = "/usr/bin/testparm";
  std::string smbcontrol = "/usr/bin/smbcontrol";
  std::string net = "/usr/bin/net";
  // Locked by each request of a helper process for as long as the request runs; root's
  // alone.
  std::filesystem::path requestLock = "/etc/quillmate/requests.lock";
};

// The program's mark: the last field of the comment of every account it makes, a field
// that only an administrator can change.
inline constexpr std::string_view kProgramAccountMark = "quillmate-scan-user";
// What follows the mark, before the uid of the user the account was made for; a mark
// without it is an account made before the creator was recorded.
inline constexpr std::string_view kCreatorInMark = " for uid ";

class LinuxAccountBackend : public AccountBackend {
 public:
  explicit LinuxAccountBackend(LinuxAccountConfig config = {}, std::unique_ptr<CommandRunner> runner = nullptr);

  std::optional<LocalUser> FindUser(std::string_view name) override;
  // Every account the system lists, and the forms Samba tries for a user it looks up.
  bool IsLoginName(std::string_view name) override;
  uid_t FirstRegularUid() override;
  uid_t LastRegularUid() override;
  // Records the real uid of the running process as the creator.
  AccountStatus CreateUser(std::string_view name, std::string_view password, std::string_view comment) override;
  AccountStatus CreateUserFor(std::string_view name, std::string_view password, std::string_view comment,
                              uid_t creator) override;
  AccountStatus DeleteUser(std::string_view name) override;
  AccountStatus SetUserEnabled(std::string_view name, bool enabled) override;
  bool IsUserEnabled(std::string_view name) override;
  // The shares Samba reads, those of the shares file it does not read now, and users' own
  // shares.
  std::optional<std::vector<LocalShare>> ListShares() override;
  AccountStatus AddShare(std::string_view name, std::string_view path, std::string_view remark,
                         std::string_view user) override;
  AccountStatus AddShareOfFolder(std::string_view name, std::string_view path, std::string_view remark,
                                 std::string_view user, int folder, uid_t owner) override;
  AccountStatus RemoveShare(std::string_view name) override;
  AccountStatus GrantFolder(std::string_view path, uid_t owner, std::string_view user) override;
  AccountStatus GrantOpenFolder(std::string_view path, int folder, uid_t owner, std::string_view user) override;
  AccountStatus RevokeFolder(std::string_view path, uid_t owner, std::string_view user) override;
  std::string ComputerName() override;
  // An exclusive lock on the request lock file.
  std::unique_ptr<RequestLock> LockRequests() override;

  // The section the shares file gets for one share, with a comment line naming the uid of
  // the user it was made for.
  static std::string ShareSection(std::string_view name, std::string_view path, std::string_view remark,
                                  std::string_view user, std::optional<uid_t> creator = std::nullopt);
  // The shares of testparm's output (sections other than [global], with their path,
  // comment and the users their user lists name, those of [global] where a share sets none).
  static std::vector<LocalShare> ParseShares(std::string_view testparmOutput);
  // Whether the account flags of pdbedit's smbpasswd-style line mark the account disabled.
  static std::optional<bool> ParseDisabled(std::string_view pdbeditLine);

 private:
  static LocalUser FromPasswd(const ::passwd& entry);
  // The number `name` of login.defs, else `fallback`.
  uid_t LoginDefsUid(std::string_view name, uid_t fallback) const;
  // Adds the share's section when the name is free and `stillSafe` holds right before the
  // file is written.
  AccountStatus WriteNewShare(std::string_view name, std::string_view path, std::string_view remark,
                              std::string_view user, uid_t creator, const std::function<bool()>& stillSafe);
  // The names of the sections of the shares file, with the uid each was made for.
  std::vector<std::pair<std::string, std::optional<uid_t>>> ProgramShares();
  // The rights given, as lines of the rights file.
  struct GivenRight {
    uid_t owner = 0;
    std::string user;
    std::string path;
    // Granting added the owner's entry to the folder's default ACL.
    bool ownerEntry = false;
    bool Same(const GivenRight& other) const {
      return owner == other.owner && user == other.user && path == other.path;
    }
  };
  std::vector<GivenRight> GivenRights();
  // Records a right given (keeping an owner's entry recorded before), or forgets one; the
  // owner's entry of a forgotten right passes to another user's right of the same folder.
  bool RecordRight(const GivenRight& right, bool given);
  // The owner whose default-ACL entry goes with `right`: the right added it and no other
  // user's right of the folder still needs it.
  std::optional<uid_t> OwnerEntryToRemove(const GivenRight& right);
  // Writes the shares file and makes sure Samba's configuration includes it; on failure
  // the shares file is as it was.
  bool WriteShares(const std::string& text);
  // Adds the include line of the shares file to Samba's configuration unless it is there.
  bool IncludeSharesFile();
  // Takes the include line this back end added out of Samba's configuration again; false,
  // with the configuration left as it is, when the line is no longer there as added.
  bool ForgetInclude();
  void ReloadSamba();

  LinuxAccountConfig m_config;
  std::unique_ptr<CommandRunner> m_runner;
  // What this back end added to the system for its shares: the shares file (which did not
  // exist before) and the text appended to Samba's configuration (empty when none).
  bool m_createdSharesFile = false;
  std::string m_addedInclude;
};

}  // namespace qm::accounts
