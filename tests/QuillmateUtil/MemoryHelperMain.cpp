// A stand-in for QuillmateUtil in tests: the same methods and frames on the in-memory back
// end, whose state it reads from a file at start and writes back after every request, so
// that a test sees what the program asked for. Never installed.
//   quillmate-util-memory STATE-FILE CALLER-UID
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "QuillmateUtil/EasySetting.h"
#include "platform/accounts/MemoryAccountBackend.h"
#include "platform/base/Protect.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: quillmate-util-memory STATE-FILE CALLER-UID\n", stderr);
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  const std::string state = argv[1];
  const auto caller = static_cast<uid_t>(std::stoul(argv[2]));
  qm::accounts::MemoryAccountBackend backend;
  if (!backend.LoadFromFile(state)) {
    std::fputs("quillmate-util-memory: cannot read the state file\n", stderr);
    return 2;
  }
  CEasySetting server(backend, caller, "192.0.2.7");
  std::string payload;
  for (;;) {
    const qm::accounts::FrameRead read = qm::accounts::ReadFrame(STDIN_FILENO, payload);
    if (read != qm::accounts::FrameRead::Ok) return read == qm::accounts::FrameRead::End ? 0 : 1;
    auto request = qm::accounts::DecodeRequest(payload);
    if (!request) return 1;
    const qm::accounts::EasySettingReply reply = server.Handle(*request);
    request->Wipe();
    if (!backend.SaveToFile(state)) return 1;
    if (!qm::accounts::WriteFrame(STDOUT_FILENO, qm::accounts::EncodeReply(reply))) return 1;
  }
}
