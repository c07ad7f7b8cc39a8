/*
 * Checks how folder ACLs are encoded, changed and put on real folders. The first tests work on
 * entry lists in memory. The later ones make folders under a temporary root, change them through
 * an open descriptor or a path, then read the kernel's extended attributes back with Read and
 * compare them through PermOf or EffectiveRights. Grants come before the revocations that undo
 * them, and a repeated grant has to report AlreadyThere instead of Done. The tests that write ACLs
 * need a file system with POSIX ACL support.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/accounts/FolderAccess.h"
#include "support/TempRoot.h"

namespace qm::accounts {
namespace {

namespace fs = std::filesystem;

// The second user of the grants. An ACL entry holds a number, so no account has to exist for it,
// but it has to differ from the uid running the tests, whose entries are looked up separately.
constexpr uid_t kOther = 65534;

// An empty list stands for an absent attribute, a failed read and bytes that do not decode alike.
// The buffer has room for the 4-byte header and 511 entries of 8 bytes; a longer attribute makes
// getxattr fail.
std::vector<AclEntry> Read(const fs::path& path, const char* name) {
  std::string bytes(4096, '\0');
  const ssize_t size = getxattr(path.c_str(), name, bytes.data(), bytes.size());
  if (size < 0) return {};
  // The view ends at the size the kernel returned. With the whole buffer, the zeros behind it
  // would be taken for further entries.
  return DecodeAcl(std::string_view(bytes.data(), static_cast<std::size_t>(size))).value_or(std::vector<AclEntry>{});
}

// Entries without a uid or gid carry 0xFFFFFFFF as their id, so the default argument finds the
// owner, owning group, mask and other entries. The absent value cannot be mistaken for rights,
// which use the three lowest bits.
std::uint16_t PermOf(const std::vector<AclEntry>& acl, std::uint16_t tag, std::uint32_t id = 0xFFFFFFFF) {
  for (const AclEntry& e : acl) {
    if (e.tag == tag && e.id == id) return e.perm;
  }
  return 0xFFFF;  // absent
}

TEST(FolderAccess, AclsEncodeAsTheKernelsAttributeAndBack) {
  const std::vector<AclEntry> acl = {{kAclUserObj, 7}, {kAclUser, 5, 1234}, {kAclGroupObj, 0}, {kAclMask, 7}, {kAclOther, 0}};
  const std::vector<char> bytes = EncodeAcl(acl);
  // Five entries make 4 + 8 * 5 = 44 bytes.
  ASSERT_EQ(bytes.size(), 4u + 8 * acl.size());
  EXPECT_EQ(bytes[0], 2);  // version 2, little-endian
  EXPECT_EQ(DecodeAcl(std::string_view(bytes.data(), bytes.size())), acl);
  // At 43 bytes the last entry is incomplete, which fails the whole decoding instead of dropping
  // that entry.
  EXPECT_FALSE(DecodeAcl(std::string_view(bytes.data(), bytes.size() - 1)));
  // A header of version 1 is refused. The explicit length keeps its three zero bytes.
  EXPECT_FALSE(DecodeAcl(std::string("\x01\x00\x00\x00", 4)));
}

TEST(FolderAccess, ANamedUserBringsAMaskOfTheGroupClass) {
  std::vector<AclEntry> acl = {{kAclUserObj, 7}, {kAclGroupObj, 4}, {kAclOther, 0}};
  // There is no mask yet, so one is made from the rights in the group class: 6 for the new user
  // joined with 4 for the owning group gives 6.
  SetNamedUser(acl, 1500, kAclRead | kAclWrite);
  const std::vector<AclEntry> expected = {
      {kAclUserObj, 7}, {kAclUser, 6, 1500}, {kAclGroupObj, 4}, {kAclMask, 6}, {kAclOther, 0}};
  EXPECT_EQ(acl, expected);
  SetNamedUser(acl, 1400, kAclExecute);
  EXPECT_EQ(acl[1].id, 1400u);  // named entries stay in uid order
  // The 1 of uid 1400 joins the 6 and 4 already there, so the mask rises to 7.
  EXPECT_EQ(PermOf(acl, kAclMask), 7);
}

// What an entry lets its principal do: through the mask for the group class.
std::uint16_t EffectiveRights(const std::vector<AclEntry>& acl, std::uint16_t tag, std::uint32_t id = 0xFFFFFFFF) {
  if (tag == kAclUserObj || tag == kAclOther) return PermOf(acl, tag, id);
  // Without a mask the entry's own rights count unreduced.
  const std::uint16_t mask = PermOf(acl, kAclMask);
  return static_cast<std::uint16_t>(PermOf(acl, tag, id) & (mask == 0xFFFF ? kAclAll : mask));
}

// The mask has to rise for the new user, which by itself would wake rights that the old mask held
// back in other entries. In the second case uid 5555 had 7 & 4 = 4 and the owning group 6 & 4 = 4;
// both must still come out at 4 under the wider mask.
TEST(FolderAccess, ANewNamedUserGivesNoOtherEntryMoreThanTheOldMaskLetThrough) {
  const struct {
    const char* what;
    std::vector<AclEntry> acl;
  } cases[] = {
      {"everything masked off", {{kAclUserObj, 7}, {kAclUser, 7, 5555}, {kAclGroupObj, 7}, {kAclGroup, 5, 5556},
                                 {kAclMask, 0}, {kAclOther, 0}}},
      {"reading let through",
       {{kAclUserObj, 7}, {kAclUser, 7, 5555}, {kAclGroupObj, 6}, {kAclMask, 4}, {kAclOther, 0}}},
      {"no mask yet", {{kAclUserObj, 7}, {kAclGroupObj, 5}, {kAclOther, 0}}},
  };
  for (const auto& c : cases) {
    // SetNamedUser changes the list in place, so it works on a copy and c.acl stays as the state
    // to compare with.
    std::vector<AclEntry> acl = c.acl;
    SetNamedUser(acl, 1500, kAclAll);
    EXPECT_EQ(EffectiveRights(acl, kAclUser, 1500), kAclAll) << c.what;
    for (const AclEntry& before : c.acl) {
      // The mask itself is expected to change; what matters is its effect on the other entries.
      if (before.tag == kAclMask) continue;
      EXPECT_EQ(EffectiveRights(acl, before.tag, before.id), EffectiveRights(c.acl, before.tag, before.id))
          << c.what << ": entry " << before.tag << " " << before.id;
    }
  }
}

// An entry for the user is already there, but it and the mask stand at 1. The grant has to raise
// both, since 7 & 1 would still leave the user with 1, and it has to report Done although the uid
// was found.
TEST(FolderAccess, GrantingRaisesAWeakerEntryOfTheUser) {
  test::TempDir dir("qmacl-");
  const fs::path folder = dir.path() / "Scans";
  fs::create_directory(folder);
  chmod(folder.c_str(), 0700);
  const UniqueFd fd = OpenFolderNoFollow(folder.string());
  ASSERT_TRUE(fd.Valid());
  // The search-only entry that a share below this folder left.
  const std::vector<char> searchOnly =
      EncodeAcl({{kAclUserObj, 7}, {kAclUser, kAclExecute, kOther}, {kAclGroupObj, 0}, {kAclMask, 1}, {kAclOther, 0}});
  // The attribute is set by path after the folder was opened; the descriptor refers to the same
  // folder, so the grant sees it.
  ASSERT_EQ(setxattr(folder.c_str(), "system.posix_acl_access", searchOnly.data(), searchOnly.size(), 0), 0);
  ASSERT_EQ(GrantFolderRights(fd.Get(), getuid(), kOther), FolderChange::Done);
  EXPECT_EQ(EffectiveRights(Read(folder, "system.posix_acl_access"), kAclUser, kOther), kAclAll);
  EXPECT_EQ(EffectiveRights(Read(folder, "system.posix_acl_default"), kAclUser, kOther), kAclAll);
  EXPECT_EQ(GrantFolderRights(fd.Get(), getuid(), kOther), FolderChange::AlreadyThere);
}

// Besides the folder's own owner, the parent decides: whoever may rename entries there could put
// another folder in its place. A sticky parent keeps users from renaming what others own, so it
// passes although the world can write to it. A parent writable by the world or its group without
// the sticky bit is refused, and so is one that belongs to another ordinary user.
TEST(FolderAccess, OnlyFoldersNoOneElseCouldSwapAreOpenedAsTheOwners) {
  if (geteuid() != 0) GTEST_SKIP() << "skipped: it needs root to give folders to other users";
  test::TempDir dir("qmacl-");
  // Other uids may pass through the temporary root but not write to it, so its mode is no reason
  // for a refusal.
  chmod(dir.path().c_str(), 0755);
  const uid_t owner = 4321;
  // chmod sets the exact mode, where create_directories alone would leave one cut by the umask. A
  // gid of -1 leaves the group unchanged.
  const auto make = [&](const fs::path& path, uid_t uid, mode_t mode) {
    fs::create_directories(path);
    EXPECT_EQ(chown(path.c_str(), uid, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
  };
  make(dir.path() / "home", owner, 0700);
  make(dir.path() / "home/Scans", owner, 0700);
  make(dir.path() / "sticky", 0, 01777);
  make(dir.path() / "sticky/Scans", owner, 0700);
  make(dir.path() / "open", 0, 0777);
  make(dir.path() / "open/Scans", owner, 0700);
  make(dir.path() / "group", 0, 0770);
  make(dir.path() / "group/Scans", owner, 0700);
  make(dir.path() / "theirs", owner + 1, 0755);
  make(dir.path() / "theirs/Scans", owner, 0700);
  make(dir.path() / "home/Root", 0, 0755);
  // home/Root fails by its own owner, root instead of uid 4321, although its parent is fine. home
  // opens with root as the owner of its parent.
  const struct {
    const char* folder;
    bool opens;
  } cases[] = {
      {"home/Scans", true}, {"sticky/Scans", true}, {"open/Scans", false},  {"group/Scans", false},
      {"theirs/Scans", false}, {"home/Root", false},  {"home", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpenOwnedFolder((dir.path() / c.folder).string(), owner).Valid(), c.opens) << c.folder;
  }
}

TEST(FolderAccess, GrantingGivesTheUserChangeRightsOnceAndRevokingLeavesTheFolderAsItWas) {
  // A folder without a default ACL, and one whose default ACL names no one.
  const std::vector<AclEntry> minimal = {{kAclUserObj, 7}, {kAclGroupObj, 0}, {kAclOther, 0}};
  for (const bool withDefault : {false, true}) {
    // A fresh folder for each round, so that no ACL of the first round reaches the second.
    test::TempDir dir("qmacl-");
    const fs::path folder = dir.path() / "Scans";
    fs::create_directory(folder);
    chmod(folder.c_str(), 0750);
    if (withDefault) {
      const std::vector<char> bytes = EncodeAcl(minimal);
      ASSERT_EQ(setxattr(folder.c_str(), "system.posix_acl_default", bytes.data(), bytes.size(), 0), 0);
    }
    const UniqueFd fd = OpenFolderNoFollow(folder.string());
    ASSERT_TRUE(fd.Valid());

    // Reports whether the grant added an entry for the owner to the default ACL. The caller has to
    // keep this answer, as the revocation below is told by it whether to take that entry out
    // again.
    bool ownerEntry = false;
    ASSERT_EQ(GrantFolderRights(fd.Get(), getuid(), kOther, &ownerEntry), FolderChange::Done);
    const auto access = Read(folder, "system.posix_acl_access");
    EXPECT_EQ(PermOf(access, kAclUser, kOther), kAclAll);
    EXPECT_EQ(PermOf(access, kAclMask), kAclAll);
    EXPECT_EQ(PermOf(access, kAclOther), 0);
    const auto inherited = Read(folder, "system.posix_acl_default");
    if (withDefault) {
      EXPECT_EQ(PermOf(inherited, kAclUser, kOther), kAclAll);
      EXPECT_EQ(PermOf(inherited, kAclUser, getuid()), kAclAll);  // the owner reaches the scans
      EXPECT_TRUE(ownerEntry);
    } else {
      // None is made: the owner's files keep what the owner's umask gives them.
      EXPECT_TRUE(inherited.empty());
      EXPECT_FALSE(ownerEntry);
    }

    // Leaves out the optional result pointer; nothing is added this time.
    EXPECT_EQ(GrantFolderRights(fd.Get(), getuid(), kOther), FolderChange::AlreadyThere);
    EXPECT_EQ(RevokeFolderRights(fd.Get(), kOther, false, ownerEntry ? std::optional<uid_t>(getuid()) : std::nullopt),
              FolderChange::Done);
    // Nothing granting added stays: no access ACL beyond the mode, the default as it was.
    EXPECT_TRUE(Read(folder, "system.posix_acl_access").empty()) << withDefault;
    // While an ACL has a mask, the group bits of the mode show that mask, so the granted folder
    // would read 0770. Seeing 0750 again proves that the mask is gone and the owning group still
    // has its 5.
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(Read(folder, "system.posix_acl_default"), withDefault ? minimal : std::vector<AclEntry>{});
    // With the entry gone, a second revocation reports that instead of failing.
    EXPECT_EQ(RevokeFolderRights(fd.Get(), kOther), FolderChange::NotThere);
  }
}

// The link is refused as the last component and also midway, where O_NOFOLLOW on the whole path
// would still follow it. A path with ".." is refused even though it leads back to a real folder,
// and so is a relative one.
TEST(FolderAccess, FoldersAreNeverReachedThroughALink) {
  test::TempDir dir("qmacl-");
  fs::create_directories(dir.path() / "real" / "inner");
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "link");
  EXPECT_TRUE(OpenFolderNoFollow((dir.path() / "real" / "inner").string()).Valid());
  EXPECT_FALSE(OpenFolderNoFollow((dir.path() / "link").string()).Valid());
  EXPECT_FALSE(OpenFolderNoFollow((dir.path() / "link" / "inner").string()).Valid());
  EXPECT_FALSE(OpenFolderNoFollow((dir.path() / "real" / ".." / "real").string()).Valid());
  EXPECT_FALSE(OpenFolderNoFollow("relative").Valid());
}

// Execute on a folder lets a user pass to a name below it without listing it, so the entry on home
// has to be exactly kAclExecute. The call with getuid() + 1 as owner makes home count as someone
// else's, and uid 60000 has no entry there.
TEST(FolderAccess, ClosedFoldersOfTheOwnerAboveLetTheUserPassAndNoMore) {
  test::TempDir dir("qmacl-");
  const fs::path home = dir.path() / "home";
  const fs::path folder = home / "Scans";
  fs::create_directories(folder);
  // The root already lets others through by its mode, which leaves home as the closed folder that
  // needs an entry.
  chmod(dir.path().c_str(), 0755);
  chmod(home.c_str(), 0700);

  EXPECT_EQ(GrantPathTraversal(folder.string(), getuid(), kOther), FolderChange::Done);
  EXPECT_EQ(PermOf(Read(home, "system.posix_acl_access"), kAclUser, kOther), kAclExecute);
  EXPECT_EQ(GrantPathTraversal(folder.string(), getuid(), kOther), FolderChange::AlreadyThere);
  // A closed folder of someone else stops the user.
  EXPECT_EQ(GrantPathTraversal(folder.string(), getuid() + 1, 60000), FolderChange::Failed);

  // Another shared folder of the user below `home` keeps the way through it.
  fs::create_directories(home / "Other");
  RevokePathTraversal(folder.string(), getuid(), kOther, {(home / "Other").string()});
  EXPECT_EQ(PermOf(Read(home, "system.posix_acl_access"), kAclUser, kOther), kAclExecute);
  // No other shared folder is named now, so the entry goes; 0xFFFF is PermOf's answer for an
  // absent one.
  RevokePathTraversal(folder.string(), getuid(), kOther);
  EXPECT_EQ(PermOf(Read(home, "system.posix_acl_access"), kAclUser, kOther), 0xFFFF);
}

}  // namespace
}  // namespace qm::accounts
