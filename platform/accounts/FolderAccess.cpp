#include "platform/accounts/FolderAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace qm::accounts {

namespace {

constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";
constexpr std::uint32_t kAclVersion = 2;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

void PutLe(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetLe(std::string_view in, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  return value;
}

bool Before(const AclEntry& a, const AclEntry& b) { return a.tag != b.tag ? a.tag < b.tag : a.id < b.id; }

// The three entries a folder's mode stands for when it has no ACL of its own.
std::vector<AclEntry> AclFromMode(mode_t mode) {
  return {{kAclUserObj, static_cast<std::uint16_t>((mode >> 6) & 7), kNoId},
          {kAclGroupObj, static_cast<std::uint16_t>((mode >> 3) & 7), kNoId},
          {kAclOther, static_cast<std::uint16_t>(mode & 7), kNoId}};
}

// The ACL `name` of `fd`: nothing when it is absent (errno ENODATA) or cannot be read.
std::optional<std::vector<AclEntry>> ReadAcl(int fd, const char* name) {
  std::string bytes(4 + 8 * 64, '\0');
  for (;;) {
    const ssize_t size = fgetxattr(fd, name, bytes.data(), bytes.size());
    if (size >= 0) return DecodeAcl(std::string_view(bytes.data(), static_cast<std::size_t>(size)));
    if (errno != ERANGE || bytes.size() > (1u << 20)) return std::nullopt;
    bytes.resize(bytes.size() * 4);
  }
}

bool WriteAcl(int fd, const char* name, const std::vector<AclEntry>& acl) {
  const std::vector<char> bytes = EncodeAcl(acl);
  return fsetxattr(fd, name, bytes.data(), bytes.size(), 0) == 0;
}

// The folder's access ACL, from its mode when it has none; nothing when it cannot be read.
std::optional<std::vector<AclEntry>> AccessAcl(int fd) {
  if (auto acl = ReadAcl(fd, kAccessAcl)) return acl;
  if (errno != ENODATA) return std::nullopt;
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::nullopt;
  return AclFromMode(st.st_mode);
}

auto FindUser(std::vector<AclEntry>& acl, uid_t uid) {
  return std::find_if(acl.begin(), acl.end(), [uid](const AclEntry& e) { return e.tag == kAclUser && e.id == uid; });
}

bool Names(std::vector<AclEntry>& acl, uid_t uid) { return FindUser(acl, uid) != acl.end(); }

// A mask that no longer limits any named entry is folded into the owning group's entry,
// which is how the ACL read before a named entry made the mask necessary.
void DropLoneMask(std::vector<AclEntry>& acl) {
  const bool named =
      std::any_of(acl.begin(), acl.end(), [](const AclEntry& e) { return e.tag == kAclUser || e.tag == kAclGroup; });
  const auto mask = std::find_if(acl.begin(), acl.end(), [](const AclEntry& e) { return e.tag == kAclMask; });
  if (named || mask == acl.end()) return;
  for (AclEntry& e : acl) {
    if (e.tag == kAclGroupObj) e.perm &= mask->perm;
  }
  acl.erase(mask);
}

// Whether `user` (not the owner, in none of the folder's groups) may pass through `st`/`acl`.
bool CanPass(const struct stat& st, std::vector<AclEntry>& acl, uid_t user) {
  if (st.st_uid == user) return (st.st_mode & S_IXUSR) != 0;
  const auto named = FindUser(acl, user);
  if (named != acl.end()) {
    const auto mask = std::find_if(acl.begin(), acl.end(), [](const AclEntry& e) { return e.tag == kAclMask; });
    return (named->perm & kAclExecute) != 0 && (mask == acl.end() || (mask->perm & kAclExecute) != 0);
  }
  return (st.st_mode & S_IXOTH) != 0;
}

// Each folder above `path`, from "/" down, opened without following links; stops at the
// first that cannot be opened (the result is then shorter than the path's parts).
std::vector<UniqueFd> OpenAncestors(std::string_view path, std::size_t& parts) {
  std::vector<UniqueFd> folders;
  parts = static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
  UniqueFd current(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!current.Valid()) return folders;
  std::size_t start = 1;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) break;
    const std::string part(path.substr(start, slash - start));
    UniqueFd next(openat(current.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    folders.push_back(std::move(current));
    if (!next.Valid()) return folders;
    current = std::move(next);
    start = slash + 1;
  }
  folders.push_back(std::move(current));
  return folders;
}

}  // namespace

std::optional<std::vector<AclEntry>> DecodeAcl(std::string_view bytes) {
  if (bytes.size() < 4 || (bytes.size() - 4) % 8 != 0 || GetLe(bytes, 0, 4) != kAclVersion) return std::nullopt;
  std::vector<AclEntry> acl;
  for (std::size_t at = 4; at < bytes.size(); at += 8) {
    acl.push_back({static_cast<std::uint16_t>(GetLe(bytes, at, 2)), static_cast<std::uint16_t>(GetLe(bytes, at + 2, 2)),
                   GetLe(bytes, at + 4, 4)});
  }
  return acl;
}

std::vector<char> EncodeAcl(const std::vector<AclEntry>& entries) {
  std::vector<char> out;
  PutLe(out, kAclVersion, 4);
  for (const AclEntry& e : entries) {
    PutLe(out, e.tag, 2);
    PutLe(out, e.perm, 2);
    PutLe(out, e.id, 4);
  }
  return out;
}

void SetNamedUser(std::vector<AclEntry>& acl, uid_t uid, std::uint16_t perm) {
  // What the mask lets through today; without a mask the group-class entries are whole.
  const auto existing = std::find_if(acl.begin(), acl.end(), [](const AclEntry& e) { return e.tag == kAclMask; });
  const std::uint16_t oldMask = existing != acl.end() ? existing->perm : kAclAll;
  // Every other group-class entry is cut down to its effective rights, so that a mask
  // widened for the new entry gives no one else anything more.
  for (AclEntry& e : acl) {
    const bool groupClass = e.tag == kAclUser || e.tag == kAclGroupObj || e.tag == kAclGroup;
    if (groupClass && !(e.tag == kAclUser && e.id == uid)) e.perm &= oldMask;
  }
  if (auto named = FindUser(acl, uid); named != acl.end()) {
    named->perm = perm;
  } else {
    acl.push_back({kAclUser, perm, static_cast<std::uint32_t>(uid)});
  }
  std::uint16_t mask = 0;
  for (const AclEntry& e : acl) {
    if (e.tag == kAclUser || e.tag == kAclGroupObj || e.tag == kAclGroup) mask |= e.perm;
  }
  auto current = std::find_if(acl.begin(), acl.end(), [](const AclEntry& e) { return e.tag == kAclMask; });
  if (current != acl.end()) {
    current->perm = mask;
  } else {
    acl.push_back({kAclMask, mask, kNoId});
  }
  std::sort(acl.begin(), acl.end(), Before);
}

std::uint16_t EffectiveOf(const std::vector<AclEntry>& acl, uid_t uid) {
  const auto named =
      std::find_if(acl.begin(), acl.end(), [uid](const AclEntry& e) { return e.tag == kAclUser && e.id == uid; });
  if (named == acl.end()) return 0;
  const auto mask = std::find_if(acl.begin(), acl.end(), [](const AclEntry& e) { return e.tag == kAclMask; });
  return mask == acl.end() ? named->perm : static_cast<std::uint16_t>(named->perm & mask->perm);
}

namespace {

// Walks from "/" to the directory `path` one part at a time without following any symbolic
// link, asking `passable` of each folder before a part of it is opened; the directory, or
// an invalid descriptor with errno set (EPERM when `passable` refused a folder).
template <typename Check>
UniqueFd WalkToFolder(std::string_view path, Check passable) {
  if (path.empty() || path.front() != '/') {
    errno = EINVAL;
    return UniqueFd();
  }
  UniqueFd current(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  std::size_t start = 1;
  while (current.Valid() && start < path.size()) {
    if (!passable(current.Get())) {
      errno = EPERM;
      return UniqueFd();
    }
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string part(path.substr(start, slash - start));
    if (part.empty() || part == "." || part == "..") {
      errno = EINVAL;
      return UniqueFd();
    }
    current = UniqueFd(openat(current.Get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    start = slash + 1;
  }
  return current;
}

}  // namespace

UniqueFd OpenFolderNoFollow(std::string_view path) {
  return WalkToFolder(path, [](int) { return true; });
}

UniqueFd OpenOwnedFolder(std::string_view path, uid_t owner) {
  // A folder that someone other than the owner or root may rename entries in, or that
  // belongs to someone else, could have its next part swapped for another folder.
  UniqueFd folder = WalkToFolder(path, [owner](int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (st.st_uid != owner && st.st_uid != 0) return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
  });
  struct stat st {};
  if (folder.Valid() && (fstat(folder.Get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != owner)) {
    errno = EPERM;
    return UniqueFd();
  }
  return folder;
}

bool SameFolder(int a, int b) {
  struct stat first {};
  struct stat second {};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

FolderChange GrantFolderRights(int dir, uid_t owner, uid_t user, bool* ownerEntryAdded) {
  if (ownerEntryAdded) *ownerEntryAdded = false;
  auto access = AccessAcl(dir);
  if (!access) return FolderChange::Failed;
  // Without a default ACL, what is made inside takes its rights from the maker's umask; one
  // built here would override the owner's umask for every file the owner makes.
  auto inherited = ReadAcl(dir, kDefaultAcl);
  if (!inherited && errno != ENODATA) return FolderChange::Failed;
  // Whatever named the user before (a search-only entry, fewer rights, a narrow mask),
  // the user ends with read, write and search on the folder and on what is made inside.
  const bool inheritedDone = !inherited || (EffectiveOf(*inherited, user) == kAclAll && Names(*inherited, owner));
  const bool accessDone = EffectiveOf(*access, user) == kAclAll;
  if (inheritedDone && accessDone) return FolderChange::AlreadyThere;
  // The default ACL first: a second try after a failure then finds the access ACL still
  // short of the user's rights and completes the change.
  if (!inheritedDone) {
    if (EffectiveOf(*inherited, user) != kAclAll) SetNamedUser(*inherited, user, kAclAll);
    if (!Names(*inherited, owner)) {
      SetNamedUser(*inherited, owner, kAclAll);
      if (ownerEntryAdded) *ownerEntryAdded = true;
    }
    if (!WriteAcl(dir, kDefaultAcl, *inherited)) return FolderChange::Failed;
  }
  if (!accessDone) {
    SetNamedUser(*access, user, kAclAll);
    if (!WriteAcl(dir, kAccessAcl, *access)) return FolderChange::Failed;
  }
  return FolderChange::Done;
}

FolderChange RevokeFolderRights(int dir, uid_t user, bool keepSearch, std::optional<uid_t> ownerEntry) {
  auto access = AccessAcl(dir);
  if (!access) return FolderChange::Failed;
  const auto named = FindUser(*access, user);
  if (named == access->end()) return FolderChange::NotThere;
  if (keepSearch) {
    // Another share of the user lies below: the user may still pass, and nothing more.
    SetNamedUser(*access, user, kAclExecute);
  } else {
    access->erase(named);
    DropLoneMask(*access);
  }
  if (!WriteAcl(dir, kAccessAcl, *access)) return FolderChange::Failed;
  if (auto inherited = ReadAcl(dir, kDefaultAcl)) {
    bool changed = false;
    for (const std::optional<uid_t> uid : {std::optional<uid_t>(user), ownerEntry}) {
      if (!uid) continue;
      if (const auto entry = FindUser(*inherited, *uid); entry != inherited->end()) {
        inherited->erase(entry);
        changed = true;
      }
    }
    DropLoneMask(*inherited);
    if (changed && !WriteAcl(dir, kDefaultAcl, *inherited)) return FolderChange::Failed;
  }
  return FolderChange::Done;
}

FolderChange GrantPathTraversal(std::string_view path, uid_t owner, uid_t user) {
  std::size_t parts = 0;
  std::vector<UniqueFd> folders = OpenAncestors(path, parts);
  if (folders.size() != parts) return FolderChange::Failed;
  // Every folder that stops the user is found first, so that a folder the helper may not
  // change fails the request before any other folder has changed.
  std::vector<std::pair<int, std::vector<AclEntry>>> changes;
  for (const UniqueFd& folder : folders) {
    struct stat st {};
    auto acl = AccessAcl(folder.Get());
    if (fstat(folder.Get(), &st) != 0 || !acl) return FolderChange::Failed;
    if (CanPass(st, *acl, user)) continue;
    if (st.st_uid != owner) return FolderChange::Failed;
    // A named entry without search (or one the mask cuts) gains search and keeps the rest.
    SetNamedUser(*acl, user, static_cast<std::uint16_t>(EffectiveOf(*acl, user) | kAclExecute));
    changes.emplace_back(folder.Get(), std::move(*acl));
  }
  for (const auto& [fd, acl] : changes) {
    if (!WriteAcl(fd, kAccessAcl, acl)) return FolderChange::Failed;
  }
  return changes.empty() ? FolderChange::AlreadyThere : FolderChange::Done;
}

static std::vector<std::pair<dev_t, ino_t>> FoldersOnPaths(const std::vector<std::string>& paths) {
  std::vector<std::pair<dev_t, ino_t>> ids;
  for (const std::string& path : paths) {
    std::size_t parts = 0;
    std::vector<UniqueFd> folders = OpenAncestors(path, parts);
    if (UniqueFd last = OpenFolderNoFollow(path); last.Valid()) folders.push_back(std::move(last));
    for (const UniqueFd& folder : folders) {
      struct stat st {};
      if (folder.Valid() && fstat(folder.Get(), &st) == 0) ids.emplace_back(st.st_dev, st.st_ino);
    }
  }
  return ids;
}

static bool IsAmong(int fd, const std::vector<std::pair<dev_t, ino_t>>& ids) {
  struct stat st {};
  return fstat(fd, &st) == 0 && std::find(ids.begin(), ids.end(), std::make_pair(st.st_dev, st.st_ino)) != ids.end();
}

void RevokePathTraversal(std::string_view path, uid_t owner, uid_t user, const std::vector<std::string>& keepFor) {
  const auto needed = FoldersOnPaths(keepFor);
  std::size_t parts = 0;
  for (const UniqueFd& folder : OpenAncestors(path, parts)) {
    struct stat st {};
    if (fstat(folder.Get(), &st) != 0 || st.st_uid != owner) continue;
    // A folder on the way to another share of the user (or that share itself) keeps its entry.
    if (IsAmong(folder.Get(), needed)) continue;
    auto acl = ReadAcl(folder.Get(), kAccessAcl);
    if (!acl) continue;
    const auto named = FindUser(*acl, user);
    if (named == acl->end() || named->perm != kAclExecute) continue;
    acl->erase(named);
    DropLoneMask(*acl);
    WriteAcl(folder.Get(), kAccessAcl, *acl);
  }
}

}  // namespace qm::accounts
