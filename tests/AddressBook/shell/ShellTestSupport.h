// Shared helpers of the shell tests: the machine hive written as a file (the program
// only reads it), the profile key, and the program's resources swapped for a scope.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accounts/MemoryAccountBackend.h"
#include "platform/base/WinTypes.h"
#include "platform/res/Resources.h"

namespace shelltest {

inline constexpr std::u16string_view kProfileKey = u"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate";

// One machine-hive value: its key below HKEY_LOCAL_MACHINE, name, and data as REGEDIT4
// writes it ("\"text\"", "dword:00000001", "hex:01,02").
struct MachineValue {
  std::string key;
  std::string name;
  std::string data;
};
// Replaces the machine hive with these values.
void WriteMachineHive(std::initializer_list<MachineValue> values);
// A REGEDIT4 string datum with its quotes and escapes.
std::string RegText(std::string_view text);

std::vector<BYTE> Bytes(std::initializer_list<int> values);
// Little-endian 32-bit values back to back.
std::vector<BYTE> U32s(std::initializer_list<DWORD> values);

// Makes `languages` the program's resources until the end of the scope, then restores
// the built-in English ones.
class ScopedAppResources {
 public:
  explicit ScopedAppResources(std::span<const qm::res::LanguageTables> languages);
  ~ScopedAppResources();
  ScopedAppResources(const ScopedAppResources&) = delete;
  ScopedAppResources& operator=(const ScopedAppResources&) = delete;
};

// The program's strings without string 61210, so that there is no profile key.
std::span<const qm::res::LanguageTables> ResourcesWithoutProfileKey();

// The program's view of the state file that the stand-in helper changes: every question
// reads the file again. The program itself never changes users or shares (that is the
// helper's work): a change fails the test.
class StateFileBackend : public qm::accounts::AccountBackend {
 public:
  explicit StateFileBackend(std::filesystem::path file) : m_file(std::move(file)) {}
  std::optional<qm::accounts::LocalUser> FindUser(std::string_view name) override { return Now().FindUser(name); }
  uid_t FirstRegularUid() override { return Now().FirstRegularUid(); }
  qm::accounts::AccountStatus CreateUser(std::string_view, std::string_view, std::string_view) override;
  qm::accounts::AccountStatus DeleteUser(std::string_view) override;
  qm::accounts::AccountStatus SetUserEnabled(std::string_view, bool) override;
  bool IsUserEnabled(std::string_view name) override { return Now().IsUserEnabled(name); }
  std::optional<std::vector<qm::accounts::LocalShare>> ListShares() override { return Now().ListShares(); }
  qm::accounts::AccountStatus AddShare(std::string_view, std::string_view, std::string_view,
                                       std::string_view) override;
  qm::accounts::AccountStatus RemoveShare(std::string_view) override;
  qm::accounts::AccountStatus GrantFolder(std::string_view, uid_t, std::string_view) override;
  qm::accounts::AccountStatus RevokeFolder(std::string_view, uid_t, std::string_view) override;
  std::string ComputerName() override { return Now().ComputerName(); }

 private:
  qm::accounts::MemoryAccountBackend& Now();
  qm::accounts::AccountStatus Refused();

  std::filesystem::path m_file;
  qm::accounts::MemoryAccountBackend m_state;
};

}  // namespace shelltest
