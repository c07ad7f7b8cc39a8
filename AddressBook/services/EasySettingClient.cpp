/*
 * Runs a privileged helper as a child process and trades one framed request for one framed reply
 * with it over two pipes. The integer wrappers at the end first make sure that the caller's slot
 * holds a living helper, then go through the matching method to Call. Start builds the pipes and
 * the process and hands the helper out only once a Ping has been answered. A failed write, read or
 * decode ends in Stop, after which the object stays dead and the next wrapper call starts a new
 * helper.
 */
#include "AddressBook/services/EasySettingClient.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>

#include "platform/base/NoSigPipe.h"
#include "platform/base/Paths.h"
#include "platform/base/Protect.h"
#include "platform/base/Text.h"

extern char** environ;

namespace {

using qm::accounts::EasySettingMethod;

// Read at each start, so a change reaches only helpers started later.
std::vector<std::string> g_command;

// The -1 makes a second call on the same variable do nothing, so Stop can run again from the
// destructor; a stale number could by then belong to another open file.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Makes sure a helper is there: starts one when the slot is empty or its helper died.
bool EnsureHelper(EasySettingSlot* slot) {
  if (slot == nullptr) return false;
  // The dead helper has to leave the slot first, since the next line starts a new one only for an
  // empty slot.
  if (*slot && !(*slot)->IsAlive()) ReleaseEasySetting(slot);
  if (!*slot && CreateEasySetting(slot) < 0) return false;
  return *slot != nullptr;
}

}  // namespace

std::unique_ptr<IEasySetting> IEasySetting::Start(const std::vector<std::string>& argv, HRESULT& result) {
  result = EASY_E_FAIL;
  // posix_spawn does not search PATH, so a bare name would be looked up in the current folder.
  if (argv.empty() || argv.front().empty() || argv.front().front() != '/') return nullptr;
  std::array<int, 2> in = {-1, -1};
  std::array<int, 2> out = {-1, -1};
  // The child must not inherit our ends: a copy of in[1] held there would keep its input from ever
  // ending, and Stop would wait forever. The descriptors made by adddup2 do not carry the
  // close-on-exec flag, so they survive.
  if (pipe2(in.data(), O_CLOEXEC) != 0) return nullptr;
  if (pipe2(out.data(), O_CLOEXEC) != 0) {
    CloseFd(in[0]);
    CloseFd(in[1]);
    return nullptr;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // pkexec needs the session's environment to find its authentication agent.
  const int spawned = posix_spawn(&pid, argv.front().c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With out[1] still open here, the pipe would keep a writer after the helper's death and the
  // read of a reply would not end.
  CloseFd(in[0]);
  CloseFd(out[1]);
  if (spawned != 0) {
    CloseFd(in[1]);
    CloseFd(out[0]);
    return nullptr;
  }
  std::unique_ptr<IEasySetting> helper(new IEasySetting(pid, in[1], out[0]));
  // The first answer comes after the authentication; no answer means it was refused.
  if (helper->Call(EasySettingMethod::Ping, {}) != qm::accounts::EASY_S_OK) {
    // Leaving here destroys `helper`, whose destructor closes both pipes and collects the child.
    result = EASY_E_ACCESSDENIED;
    return nullptr;
  }
  result = qm::accounts::EASY_S_OK;
  return helper;
}

IEasySetting::~IEasySetting() { Stop(); }

// The pipes are closed before the wait because the end of its input is what makes the helper
// finish; waiting first would block both sides.
void IEasySetting::Stop() {
  CloseFd(m_to);
  CloseFd(m_from);
  if (m_pid > 0) {
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
  }
  m_dead = true;
}

bool IEasySetting::IsAlive() {
  if (m_dead || m_pid <= 0) return false;
  int status = 0;
  // This collects a child that has ended, so its pid is dropped before Stop, which would otherwise
  // wait for a number the system may have given to another process.
  if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
    m_pid = -1;
    Stop();
    return false;
  }
  return true;
}

// Blocks until the helper replies or its output closes. `errorCode` is written only when a reply
// was decoded.
HRESULT IEasySetting::Call(EasySettingMethod method, std::vector<std::u16string_view> args, std::int16_t* errorCode) {
  if (!IsAlive()) return EASY_E_FAIL;
  qm::accounts::EasySettingRequest request;
  request.method = method;
  for (std::u16string_view arg : args) request.args.push_back(qm::Utf16ToUtf8(arg));
  std::string frame = qm::accounts::EncodeRequest(request);
  // The texts can include a password, so both copies are wiped: the request once it is encoded,
  // the frame after the write, whether or not that succeeded.
  request.Wipe();
  bool sent = false;
  {
    // A helper that has gone gives a write error instead of ending the program.
    const qm::NoSigPipe guard;
    sent = qm::accounts::WriteFrame(m_to, frame);
  }
  qm::WipeBytes(frame.data(), frame.size());
  std::string payload;
  // After a broken exchange a late reply could be taken for the answer to the next request, so the
  // helper is given up, not asked again.
  if (!sent || qm::accounts::ReadFrame(m_from, payload) != qm::accounts::FrameRead::Ok) {
    Stop();
    return EASY_E_FAIL;
  }
  const auto reply = qm::accounts::DecodeReply(payload);
  if (!reply) {
    Stop();
    return EASY_E_FAIL;
  }
  if (errorCode != nullptr) *errorCode = reply->code;
  return reply->result;
}

HRESULT IEasySetting::CreateUser(std::u16string_view user, std::u16string_view password,
                                 std::u16string_view comment) {
  return Call(EasySettingMethod::CreateUser, {user, password, comment});
}

HRESULT IEasySetting::SetKyoyu(std::u16string_view folder, std::u16string_view shareName, std::u16string_view user,
                               std::u16string_view password, std::u16string_view remark, std::int16_t* errorCode) {
  // Gives the caller a defined code even when no reply comes; only the negative result then tells
  // of the failure.
  if (errorCode != nullptr) *errorCode = qm::accounts::KYOYU_OK;
  return Call(EasySettingMethod::SetKyoyu, {folder, shareName, user, password, remark}, errorCode);
}

HRESULT IEasySetting::EnableUser(std::u16string_view user, bool enable) {
  return Call(EasySettingMethod::EnableUser, {user, enable ? u"1" : u"0"});
}

HRESULT IEasySetting::IsEnableUserAccount(std::u16string_view user) {
  return Call(EasySettingMethod::IsEnableUserAccount, {user});
}

// The installed helper: where the install put it beside the program, else (a program run
// from the build tree) the configured place that the polkit action names.
static std::string HelperPath() {
  const std::filesystem::path folder = qm::ProgramFolder();
  if (!folder.empty()) {
    std::error_code error;
    const std::filesystem::path beside = (folder / QM_UTIL_FROM_PROGRAM).lexically_normal();
    // The error_code overload does not throw: a path that cannot be examined counts as absent and
    // the configured place is used.
    if (std::filesystem::is_regular_file(beside, error)) return beside.string();
  }
  return QM_UTIL_INSTALL_PATH;
}

std::vector<std::string> EasySettingCommand() {
  if (!g_command.empty()) return g_command;
  return {"/usr/bin/pkexec", HelperPath()};
}

void SetEasySettingCommand(std::vector<std::string> argv) { g_command = std::move(argv); }

HRESULT CreateEasySetting(EasySettingSlot* slot) {
  if (slot == nullptr) return EASY_E_FAIL;
  // Start runs to its end before the assignment, so a helper still in the slot is ended only after
  // the new one has answered or failed.
  HRESULT result = EASY_E_FAIL;
  *slot = IEasySetting::Start(EasySettingCommand(), result);
  if (!*slot && result >= 0) result = EASY_E_FAIL;
  return result;
}

void ReleaseEasySetting(EasySettingSlot* slot) {
  if (slot != nullptr) slot->reset();
}

// S_FALSE and negative results both become 0, so the caller cannot tell a refusal from a helper
// that did not start.
int EasySettingCreateUser(EasySettingSlot* slot, std::u16string_view user, std::u16string_view password,
                          std::u16string_view comment) {
  if (!EnsureHelper(slot)) return 0;
  return (*slot)->CreateUser(user, password, comment) == qm::accounts::EASY_S_OK ? 1 : 0;
}

int EasySettingEnableUser(EasySettingSlot* slot, std::u16string_view user, BOOL enable) {
  if (!EnsureHelper(slot)) return 0;
  return (*slot)->EnableUser(user, enable != FALSE) == qm::accounts::EASY_S_OK ? 1 : 0;
}

int EasySettingIsEnableUserAccount(EasySettingSlot* slot, std::u16string_view user) {
  if (!EnsureHelper(slot)) return 0;
  return (*slot)->IsEnableUserAccount(user) == qm::accounts::EASY_S_OK ? 1 : 0;
}

int EasySettingSetKyoyu(EasySettingSlot* slot, std::u16string_view folder, std::u16string_view shareName,
                        std::u16string_view user, std::u16string_view password, std::u16string_view remark) {
  if (!EnsureHelper(slot)) return 1;
  std::int16_t code = qm::accounts::KYOYU_OK;
  // Only a negative result counts as no answer. With S_FALSE and code 5, for example, the caller
  // gets 5.
  if ((*slot)->SetKyoyu(folder, shareName, user, password, remark, &code) < 0) return 1;
  return code;
}
