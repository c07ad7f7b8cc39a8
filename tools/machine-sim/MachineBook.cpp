/*
 * Moves the book between disk and memory with POSIX calls and leaves the JSON itself to
 * BookFromJsonText and BookToJsonText. Loading reads the whole file before parsing it; saving
 * formats the whole text before it touches the disk. Read and write failures are thrown as
 * std::runtime_error naming the path.
 */
#include "tools/machine-sim/MachineBook.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "tools/machine-sim/JsonFormat.h"

namespace sim {

namespace {

std::runtime_error ReadError(const std::filesystem::path& path, const std::string& why) {
  return std::runtime_error("cannot read the book " + path.string() + ": " + why);
}

std::string ErrnoText(int error) {
  return error == ENOENT ? std::string("the file does not exist") : std::string(std::strerror(error));
}

std::string ReadFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ReadError(path, ErrnoText(errno));
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // close may overwrite errno, so the cause of the failed read is kept first.
      const int error = errno;
      ::close(fd);
      throw ReadError(path, ErrnoText(error));
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return text;
}

}  // namespace

MachineBook LoadBook(const std::filesystem::path& path) {
  // Outside the try block, because ReadFile already words its errors with ReadError and would get
  // the prefix twice.
  const std::string text = ReadFile(path);
  try {
    return BookFromJsonText(text);
  } catch (const std::runtime_error& e) {
    throw ReadError(path, e.what());
  }
}

void SaveBook(const MachineBook& book, const std::filesystem::path& path) {
  const std::string text = BookToJsonText(book, 2) + "\n";
  const std::filesystem::path temporary = path.string() + ".tmp";
  auto fail = [&](int error) {
    return std::runtime_error("cannot write the book " + path.string() + ": " + std::strerror(error));
  };
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw fail(errno);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno; it is reported as a full disk, which also keeps the
      // loop from spinning.
      const int error = written < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(temporary.c_str());
      throw fail(error);
    }
    done += static_cast<std::size_t>(written);
  }
  // The data must reach the disk before the rename, or a crash could leave the book's name on an
  // incomplete file.
  const int synced = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  const int renamed = synced == 0 && ::rename(temporary.c_str(), path.c_str()) != 0 ? errno : 0;
  if (synced != 0 || renamed != 0) {
    ::unlink(temporary.c_str());
    throw fail(synced != 0 ? synced : renamed);
  }
}

}  // namespace sim
