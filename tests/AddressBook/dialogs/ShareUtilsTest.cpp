// The share and account utilities on the in-memory back end: the account queries, the
// drawn names, the share look-ups, this PC's names, network paths, the name rule and
// whether automatic sharing is offered.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/ShareUtils.h"
#include "platform/accounts/MemoryAccountBackend.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using qm::accounts::LocalShare;
using qm::accounts::LocalUser;
using qm::accounts::MemoryAccountBackend;
using qm::ui::ScriptedUiServices;
using Op = MemoryAccountBackend::Operation;

// The exact text that marks an account as the scanner's. The fixture gives it to several accounts
// and varies one thing in each, such as the letter case in QV_case.
constexpr char kComment[] = "Account for the scanner to save the scanned images to PC";

class ShareUtilsTest : public ::testing::Test {
 protected:
  ShareUtilsTest() {
    backend.SetComputerName("SCANPC");
    backend.AddExistingUser({"alice", 1001, "Alice", false});
    backend.AddExistingUser({"QV_own", 1600, kComment, true}, "pw", true);
    // Apart from its id, this account differs from QV_own only in the last argument, and the
    // queries must treat the two alike.
    backend.AddExistingUser({"QV_off", 1601, kComment, true}, "pw", false);
    backend.AddExistingUser({"QV_case", 1602, "account for the scanner to save the scanned images to PC", true});
    // Has the right comment but the last field false, like a system account, so it tests that the
    // comment alone is not enough.
    backend.AddExistingUser({"sysscan", 120, kComment, false});
    backend.AddExistingShare({"Public", "/srv/public", "", false});
    // Listed without a path. An empty folder name would match it by plain comparison, which
    // ShareLookUps rules out.
    backend.AddExistingShare({"IPC$", "", "", false});
    SetShareBackend(&backend);
  }
  ~ShareUtilsTest() override {
    // Back end and random source are set for the whole program, not for this fixture. Both are
    // withdrawn here, while the members still exist, so no later test meets a dead pointer or
    // scripted numbers.
    SetShareBackend(nullptr);
    SetShareRandom(nullptr);
  }
  // Draws the given numbers in turn, then zeros.
  void ScriptDraws(std::deque<std::uint32_t> draws) {
    // The queue is shared, so copies of this function go on from the same position instead of each
    // starting anew. The upper bound passed in is ignored, which means a script must hold only
    // numbers that are valid for the draw they answer.
    SetShareRandom([queue = std::make_shared<std::deque<std::uint32_t>>(std::move(draws))](std::uint32_t) {
      if (queue->empty()) return std::uint32_t{0};
      const std::uint32_t next = queue->front();
      queue->pop_front();
      return next;
    });
  }
  std::vector<std::u16string> Messages() const {
    std::vector<std::u16string> texts;
    for (const auto& shown : ui.ShownOf(ScriptedUiServices::Kind::Message)) texts.push_back(shown.text);
    return texts;
  }

  qm::test::TempRoot root;
  ScriptedUiServices ui;
  // Built after ui and destroyed before it, as it works on a reference to it.
  qm::ui::ScopedServices scope{ui};
  MemoryAccountBackend backend;
};

TEST_F(ShareUtilsTest, AccountQueries) {
  const struct {
    std::u16string name;
    BOOL exists;
    BOOL scanService;
  } cases[] = {
      {u"", FALSE, FALSE},
      {u"nobody", FALSE, FALSE},
      {u"alice", TRUE, FALSE},
      {u"QV_own", TRUE, TRUE},
      {u"QV_off", TRUE, TRUE},
      // The comment must match exactly, letter case included.
      {u"QV_case", TRUE, FALSE},
      // System accounts never count as the scan-service user.
      {u"sysscan", TRUE, FALSE},
  };
  for (const auto& c : cases) {
    const std::string name = qm::Utf16ToUtf8(c.name);
    EXPECT_EQ(UserAccountExists(c.name), c.exists) << name;
    EXPECT_EQ(IsScanServiceUser(c.name), c.scanService) << name;
  }
}

TEST_F(ShareUtilsTest, AutoShareNamesAreHiddenUpperCaseAndFree) {
  // Drawn from the real random source, so only the form can be checked: five characters "SCAN_",
  // eight drawn ones and the "$", 14 together.
  const std::u16string name = MakeAutoShareName();
  ASSERT_EQ(name.size(), 14u);
  EXPECT_EQ(name.substr(0, 5), u"SCAN_");
  EXPECT_EQ(name.back(), u'$');
  for (char16_t c : name.substr(5, 8)) EXPECT_TRUE((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'));

  // A draw equal to a listed share is drawn again: all zeros give "SCAN_AAAAAAAA$" (coin 0 =
  // letter, index 0 = 'A'); the second draw takes digits.
  backend.AddExistingShare({"SCAN_AAAAAAAA$", "/srv/a", "", true});
  // One character takes two draws, a coin and an index, so 16 zeros make up the first name. The
  // eight pairs of 1 and 3 that follow choose digits with index 3, hence "33333333".
  std::deque<std::uint32_t> draws(16, 0);
  for (int i = 0; i < 8; ++i) draws.insert(draws.end(), {1, 3});
  ScriptDraws(draws);
  EXPECT_EQ(MakeAutoShareName(), u"SCAN_33333333$");

  // Now each attempt gives the same taken name. The search has to end at some point, and it
  // reports failure by an empty name.
  SetShareRandom([](std::uint32_t) { return std::uint32_t{0}; });
  EXPECT_EQ(MakeAutoShareName(), u"") << "100 draws all met a listed name";
  backend.AddFailure(Op::ListShares);
  // Removes the constant zeros, so that the empty name below can come only from the share list
  // that could not be read.
  SetShareRandom(nullptr);
  EXPECT_EQ(MakeAutoShareName(), u"");
}

TEST_F(ShareUtilsTest, ScanAccountsAreFreshNamesWithLongPasswords) {
  std::u16string name;
  std::u16string password;
  MakeScanUserAccount(name, password);
  // Three characters "QV_" and eight drawn ones. The password has 14 characters and no prefix.
  ASSERT_EQ(name.size(), 11u);
  EXPECT_EQ(name.substr(0, 3), u"QV_");
  EXPECT_EQ(password.size(), 14u);
  for (char16_t c : name.substr(3) + password) EXPECT_TRUE(std::isalnum(static_cast<int>(c))) << static_cast<int>(c);
  EXPECT_FALSE(UserAccountExists(name));

  // An existing name is drawn again; after 100 draws the last one stays.
  backend.AddExistingUser({"QV_aaaaaaaa", 1700, "", false});
  // Same scheme as for share names, with small letters: 16 zeros give the taken "QV_aaaaaaaa",
  // then eight pairs of 1 and 5 give "55555555". The password is drawn after the name, when the
  // script has run out and zeros follow.
  std::deque<std::uint32_t> draws(16, 0);
  for (int i = 0; i < 8; ++i) draws.insert(draws.end(), {1, 5});
  ScriptDraws(draws);
  MakeScanUserAccount(name, password);
  EXPECT_EQ(name, u"QV_55555555");
  SetShareRandom([](std::uint32_t) { return std::uint32_t{0}; });
  MakeScanUserAccount(name, password);
  // Unlike the share name, the account name does not come back empty when the attempts run out, so
  // a caller can receive a name that already exists.
  EXPECT_EQ(name, u"QV_aaaaaaaa");
  EXPECT_EQ(password, u"aaaaaaaaaaaaaa");
}

TEST_F(ShareUtilsTest, ShareLookUps) {
  // Folder names are case-sensitive: only the folder as spelt is shared.
  EXPECT_EQ(GetShareNameOfFolder(u"/srv/public"), u"Public");
  EXPECT_EQ(GetShareNameOfFolder(u"/SRV/Public"), u"");
  EXPECT_EQ(GetShareNameOfFolder(u"/srv/other"), u"");
  EXPECT_EQ(GetShareNameOfFolder(u""), u"") << "IPC$ is never a folder's share";
  // Computer and share names are compared without regard to letter case, in contrast to folders.
  // The path comes back as the share lists it.
  EXPECT_EQ(GetLocalSharePath(u"scanpc", u"PUBLIC"), u"/srv/public");
  // The same share name on another computer must not lead to the local folder.
  EXPECT_EQ(GetLocalSharePath(u"otherpc", u"Public"), u"");
  EXPECT_EQ(GetLocalSharePath(u"SCANPC", u"missing"), u"");
  EXPECT_TRUE(IsLocalHost(u"ScanPc"));
  EXPECT_FALSE(IsLocalHost(u"otherpc"));
  EXPECT_EQ(GetLocalComputerName(), u"SCANPC");
  const std::u16string address = GetLocalIPAddress();
  // A machine without a network may have no address, so the check applies only when there is one.
  if (!address.empty()) {
    EXPECT_TRUE(IsLocalHost(address));
  }
  backend.AddFailure(Op::ListShares);
  // The folder found at the start of this test is now unknown: a list that cannot be read counts
  // as no share.
  EXPECT_EQ(GetShareNameOfFolder(u"/srv/public"), u"");
}

TEST_F(ShareUtilsTest, NetworkPaths) {
  // A separator after the host is what makes a network path: "\\\\a\\" is one with an empty share,
  // "\\\\a" is not. The share ends at the next separator, and what follows stays in one piece, so
  // "2016\\a" keeps its own.
  const struct {
    std::u16string path;
    BOOL unc;
    std::u16string host, share, rest;
  } cases[] = {
      {u"\\\\a\\", TRUE, u"a", u"", u""},
      {u"\\\\a", FALSE, u"-", u"-", u"-"},
      {u"\\\\\\", FALSE, u"-", u"-", u"-"},
      {u"\\\\pc1\\scan", TRUE, u"pc1", u"scan", u""},
      {u"\\\\pc1\\scan\\2016\\a", TRUE, u"pc1", u"scan", u"2016\\a"},
      {u"/home/me", FALSE, u"-", u"-", u"-"},
      {u"C:\\Scans", FALSE, u"-", u"-", u"-"},
  };
  for (const auto& c : cases) {
    const std::string name = qm::Utf16ToUtf8(c.path);
    EXPECT_EQ(IsUncPath(c.path), c.unc) << name;
    // The dashes are markers. Where the path is no network path they must still be there
    // afterwards, which proves that the function leaves its outputs untouched.
    std::u16string host = u"-", share = u"-", rest = u"-";
    SplitUncPath(c.path, host, share, rest);
    EXPECT_EQ(host, c.host) << name;
    EXPECT_EQ(share, c.share) << name;
    EXPECT_EQ(rest, c.rest) << name;
  }
}

TEST_F(ShareUtilsTest, NetNameRule) {
  // Position matters as well as the character: a space is fine inside a name but not at either
  // end, and a dot is fine unless the name consists of dots only.
  const struct {
    std::u16string name;
    BOOL valid;
  } cases[] = {
      {u"", FALSE},        {u" scan", FALSE},  {u"scan ", FALSE},   {u"...", FALSE},    {u"a.b", TRUE},
      {u"SCAN_1$", TRUE},  {u"a[b", FALSE},    {u"a]b", FALSE},     {u"a,b", FALSE},    {u"a\"b", FALSE},
      {u"a/b", FALSE},     {u"a:b", FALSE},    {u"a|b", FALSE},     {u"a<b", FALSE},    {u"a>b", FALSE},
      {u"a;b", FALSE},     {u"a*b", FALSE},    {u"a?b", FALSE},     {u"a\\b", FALSE},   {u"a+b", FALSE},
      {u"a=b", FALSE},     {u"a b", TRUE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidNetName(c.name), c.valid) << qm::Utf16ToUtf8(c.name);
    // Account names follow the same rule as share names, so one table serves both.
    EXPECT_EQ(IsValidAccountName(c.name), c.valid) << qm::Utf16ToUtf8(c.name);
  }
}

TEST_F(ShareUtilsTest, AutomaticSharingNeedsListableSharesAndNoForcedGuest) {
  // The machine-wide hive as an administrator leaves it; the program only reads it.
  const auto writeHive = [](const std::string& lsaKey) {
    const fs::path hive = qm::RegHivePath(qm::RegHive::LocalMachine);
    fs::create_directories(hive.parent_path());
    // Opening the file this way empties it first, so nothing of the previous case remains. The
    // stream is a temporary that closes at the end of the statement, so the text is on disk before
    // CanAutoShare() reads it.
    std::ofstream(hive, std::ios::binary) << "REGEDIT4\n\n" << lsaKey;
  };
  // Only a value of 1 can withdraw the offer; a missing key, a missing value and 0 all leave it.
  // The last expectation is worked out at run time, because a domain member is offered sharing in
  // spite of the value.
  const struct {
    const char* name;
    std::string hive;
    bool offered;
  } cases[] = {
      {"no security key", "", true},
      {"key without the value", "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Lsa]\n", true},
      {"forced guest off",
       "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Lsa]\n\"forceguest\"=dword:00000000\n", true},
      {"forced guest on outside a domain",
       "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Lsa]\n\"forceguest\"=dword:00000001\n",
       IsDomainMember() != FALSE},
  };
  for (const auto& c : cases) {
    writeHive(c.hive);
    EXPECT_EQ(CanAutoShare() != FALSE, c.offered) << c.name;
  }
  // Takes the forced guest setting away again, so that the refusal below can come only from the
  // unreadable share list.
  writeHive("");
  backend.AddFailure(Op::ListShares);
  EXPECT_FALSE(CanAutoShare()) << "shares not listable";
}

TEST_F(ShareUtilsTest, DomainMembershipIsSambasSecurityMode) {
  // The setting counts only inside [global] and not in a comment line. Indentation, spaces around
  // "=" and letter case do not matter: "\tsecurity = ADS" and "security=domain" both mean
  // membership, "user" does not.
  const struct {
    const char* conf;
    bool member;
  } cases[] = {
      {"", false},
      {"[global]\n  workgroup = WORKGROUP\n  security = user\n", false},
      {"[global]\n\tsecurity = ADS\n", true},
      {"[global]\nsecurity=domain\n", true},
      {"# security = ads\n[global]\n", false},
      {"[share]\nsecurity = ads\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDomainMemberConfig(c.conf), c.member) << c.conf;
}

}  // namespace
