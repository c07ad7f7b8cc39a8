// Users, shares and folder rights kept in memory, for tests: the same behaviour as the
// Linux back end without touching the system. Tests add the accounts a PC already has,
// make chosen operations fail, and may keep the whole state in a file so that a helper
// process and a test can share it.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/accounts/AccountBackend.h"

namespace qm::accounts {

class MemoryAccountBackend : public AccountBackend {
 public:
  // Operations that AddFailure can make fail.
  enum class Operation { CreateUser, DeleteUser, SetUserEnabled, ListShares, AddShare, RemoveShare, GrantFolder };

  MemoryAccountBackend();

  // An account that exists already (not made by the program unless `programAccount`).
  void AddExistingUser(const LocalUser& user, std::string password = {}, bool enabled = true);
  // A share that exists already.
  void AddExistingShare(const LocalShare& share, std::string user = {});
  void AddFailure(Operation operation) { m_failures.insert(operation); }
  void SetComputerName(std::string name) { m_computerName = std::move(name); }

  // What the state holds, for checks.
  std::string PasswordOf(std::string_view user) const;
  // The user a share was made for; empty when there is no such share.
  std::string ShareUserOf(std::string_view share) const;
  // The users the folder's rights name, sorted.
  std::set<std::string> FolderUsers(std::string_view path) const;
  std::vector<LocalUser> Users() const;

  // The whole state as text and back; Load gives false for a malformed text.
  std::string Save() const;
  bool Load(std::string_view text);
  bool SaveToFile(const std::filesystem::path& file) const;
  bool LoadFromFile(const std::filesystem::path& file);

  std::optional<LocalUser> FindUser(std::string_view name) override;
  bool IsLoginName(std::string_view name) override;
  uid_t FirstRegularUid() override { return 1000; }
  // Makes an account of the program without a known creator.
  AccountStatus CreateUser(std::string_view name, std::string_view password, std::string_view comment) override;
  AccountStatus CreateUserFor(std::string_view name, std::string_view password, std::string_view comment,
                              uid_t creator) override;
  AccountStatus DeleteUser(std::string_view name) override;
  AccountStatus SetUserEnabled(std::string_view name, bool enabled) override;
  bool IsUserEnabled(std::string_view name) override;
  std::optional<std::vector<LocalShare>> ListShares() override;
  AccountStatus AddShare(std::string_view name, std::string_view path, std::string_view remark,
                         std::string_view user) override;
  AccountStatus AddShareOfFolder(std::string_view name, std::string_view path, std::string_view remark,
                                 std::string_view user, int folder, uid_t owner) override;
  AccountStatus RemoveShare(std::string_view name) override;
  AccountStatus GrantFolder(std::string_view path, uid_t owner, std::string_view user) override;
  AccountStatus RevokeFolder(std::string_view path, uid_t owner, std::string_view user) override;
  std::string ComputerName() override { return m_computerName; }

 private:
  struct User {
    LocalUser record;
    std::string password;
    bool enabled = true;
  };
  struct Share {
    LocalShare record;
    std::string user;
  };

  bool Fails(Operation operation) const { return m_failures.count(operation) != 0; }
  std::vector<User>::iterator Find(std::string_view name);

  std::vector<User> m_users;
  std::vector<Share> m_shares;
  std::map<std::string, std::set<std::string>> m_grants;
  std::set<Operation> m_failures;
  std::string m_computerName = "QMTESTPC";
  uid_t m_nextUid = 1500;
};

}  // namespace qm::accounts
