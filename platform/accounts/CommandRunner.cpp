/*
 * Runs a tool as a child process joined to the caller by two pipes, one for its input and one for
 * its output. A single poll loop writes the input and collects the output until the tool's output
 * ends, and then the child is reaped for its exit code. The call blocks for all of that time.
 * Failures before the start return the default result, with exit code -1 and no output.
 */
#include "platform/accounts/CommandRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/base/NoSigPipe.h"

namespace qm::accounts {

namespace {

// Owns both ends of a pipe and closes whatever is still open on destruction, which covers the
// early returns in Run. The ends are close-on-exec, so the tool keeps just the copies that dup2
// makes as its standard input and output.
class Pipe {
 public:
  bool Open() { return pipe2(fds_.data(), O_CLOEXEC) == 0; }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    // Setting -1 makes a second close harmless, and Run reads a negative Write() as "input
    // finished".
    fd = -1;
  }
  std::array<int, 2> fds_ = {-1, -1};
};

}  // namespace

CommandResult ProcessCommandRunner::Run(const std::vector<std::string>& argv, std::string_view input) {
  CommandResult result;
  if (argv.empty() || argv.front().empty() || argv.front().front() != '/') return result;
  Pipe in;
  Pipe out;
  if (!in.Open() || !out.Open()) return result;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.Read(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.Write(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<char*> args;
  // The pointers borrow the strings in `argv`, which outlive the spawn; the null pointer added
  // next ends the list.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // Tools find their helpers on a fixed path and speak plain English, whatever the
  // caller's environment holds.
  char path[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
  char locale[] = "LC_ALL=C";
  char* env[] = {path, locale, nullptr};

  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  in.CloseRead();
  // The caller's copy of the write end must go, or read would never report the end of the output.
  out.CloseWrite();
  if (spawned != 0) return result;

  // A tool that ends without reading its input gives a write error instead of ending the caller.
  const qm::NoSigPipe noSigPipe;
  // Feed the input and drain the output together, so that neither side waits on a full pipe.
  fcntl(in.Write(), F_SETFL, O_NONBLOCK);
  std::size_t written = 0;
  if (input.empty()) in.CloseWrite();
  std::array<char, 4096> buffer{};
  for (;;) {
    std::array<pollfd, 2> fds = {{{out.Read(), POLLIN, 0}, {in.Write(), POLLOUT, 0}}};
    const nfds_t count = in.Write() >= 0 ? 2 : 1;
    if (poll(fds.data(), count, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = write(in.Write(), input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // On a real write error the rest of the input is given up by counting it as written, which
      // closes the pipe below. The output is still collected.
      if (n < 0 && errno != EAGAIN && errno != EINTR) written = input.size();
      if (written >= input.size()) in.CloseWrite();
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      const ssize_t n = read(out.Read(), buffer.data(), buffer.size());
      if (n > 0) {
        result.output.append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        break;
      }
    }
  }
  // The tool may close its output while input is still unsent. Closing this end first lets a tool
  // that is still reading see the end of its input, so that waitpid does not wait on it forever.
  in.CloseWrite();
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace qm::accounts
