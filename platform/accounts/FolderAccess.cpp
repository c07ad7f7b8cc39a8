#include "platform/accounts/FolderAccess.h"

#include <dirent.h>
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

// What holds an ACL: a descriptor opened for reading, or one opened only as a path
// (O_PATH), whose attributes are reached through its name under /proc/self/fd, which leads
// to that very file without looking any name up again.
struct Holder {
  Holder(int descriptor, bool onlyPath = false) : fd(descriptor), pathOnly(onlyPath) {}
  ssize_t Get(const char* name, char* value, std::size_t size) const {
    return pathOnly ? getxattr(ProcName().c_str(), name, value, size) : fgetxattr(fd, name, value, size);
  }
  bool Set(const char* name, const std::vector<char>& value) const {
    return (pathOnly ? setxattr(ProcName().c_str(), name, value.data(), value.size(), 0)
                     : fsetxattr(fd, name, value.data(), value.size(), 0)) == 0;
  }
  std::string ProcName() const { return "/proc/self/fd/" + std::to_string(fd); }

  int fd;
  bool pathOnly;
};

// The ACL `name` of `holder`: nothing when it is absent (errno ENODATA) or cannot be read.
std::optional<std::vector<AclEntry>> ReadAcl(Holder holder, const char* name) {
  std::string bytes(4 + 8 * 64, '\0');
  for (;;) {
    const ssize_t size = holder.Get(name, bytes.data(), bytes.size());
    if (size >= 0) return DecodeAcl(std::string_view(bytes.data(), static_cast<std::size_t>(size)));
    if (errno != ERANGE || bytes.size() > (1u << 20)) return std::nullopt;
    bytes.resize(bytes.size() * 4);
  }
}

bool WriteAcl(Holder holder, const char* name, const std::vector<AclEntry>& acl) {
  return holder.Set(name, EncodeAcl(acl));
}

// The access ACL, from the mode when there is none (or the file system keeps none);
// nothing when it cannot be read.
std::optional<std::vector<AclEntry>> AccessAcl(Holder holder) {
  if (auto acl = ReadAcl(holder, kAccessAcl)) return acl;
  if (errno != ENODATA && errno != EOPNOTSUPP) return std::nullopt;
  struct stat st {};
  if (fstat(holder.fd, &st) != 0) return std::nullopt;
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

void AclUndo::Note(int dir, const char* name, std::vector<AclEntry> before, std::vector<AclEntry> after) {
  m_changes.push_back({UniqueFd(fcntl(dir, F_DUPFD_CLOEXEC, 0)), name, std::move(before), std::move(after)});
}

bool AclUndo::Restore(uid_t user) {
  bool restored = true;
  for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change) {
    const int dir = change->dir.Get();
    auto current = std::strcmp(change->name, kAccessAcl) == 0 ? AccessAcl(dir) : ReadAcl(dir, change->name);
    if (!current) {
      restored = false;
    } else if (*current == change->after) {
      restored = WriteAcl(dir, change->name, change->before) && restored;
    } else if (const auto entry = FindUser(*current, user); entry != current->end()) {
      current->erase(entry);
      DropLoneMask(*current);
      restored = WriteAcl(dir, change->name, *current) && restored;
    }
  }
  m_changes.clear();
  return restored;
}

FolderChange GrantFolderRights(int dir, uid_t owner, uid_t user, bool* ownerEntryAdded, AclUndo* undo) {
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
    const std::vector<AclEntry> before = *inherited;
    if (EffectiveOf(*inherited, user) != kAclAll) SetNamedUser(*inherited, user, kAclAll);
    if (!Names(*inherited, owner)) {
      SetNamedUser(*inherited, owner, kAclAll);
      if (ownerEntryAdded) *ownerEntryAdded = true;
    }
    if (!WriteAcl(dir, kDefaultAcl, *inherited)) return FolderChange::Failed;
    if (undo) undo->Note(dir, kDefaultAcl, before, *inherited);
  }
  if (!accessDone) {
    const std::vector<AclEntry> before = *access;
    SetNamedUser(*access, user, kAclAll);
    if (!WriteAcl(dir, kAccessAcl, *access)) return FolderChange::Failed;
    if (undo) undo->Note(dir, kAccessAcl, before, *access);
  }
  return FolderChange::Done;
}

namespace {

// RevokeFolderRights for any file: a folder open for reading, or a file open as a path.
FolderChange RevokeEntries(Holder holder, uid_t user, bool keepSearch, std::optional<uid_t> ownerEntry) {
  auto access = AccessAcl(holder);
  if (!access) return FolderChange::Failed;
  bool named = false;
  if (const auto entry = FindUser(*access, user); entry != access->end()) {
    named = true;
    if (keepSearch) {
      // Another share of the user lies below: the user may still pass, and nothing more.
      SetNamedUser(*access, user, kAclExecute);
    } else {
      access->erase(entry);
      DropLoneMask(*access);
    }
    if (!WriteAcl(holder, kAccessAcl, *access)) return FolderChange::Failed;
  }
  if (auto inherited = ReadAcl(holder, kDefaultAcl)) {
    bool changed = false;
    for (const std::optional<uid_t> uid : {std::optional<uid_t>(user), ownerEntry}) {
      if (!uid) continue;
      if (const auto entry = FindUser(*inherited, *uid); entry != inherited->end()) {
        inherited->erase(entry);
        changed = true;
        named = named || *uid == user;
      }
    }
    DropLoneMask(*inherited);
    if (changed && !WriteAcl(holder, kDefaultAcl, *inherited)) return FolderChange::Failed;
  }
  return named ? FolderChange::Done : FolderChange::NotThere;
}

}  // namespace

FolderChange RevokeFolderRights(int dir, uid_t user, bool keepSearch, std::optional<uid_t> ownerEntry) {
  return RevokeEntries(dir, user, keepSearch, ownerEntry);
}

FolderChange GrantPathTraversal(std::string_view path, uid_t owner, uid_t user, AclUndo* undo) {
  std::size_t parts = 0;
  std::vector<UniqueFd> folders = OpenAncestors(path, parts);
  if (folders.size() != parts) return FolderChange::Failed;
  // Every folder that stops the user is found first, so that a folder the helper may not
  // change fails the request before any other folder has changed.
  struct Change {
    int fd;
    std::vector<AclEntry> before;
    std::vector<AclEntry> after;
  };
  std::vector<Change> changes;
  for (const UniqueFd& folder : folders) {
    struct stat st {};
    auto acl = AccessAcl(folder.Get());
    if (fstat(folder.Get(), &st) != 0 || !acl) return FolderChange::Failed;
    if (CanPass(st, *acl, user)) continue;
    if (st.st_uid != owner) return FolderChange::Failed;
    // A named entry without search (or one the mask cuts) gains search and keeps the rest.
    std::vector<AclEntry> after = *acl;
    SetNamedUser(after, user, static_cast<std::uint16_t>(EffectiveOf(after, user) | kAclExecute));
    changes.push_back({folder.Get(), std::move(*acl), std::move(after)});
  }
  for (const Change& change : changes) {
    if (!WriteAcl(change.fd, kAccessAcl, change.after)) return FolderChange::Failed;
    if (undo) undo->Note(change.fd, kAccessAcl, change.before, change.after);
  }
  return changes.empty() ? FolderChange::AlreadyThere : FolderChange::Done;
}

namespace {

using FolderId = std::pair<dev_t, ino_t>;

std::optional<FolderId> IdOf(int fd) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) return std::nullopt;
  return FolderId(st.st_dev, st.st_ino);
}

// The folders `paths` name.
std::vector<FolderId> FolderIds(const std::vector<std::string>& paths) {
  std::vector<FolderId> ids;
  for (const std::string& path : paths) {
    if (const auto id = IdOf(OpenFolderNoFollow(path).Get())) ids.push_back(*id);
  }
  return ids;
}

// The folders above those `paths` name.
std::vector<FolderId> FolderIdsAbove(const std::vector<std::string>& paths) {
  std::vector<FolderId> ids;
  for (const std::string& path : paths) {
    std::size_t parts = 0;
    for (const UniqueFd& folder : OpenAncestors(path, parts)) {
      if (const auto id = IdOf(folder.Get())) ids.push_back(*id);
    }
  }
  return ids;
}

bool IsAmong(const std::optional<FolderId>& id, const std::vector<FolderId>& ids) {
  return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

}  // namespace

void RevokePathTraversal(std::string_view path, uid_t owner, uid_t user, const std::vector<std::string>& keepFor) {
  std::vector<FolderId> needed = FolderIds(keepFor);
  const std::vector<FolderId> above = FolderIdsAbove(keepFor);
  needed.insert(needed.end(), above.begin(), above.end());
  std::size_t parts = 0;
  for (const UniqueFd& folder : OpenAncestors(path, parts)) {
    struct stat st {};
    if (fstat(folder.Get(), &st) != 0 || st.st_uid != owner) continue;
    // A folder on the way to another share of the user (or that share itself) keeps its entry.
    if (IsAmong(IdOf(folder.Get()), needed)) continue;
    auto acl = ReadAcl(folder.Get(), kAccessAcl);
    if (!acl) continue;
    const auto named = FindUser(*acl, user);
    if (named == acl->end() || named->perm != kAclExecute) continue;
    acl->erase(named);
    DropLoneMask(*acl);
    WriteAcl(folder.Get(), kAccessAcl, *acl);
  }
}

namespace {

// Deeper trees than this are not walked (each level holds a descriptor open).
constexpr int kDeepestTree = 400;

struct TreeWalk {
  const TreeRelease& release;
  std::vector<FolderId> keep;
  std::vector<FolderId> way;
  bool complete = true;
};

// The names in the directory `dir`, without "." and ".."; nothing when it cannot be read.
std::optional<std::vector<std::string>> EntryNames(int dir) {
  const int copy = fcntl(dir, F_DUPFD_CLOEXEC, 0);
  DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
  if (listing == nullptr) {
    if (copy >= 0) close(copy);
    return std::nullopt;
  }
  rewinddir(listing);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(listing);
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const bool read = errno == 0;
  closedir(listing);
  if (!read) return std::nullopt;
  return names;
}

// Gives what belongs to the account, or to its own group, to the owner.
bool GiveAway(int fd, const struct stat& st, const TreeRelease& release) {
  const bool users = st.st_uid == release.user;
  const bool groups = release.userGroup && st.st_gid == *release.userGroup;
  if (!users && !groups) return true;
  return fchownat(fd, "", users ? release.owner : static_cast<uid_t>(-1),
                  groups ? release.group : static_cast<gid_t>(-1), AT_EMPTY_PATH) == 0;
}

void ReleaseBelow(int dir, TreeWalk& walk, int depth) {
  const auto names = EntryNames(dir);
  if (!names) {
    walk.complete = false;
    return;
  }
  for (const std::string& name : *names) {
    struct stat st {};
    if (fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) walk.complete = false;
      continue;
    }
    // A folder is opened to be walked; anything else only as a path, which opens no device
    // and follows no link.
    const bool folder = S_ISDIR(st.st_mode);
    const UniqueFd fd(openat(dir, name.c_str(),
                             folder ? O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC : O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.Valid() || fstat(fd.Get(), &st) != 0 || S_ISDIR(st.st_mode) != folder) {
      if (fd.Valid() || errno != ENOENT) walk.complete = false;
      continue;
    }
    const FolderId id(st.st_dev, st.st_ino);
    if (folder && IsAmong(id, walk.keep)) continue;
    // A link has no ACL of its own.
    if (!S_ISLNK(st.st_mode) &&
        RevokeEntries(Holder(fd.Get(), !folder), walk.release.user, folder && IsAmong(id, walk.way), std::nullopt) ==
            FolderChange::Failed) {
      walk.complete = false;
    }
    if (!GiveAway(fd.Get(), st, walk.release)) walk.complete = false;
    if (!folder) continue;
    if (depth >= kDeepestTree) {
      walk.complete = false;
      continue;
    }
    ReleaseBelow(fd.Get(), walk, depth + 1);
  }
}

}  // namespace

FolderChange ReleaseTree(int dir, const TreeRelease& release) {
  TreeWalk walk{release, FolderIds(release.keepFor), FolderIdsAbove(release.keepFor)};
  ReleaseBelow(dir, walk, 0);
  return walk.complete ? FolderChange::Done : FolderChange::Failed;
}

}  // namespace qm::accounts
