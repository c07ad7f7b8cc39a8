/*
 * Runs backup and restore of an address book through real files in a temporary folder and checks
 * the status, the handle, the password buffer, the prompts and the log. The fixture holds a book
 * filled to capacity, scripted user interface services that answer password prompts from a queue,
 * and a log file. A test queues its answers, writes a file with BackUpWith or WriteBackupPayload,
 * then restores into another handle. Shown items and log lines pile up during a test, so counts
 * cover everything since its start or since the last Clear(). A prompt that finds the queue empty
 * counts as Cancel.
 */
#include <gtest/gtest.h>

#include <chrono>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/GBKTestSupport.h"
#include "IFDLL/core/GBKUtil.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/core/RecordSupport.h"
#include "platform/ui/ScriptedUiServices.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using namespace gbktest;
using qm::ui::ScriptedUiServices;

// The bits can be read off the cases below: without 0x01 (0x16) password handling is off, without
// 0x02 (0x15) the buffer is ignored, without 0x04 (0x13) there is no prompt, and without 0x10
// (0x07) one wrong answer ends the restore.
constexpr DWORD kMainProgramFlags = 0x17;  // password, given password, prompt, three tries
// These are the English texts, so the tests that compare them need a thread whose language leads
// to English.
constexpr const char16_t* kMayBeSet = u"A password can be set for the file.\nSet a password as needed.";
constexpr const char16_t* kRequired = u"A password has been set for the file.\nEnter the password.";
constexpr const char16_t* kInvalid = u"Invalid password. Please re-enter.";

using qm::test::ReadFileText;

// A password buffer of the exports' size.
struct Buffer {
  // The member initializer zeroes `units` before this body copies the text in. The buffer is
  // output as well: backup and restore leave the accepted password in it.
  explicit Buffer(std::u16string_view text = u"") { qm::CopyToField(units, CGBKUtil::kPasswordBufferSize, text); }
  std::u16string Text() const { return std::u16string(qm::FieldView(units, CGBKUtil::kPasswordBufferSize)); }
  char16_t units[CGBKUtil::kPasswordBufferSize] = {};
};

// A handle the caller filled: machine records and a PC-Fax entry, with own limits.
void FillCallersHandle(CAbifData& data) {
  const CAbifContactData contact = test::Contact(77, u"Kept");
  ASSERT_EQ(data.AddContact(1, &contact), ABIF_OK);
  const CAbifMyFaxData entry = test::MyFax(3, u"PC-Fax entry", u"123");
  ASSERT_EQ(data.AddMyFax(1, &entry), ABIF_OK);
  // 200 differs from the default of 120, so a restore that reset the limit would show.
  data.m_arrContact.SetLimit(200);
}

void ExpectCallersHandle(const CAbifData& data) {
  // An assertion, because GetAt(0) below needs an entry to exist.
  ASSERT_EQ(data.m_arrContact.GetSize(), 1);
  EXPECT_EQ(WORD{data.m_arrContact.GetAt(0).wNo}, 77);
  EXPECT_EQ(data.m_arrMyFax.GetSize(), 1);
  EXPECT_EQ(data.m_arrContact.m_nLimit, 200);
  EXPECT_FALSE(data.m_arrContact.m_bSorted);
  EXPECT_EQ(data.m_arrFaxGroup.GetSize() + data.m_arrEMailSubject.GetSize(), 0);
}

class GBKUtilTest : public ::testing::Test {
 protected:
  GBKUtilTest() {
    // TimeStamp=0 keeps the time out of the lines, which lets tests compare the whole log text.
    // The stream is a temporary and closes at the end of the statement, so the settings are on
    // disk at once. m_log was built before this body ran, so the settings count only if the log
    // reads them after its construction.
    std::ofstream(m_ini) << "[DumpLog]\nLevel=1\nCategory=16\nTimeStamp=0\n";
    FillFullMachineBook(m_book);
  }
  ~GBKUtilTest() override { L10NSetLangId(m_savedLang); }

  // A new object for each call: a restore gets nothing from the object that made the backup, just
  // the file and the buffer.
  CGBKUtil Util() { return CGBKUtil(m_log, kTestCodePage, kDefaultBackupKey); }

  // Backs up the full book under `password` without asking (the empty one with
  // password handling off).
  void BackUpWith(std::u16string_view password) {
    Buffer buffer(password);
    // An empty buffer with kMainProgramFlags would bring up the prompt, so the empty password goes
    // with flags 0 instead.
    ASSERT_EQ(Util().Backup(m_path, m_book, password.empty() ? 0 : kMainProgramFlags, buffer.units), ABIF_OK);
  }

  std::vector<ScriptedUiServices::Shown> Prompts() const { return m_ui.ShownOf(ScriptedUiServices::Kind::Secret); }
  std::vector<ScriptedUiServices::Shown> Boxes() const { return m_ui.ShownOf(ScriptedUiServices::Kind::Message); }
  std::string Log() const { return ReadFileText(m_logPath); }

  // The order of the members matters. The paths are built from m_dir and the log from the paths,
  // and m_scoped comes after m_ui so that it is destroyed first and does not outlast the services
  // it refers to.
  qm::test::TempDir m_dir;
  fs::path m_path = m_dir.path() / "machine.qbk";
  fs::path m_ini = m_dir.path() / "test.ini";
  fs::path m_logPath = m_dir.path() / "test.log";
  CDumpLog m_log{m_ini, m_logPath, CDumpLog::SystemClock()};
  ScriptedUiServices m_ui;
  qm::ui::ScopedServices m_scoped{m_ui};
  LANGID m_savedLang = L10NGetLangId();
  CAbifData m_book;
};

TEST_F(GBKUtilTest, FullBookBackedUpAndRestoredEqual) {
  BackUpWith(u"secret");
  CAbifData restored;
  Buffer buffer(u"secret");
  ASSERT_EQ(Util().Restore(m_path, restored, kMainProgramFlags, buffer.units), ABIF_OK);
  EXPECT_TRUE(restored.IsEqual(m_book, kMachineKinds));
  EXPECT_TRUE(m_ui.ShownItems().empty());
}

TEST_F(GBKUtilTest, EmptyPasswordTypedGivesTheConstantKeyAndRestoresWithoutPrompt) {
  m_ui.PushSecret(u"");
  Buffer buffer;
  ASSERT_EQ(Util().Backup(m_path, m_book, kMainProgramFlags, buffer.units), ABIF_OK);
  const auto prompts = Prompts();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].text, kMayBeSet);
  EXPECT_EQ(prompts[0].caption, u"Enter Password");
  EXPECT_EQ(prompts[0].secretKind, qm::ui::SecretKind::Password);
  EXPECT_EQ(prompts[0].maxLength, 16u);
  EXPECT_EQ(buffer.Text(), u"");
  // The file is keyed with the constant alone.
  EXPECT_EQ(ReadBackupPayload(m_path).size() > Header().size(), true);

  m_ui.Clear();
  // With handling off, with handling on but no password source, and with the main program's flags,
  // the file opens without a question. The empty log shows that no try counted as wrong.
  for (DWORD flags : {0x0u, 0x1u, 0x17u}) {
    CAbifData restored;
    Buffer none;
    EXPECT_EQ(Util().Restore(m_path, restored, flags, none.units), ABIF_OK) << flags;
    EXPECT_TRUE(restored.IsEqual(m_book, kMachineKinds)) << flags;
  }
  EXPECT_TRUE(m_ui.ShownItems().empty());
  EXPECT_EQ(Log(), "");
}

TEST_F(GBKUtilTest, PasswordTypedAtBackupIsKeptInTheBuffer) {
  m_ui.PushSecret(u"typed");
  Buffer buffer;
  ASSERT_EQ(Util().Backup(m_path, m_book, kMainProgramFlags, buffer.units), ABIF_OK);
  EXPECT_EQ(buffer.Text(), u"typed");
  EXPECT_FALSE(ReadBackupPayload(m_path, u"typed").empty());
}

TEST_F(GBKUtilTest, WrongPasswordThroughThePromptThenTheRightOne) {
  BackUpWith(u"secret");
  m_ui.PushSecret(u"wrong");
  m_ui.PushSecret(u"secret");
  CAbifData handle;
  FillCallersHandle(handle);
  Buffer buffer;
  // The order of events is: the empty buffer fails with a log line but no box; "wrong" from the
  // first prompt fails with a log line and a box; "secret" from the second prompt opens the file.
  // That makes two prompts, one box and two log lines.
  ASSERT_EQ(Util().Restore(m_path, handle, kMainProgramFlags, buffer.units), ABIF_OK);
  EXPECT_TRUE(handle.IsEqual(m_book, kMachineKinds));
  // A successful restore replaces all eight lists and keeps the handle's limits.
  EXPECT_EQ(handle.m_arrMyFax.GetSize(), 0);
  EXPECT_EQ(handle.m_arrContact.m_nLimit, 200);
  EXPECT_EQ(buffer.Text(), u"secret");

  const auto prompts = Prompts();
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0].text, kRequired);
  EXPECT_EQ(prompts[0].attempt, 1);
  EXPECT_EQ(prompts[1].attempt, 2);
  const auto boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kInvalid);
  EXPECT_EQ(boxes[0].style & qm::ui::MB_ICONMASK, qm::ui::MB_ICONERROR);
  // Every wrong try is logged, the first one with the empty password too.
  EXPECT_EQ(Log(),
            "[GBK] [ERR] CGBKUtil::DoRestore: (1, 0x20000003, )\n"
            "[GBK] [ERR] CGBKUtil::DoRestore: (1, 0x20000003, )\n");
}

TEST_F(GBKUtilTest, PasswordInTheBufferIsTriedBeforeAsking) {
  BackUpWith(u"secret");
  CAbifData handle;
  Buffer right(u"secret");
  EXPECT_EQ(Util().Restore(m_path, handle, kMainProgramFlags, right.units), ABIF_OK);
  EXPECT_TRUE(m_ui.ShownItems().empty());

  // A wrong one in the buffer leads to the prompt.
  m_ui.PushSecret(u"secret");
  Buffer wrong(u"stale");
  EXPECT_EQ(Util().Restore(m_path, handle, kMainProgramFlags, wrong.units), ABIF_OK);
  EXPECT_EQ(Prompts().size(), 1u);
  EXPECT_EQ(wrong.Text(), u"secret");

  // Without ABIF_FLAG_GIVEN_PASSWORD the buffer is not looked at.
  m_ui.Clear();
  Buffer ignored(u"secret");
  // 0x15 is 0x17 without 0x02. The buffer holds the right password, yet the prompt comes up, and
  // with nothing queued it is cancelled.
  EXPECT_EQ(Util().Restore(m_path, handle, 0x15, ignored.units), ABIF_ERR_CANCELED);
  EXPECT_EQ(Prompts().size(), 1u);
}

struct RefusalCase {
  // Also the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  DWORD flags;
  std::vector<std::u16string> typed;  // answers; fewer than prompts means Cancel
  DWORD status;
  std::size_t prompts;
  std::size_t boxes;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class GBKRefusalTest : public GBKUtilTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GBKRefusalTest, RefusedRestoreLeavesTheHandleUntouched) {
  BackUpWith(u"secret");
  for (const auto& answer : GetParam().typed) m_ui.PushSecret(answer);
  CAbifData handle;
  FillCallersHandle(handle);
  Buffer buffer;
  EXPECT_EQ(Util().Restore(m_path, handle, GetParam().flags, buffer.units), GetParam().status);
  ExpectCallersHandle(handle);
  // A wrong answer typed at the prompt must not stay behind in the caller's buffer.
  EXPECT_EQ(buffer.Text(), u"");
  EXPECT_EQ(Prompts().size(), GetParam().prompts);
  const auto boxes = Boxes();
  EXPECT_EQ(boxes.size(), GetParam().boxes);
  for (const auto& box : boxes) EXPECT_EQ(box.text, kInvalid);
}

// The first try with the empty buffer costs neither a prompt nor a box, so "ThreeWrong" has three
// of both. In "CancelAfterOneWrong" the answer "a" brings a box, and the second prompt finds no
// answer: two prompts, one box. With 0x07 the right answer is queued second but not asked for. The
// last two cases queue the right password as well, and no prompt comes up to take it.
INSTANTIATE_TEST_SUITE_P(
    Flags, GBKRefusalTest,
    ::testing::Values(RefusalCase{"UserCancels", kMainProgramFlags, {}, ABIF_ERR_CANCELED, 1, 0},
                      RefusalCase{"CancelAfterOneWrong", kMainProgramFlags, {u"a"}, ABIF_ERR_CANCELED, 2, 1},
                      RefusalCase{"ThreeWrong", kMainProgramFlags, {u"a", u"b", u"c"}, ABIF_ERR_PASSWORD, 3, 3},
                      RefusalCase{"OneAttemptWithoutThreeTries", 0x07, {u"a", u"secret"}, ABIF_ERR_PASSWORD, 1, 1},
                      RefusalCase{"PasswordHandlingOff", 0x16, {u"secret"}, ABIF_ERR_PASSWORD, 0, 0},
                      RefusalCase{"NoPrompt", 0x13, {u"secret"}, ABIF_ERR_PASSWORD, 0, 0}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The full book with every field at its longest is the longest valid backup and reads; a
// file longer than that is refused before any of it is read, however it starts.
TEST_F(GBKUtilTest, AFileLongerThanTheLongestBackupIsRefusedUnread) {
  BackUpWith(u"");
  const std::uint64_t payload = CGBKFile::MaxStreamBytes(CAbifData()) - 2;  // no data end written
  // The file is 12 bytes plus 8 + payload rounded up to a multiple of 8. A payload of 20 would
  // give (8 + 20 + 7) / 8 * 8 = 32, so 44 bytes.
  EXPECT_EQ(fs::file_size(m_path), 12 + (8 + payload + 7) / 8 * 8);
  CAbifData restored;
  Buffer buffer;
  ASSERT_EQ(Util().Restore(m_path, restored, kMainProgramFlags, buffer.units), ABIF_OK);

  // The start of the file stays as written. The new length less 12 is 2^30 - 8, still a multiple
  // of 8, so the size keeps the shape checked above and is merely too long. The time limit stands
  // in for "unread".
  fs::resize_file(m_path, (std::uint64_t{1} << 30) + 4);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Util().Restore(m_path, restored, kMainProgramFlags, buffer.units), ABIF_ERR_FORMAT);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(restored.IsEqual(m_book, kMachineKinds));
}

// Without a converter for the ANSI code page a password-protected backup is neither
// written nor opened: the call fails with a clear status and a log line, instead of
// keying the file with the constant alone.
TEST_F(GBKUtilTest, NoConverterForTheAnsiCodePageFailsClearly) {
  constexpr UINT kNoConverter = 12345;
  CGBKUtil broken(m_log, kNoConverter, kDefaultBackupKey);
  Buffer password(u"secret");
  EXPECT_EQ(broken.Backup(m_path, m_book, kMainProgramFlags, password.units), ABIF_ERR_FAILED);
  EXPECT_FALSE(fs::exists(m_path));

  BackUpWith(u"secret");
  CAbifData restored;
  // The password is wrong too, but the missing converter decides the status: ABIF_ERR_FAILED, not
  // ABIF_ERR_PASSWORD.
  Buffer wrong(u"wrong");
  EXPECT_EQ(broken.Restore(m_path, restored, kMainProgramFlags & ~ABIF_FLAG_PROMPT, wrong.units), ABIF_ERR_FAILED);
  EXPECT_EQ(restored.m_arrContact.GetSize(), 0);
  EXPECT_NE(Log().find("[GBK] [ERR] CGBKUtil: no converter for the ANSI code page 12345\n"), std::string::npos);
}

TEST_F(GBKUtilTest, DamagedFileOrFullListLeavesTheHandleUntouched) {
  CAbifData handle;
  FillCallersHandle(handle);
  Buffer buffer;

  // The contact and the first subject are valid. The second subject exceeds the list's limit after
  // records have already been read, and the handle must still show none of them.
  WriteBackupPayload(m_path, Concat({Header(), ContactRecord(1, u"A"), SubjectRecord(u"1"), SubjectRecord(u"2")}));
  EXPECT_EQ(Util().Restore(m_path, handle, kMainProgramFlags, buffer.units), ABIF_ERR_LIMIT);
  ExpectCallersHandle(handle);

  // The stray unit 42 stands where the next record's type would be, after a complete contact.
  WriteBackupPayload(m_path, Concat({Header(), ContactRecord(1, u"A"), {42}}));
  EXPECT_EQ(Util().Restore(m_path, handle, kMainProgramFlags, buffer.units), ABIF_ERR_FORMAT);
  ExpectCallersHandle(handle);

  // The handle's own limits apply: 120 contacts do not fit a limit of 5.
  BackUpWith(u"");
  handle.m_arrContact.SetLimit(5);
  EXPECT_EQ(Util().Restore(m_path, handle, kMainProgramFlags, buffer.units), ABIF_ERR_LIMIT);
  // ExpectCallersHandle does not fit here, since it wants a limit of 200 and the handle now has 5.
  ASSERT_EQ(handle.m_arrContact.GetSize(), 1);
  EXPECT_EQ(WORD{handle.m_arrContact.GetAt(0).wNo}, 77);

  // A PC-Fax book (or any container of another kind) is refused at the first try.
  std::ofstream(m_path, std::ios::binary | std::ios::trunc)
      << std::string("\x04\0\0\0\x84\xFE\x48\xF6\x85\x42\x63\x15", 12) << std::string(16, '\x55');
  EXPECT_EQ(Util().Restore(m_path, handle, kMainProgramFlags, buffer.units), ABIF_ERR_FORMAT);
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(handle.m_arrContact.GetSize(), 1);
}

TEST_F(GBKUtilTest, FileErrorsCarryTheSystemCodeAndAreLogged) {
  const fs::path noFolder = m_dir.path() / "missing" / "machine.qbk";
  Buffer buffer(u"pw");
  // Windows error codes come back unchanged as the status: 3 is path not found, 2 is file not
  // found. The log gives them in decimal and in hex.
  EXPECT_EQ(Util().Backup(noFolder, m_book, kMainProgramFlags, buffer.units), 3u);
  EXPECT_FALSE(fs::exists(noFolder));
  CAbifData handle;
  FillCallersHandle(handle);
  EXPECT_EQ(Util().Restore(m_dir.path() / "absent.qbk", handle, kMainProgramFlags, buffer.units), 2u);
  ExpectCallersHandle(handle);
  EXPECT_EQ(Log(), "[GBK] [ERR] CGBKUtil::DoBackup: (3, 0x3, " + noFolder.string() +
                       ")\n[GBK] [ERR] CGBKUtil::DoRestore: (2, 0x2, " + (m_dir.path() / "absent.qbk").string() +
                       ")\n");
  // No password appears in the log.
  EXPECT_EQ(Log().find("pw)"), std::string::npos);
}

TEST_F(GBKUtilTest, BackupCancelledOrWithoutPasswordSourceWritesNothing) {
  Buffer buffer;
  EXPECT_EQ(Util().Backup(m_path, m_book, kMainProgramFlags, buffer.units), ABIF_ERR_CANCELED);
  EXPECT_EQ(Prompts().size(), 1u);
  EXPECT_FALSE(fs::exists(m_path));
  // Password handling wanted, but neither a given password nor the prompt allowed.
  EXPECT_EQ(Util().Backup(m_path, m_book, 0x03, buffer.units), ABIF_ERR_PARAM);
  EXPECT_EQ(Util().Backup(m_path, m_book, 0x01, buffer.units), ABIF_ERR_PARAM);
  EXPECT_FALSE(fs::exists(m_path));
  EXPECT_EQ(Prompts().size(), 1u);
}

TEST_F(GBKUtilTest, BackupWithPasswordHandlingOffUsesTheEmptyPassword) {
  Buffer buffer(u"ignored");
  ASSERT_EQ(Util().Backup(m_path, m_book, 0x16, buffer.units), ABIF_OK);
  EXPECT_TRUE(m_ui.ShownItems().empty());
  EXPECT_FALSE(ReadBackupPayload(m_path, u"").empty());
}

TEST_F(GBKUtilTest, BackupReplacesAFileOfAnotherPasswordAsAWhole) {
  BackUpWith(u"first");
  CAbifData small;
  const CAbifContactData contact = test::Contact(1, u"Only");
  ASSERT_EQ(small.AddContact(1, &contact), ABIF_OK);
  Buffer second(u"second");
  ASSERT_EQ(Util().Backup(m_path, small, kMainProgramFlags, second.units), ABIF_OK);
  CAbifData restored;
  ASSERT_EQ(Util().Restore(m_path, restored, kMainProgramFlags, second.units), ABIF_OK);
  EXPECT_TRUE(restored.IsEqual(small, kMachineKinds));
}

// The file is replaced as a whole: a backup that fails leaves the earlier one readable.
TEST_F(GBKUtilTest, FailedBackupLeavesTheEarlierFileWhole) {
  BackUpWith(u"first");
  // Read before the lock is taken, because the locked byte could not be read through another
  // handle.
  const std::vector<BYTE> before = qm::test::ReadFileBytes(m_path);
  CFile other;
  other.Open(m_path, CFile::modeRead | CFile::shareDenyNone);
  // Sharing stays open, so the backup fails on the locked first byte and not on opening the file;
  // 33 is the Windows code for a lock violation.
  other.LockRange(0, 1);
  CAbifData small;
  const CAbifContactData contact = test::Contact(1, u"Only");
  ASSERT_EQ(small.AddContact(1, &contact), ABIF_OK);
  Buffer second(u"second");
  EXPECT_EQ(Util().Backup(m_path, small, kMainProgramFlags, second.units), 33u);
  // Closing frees the lock; the comparison and the restore below need to read that byte.
  other.Close();

  EXPECT_EQ(qm::test::ReadFileBytes(m_path), before);
  CAbifData restored;
  Buffer first(u"first");
  ASSERT_EQ(Util().Restore(m_path, restored, kMainProgramFlags, first.units), ABIF_OK);
  EXPECT_TRUE(restored.IsEqual(m_book, kMachineKinds));
}

// Two passwords that agree in their first 16 ANSI bytes open each other's files.
TEST_F(GBKUtilTest, OnlyTheFirstSixteenAnsiBytesCount) {
  // In code page 1252 these 19 characters are 19 bytes. The key takes them up to "f", and "XYZ"
  // has no effect.
  BackUpWith(u"0123456789abcdefXYZ");
  CAbifData restored;
  Buffer other(u"0123456789abcdef");
  EXPECT_EQ(Util().Restore(m_path, restored, kMainProgramFlags, other.units), ABIF_OK);
}

TEST_F(GBKUtilTest, PromptFollowsTheThreadsLanguage) {
  L10NSetLangId(2052);
  const qm::ui::SecretRequest request = CGBKUtil::PasswordRequest(CGBKUtil::kModeRequired, 2);
  EXPECT_EQ(request.message, u"已为文件设置密码。\n请输入密码。");
  EXPECT_EQ(request.attempt, 2);
  // The mode can be read back from a finished request, here with Chinese texts.
  EXPECT_EQ(CGBKUtil::PasswordModeOf(request), CGBKUtil::kModeRequired);
  EXPECT_EQ(CGBKUtil::PasswordModeOf(CGBKUtil::PasswordRequest(CGBKUtil::kModeMayBeSet, 1)), CGBKUtil::kModeMayBeSet);
}

}  // namespace
