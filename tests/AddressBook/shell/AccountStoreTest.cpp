/*
 * Runs the account store against real files and checks what each load or save does to the account,
 * the file and the message boxes shown. Helpers build payload bytes by hand and wrap them either
 * in the legacy enciphered form or in the protected form, so loading is tested on input that the
 * store's own Save did not produce; saving is tested by unwrapping the file again. The remaining
 * tests inject read errors, failing write steps and replaced keys. A load tells apart a missing,
 * unreadable, damaged and other-version store, and the tables fix what follows from each.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AddressBook/services/AccountStore.h"
#include "ShellTestSupport.h"
#include "Tolvexa.h"
#include "platform/base/FileHandle.h"
#include "platform/base/FileUtil.h"
#include "platform/base/Paths.h"
#include "platform/base/Protect.h"
#include "platform/base/Text.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/FileStepFaults.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using qm::ui::ScriptedUiServices;
using shelltest::Bytes;

// Compared as a whole with the text of the box, so the double spaces and the blanks around the
// line feed count.
constexpr const char* kDamagedMessage =
    "Update New file. SMB Quick Setting file has defect.  \n Browse for Help about this constraint.";

// Takes the vector by value, so the caller's bytes stay as they are and a temporary can be
// extended in place.
std::vector<BYTE> operator+(std::vector<BYTE> bytes, int last) {
  bytes.push_back(static_cast<BYTE>(last));
  return bytes;
}

// The key includes the terminating zero: a text of seven letters makes a key of 8 bytes. Leaving
// the zero out would give another key and so another cipher text.
std::vector<BYTE> KeyOf(std::string_view text) { return std::vector<BYTE>(text.begin(), text.end()) + 0; }

// Writes the low byte first whatever the byte order of the host: 200 becomes C8 00 00 00.
void PutU32(std::vector<BYTE>& out, DWORD v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<BYTE>(v >> shift));
}

// The stored length counts the terminating zero. An empty text thus takes five bytes, 01 00 00 00
// 00, and "scan" takes nine, with a length of 5.
void PutText(std::vector<BYTE>& out, std::string_view text) {
  PutU32(out, static_cast<DWORD>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// A payload as the store lays it out, with texts already in the ANSI code page.
std::vector<BYTE> Payload(std::string_view version, BYTE created, std::string_view login, std::string_view password,
                          bool reserved = true) {
  std::vector<BYTE> out;
  PutText(out, version);
  out.push_back(created);
  PutText(out, login);
  PutText(out, password);
  // Without these two bytes the payload ends right after the password. The tests use that form as
  // a valid variant and also as a base for cutting payloads short.
  if (reserved) out.insert(out.end(), {0, 0});
  return out;
}

std::string AsText(const std::vector<BYTE>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A legacy store: the header block {length, 0} and the zero-filled payload, both
// enciphered with the library's Blowfish. `lengthField` overrides the stored length.
std::string LegacyFile(const std::vector<BYTE>& payload, std::optional<DWORD> lengthField = std::nullopt,
                       const std::vector<BYTE>& key = KeyOf("RunTock")) {
  // Two 32-bit fields make 8 bytes, exactly one Blowfish block, so the header can be enciphered on
  // its own.
  std::vector<BYTE> header;
  PutU32(header, lengthField.value_or(static_cast<DWORD>(payload.size())));
  PutU32(header, 0);
  // Rounds the payload up to whole 8-byte blocks behind the header: 26 bytes give (26 + 7) / 8 * 8
  // = 32, so the file has 40. The header still stores 26, which tells a reader where the padding
  // starts.
  std::vector<BYTE> file(8 + (payload.size() + 7) / 8 * 8, 0);
  Abif_Encode(key.data(), static_cast<uint32_t>(key.size()), file.data(), header.data(), 8);
  // The cipher reads whole blocks, so the payload is first copied into a zero-filled buffer of the
  // rounded size; enciphering it directly would read past its end.
  std::vector<BYTE> padded(file.size() - 8, 0);
  std::copy(payload.begin(), payload.end(), padded.begin());
  // An empty payload leaves a file of just the header block, and there is nothing more to
  // encipher.
  if (!padded.empty())
    Abif_Encode(key.data(), static_cast<uint32_t>(key.size()), file.data() + 8, padded.data(),
                static_cast<uint32_t>(padded.size()));
  return AsText(file);
}

std::string ProtectedFile(const std::vector<BYTE>& payload) {
  const auto blob = qm::ProtectData(payload);
  EXPECT_TRUE(blob.has_value());
  // The magic stands in clear in front of the blob; only the payload is protected.
  return std::string(reinterpret_cast<const char*>(kAccountStoreMagic), sizeof kAccountStoreMagic) + AsText(*blob);
}

void WriteStore(const std::string& bytes) {
  // An output stream creates a file but not its folders, and a test may write a store before the
  // program has saved one.
  fs::create_directories(CAccountStore::Folder());
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the next load.
  std::ofstream(CAccountStore::FilePath(), std::ios::binary) << bytes;
}

std::optional<std::string> StoreBytes() {
  std::string bytes;
  // Returning nothing for a failed read keeps an absent store distinct from an empty one.
  if (qm::ReadWholeFile(CAccountStore::FilePath(), bytes) != 0) return std::nullopt;
  return bytes;
}

// The payload inside a protected store.
std::vector<BYTE> StoredPayload() {
  // A missing store becomes an empty string and a blob that cannot be opened an empty payload, so
  // either one shows up as a failed comparison in the caller, not as an exception.
  const std::string file = StoreBytes().value_or("");
  EXPECT_EQ(file.compare(0, 8, std::string(reinterpret_cast<const char*>(kAccountStoreMagic), 8)), 0);
  // substr throws when the start lies beyond the end, so a file shorter than the magic needs the
  // size check.
  const std::string blob = file.size() > 8 ? file.substr(8) : std::string();
  return qm::UnprotectData({reinterpret_cast<const BYTE*>(blob.data()), blob.size()}).value_or(std::vector<BYTE>{});
}

// Accepts each login, so that created accounts load without depending on the users of the machine
// running the tests.
bool AnyUser(std::u16string_view) { return true; }

ScanServiceAccount Account(BYTE created, std::u16string login, std::u16string password) {
  return {created, std::move(login), std::move(password)};
}

// Compares field by field without stopping, so one run reports each field that differs; the last
// argument names the table row or situation.
void ExpectAccount(const ScanServiceAccount& a, const ScanServiceAccount& b, const std::string& where) {
  EXPECT_EQ(a.created, b.created) << where;
  EXPECT_EQ(a.login, b.login) << where;
  EXPECT_EQ(a.password, b.password) << where;
}

class AccountStoreTest : public ::testing::Test {
 protected:
  // scope_ is built from ui_ and so must be declared after it. Members are destroyed in reverse
  // order, which keeps ui_ alive until scope_ is gone.
  qm::test::TempRoot root_;
  ScriptedUiServices ui_;
  qm::ui::ScopedServices scope_{ui_};

  // Counts the boxes since the fixture was built, and each test gets a new fixture, so the count
  // starts at zero.
  std::size_t Messages() const { return ui_.ShownOf(ScriptedUiServices::Kind::Message).size(); }
};

TEST_F(AccountStoreTest, LivesInTheProgramsApplicationDataFolder) {
  // The slash in "w/Quillmate" separates two path elements, so the store lies one folder deeper
  // than the product name suggests. The trailing slash matters too: path comparison treats "a/"
  // and "a" as different.
  EXPECT_EQ(CAccountStore::Folder(), qm::AppDataFolder() / "Tessaril/Ovalyne QX21x w/Quillmate/Quillmate/");
  EXPECT_EQ(CAccountStore::FilePath(), qm::AppDataFolder() / "Tessaril/Ovalyne QX21x w/Quillmate/Quillmate/Data.dat");
}

TEST_F(AccountStoreTest, MissingStoreLeavesTheAccountAlone) {
  ScanServiceAccount account = Account(1, u"scan", u"pw");
  const AccountStoreLoadResult result = CAccountStore(AnyUser).Load(account);
  // A missing store is an ordinary state, not damage: the account keeps its values, the share list
  // is not emptied and no box appears.
  EXPECT_EQ(result.outcome, AccountStoreLoad::NoFile);
  EXPECT_FALSE(result.EmptiesShareList());
  ExpectAccount(account, Account(1, u"scan", u"pw"), "no file");
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(AccountStoreTest, SaveThenLoadTable) {
  // Pairs what is saved with what must come back, which differs where the user is gone or a
  // character has no ANSI equivalent.
  struct Case {
    ScanServiceAccount saved;
    bool userExists;
    ScanServiceAccount loaded;
  };
  const Case cases[] = {
      {Account(0, u"", u""), true, Account(0, u"", u"")},
      {Account(1, u"", u""), true, Account(1, u"", u"")},
      {Account(1, u"scanuser", u"S3cret!"), true, Account(1, u"scanuser", u"S3cret!")},
      {Account(0, u"J\u00fcrgen", u"p\u00e4ss w\u00f6rd"), false, Account(0, u"J\u00fcrgen", u"p\u00e4ss w\u00f6rd")},
      // A created account whose user is gone loads as no account.
      {Account(1, u"gone", u"pw"), false, Account(0, u"", u"")},
      // Characters outside the ANSI code page are stored as that conversion makes them.
      {Account(0, u"\u65e5x", u"pw"), true, Account(0, u"?x", u"pw")},
  };
  for (const auto& c : cases) {
    // The distance from the start of the array gives the row number; this works only because c is
    // a reference into the array and not a copy.
    const std::string where = "case " + std::to_string(&c - cases);
    std::vector<std::u16string> asked;
    // Stands in for the check whether a login exists and records each question, so the number of
    // calls can be tested as well as the answer.
    const CAccountStore store([&](std::u16string_view login) {
      asked.emplace_back(login);
      return c.userExists;
    });
    ASSERT_EQ(store.Save(c.saved), 0u) << where;
    const std::string file = StoreBytes().value_or("");
    EXPECT_EQ(file.substr(0, 8), std::string(reinterpret_cast<const char*>(kAccountStoreMagic), 8)) << where;
    // The password is not stored in clear.
    EXPECT_EQ(file.find("S3cret"), std::string::npos) << where;

    // Loading over other values shows that a successful load replaces all three fields, even with
    // empty texts.
    ScanServiceAccount account = Account(1, u"old", u"old");
    const AccountStoreLoadResult result = store.Load(account);
    EXPECT_EQ(result.outcome, AccountStoreLoad::Loaded) << where;
    EXPECT_TRUE(result.EmptiesShareList()) << where;
    ExpectAccount(account, c.loaded, where);
    // Only an account with the created flag set is checked against the users, and just once. The
    // row with flag 0 and a missing user therefore comes back unchanged.
    EXPECT_EQ(asked.size(), c.saved.created == 1 ? 1u : 0u) << where;
  }
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(AccountStoreTest, SavedPayloadIsTheDocumentedLayout) {
  // The payload of an empty account: 26 bytes.
  const std::vector<BYTE> empty =
      Bytes({9, 0, 0, 0, 'V', 'e', 'r', '1', '.', '0', '.', '0', 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
  // Ties the helper to bytes written out by hand before other tests build on it. The sum is 13 for
  // the version, 1 for the flag, 5 for each empty text and 2 reserved.
  ASSERT_EQ(Payload("Ver1.0.0", 0, "", ""), empty);
  ASSERT_EQ(CAccountStore(AnyUser).Save(Account(0, u"", u"")), 0u);
  EXPECT_EQ(StoredPayload(), empty);

  ASSERT_EQ(CAccountStore(AnyUser).Save(Account(1, u"scan", u"pw")), 0u);
  EXPECT_EQ(StoredPayload(), Payload("Ver1.0.0", 1, "scan", "pw"));
  // The mask drops bits beyond the ordinary permissions; what remains must be read and write for
  // the owner alone, as the file holds a password.
  EXPECT_EQ(fs::status(CAccountStore::FilePath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// One stored file and what loading it must do. In both tables a loaded store stays on disk, one of
// another version is deleted with the account untouched, and a damaged one is deleted with the
// account cleared.
struct StoreCase {
  const char* name;
  std::string file;
  AccountStoreLoad outcome;
  ScanServiceAccount account;  // after loading over {1, "keep", "pw"}
  bool storeKept;
};

void RunStoreCases(const std::vector<StoreCase>& cases, const ScriptedUiServices& ui) {
  for (const auto& c : cases) {
    WriteStore(c.file);
    // The scripted services live through the whole table, so each row is judged by the boxes added
    // since this point.
    const std::size_t before = ui.ShownOf(ScriptedUiServices::Kind::Message).size();
    ScanServiceAccount account = Account(1, u"keep", u"pw");
    const AccountStoreLoadResult result = CAccountStore(AnyUser).Load(account);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    ExpectAccount(account, c.account, c.name);
    EXPECT_EQ(fs::exists(CAccountStore::FilePath()), c.storeKept) << c.name;

    const auto shown = ui.ShownOf(ScriptedUiServices::Kind::Message);
    const bool damaged = c.outcome == AccountStoreLoad::Damaged;
    // Fatal because the checks below call back(), which is undefined on an empty list. It returns
    // from this helper only and skips the remaining rows.
    ASSERT_EQ(shown.size(), before + (damaged ? 1 : 0)) << c.name;
    if (damaged) {
      EXPECT_EQ(shown.back().text, qm::Utf8ToUtf16(kDamagedMessage)) << c.name;
      EXPECT_EQ(shown.back().caption, u"Quillmate") << c.name;
      EXPECT_EQ(shown.back().style, qm::ui::MB_OK | qm::ui::MB_ICONWARNING) << c.name;
    }
    EXPECT_EQ(result.EmptiesShareList(), c.outcome == AccountStoreLoad::Loaded || damaged) << c.name;
    // Clears the way for the next row; removing a file that the load has already deleted is no
    // error.
    fs::remove(CAccountStore::FilePath());
  }
}

TEST_F(AccountStoreTest, LegacyStoreTable) {
  const ScanServiceAccount kept = Account(1, u"keep", u"pw");
  const ScanServiceAccount cleared = Account(0, u"", u"");
  // Comes to 34 bytes: 13 for the version, 1 for the flag, 9 for each text and 2 reserved. Padded
  // to 40 and with its header, the file has 48.
  const std::vector<BYTE> good = Payload("Ver1.0.0", 1, "scan", "pa55");
  // Some rows isolate a single check. The 1008 zero bytes are more than the stated 1001, so only
  // the limit of 1000 can reject that row. With 0xFFFFFFFF, adding 7 to round up would wrap to 6
  // in 32 bits. A version length of 0x40 claims 64 bytes where one follows. A lone header counts
  // as another version if its length is 0, but as damage if it announces a payload.
  std::vector<StoreCase> cases = {
      {"empty account", LegacyFile(Payload("Ver1.0.0", 0, "", "")), AccountStoreLoad::Loaded, cleared, true},
      {"account", LegacyFile(good), AccountStoreLoad::Loaded, Account(1, u"scan", u"pa55"), true},
      {"without reserved bytes", LegacyFile(Payload("Ver1.0.0", 0, "a", "b", false)), AccountStoreLoad::Loaded,
       Account(0, u"a", u"b"), true},
      {"header only, length 0", LegacyFile({}), AccountStoreLoad::OtherVersion, kept, false},
      {"other version", LegacyFile(Payload("Ver2.0.0", 1, "scan", "pw")), AccountStoreLoad::OtherVersion, kept, false},
      {"truncated after the header", LegacyFile(good).substr(0, 8), AccountStoreLoad::Damaged, cleared, false},
      {"payload one block short", LegacyFile(good).substr(0, LegacyFile(good).size() - 8), AccountStoreLoad::Damaged,
       cleared, false},
      {"shorter than the header", LegacyFile(good).substr(0, 5), AccountStoreLoad::Damaged, cleared, false},
      {"empty file", "", AccountStoreLoad::Damaged, cleared, false},
      {"length above 1000", LegacyFile(std::vector<BYTE>(1008, 0), 1001), AccountStoreLoad::Damaged, cleared, false},
      {"length near 2^32", LegacyFile(good, 0xFFFFFFFF), AccountStoreLoad::Damaged, cleared, false},
      {"version length past the payload", LegacyFile(Bytes({0x40, 0, 0, 0, 'V'})), AccountStoreLoad::Damaged, cleared,
       false},
      {"enciphered under another key", LegacyFile(good, std::nullopt, KeyOf("OtherKey")), AccountStoreLoad::Damaged,
       cleared, false},
  };
  // Version and created flag, then a login length of 200 bytes that the payload does not hold.
  std::vector<BYTE> loginPast = Payload("Ver1.0.0", 0, "", "", false);
  // Keeps 4 bytes of length, 9 of version text and 1 flag; the next field, the login's length, is
  // missing altogether.
  loginPast.resize(14);
  cases.push_back({"ends after the created flag", LegacyFile(loginPast), AccountStoreLoad::Damaged, cleared, false});
  // Now the length is there but no text follows it, which is a separate check from the row before.
  PutU32(loginPast, 200);
  cases.push_back({"login text past the payload", LegacyFile(loginPast), AccountStoreLoad::Damaged, cleared, false});
  RunStoreCases(cases, ui_);
}

TEST_F(AccountStoreTest, ProtectedStoreTable) {
  const ScanServiceAccount kept = Account(1, u"keep", u"pw");
  const ScanServiceAccount cleared = Account(0, u"", u"");
  const std::string magic(reinterpret_cast<const char*>(kAccountStoreMagic), sizeof kAccountStoreMagic);
  std::string tampered = ProtectedFile(Payload("Ver1.0.0", 0, "a", "b"));
  // Flipping a single bit of the blob must be enough for the store to be refused.
  tampered.back() = static_cast<char>(tampered.back() ^ 1);
  // Version, created flag and login, then a password length of 9 bytes with only one there.
  std::vector<BYTE> passwordPast = Payload("Ver1.0.0", 0, "a", "", false);
  // An empty password takes five bytes at the end, so cutting them leaves the version, the flag
  // and the login.
  passwordPast.resize(passwordPast.size() - 5);
  PutU32(passwordPast, 9);
  passwordPast.push_back('x');
  // The limit of 1000 holds for this form too: with a login of 1000 letters the payload comes to
  // 1026 bytes. An empty payload counts as another version, just as in the legacy form, while a
  // bare magic with no blob is damage.
  const std::vector<StoreCase> cases = {
      {"account", ProtectedFile(Payload("Ver1.0.0", 0, "a", "b")), AccountStoreLoad::Loaded, Account(0, u"a", u"b"),
       true},
      {"other version", ProtectedFile(Payload("Ver0.9", 0, "a", "b")), AccountStoreLoad::OtherVersion, kept, false},
      {"empty payload", ProtectedFile({}), AccountStoreLoad::OtherVersion, kept, false},
      {"header only", magic, AccountStoreLoad::Damaged, cleared, false},
      {"tampered", tampered, AccountStoreLoad::Damaged, cleared, false},
      {"garbage after the header", magic + std::string(64, 'x'), AccountStoreLoad::Damaged, cleared, false},
      {"payload above 1000 bytes", ProtectedFile(Payload("Ver1.0.0", 0, std::string(1000, 'a'), "")),
       AccountStoreLoad::Damaged, cleared, false},
      {"password past the payload", ProtectedFile(passwordPast), AccountStoreLoad::Damaged, cleared, false},
  };
  RunStoreCases(cases, ui_);
}

TEST_F(AccountStoreTest, StoreOfAnotherUserKeyIsDamaged) {
  ASSERT_EQ(CAccountStore(AnyUser).Save(Account(1, u"scan", u"pw")), 0u);
  // Replaces the key under which the store was just protected. The file itself is intact, yet it
  // can no longer be opened, so it is handled as damage: deleted, with one message.
  std::ofstream(qm::AppDataFolder() / "user.key", std::ios::binary | std::ios::trunc) << std::string(32, 'k');
  ScanServiceAccount account = Account(1, u"keep", u"pw");
  EXPECT_EQ(CAccountStore(AnyUser).Load(account).outcome, AccountStoreLoad::Damaged);
  EXPECT_FALSE(fs::exists(CAccountStore::FilePath()));
  EXPECT_EQ(Messages(), 1u);
}

TEST_F(AccountStoreTest, LegacyStoreIsRewrittenInTheProtectedForm) {
  WriteStore(LegacyFile(Payload("Ver1.0.0", 1, "scan", "pa55")));
  const CAccountStore store(AnyUser);
  ScanServiceAccount account;
  ASSERT_EQ(store.Load(account).outcome, AccountStoreLoad::Loaded);
  ASSERT_EQ(store.Save(account), 0u);
  // StoredPayload expects the magic, so this proves the change of form; the payload itself,
  // including its version text, is the same in both.
  EXPECT_EQ(StoredPayload(), Payload("Ver1.0.0", 1, "scan", "pa55"));
  ScanServiceAccount again;
  ASSERT_EQ(store.Load(again).outcome, AccountStoreLoad::Loaded);
  ExpectAccount(again, Account(1, u"scan", u"pa55"), "reloaded");
}

TEST_F(AccountStoreTest, LegacyKeyComesFromTheMachineWideSetting) {
  const std::string key55(55, 'k');
  // An absent or empty setting falls back to the default key. 55 letters and the zero make 56
  // bytes, the longest key Blowfish takes, so that row is still accepted.
  const std::pair<std::optional<std::string>, std::vector<BYTE>> cases[] = {
      {std::nullopt, KeyOf("RunTock")},
      {"OtherKey", KeyOf("OtherKey")},
      {"", KeyOf("RunTock")},
      {key55, KeyOf(key55)},
      {std::string(56, 'k'), KeyOf("RunTock")},  // 57 bytes with its zero: longer than a Blowfish key
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [setting, key] = cases[i];
    if (setting)
      shelltest::WriteMachineHive(
          {{"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate", "AccountStoreLegacyKey", shelltest::RegText(*setting)}});
    else
      shelltest::WriteMachineHive({});
    EXPECT_EQ(AccountStoreLegacyKey(), key) << i;
  }

  shelltest::WriteMachineHive(
      {{"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate", "AccountStoreLegacyKey", shelltest::RegText("OtherKey")}});
  // The rows above test only the function that returns the key; this load shows that the store
  // really deciphers with it.
  WriteStore(LegacyFile(Payload("Ver1.0.0", 0, "other", "pw"), std::nullopt, KeyOf("OtherKey")));
  ScanServiceAccount account;
  ASSERT_EQ(CAccountStore(AnyUser).Load(account).outcome, AccountStoreLoad::Loaded);
  EXPECT_EQ(account.login, u"other");
}

TEST_F(AccountStoreTest, ReadErrorsKeepTheStoreAndTheAccount) {
  const std::string stored = LegacyFile(Payload("Ver1.0.0", 1, "scan", "pw"));
  for (int err : {EIO, EACCES, EMFILE, ENFILE, EBUSY}) {
    WriteStore(stored);
    const DWORD code = qm::WinErrorFromErrno(err);
    // The second argument replaces the function that reads the file. It fails with the chosen code
    // and leaves the string alone, while the real file stays readable for the comparison below.
    const CAccountStore store(AnyUser, [code](const fs::path&, std::string&) { return code; });
    ScanServiceAccount account = Account(1, u"keep", u"pw");
    const AccountStoreLoadResult result = store.Load(account);
    // A failed read says nothing about the content, so it must not be taken for damage: that would
    // delete a good store because of, say, a passing shortage of file handles.
    EXPECT_EQ(result.outcome, AccountStoreLoad::ReadError) << err;
    EXPECT_EQ(result.error, code) << err;
    EXPECT_FALSE(result.EmptiesShareList()) << err;
    ExpectAccount(account, Account(1, u"keep", u"pw"), "errno " + std::to_string(err));
    EXPECT_EQ(StoreBytes(), stored) << err;
  }

  // A store that is a folder cannot be read either, and stays.
  fs::remove(CAccountStore::FilePath());
  fs::create_directories(CAccountStore::FilePath());
  ScanServiceAccount account;
  const AccountStoreLoadResult result = CAccountStore(AnyUser).Load(account);
  EXPECT_EQ(result.outcome, AccountStoreLoad::ReadError);
  // Asks only for some error, as the exact code for reading a folder is not fixed here.
  EXPECT_NE(result.error, 0u);
  EXPECT_TRUE(fs::is_directory(CAccountStore::FilePath()));
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(AccountStoreTest, FailedWritesAreReportedAndLeaveTheStoreWhole) {
  const CAccountStore store(AnyUser);
  ASSERT_EQ(store.Save(Account(1, u"scan", u"first")), 0u);
  const auto before = StoreBytes();
  {
    // Holds the store open and denies writing to others, so the save must fail with a sharing
    // violation. The inner block closes the handle before the next save.
    qm::FileHandle holder;
    ASSERT_EQ(holder.Open(CAccountStore::FilePath(), qm::FileHandle::Access::Read, qm::FileHandle::Share::DenyWrite,
                          qm::FileHandle::Disposition::OpenExisting),
              0u);
    EXPECT_EQ(store.Save(Account(1, u"scan", u"second")), WinError::SharingViolation);
    EXPECT_EQ(StoreBytes(), before);
  }
  // A payload beyond 1000 bytes is refused before anything is written.
  EXPECT_EQ(store.Save(Account(0, std::u16string(990, u'a'), u"pw")), WinError::InsufficientBuffer);
  // The refused payload would have had 1018 bytes: 13, 1, 995 for the login, 7 for the password
  // and 2 reserved.
  EXPECT_EQ(StoreBytes(), before);

  // A file where the folder should be.
  fs::remove_all(qm::AppDataFolder() / "Tessaril");
  // A regular file now has the name of the topmost folder, so the folders below it cannot be
  // created.
  std::ofstream(qm::AppDataFolder() / "Tessaril") << "x";
  EXPECT_NE(store.Save(Account(1, u"scan", u"third")), 0u);
  EXPECT_FALSE(fs::exists(CAccountStore::FilePath()));
  EXPECT_EQ(Messages(), 0u);
}

// A save failed at each of its steps in turn (making the new file, writing it, its sync,
// its rename, the folder's sync) leaves the old or the new account readable, and reports
// failure exactly when the old one is still stored.
TEST_F(AccountStoreTest, EveryFailedStepOfASaveLeavesTheOldOrTheNewAccount) {
  const CAccountStore store(AnyUser);
  const ScanServiceAccount oldAccount = Account(1, u"scan", u"first");
  const ScanServiceAccount newAccount = Account(0, u"scanner", u"second");
  ASSERT_EQ(store.Save(oldAccount), 0u);
  std::vector<qm::FileStep> steps;
  {
    // Without arguments the recorder lets the save succeed and notes its steps, which gives the
    // loop below the list of points to fail.
    qm::test::FileStepRecorder recorder;
    ASSERT_EQ(store.Save(newAccount), 0u);
    steps = recorder.Steps();
  }
  // An empty list would let the loop pass without testing anything.
  ASSERT_FALSE(steps.empty());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string where = std::string("failed step ") + std::to_string(i) + ": " + qm::test::StepName(steps[i]);
    // Each round starts from the old account again, because the round before may have left the new
    // one.
    ASSERT_EQ(store.Save(oldAccount), 0u) << where;
    DWORD status;
    {
      // Fails step number i of this save with EIO. The block ends the recorder before the load, so
      // that reading back is not disturbed.
      qm::test::FileStepRecorder recorder(static_cast<int>(i), EIO);
      status = store.Save(newAccount);
      // Confirms that the fault was really reached; otherwise the round would merely repeat an
      // ordinary save.
      EXPECT_TRUE(recorder.Failed()) << where;
    }
    ScanServiceAccount loaded;
    ASSERT_EQ(store.Load(loaded).outcome, AccountStoreLoad::Loaded) << where;
    ExpectAccount(loaded, status == 0 ? newAccount : oldAccount, where);
    // By the time the folder is synced the rename has already put the new file in place, so a
    // failure there is still reported as success.
    EXPECT_EQ(status == 0, steps[i] == qm::FileStep::SyncFolder) << where;
    // A failed save must also clean up the new file it had begun.
    EXPECT_TRUE(qm::test::NewFilesIn(CAccountStore::Folder()).empty()) << where;
  }
  EXPECT_EQ(Messages(), 0u);
}

TEST_F(AccountStoreTest, ResetShowsMessage191ClearsTheAccountAndDeletesTheStore) {
  ASSERT_EQ(CAccountStore(AnyUser).Save(Account(1, u"scan", u"pw")), 0u);
  ScanServiceAccount account = Account(1, u"scan", u"pw");
  // Reset acts without looking at the store's content: here both the file and the account were
  // good.
  CAccountStore(AnyUser).Reset(account);
  ExpectAccount(account, Account(0, u"", u""), "reset");
  EXPECT_FALSE(fs::exists(CAccountStore::FilePath()));
  ASSERT_EQ(Messages(), 1u);
  EXPECT_EQ(ui_.LastMessage(), qm::Utf8ToUtf16(kDamagedMessage));
}

// The document keeps the stored password sealed between the store's load and its next
// save: sealing leaves no clear copy in the account, opening gives it back whole (also
// outside the basic plane), and a blob sealed under another key or damaged opens to nothing.
TEST_F(AccountStoreTest, ASealedPasswordLeavesTheAccountAndComesBackWhole) {
  // The key symbol lies outside the basic plane and takes two UTF-16 units. An ANSI conversion
  // like the one in Save could not bring it back, so the sealed form has to keep the password's
  // full text.
  ScanServiceAccount account = Account(1, u"scan", u"S\u00e9cret \U0001F511 pw");
  std::optional<std::vector<BYTE>> sealed = SealScanPassword(account);
  ASSERT_TRUE(sealed.has_value());
  ExpectAccount(account, Account(1, u"scan", u""), "sealed");
  const std::string blob(sealed->begin(), sealed->end());
  EXPECT_EQ(blob.find("pw"), std::string::npos);

  ASSERT_TRUE(UnsealScanPassword(*sealed, account));
  ExpectAccount(account, Account(1, u"scan", u"S\u00e9cret \U0001F511 pw"), "opened");

  std::vector<BYTE> damaged = *sealed;
  damaged.back() ^= 0x01;
  // The password "kept" shows whether a failed opening touches the account: neither the damaged
  // blob nor the replaced key may change a field.
  ScanServiceAccount other = Account(0, u"x", u"kept");
  EXPECT_FALSE(UnsealScanPassword(damaged, other));
  ExpectAccount(other, Account(0, u"x", u"kept"), "damaged blob");
  // Has to come after the successful opening above, which needs the key the blob was sealed with.
  std::ofstream(qm::AppDataFolder() / "user.key", std::ios::binary | std::ios::trunc) << std::string(32, 'k');
  EXPECT_FALSE(UnsealScanPassword(*sealed, other));
  ExpectAccount(other, Account(0, u"x", u"kept"), "another key");
}

TEST(LocalUserAccount, ExistsOnlyForKnownLoginNames) {
  // Relies on a system that has a user named root, as Unix systems normally do.
  EXPECT_TRUE(LocalUserAccountExists(u"root"));
  EXPECT_FALSE(LocalUserAccountExists(u""));
  EXPECT_FALSE(LocalUserAccountExists(u"qm-no-such-user-4711"));
}

}  // namespace
