/*
 * Works out file and folder locations from environment variables, the password database and
 * user-dirs.dirs. The base, user and machine lookups test Root() first, so a test root bypasses
 * the XDG variables and the home folder; the program's own folders are then built on the base
 * folders. Nothing is cached: the environment is read again on each call. RuntimeFolder also
 * changes the disk, as it creates its folder before checking it.
 */
#include "platform/base/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace qm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "quillmate";

// The test root, when QUILLMATE_ROOT names one.
const char* Root() {
  const char* root = std::getenv("QUILLMATE_ROOT");
  // An empty QUILLMATE_ROOT counts as unset, so callers need only test for null.
  return root && *root ? root : nullptr;
}

fs::path Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, leaving found null. pw_dir points into
  // buffer, so it is copied into the returned path before buffer is freed.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return "/";
}

// An XDG variable counts only when it holds an absolute path.
fs::path XdgOr(const char* variable, const fs::path& fallback) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return value;
  return fallback;
}

// Reads `key` from user-dirs.dirs: lines like XDG_DOCUMENTS_DIR="$HOME/Documents",
// where the value is either absolute or starts with $HOME.
fs::path UserDir(const std::string& key, const char* fallbackName) {
  const fs::path home = Home();
  std::ifstream in(ConfigHome() / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    if (line.compare(first, key.size() + 1, key + "=") != 0) continue;
    std::string value = line.substr(first + key.size() + 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      const std::string rest = value.substr(5);
      // $HOME must be a whole component: "$HOMEWORK" leaves "WORK" in rest and the line is
      // skipped.
      if (!rest.empty() && rest.front() != '/') continue;
      // The slash is dropped because joining an absolute path would replace home:
      // "$HOME/Documents" becomes home / "Documents", while "$HOME" and "$HOME/" give home itself.
      return rest.size() <= 1 ? home : home / rest.substr(1);
    }
    if (!value.empty() && value.front() == '/') return value;
  }
  return home / fallbackName;
}

}  // namespace

fs::path ConfigHome() {
  if (const char* root = Root()) return fs::path(root) / "config";
  return XdgOr("XDG_CONFIG_HOME", Home() / ".config");
}

fs::path DataHome() {
  if (const char* root = Root()) return fs::path(root) / "data";
  return XdgOr("XDG_DATA_HOME", Home() / ".local" / "share");
}

fs::path StateHome() {
  if (const char* root = Root()) return fs::path(root) / "state";
  return XdgOr("XDG_STATE_HOME", Home() / ".local" / "state");
}

fs::path DocumentsFolder() {
  if (const char* root = Root()) return fs::path(root) / "Documents";
  return UserDir("XDG_DOCUMENTS_DIR", "Documents");
}

fs::path DesktopFolder() {
  if (const char* root = Root()) return fs::path(root) / "Desktop";
  return UserDir("XDG_DESKTOP_DIR", "Desktop");
}

fs::path AppConfigFolder() { return ConfigHome() / kAppFolder; }
fs::path AppDataFolder() { return DataHome() / kAppFolder; }
fs::path AppStateFolder() { return StateHome() / kAppFolder; }

fs::path MachineHivePath() {
  const fs::path relative = fs::path("etc") / kAppFolder / "system.reg";
  if (const char* root = Root()) return fs::path(root) / relative;
  return fs::path("/") / relative;
}

fs::path RuntimeFolder() {
  fs::path base;
  std::string name = kAppFolder;
  if (const char* root = Root()) {
    base = fs::path(root) / "run";
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    base = runtime;
  } else {
    base = "/tmp";
    // /tmp is shared between users, so the uid keeps their folders apart: uid 1000 gets
    // /tmp/quillmate-1000.
    name += "-" + std::to_string(getuid());
  }
  const fs::path folder = base / name;
  std::error_code ec;
  fs::create_directories(base, ec);
  // The result is ignored because the folder may exist already; the check below decides.
  mkdir(folder.c_str(), 0700);
  // A folder that someone else made, or that others may enter, is not ours to use.
  struct stat info {};
  // lstat does not follow links, so a symbolic link fails S_ISDIR. Mode 0755 leaves 055 under the
  // mask and is refused; 0700 leaves 0.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0) {
    return {};
  }
  return folder;
}

fs::path ProgramPath() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return program;
}

fs::path ProgramFolder() { return ProgramPath().parent_path(); }

}  // namespace qm
