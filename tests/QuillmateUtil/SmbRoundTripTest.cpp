// The real helper with the Linux back end, as root, inside a private mount namespace
// (RootSystem.h): the helper (started directly, as pkexec would start it) creates the scan
// user and shares a folder; smbd, started by the test on a loopback port, serves it;
// smbclient with the scan user's credentials stores a file that then lies in the folder;
// ClearKyoyu and DeleteUser undo it.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RootSystem.h"
#include "platform/accounts/EasySettingProtocol.h"
#include "platform/accounts/LocalHost.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using namespace qm::accounts;
using namespace roottest;

constexpr char kUser[] = "QV_smbtest1";
constexpr char kPassword[] = "Scan pass 14c";
constexpr char kShare[] = "SCAN_SMBTEST$";
constexpr char kComment[] = "Account for the scanner to save the scanned images to PC";
constexpr char kRemark[] = "Sharing for the scanner to save the scanned images to PC";
// The user the folder belongs to: the one who started the program through pkexec.
constexpr uid_t kCaller = 4321;

TEST(SmbRoundTripTest, AScanUserStoresAFileIntoTheSharedFolderOverSmb) {
  if (const std::string missing = MissingPrerequisite(); !missing.empty()) GTEST_SKIP() << "skipped: " << missing;
  ASSERT_EQ(EnterPrivateSystem(), "");
  qm::test::TempDir dir{"qmsmb-"};
  chmod(dir.path().c_str(), 0755);

  const fs::path folder = dir.path() / "Scans";
  fs::create_directories(folder);
  ASSERT_EQ(chown(folder.c_str(), kCaller, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(getpwnam(kUser), nullptr) << "the test's user exists already";

  Helper helper(kCaller);
  ASSERT_EQ(helper.Call(EasySettingMethod::CreateUser, {kUser, kPassword, kComment}).result, EASY_S_OK);
  const passwd* account = getpwnam(kUser);
  ASSERT_NE(account, nullptr);
  const uid_t scanUid = account->pw_uid;
  ASSERT_EQ(helper.Call(EasySettingMethod::IsEnableUserAccount, {kUser}).result, EASY_S_OK);
  const EasySettingReply shared =
      helper.Call(EasySettingMethod::SetKyoyu, {folder.string(), kShare, kUser, "", kRemark});
  ASSERT_EQ(shared.result, EASY_S_OK) << "code " << shared.code;

  {
    const Smbd smbd;
    ASSERT_TRUE(smbd.Listening()) << "smbd does not listen";
    const fs::path scan = dir.path() / "scan.pdf";
    std::ofstream(scan) << "%PDF-1.4 a scanned page\n";
    EXPECT_EQ(SmbClient(kShare, kUser, kPassword, "put " + scan.string() + " page1.pdf"), 0);
    EXPECT_EQ(ReadText(folder / "page1.pdf"), "%PDF-1.4 a scanned page\n");
    struct stat st {};
    ASSERT_EQ(stat((folder / "page1.pdf").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, scanUid) << "stored as the scan user";

    // A wrong password stores nothing.
    EXPECT_NE(SmbClient(kShare, kUser, "wrong", "put " + scan.string() + " page2.pdf"), 0);
    EXPECT_FALSE(fs::exists(folder / "page2.pdf"));
  }

  const EasySettingReply cleared =
      helper.Call(EasySettingMethod::ClearKyoyu, {qm::accounts::LocalHostName(), kShare, kUser});
  EXPECT_EQ(cleared.result, EASY_S_OK) << "code " << cleared.code;
  EXPECT_EQ(ReadText("/etc/samba/quillmate-shares.conf").find(kShare), std::string::npos);
  EXPECT_EQ(helper.Call(EasySettingMethod::DeleteUser, {kUser}).result, EASY_S_OK);
  EXPECT_EQ(getpwnam(kUser), nullptr);
}

}  // namespace
