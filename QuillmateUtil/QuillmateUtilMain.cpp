// QuillmateUtil: the privileged helper of Quillmate's scan-folder set-up, started by the
// program through pkexec. It serves the program's requests on its standard input and
// output (EasySetting.h) for the user that pkexec names, with the Linux back end.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "QuillmateUtil/EasySetting.h"
#include "platform/accounts/LinuxAccountBackend.h"
#include "platform/accounts/LocalHost.h"

namespace {

// The caller: the uid pkexec reports, else the real uid of a direct start.
bool CallerUid(uid_t& uid) {
  const char* text = std::getenv("PKEXEC_UID");
  if (text == nullptr) {
    uid = getuid();
    return true;
  }
  const std::string value(text);
  if (value.empty() || value.size() > 10 || value.find_first_not_of("0123456789") != std::string::npos) return false;
  const unsigned long number = std::stoul(value);
  if (number > 0xFFFFFFFEul) return false;
  uid = static_cast<uid_t>(number);
  return true;
}

}  // namespace

int main(int argc, char**) {
  if (argc != 1) {
    std::fputs("QuillmateUtil takes no arguments; Quillmate starts it and speaks to it on its standard input.\n",
               stderr);
    return 2;
  }
  umask(022);
  std::signal(SIGPIPE, SIG_IGN);
  uid_t caller = 0;
  if (!CallerUid(caller)) {
    std::fputs("QuillmateUtil: the caller's uid is not readable\n", stderr);
    return 2;
  }
  qm::accounts::LinuxAccountBackend backend;
  CEasySetting server(backend, caller, qm::accounts::LocalIPv4Address());
  return RunEasySettingServer(STDIN_FILENO, STDOUT_FILENO, server);
}
