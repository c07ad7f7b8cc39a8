// Folder rights for a share user as POSIX access-control lists, read and written through
// their extended attributes on descriptors opened without following symbolic links, so
// that a link swapped in between a check and a change cannot redirect the change.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace qm::accounts {

// A file descriptor closed when the object goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  ~UniqueFd() { Reset(); }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  void Reset() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

// Permission bits of an ACL entry.
inline constexpr std::uint16_t kAclRead = 4;
inline constexpr std::uint16_t kAclWrite = 2;
inline constexpr std::uint16_t kAclExecute = 1;
inline constexpr std::uint16_t kAclAll = kAclRead | kAclWrite | kAclExecute;

// Tags of ACL entries, in the order the kernel keeps them.
enum AclTag : std::uint16_t {
  kAclUserObj = 0x01,
  kAclUser = 0x02,
  kAclGroupObj = 0x04,
  kAclGroup = 0x08,
  kAclMask = 0x10,
  kAclOther = 0x20,
};

struct AclEntry {
  std::uint16_t tag = 0;
  std::uint16_t perm = 0;
  std::uint32_t id = 0xFFFFFFFF;  // uid or gid of named entries
  bool operator==(const AclEntry&) const = default;
};

// The entries of an ACL in the kernel's attribute form, and back; nothing for a malformed form.
std::optional<std::vector<AclEntry>> DecodeAcl(std::string_view bytes);
std::vector<char> EncodeAcl(const std::vector<AclEntry>& entries);
// Adds (or replaces) the named-user entry of `uid` and sets the mask to the union of the
// group-class entries, as a named entry needs; entries stay in the kernel's order. Every
// other group-class entry first keeps only what the old mask let through, so that no other
// user or group gains anything from the wider mask.
void SetNamedUser(std::vector<AclEntry>& acl, uid_t uid, std::uint16_t perm);
// The rights the named-user entry of `uid` gives through the mask; 0 when there is none.
std::uint16_t EffectiveOf(const std::vector<AclEntry>& acl, uid_t uid);

// Opens the directory `path` (absolute) for reading, walking from "/" one part at a time
// without following any symbolic link; an invalid descriptor (errno set) otherwise.
UniqueFd OpenFolderNoFollow(std::string_view path);

// Opens the directory `path` as OpenFolderNoFollow does, and only when no one but `owner`
// could have swapped any part of it: every folder above it belongs to `owner` or root and
// is writable by no one else (unless its sticky bit keeps others' entries apart), and the
// folder itself belongs to `owner`. An invalid descriptor (errno set) otherwise.
UniqueFd OpenOwnedFolder(std::string_view path, uid_t owner);
// Whether two descriptors are one folder.
bool SameFolder(int a, int b);

enum class FolderChange { Done, AlreadyThere, NotThere, Failed };

// The ACLs a grant wrote, so that a request refused after it takes back what it gave.
class AclUndo {
 public:
  // Notes that the ACL `name` of the folder `dir` went from `before` to `after`.
  void Note(int dir, const char* name, std::vector<AclEntry> before, std::vector<AclEntry> after);
  // Puts every noted ACL back, the latest first; one changed by someone else since loses
  // only the entry of `user`. False when an ACL could not be written.
  bool Restore(uid_t user);

 private:
  struct Change {
    UniqueFd dir;
    const char* name;
    std::vector<AclEntry> before;
    std::vector<AclEntry> after;
  };
  std::vector<Change> m_changes;
};

// Gives `user` read, write and search rights on the directory `dir` (owned by `owner`)
// and, where the folder has a default ACL, through it on everything made inside it, for
// `user` and for the owner (whose entry is added when missing; `ownerEntryAdded` tells).
// A folder without a default ACL gets none: what its owner makes inside stays as the
// owner's umask leaves it. An entry of the user with fewer rights is raised. AlreadyThere
// when the user has all of them already (nothing changes). Each ACL written is noted in
// `undo`.
FolderChange GrantFolderRights(int dir, uid_t owner, uid_t user, bool* ownerEntryAdded = nullptr,
                               AclUndo* undo = nullptr);
// Removes the entry naming `user` from the folder's ACL and from its default ACL, and with
// `ownerEntry` the owner's entry that granting added to the default ACL; a mask left with
// no named entry to limit goes too, so the folder's rights read as before. With
// `keepSearch` the access entry stays as a search-only one. NotThere when neither ACL
// names the user.
FolderChange RevokeFolderRights(int dir, uid_t user, bool keepSearch = false,
                                std::optional<uid_t> ownerEntry = std::nullopt);
// Lets `user` pass through every folder above `path` that it could not pass yet: a
// search-only entry on each such folder owned by `owner`; Failed when a folder owned by
// someone else stops it. Each ACL written is noted in `undo`.
FolderChange GrantPathTraversal(std::string_view path, uid_t owner, uid_t user, AclUndo* undo = nullptr);
// Removes the search-only entries of `user` from the folders above `path` owned by `owner`,
// except on the folders on the way to any of `keepFor` (other shared folders of the user)
// and those folders themselves.
void RevokePathTraversal(std::string_view path, uid_t owner, uid_t user, const std::vector<std::string>& keepFor = {});

// What taking an account out of a folder's tree does (ReleaseTree).
struct TreeRelease {
  uid_t user = 0;
  // The account's own group, which goes with it; nothing when it has none of its own.
  std::optional<gid_t> userGroup;
  // Who gets what belonged to the account, and the group it gets in place of the
  // account's own.
  uid_t owner = 0;
  gid_t group = 0;
  // Other shared folders of the account (absolute paths): they and all below them stay as
  // they are, and the folders on the way to them keep a search-only entry.
  std::vector<std::string> keepFor;
};
// Takes the account out of everything below the directory `dir`, walking the tree without
// following links: its entries leave every access and default ACL, and what belongs to it
// (or to its own group) passes to the owner. The walk goes on past what cannot be
// changed; Failed then, Done otherwise.
FolderChange ReleaseTree(int dir, const TreeRelease& release);

}  // namespace qm::accounts
