// The privileged helper's request loop on hostile input: the input is what arrives on its
// standard input (frames of requests), served by the helper's methods over the in-memory
// account back end, with the answers thrown away.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "QuillmateUtil/EasySetting.h"
#include "platform/accounts/MemoryAccountBackend.h"

namespace {

// A file in memory holding `bytes`, positioned at its start; -1 when it cannot be made.
int MemoryFile(const char* name, const std::uint8_t* bytes, std::size_t size) {
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) return -1;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Root();
  qm::accounts::MemoryAccountBackend backend;
  backend.AddExistingUser({"QV_EXISTS1", 61000, "scan", true}, "secret");
  backend.AddExistingUser({"alice", 1000, "", false});
  CEasySetting server(backend, 1000, "127.0.0.1");
  const int in = MemoryFile("requests", data, size);
  const int out = MemoryFile("answers", nullptr, 0);
  if (in >= 0 && out >= 0) RunEasySettingServer(in, out, server);
  if (in >= 0) close(in);
  if (out >= 0) close(out);
  return 0;
}
