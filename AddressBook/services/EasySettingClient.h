// The program's side of the privileged set-up helper QuillmateUtil: the helper runs as a
// child process started through pkexec (whose authentication prompt stands for the
// elevation prompt) and answers one request at a time over its standard input and output.
// The document keeps one helper for its whole life; a helper that has died is started
// again at the next call. The four wrappers turn the helper's answers into the plain
// integer results the save-time set-up needs.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/accounts/EasySettingProtocol.h"
#include "platform/base/WinTypes.h"

// Results of a call that did not reach the helper's method.
inline constexpr HRESULT EASY_E_FAIL = static_cast<HRESULT>(0x80004005);
// The helper ended before it answered its first request: authentication refused or the
// helper missing.
inline constexpr HRESULT EASY_E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);

// One running helper.
class IEasySetting {
 public:
  // Starts `argv` (argv[0] a full path) with pipes on its standard input and output and
  // waits for its answer to a first request; nullptr with `result` set when it does not come.
  static std::unique_ptr<IEasySetting> Start(const std::vector<std::string>& argv, HRESULT& result);
  // Closes the helper's input, which ends it, and waits for it.
  ~IEasySetting();
  IEasySetting(const IEasySetting&) = delete;
  IEasySetting& operator=(const IEasySetting&) = delete;

  // The methods: S_OK, S_FALSE, or a negative result when the helper did not answer (it is
  // then taken for dead).
  HRESULT CreateUser(std::u16string_view user, std::u16string_view password, std::u16string_view comment);
  HRESULT SetKyoyu(std::u16string_view folder, std::u16string_view shareName, std::u16string_view user,
                   std::u16string_view password, std::u16string_view remark, std::int16_t* errorCode);
  HRESULT EnableUser(std::u16string_view user, bool enable);
  HRESULT IsEnableUserAccount(std::u16string_view user);

  // False once the helper has ended or stopped answering.
  bool IsAlive();
  pid_t Pid() const { return m_pid; }

 private:
  IEasySetting(pid_t pid, int toHelper, int fromHelper) : m_pid(pid), m_to(toHelper), m_from(fromHelper) {}
  // Sends one request (its texts are wiped afterwards) and reads the answer.
  HRESULT Call(qm::accounts::EasySettingMethod method, std::vector<std::u16string_view> args,
               std::int16_t* errorCode = nullptr);
  void Stop();

  pid_t m_pid = -1;
  int m_to = -1;
  int m_from = -1;
  bool m_dead = false;
};

// The document's helper; empty until first needed.
using EasySettingSlot = std::unique_ptr<IEasySetting>;

// The command that starts the helper: pkexec with the installed QuillmateUtil, unless
// SetEasySettingCommand gave another (tests give the stand-in helper; empty restores).
std::vector<std::string> EasySettingCommand();
void SetEasySettingCommand(std::vector<std::string> argv);

// Starts the helper into `slot` (pkexec's authentication agent owns its prompt). Returns
// S_OK, or a negative result with the slot emptied.
HRESULT CreateEasySetting(EasySettingSlot* slot);
// Ends the helper of `slot` and empties it.
void ReleaseEasySetting(EasySettingSlot* slot);

// 1 when the helper reports S_OK, 0 otherwise (also when it cannot be started). The helper
// is started when the slot is empty, and again when it has died.
int EasySettingCreateUser(EasySettingSlot* slot, std::u16string_view user, std::u16string_view password,
                          std::u16string_view comment);
int EasySettingEnableUser(EasySettingSlot* slot, std::u16string_view user, BOOL enable);
int EasySettingIsEnableUserAccount(EasySettingSlot* slot, std::u16string_view user);
// The helper's detail code (0 = shared, or the share already serves that folder); 1 when
// the helper cannot be started or does not answer.
int EasySettingSetKyoyu(EasySettingSlot* slot, std::u16string_view folder, std::u16string_view shareName,
                        std::u16string_view user, std::u16string_view password, std::u16string_view remark);
