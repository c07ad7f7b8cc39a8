#include "platform/base/Registry.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <cwctype>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/base/FileUtil.h"
#include "platform/base/Paths.h"
#include "platform/base/Text.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

struct Value {
  DWORD type = REG_NONE;
  DWORD number = 0;         // REG_DWORD
  std::u16string text;      // REG_SZ
  std::vector<BYTE> bytes;  // every other type
};

// Upper-cases for name comparison, with Unicode case mapping where the C.UTF-8 locale exists.
std::u16string Fold(std::u16string_view s) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  std::u16string out(s);
  for (char16_t& c : out) {
    if (c >= u'a' && c <= u'z') {
      c = static_cast<char16_t>(c - u'a' + u'A');
    } else if (c >= 0x80 && utf8 && (c < 0xD800 || c > 0xDFFF)) {
      c = static_cast<char16_t>(towupper_l(static_cast<wint_t>(c), utf8));
    }
  }
  return out;
}

// A key's values in the order stored, found by their case-folded names through an index,
// so that a key of many values loads and answers in time proportional to its size.
class Key {
 public:
  std::u16string path;  // as first written, components joined by '\'

  const std::vector<std::pair<std::u16string, Value>>& Values() const { return values_; }
  const Value* Find(std::u16string_view name) const {
    const auto it = index_.find(Fold(name));
    return it == index_.end() ? nullptr : &values_[it->second].second;
  }
  // Replaces the value of that name, or adds it at the end.
  void Set(std::u16string_view name, Value value) {
    std::u16string folded = Fold(name);
    if (const auto it = index_.find(folded); it != index_.end()) {
      values_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(std::move(folded), values_.size());
    values_.emplace_back(std::u16string(name), std::move(value));
  }
  bool Remove(std::u16string_view name) {
    const auto it = index_.find(Fold(name));
    if (it == index_.end()) return false;
    const std::size_t position = it->second;
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(position));
    index_.erase(it);
    for (auto& entry : index_) {
      if (entry.second > position) --entry.second;
    }
    return true;
  }

 private:
  std::vector<std::pair<std::u16string, Value>> values_;
  std::unordered_map<std::u16string, std::size_t> index_;
};

// Keys by their case-folded path; a parent path sorts before its children. Only the keys
// named in the file or created are held: their ancestors exist through them, so that a
// key many levels deep costs its own path once, not a path for every level above it.
using Tree = std::map<std::u16string, Key>;

const char* RootName(RegHive hive) { return hive == RegHive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE"; }

// Joins the non-empty components of a key path with single backslashes.
std::u16string NormalizeKey(std::u16string_view key) {
  std::u16string out;
  std::size_t start = 0;
  while (start <= key.size()) {
    std::size_t end = key.find(u'\\', start);
    if (end == std::u16string_view::npos) end = key.size();
    if (end > start) {
      if (!out.empty()) out.push_back(u'\\');
      out.append(key.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

bool IsBelow(const std::u16string& folded, const std::u16string& parentFolded) {
  if (parentFolded.empty()) return !folded.empty();
  return folded.size() > parentFolded.size() && folded.compare(0, parentFolded.size(), parentFolded) == 0 &&
         folded[parentFolded.size()] == u'\\';
}

// The first held key below `folded` (the hive's root: the first key); end() when none is.
Tree::const_iterator FirstBelow(const Tree& tree, const std::u16string& folded) {
  if (folded.empty()) {
    const auto first = tree.begin();
    return first != tree.end() && first->first.empty() ? std::next(first) : first;
  }
  const auto it = tree.lower_bound(folded + u'\\');
  return it != tree.end() && IsBelow(it->first, folded) ? it : tree.end();
}

// Whether the key exists: held itself, or the ancestor of a held key.
bool KeyExists(const Tree& tree, const std::u16string& folded) {
  return folded.empty() || tree.count(folded) != 0 || FirstBelow(tree, folded) != tree.end();
}

// Adds the key when it is not held yet; returns the key.
Key& AddKey(Tree& tree, const std::u16string& path) {
  auto [it, added] = tree.try_emplace(Fold(path));
  if (added) it->second.path = path;
  return it->second;
}

// ---- Parsing ----

class Parser {
 public:
  Parser(std::string_view text, RegHive hive) : text_(text), hive_(hive) {}

  // Fills `tree`; on failure returns the line number and reason.
  std::optional<std::pair<int, std::string>> Parse(Tree& tree) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    std::string line;
    if (!NextLine(line) || Trim(line) != "REGEDIT4") return Failure("the file does not start with REGEDIT4");
    Key* current = nullptr;
    while (NextLine(line)) {
      std::string_view l = Trim(line);
      if (l.empty() || l.front() == ';') continue;
      if (l.front() == '[') {
        if (l.back() != ']') return Failure("a key line must end with ]");
        auto path = SectionPath(l.substr(1, l.size() - 2));
        if (!path) return error_;
        current = &AddKey(tree, *path);
        continue;
      }
      if (l.front() != '"' && l.front() != '@') return Failure("expected [key], \"name\"=value or @=value");
      if (!current) return Failure("a value comes before any [key] line");
      std::u16string name;
      Value value;
      if (!ValueLine(l, name, value)) return error_;
      current->Set(name, std::move(value));
    }
    return std::nullopt;
  }

 private:
  static std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
  }

  std::optional<std::pair<int, std::string>> Failure(std::string reason) {
    Fail(std::move(reason));
    return error_;
  }

  // Reads the next logical line; a line ending in '\' continues on the next one.
  bool NextLine(std::string& line) {
    line.clear();
    bool any = false;
    while (pos_ < text_.size()) {
      any = true;
      std::size_t end = text_.find('\n', pos_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view part = text_.substr(pos_, end - pos_);
      pos_ = end + 1;
      ++lineNumber_;
      const std::string_view trimmed = Trim(part);
      if (!trimmed.empty() && trimmed.back() == '\\' && trimmed.front() != '[') {
        line.append(trimmed.substr(0, trimmed.size() - 1));
        continue;
      }
      line.append(line.empty() ? part : trimmed);
      return true;
    }
    return any;
  }

  bool Fail(std::string reason) {
    error_ = std::make_pair(std::max(lineNumber_, 1), std::move(reason));
    return false;
  }

  std::optional<std::u16string> SectionPath(std::string_view inner) {
    if (!inner.empty() && inner.front() == '-') {
      Fail("deleting keys with [-key] is not supported");
      return std::nullopt;
    }
    const std::u16string full = Utf8ToUtf16(inner);
    const std::size_t slash = full.find(u'\\');
    const std::u16string root = full.substr(0, slash);
    if (Fold(root) != Utf8ToUtf16(RootName(hive_))) {
      Fail(std::string("the key is not under ") + RootName(hive_));
      return std::nullopt;
    }
    return NormalizeKey(slash == std::u16string::npos ? std::u16string_view()
                                                      : std::u16string_view(full).substr(slash));
  }

  // Reads a quoted string with \\ and \" escapes starting at s[i] == '"'.
  static bool Quoted(std::string_view s, std::size_t& i, std::string& out) {
    ++i;
    while (i < s.size()) {
      const char c = s[i++];
      if (c == '"') return true;
      if (c == '\\') {
        if (i >= s.size() || (s[i] != '\\' && s[i] != '"')) return false;
        out.push_back(s[i++]);
      } else {
        out.push_back(c);
      }
    }
    return false;
  }

  static bool HexDigits(std::string_view s, std::size_t maxDigits, std::uint64_t& value) {
    if (s.empty() || s.size() > maxDigits) return false;
    value = 0;
    for (char c : s) {
      int d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        return false;
      value = value * 16 + static_cast<std::uint64_t>(d);
    }
    return true;
  }

  static bool HexList(std::string_view s, std::vector<BYTE>& bytes) {
    s = Trim(s);
    if (s.empty()) return true;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = s.find(',', start);
      std::uint64_t b;
      if (!HexDigits(Trim(s.substr(start, comma - start)), 2, b)) return false;
      bytes.push_back(static_cast<BYTE>(b));
      if (comma == std::string_view::npos) return true;
      start = comma + 1;
    }
  }

  bool ValueLine(std::string_view l, std::u16string& name, Value& value) {
    std::size_t i = 0;
    if (l[0] == '@') {
      i = 1;
    } else {
      std::string raw;
      if (!Quoted(l, i, raw)) return Fail("the value name is not properly quoted");
      name = Utf8ToUtf16(raw);
    }
    while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
    if (i >= l.size() || l[i] != '=') return Fail("expected = after the value name");
    std::string_view data = Trim(l.substr(i + 1));

    if (!data.empty() && data.front() == '"') {
      std::size_t j = 0;
      std::string raw;
      if (!Quoted(data, j, raw) || !Trim(data.substr(j)).empty()) return Fail("the string is not properly quoted");
      value.type = REG_SZ;
      value.text = Utf8ToUtf16(raw);
      return true;
    }
    if (data.substr(0, 6) == "dword:") {
      std::uint64_t n;
      if (!HexDigits(Trim(data.substr(6)), 8, n)) return Fail("a dword needs 1 to 8 hex digits");
      value.type = REG_DWORD;
      value.number = static_cast<DWORD>(n);
      return true;
    }
    std::uint64_t type = REG_BINARY;
    std::string_view list;
    if (data.substr(0, 4) == "hex:") {
      list = data.substr(4);
    } else if (data.substr(0, 4) == "hex(") {
      const std::size_t close = data.find("):");
      if (close == std::string_view::npos || !HexDigits(data.substr(4, close - 4), 8, type)) {
        return Fail("bad hex(type): prefix");
      }
      list = data.substr(close + 2);
    } else {
      return Fail("unknown value data (expected \"string\", dword: or hex:)");
    }
    std::vector<BYTE> bytes;
    if (!HexList(list, bytes)) return Fail("bad hex byte list");
    return ToValue(static_cast<DWORD>(type), std::move(bytes), value);
  }

  // hex(1) holds UTF-8 text ending in NUL; hex(4) four little-endian bytes.
  bool ToValue(DWORD type, std::vector<BYTE> bytes, Value& value) {
    value.type = type;
    if (type == REG_SZ) {
      std::string raw(bytes.begin(), bytes.end());
      while (!raw.empty() && raw.back() == '\0') raw.pop_back();
      value.text = Utf8ToUtf16(raw);
    } else if (type == REG_DWORD) {
      if (bytes.size() != 4) return Fail("a hex(4) value needs exactly 4 bytes");
      value.number = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
    } else {
      value.bytes = std::move(bytes);
    }
    return true;
  }

  std::string_view text_;
  RegHive hive_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
  std::pair<int, std::string> error_;
};

// ---- Writing ----

std::string Escape(std::u16string_view s) {
  std::string out;
  for (char c : Utf16ToUtf8(s)) {
    if (c == '\\' || c == '"') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

void AppendHex(std::string& out, const std::vector<BYTE>& bytes) {
  char buf[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += (i % 24 == 0) ? ",\\\n  " : ",";
    std::snprintf(buf, sizeof buf, "%02x", bytes[i]);
    out += buf;
  }
}

std::string Serialize(const Tree& tree, RegHive hive) {
  std::string out = "REGEDIT4\n";
  for (const auto& [folded, key] : tree) {
    out += "\n[";
    out += RootName(hive);
    if (!key.path.empty()) out += "\\" + Utf16ToUtf8(key.path);
    out += "]\n";
    for (const auto& [name, value] : key.Values()) {
      out += name.empty() ? "@=" : "\"" + Escape(name) + "\"=";
      if (value.type == REG_DWORD) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "dword:%08x", value.number);
        out += buf;
      } else if (value.type == REG_SZ &&
                 value.text.find_first_of(std::u16string_view(u"\r\n\0", 3)) == std::u16string::npos) {
        out += "\"" + Escape(value.text) + "\"";
      } else if (value.type == REG_SZ) {
        // Line breaks and NULs cannot stand inside a quoted string: write UTF-8 bytes.
        const std::string utf8 = Utf16ToUtf8(value.text);
        std::vector<BYTE> bytes(utf8.begin(), utf8.end());
        bytes.push_back(0);
        out += "hex(1):";
        AppendHex(out, bytes);
      } else {
        char buf[16];
        if (value.type == REG_BINARY)
          std::snprintf(buf, sizeof buf, "hex:");
        else
          std::snprintf(buf, sizeof buf, "hex(%x):", value.type);
        out += buf;
        AppendHex(out, value.bytes);
      }
      out += "\n";
    }
  }
  return out;
}

// ---- Hive access ----

std::mutex problemsMutex;
std::map<RegHive, std::u16string> problems;

void SetProblem(RegHive hive, std::u16string text) {
  std::lock_guard<std::mutex> guard(problemsMutex);
  problems[hive] = std::move(text);
}

// What tells one state of a hive file from another without reading it.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

FileIdentity IdentityOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

// A file changed within this time of its loading might change again without its time
// stamp moving on coarse clocks, so its identity alone is not relied upon: its bytes are
// read again and compared with the cached ones.
constexpr time_t kSettledSeconds = 2;

// The hive last read from (or written to) each file: its text and what it parses into,
// parsed again only when the text changed.
struct CachedHive {
  fs::path path;
  FileIdentity identity;
  bool settled = false;  // the identity alone tells whether the file changed
  std::string text;
  std::shared_ptr<const Tree> tree;
};

std::atomic<std::size_t> parseCount{0};

std::mutex cacheMutex;
std::map<RegHive, CachedHive> cache;

const std::shared_ptr<const Tree>& EmptyTree() {
  static const auto empty = std::make_shared<const Tree>();
  return empty;
}

// The hive as its file holds it; a missing file is an empty hive. The file is read and
// parsed again only when it changed since it was last read.
DWORD Load(RegHive hive, std::shared_ptr<const Tree>& tree) {
  const fs::path path = RegHivePath(hive);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    SetProblem(hive, u"");
    tree = EmptyTree();
    return WinError::Success;
  }
  const FileIdentity identity = IdentityOf(st);
  {
    std::lock_guard<std::mutex> guard(cacheMutex);
    const auto it = cache.find(hive);
    if (it != cache.end() && it->second.path == path && it->second.settled && it->second.identity == identity) {
      tree = it->second.tree;
      return WinError::Success;
    }
  }
  std::string text;
  const DWORD rc = ReadWholeFile(path, text);
  if (rc == WinError::FileNotFound || rc == WinError::PathNotFound) {
    SetProblem(hive, u"");
    tree = EmptyTree();
    return WinError::Success;
  }
  if (rc != WinError::Success) return rc;
  // The identity was taken before the read, so a change during the read shows next time.
  const bool settled = identity.modified.tv_sec + kSettledSeconds < std::time(nullptr);
  {
    std::lock_guard<std::mutex> guard(cacheMutex);
    const auto it = cache.find(hive);
    if (it != cache.end() && it->second.path == path && it->second.text == text) {
      it->second.identity = identity;
      it->second.settled = settled;
      tree = it->second.tree;
      return WinError::Success;
    }
  }
  auto parsed = std::make_shared<Tree>();
  ++parseCount;
  if (auto error = Parser(text, hive).Parse(*parsed)) {
    SetProblem(hive, Utf8ToUtf16(path.string() + ": line " + std::to_string(error->first) + ": " + error->second));
    return WinError::BadDb;
  }
  SetProblem(hive, u"");
  tree = std::move(parsed);
  std::lock_guard<std::mutex> guard(cacheMutex);
  cache[hive] = {path, identity, settled, std::move(text), tree};
  return WinError::Success;
}

// After a write: the text just written and its tree stand for the file, so the reads that
// follow parse nothing (each still compares the file's bytes until its time stamp settles).
void Remember(RegHive hive, const fs::path& path, std::string text, Tree tree) {
  std::lock_guard<std::mutex> guard(cacheMutex);
  cache[hive] = {path, FileIdentity{}, false, std::move(text), std::make_shared<const Tree>(std::move(tree))};
}

// Holds an exclusive flock on the hive's lock file for the duration of a change.
class HiveLock {
 public:
  explicit HiveLock(const fs::path& hivePath) {
    const fs::path lockPath = hivePath.string() + ".lock";
    fd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      error_ = WinErrorForPath(errno, lockPath);
      return;
    }
    while (flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        error_ = WinErrorFromErrno(errno);
        return;
      }
    }
  }
  ~HiveLock() {
    if (fd_ >= 0) close(fd_);
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  DWORD Error() const { return error_; }

 private:
  int fd_ = -1;
  DWORD error_ = WinError::Success;
};

// Re-reads the user hive under its lock, applies `change` and writes it back atomically.
// A change returning non-zero leaves the file alone.
DWORD Modify(RegHive hive, const std::function<DWORD(Tree&)>& change) {
  if (hive != RegHive::CurrentUser) return WinError::AccessDenied;
  const fs::path path = RegHivePath(hive);
  if (DWORD rc = EnsureFolder(path.parent_path()); rc != WinError::Success) return rc;
  HiveLock lock(path);
  if (lock.Error() != WinError::Success) return lock.Error();
  std::shared_ptr<const Tree> loaded;
  if (DWORD rc = Load(hive, loaded); rc != WinError::Success) return rc;
  Tree tree = *loaded;
  if (DWORD rc = change(tree); rc != WinError::Success) return rc;
  std::string text = Serialize(tree, hive);
  // A change that leaves the hive as it was (a value written again unchanged) leaves the
  // file alone: each rewrite is a durable replace with its flushes, and the program stores
  // settings that seldom change at every start and close.
  if (text == Serialize(*loaded, hive)) return WinError::Success;
  const DWORD rc = ReplaceFileAtomically(path, text, 0600);
  if (rc == WinError::Success) Remember(hive, path, std::move(text), std::move(tree));
  return rc;
}

DWORD WithValue(RegHive hive, std::u16string_view key, std::u16string_view name,
                const std::function<DWORD(const Value&)>& use) {
  std::shared_ptr<const Tree> loaded;
  if (DWORD rc = Load(hive, loaded); rc != WinError::Success) return rc;
  const Tree& tree = *loaded;
  auto it = tree.find(Fold(NormalizeKey(key)));
  if (it == tree.end()) return WinError::FileNotFound;
  const Value* value = it->second.Find(name);
  if (!value) return WinError::FileNotFound;
  return use(*value);
}

DWORD WriteValue(RegHive hive, std::u16string_view key, std::u16string_view name, Value value) {
  return Modify(hive, [&](Tree& tree) {
    Key& k = AddKey(tree, NormalizeKey(key));
    k.Set(name, std::move(value));
    return WinError::Success;
  });
}

}  // namespace

fs::path RegHivePath(RegHive hive) {
  return hive == RegHive::CurrentUser ? AppConfigFolder() / "user.reg" : MachineHivePath();
}

DWORD RegReadDword(RegHive hive, std::u16string_view key, std::u16string_view name, DWORD& value) {
  return WithValue(hive, key, name, [&](const Value& v) {
    if (v.type != REG_DWORD) return WinError::UnsupportedType;
    value = v.number;
    return WinError::Success;
  });
}

DWORD RegReadString(RegHive hive, std::u16string_view key, std::u16string_view name, std::u16string& value) {
  return WithValue(hive, key, name, [&](const Value& v) {
    if (v.type != REG_SZ) return WinError::UnsupportedType;
    value = v.text;
    return WinError::Success;
  });
}

DWORD RegReadBinary(RegHive hive, std::u16string_view key, std::u16string_view name, std::vector<BYTE>& value) {
  return WithValue(hive, key, name, [&](const Value& v) {
    if (v.type == REG_SZ || v.type == REG_DWORD) return WinError::UnsupportedType;
    value = v.bytes;
    return WinError::Success;
  });
}

DWORD RegValueType(RegHive hive, std::u16string_view key, std::u16string_view name, DWORD& type) {
  return WithValue(hive, key, name, [&](const Value& v) {
    type = v.type;
    return WinError::Success;
  });
}

DWORD RegWriteDword(RegHive hive, std::u16string_view key, std::u16string_view name, DWORD value) {
  Value v;
  v.type = REG_DWORD;
  v.number = value;
  return WriteValue(hive, key, name, std::move(v));
}

DWORD RegWriteString(RegHive hive, std::u16string_view key, std::u16string_view name, std::u16string_view value) {
  Value v;
  v.type = REG_SZ;
  v.text = value;
  return WriteValue(hive, key, name, std::move(v));
}

DWORD RegWriteBinary(RegHive hive, std::u16string_view key, std::u16string_view name, const std::vector<BYTE>& value) {
  Value v;
  v.type = REG_BINARY;
  v.bytes = value;
  return WriteValue(hive, key, name, std::move(v));
}

DWORD RegUpdateBinary(RegHive hive, std::u16string_view key, std::u16string_view name,
                      const std::function<bool(std::vector<BYTE>&)>& change) {
  return Modify(hive, [&](Tree& tree) {
    std::vector<BYTE> bytes;
    if (const auto it = tree.find(Fold(NormalizeKey(key))); it != tree.end()) {
      if (const Value* value = it->second.Find(name); value && value->type != REG_SZ && value->type != REG_DWORD) {
        bytes = value->bytes;
      }
    }
    if (!change(bytes)) return WinError::Success;
    Value v;
    v.type = REG_BINARY;
    v.bytes = std::move(bytes);
    AddKey(tree, NormalizeKey(key)).Set(name, std::move(v));
    return WinError::Success;
  });
}

DWORD RegOpenKey(RegHive hive, std::u16string_view key) {
  std::shared_ptr<const Tree> loaded;
  if (DWORD rc = Load(hive, loaded); rc != WinError::Success) return rc;
  return KeyExists(*loaded, Fold(NormalizeKey(key))) ? WinError::Success : WinError::FileNotFound;
}

DWORD RegCreateKey(RegHive hive, std::u16string_view key) {
  return Modify(hive, [&](Tree& tree) {
    if (!NormalizeKey(key).empty()) AddKey(tree, NormalizeKey(key));
    return WinError::Success;
  });
}

DWORD RegDeleteValue(RegHive hive, std::u16string_view key, std::u16string_view name) {
  return Modify(hive, [&](Tree& tree) {
    auto it = tree.find(Fold(NormalizeKey(key)));
    if (it == tree.end()) return WinError::FileNotFound;
    return it->second.Remove(name) ? WinError::Success : WinError::FileNotFound;
  });
}

DWORD RegDeleteKey(RegHive hive, std::u16string_view key) {
  const std::u16string folded = Fold(NormalizeKey(key));
  if (folded.empty()) return WinError::AccessDenied;  // the hive's root stays
  return Modify(hive, [&](Tree& tree) {
    if (!KeyExists(tree, folded)) return WinError::FileNotFound;
    tree.erase(folded);
    auto it = FirstBelow(tree, folded);
    while (it != tree.end() && IsBelow(it->first, folded)) it = tree.erase(it);
    // The parent stays, also when it existed only through the deleted key.
    const std::u16string path = NormalizeKey(key);
    if (const std::size_t slash = path.rfind(u'\\'); slash != std::u16string::npos) {
      const std::u16string parent = path.substr(0, slash);
      if (!KeyExists(tree, Fold(parent))) AddKey(tree, parent);
    }
    return WinError::Success;
  });
}

DWORD RegEnumValues(RegHive hive, std::u16string_view key, std::vector<std::u16string>& names) {
  names.clear();
  std::shared_ptr<const Tree> loaded;
  if (DWORD rc = Load(hive, loaded); rc != WinError::Success) return rc;
  const Tree& tree = *loaded;
  const std::u16string folded = Fold(NormalizeKey(key));
  auto it = tree.find(folded);
  if (it == tree.end()) return KeyExists(tree, folded) ? WinError::Success : WinError::FileNotFound;
  for (const auto& [name, value] : it->second.Values()) names.push_back(name);
  return WinError::Success;
}

DWORD RegEnumKeys(RegHive hive, std::u16string_view key, std::vector<std::u16string>& names) {
  names.clear();
  std::shared_ptr<const Tree> loaded;
  if (DWORD rc = Load(hive, loaded); rc != WinError::Success) return rc;
  const Tree& tree = *loaded;
  const std::u16string folded = Fold(NormalizeKey(key));
  if (!KeyExists(tree, folded)) return WinError::FileNotFound;
  // Each child once, in order, whether held itself or only through a key below it.
  const std::size_t start = folded.empty() ? 0 : folded.size() + 1;
  std::map<std::u16string, std::u16string> children;
  for (auto it = FirstBelow(tree, folded); it != tree.end() && IsBelow(it->first, folded); ++it) {
    const std::size_t end = it->first.find(u'\\', start);
    const std::size_t length = end == std::u16string::npos ? std::u16string::npos : end - start;
    children.try_emplace(it->first.substr(start, length), it->second.path.substr(start, length));
  }
  for (auto& [child, name] : children) names.push_back(std::move(name));
  return WinError::Success;
}

std::size_t RegHiveParseCount() { return parseCount.load(); }

std::u16string RegHiveProblem(RegHive hive) {
  std::lock_guard<std::mutex> guard(problemsMutex);
  auto it = problems.find(hive);
  return it == problems.end() ? std::u16string() : it->second;
}

}  // namespace qm
