// What the helper's tests on the Linux back end share: as root, this process enters a
// private mount namespace once, with a copy of /etc (users, groups, shadow files) and a
// Samba configuration of its own mounted over the originals, so the host never changes;
// the real helper is started as pkexec starts it, smbd is started on a loopback port and
// smbclient logs on as a scan user.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/accounts/EasySettingProtocol.h"

namespace roottest {

// Why the tests cannot run here, or empty.
std::string MissingPrerequisite();

// Enters the private system the first time (the same one for every later test of the
// process); empty when it is ready, else what failed.
std::string EnterPrivateSystem();
// The folder of the private system, where tests may make their own folders.
std::filesystem::path PrivateRoot();
// smbd's loopback port.
int SmbPort();

pid_t Spawn(const std::vector<std::string>& argv, int in = -1, int out = -1);
int Wait(pid_t pid);
// Runs a tool and gives its exit code.
int Run(const std::vector<std::string>& argv);

// The real helper started for the caller `caller`, spoken to over its standard input and
// output.
class Helper {
 public:
  explicit Helper(uid_t caller);
  ~Helper();
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;
  qm::accounts::EasySettingReply Call(qm::accounts::EasySettingMethod method, std::vector<std::string> args);
  // A request sent without waiting for its reply, and the reply read later: requests of
  // several helpers run at the same time.
  bool Send(qm::accounts::EasySettingMethod method, std::vector<std::string> args);
  qm::accounts::EasySettingReply Receive();

 private:
  pid_t m_pid = -1;
  int m_to = -1;
  int m_from = -1;
};

// smbd on the private system's port for as long as the object lives.
class Smbd {
 public:
  Smbd();
  ~Smbd();
  Smbd(const Smbd&) = delete;
  Smbd& operator=(const Smbd&) = delete;
  bool Listening() const { return m_listening; }

 private:
  pid_t m_pid = -1;
  bool m_listening = false;
};

// smbclient logged on to `share` as `user` with `password` (given in a file, never on its
// command line) runs `command`; its exit code.
int SmbClient(const std::string& share, const std::string& user, const std::string& password,
              const std::string& command);

// The text of a file, empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

}  // namespace roottest
