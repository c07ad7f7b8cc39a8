// The bridge where things go wrong: the backup file choice against an existing file,
// paths longer than the library's path buffer, a machine that refuses every passcode,
// handles the library refuses, and an update written but not readable afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "BridgeTestSupport.h"
#include "ModelTestSupport.h"
#include "platform/base/Text.h"

using namespace modeltest;
using Kind = qm::ui::ScriptedUiServices::Kind;
namespace fs = std::filesystem;

namespace {

using BridgeFailureTest = bridgetest::ScriptedBridgeTest;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A path of more than the library's 260 units in a folder that exists, whose file name
// the library's buffer would cut.
fs::path OverlongPath(const fs::path& root, const char* name) {
  const std::size_t rootUnits = root.string().size();
  const fs::path folder = root / std::string(rootUnits < 230 ? 230 - rootUnits : 1, 'd');
  fs::create_directories(folder);
  return folder / (std::string(60, 'n') + name);
}

}  // namespace

TEST_F(BridgeFailureTest, BackupNameGetsItsExtensionBeforeTheReplaceQuestion) {
  const CAdrData book = MachineBook();
  const fs::path existing = m_root.path() / "x.qbk";
  std::ofstream(existing) << "older backup";

  // "x" stands for the existing "x.qbk": the question names it, and No shows the
  // dialog again, proposing that name.
  m_ui.PushFile(m_root.path() / "x");
  m_ui.PushAnswer(qm::ui::IDNO);
  m_ui.PushFile(std::nullopt);
  EXPECT_EQ(CAdrInputOutput::BackupMachineBook(&book), ADRIO_CANCEL);
  EXPECT_EQ(ReadAll(existing), "older backup");
  const auto questions = m_ui.ShownOf(Kind::Message);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].text.find(u"x.qbk"), std::u16string::npos);
  EXPECT_EQ(questions[0].style & qm::ui::MB_TYPEMASK, qm::ui::MB_YESNO);
  const auto choices = m_ui.ShownOf(Kind::File);
  ASSERT_EQ(choices.size(), 2u);
  // The toolkit's own question would check the name without the extension.
  EXPECT_FALSE(choices[0].fileChoice.overwritePrompt);
  EXPECT_EQ(choices[1].fileChoice.defaultName, u"x.qbk");

  // A new name is not asked about.
  m_ui.Clear();
  m_ui.PushFile(m_root.path() / "fresh");
  EXPECT_EQ(CAdrInputOutput::BackupMachineBook(&book), ADRIO_CANCEL);  // the library's password prompt
  EXPECT_TRUE(m_ui.ShownOf(Kind::Message).empty());
}

TEST_F(BridgeFailureTest, OverlongPathsAreRefusedWithAMessage) {
  CAdrData book = MachineBook();
  const fs::path longBackup = OverlongPath(m_root.path(), "book.qbk");
  ASSERT_GT(longBackup.string().size(), CAdrInputOutput::kNameUnits);
  std::ofstream(longBackup) << "a backup at a long path";
  struct Case {
    const char* what;
    bool backup;
  };
  for (const Case& c : {Case{"backup", true}, Case{"restore", false}}) {
    SCOPED_TRACE(c.what);
    m_ui.Clear();
    m_ui.PushFile(longBackup);
    m_ui.PushAnswer(qm::ui::IDOK);
    m_ui.PushFile(std::nullopt);
    const WORD result =
        c.backup ? CAdrInputOutput::BackupMachineBook(&book) : CAdrInputOutput::RestoreMachineBook(&book);
    EXPECT_EQ(result, ADRIO_CANCEL);
    const auto messages = m_ui.ShownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].text.find(u"too long"), std::u16string::npos);
    EXPECT_NE(messages[0].text.find(qm::Utf8ToUtf16(longBackup.string())), std::u16string::npos);
    EXPECT_EQ(m_ui.ShownOf(Kind::File).size(), 2u);  // the dialog came again
    EXPECT_EQ(m_ui.PendingAnswers(), 0u);
  }
  // Nothing was written at the path the library's buffer would have made of it.
  const std::string cut = longBackup.string().substr(0, CAdrInputOutput::kNameUnits - 1);
  ASSERT_GT(cut.size(), longBackup.parent_path().string().size());
  EXPECT_FALSE(fs::exists(cut));
  EXPECT_EQ(ReadAll(longBackup), "a backup at a long path");
  const CAdrData original = MachineBook();
  EXPECT_TRUE(book.IsEqualAioContact(&original));
}

TEST_F(BridgeFailureTest, MachineThatRefusesEveryPasscodeEndsTheRead) {
  // No lock is set, so the library's passcode step succeeds without asking; the machine
  // still refuses every read.
  bridgetest::SimulatedMachine machine(
      R"({"contacts": [{"no": 2, "name": "Ann", "indexKey": "", "favorite": 0, "email": "", "fax": "1"}]})");
  ASSERT_TRUE(machine.Running());
  ASSERT_EQ(machine.Control("fault status=0x81 count=always cmd=read-contacts"), "ok");
  CAdrInputOutput io;
  io.SetDestinationDevice(bridgetest::kNetwork, machine.Address());
  CAdrData book;
  const CAdrMemberAioContact mine = MakeContact(7, u"Mine", u"9", u"");
  book.SetAioContact(&mine);
  EXPECT_EQ(io.ReadMachineBook(&book), ADRIO_ERR_PASSWORD);
  EXPECT_FALSE(io.HasMachineHandle());
  EXPECT_EQ(book.Exists(7, ADRKIND_AIOCONTACT), ADR_OK);
  EXPECT_EQ(book.Exists(2, ADRKIND_AIOCONTACT), ADR_ERR_NOTFOUND);
  EXPECT_TRUE(m_ui.ShownOf(Kind::Secret).empty());
}

TEST_F(BridgeFailureTest, ReadersCheckTheCountOfARefusedHandle) {
  const struct {
    const char* what;
    WORD (*read)(CAdrData*, CAbifData*);
  } readers[] = {
      {"PC-Fax entries", [](CAdrData* b, CAbifData* h) { return CAdrInputOutput::GetMyFax(b, h, FALSE); }},
      {"PC-Fax entries, new numbers", [](CAdrData* b, CAbifData* h) { return CAdrInputOutput::GetMyFax(b, h, TRUE); }},
      {"PC-Fax groups", CAdrInputOutput::GetMyFaxGroup},
      {"fax groups", CAdrInputOutput::GetFaxGroup},
      {"e-mail groups", CAdrInputOutput::GetEMailGroup},
      {"contacts",
       [](CAdrData* b, CAbifData* h) { return CAdrInputOutput::GetContact(b, h, TRUE, ADRFREE_FIRST_GAP); }},
      {"servers", CAdrInputOutput::GetServerAddress},
  };
  int unknown = 0;
  CAbifData* refused = reinterpret_cast<CAbifData*>(&unknown);  // never made by the library
  for (const auto& reader : readers) {
    SCOPED_TRACE(reader.what);
    CAdrData book = MachineBook();
    EXPECT_EQ(reader.read(&book, refused), ADRIO_ERR_CONVERT);
    EXPECT_EQ(reader.read(&book, nullptr), ADRIO_ERR_CONVERT);
    const CAdrData original = MachineBook();
    EXPECT_TRUE(book.IsEqualAioContact(&original));
  }
}

TEST_F(BridgeFailureTest, UpdateThatWasWrittenButCannotBeReadBackSaysSo) {
  bridgetest::SimulatedMachine machine(
      R"({"contacts": [{"no": 2, "name": "Ann", "indexKey": "", "favorite": 0, "email": "", "fax": "1"}]})");
  ASSERT_TRUE(machine.Running());
  CAdrInputOutput io;
  io.SetDestinationDevice(bridgetest::kNetwork, machine.Address());
  CAdrData book;
  ASSERT_EQ(io.ReadMachineBook(&book), ADRIO_OK);

  // A machine whose book is in use writes nothing.
  const CAdrMemberAioContact added = MakeContact(50, u"New", u"777", u"");
  book.SetAioContact(&added);
  ASSERT_EQ(machine.Control("fault status=0x83 count=always cmd=delete-write-contacts"), "ok");
  EXPECT_EQ(io.UpdateMachineBook(&book), ADRIO_ERR_INUSE);
  EXPECT_FALSE(io.LastUpdateWrote());
  ASSERT_EQ(machine.Control("clear-faults"), "ok");

  // Meanwhile the machine took a server entry this program cannot convert: the contacts
  // are written, but the machine's new state cannot become the book.
  const fs::path odd = machine.Folder() / "odd.json";
  std::ofstream(odd) << R"({
    "contacts": [{"no": 2, "name": "Ann", "indexKey": "", "favorite": 0, "email": "", "fax": "1"}],
    "servers": [{"no": 4, "type": 2, "name": "Odd", "host": "pc", "port": 21, "login": "", "password": "",
                 "path": "", "share": ""}]})";
  ASSERT_EQ(machine.Control("load " + odd.string()), "ok");
  EXPECT_EQ(io.UpdateMachineBook(&book), ADRIO_ERR_CONVERT);
  EXPECT_TRUE(io.LastUpdateWrote());
  EXPECT_NE(machine.Control("dump").find("\"New\""), std::string::npos);
  // The book keeps what the user made of it.
  EXPECT_EQ(book.Exists(50, ADRKIND_AIOCONTACT), ADR_OK);
  EXPECT_EQ(book.Exists(4, ADRKIND_AIOSERVER), ADR_ERR_NOTFOUND);
}

// (Busy and not-ready answers are retried by the library for many seconds, so they are
// left out here.)
TEST_F(BridgeFailureTest, ReadResultsPerMachineFault) {
  const struct {
    const char* fault;
    WORD expected;
  } cases[] = {
      {"fault status=0x86 count=always cmd=read-contacts", ADRIO_ERR_CORRUPT},
      {"fault status=0x87 count=always cmd=read-contacts", ADRIO_ERR_DELAYEDFAX},
      // A failed exchange reads as a machine out of reach, not as a failed read.
      {"fault http=404 count=always", ADRIO_ERR_NOTREADY},
      {"fault drop count=always cmd=read-contacts", ADRIO_ERR_NOTREADY},
      {"fault bad-checksum count=always cmd=read-contacts", ADRIO_ERR_CORRUPT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    bridgetest::SimulatedMachine machine(
        R"({"contacts": [{"no": 2, "name": "Ann", "indexKey": "", "favorite": 0, "email": "", "fax": "1"}]})");
    ASSERT_TRUE(machine.Running());
    ASSERT_EQ(machine.Control(c.fault), "ok");
    CAdrInputOutput io;
    io.SetDestinationDevice(bridgetest::kNetwork, machine.Address());
    CAdrData book;
    const CAdrMemberAioContact mine = MakeContact(7, u"Mine", u"9", u"");
    book.SetAioContact(&mine);
    EXPECT_EQ(io.ReadMachineBook(&book), c.expected);
    EXPECT_FALSE(io.HasMachineHandle());
    EXPECT_EQ(book.Exists(7, ADRKIND_AIOCONTACT), ADR_OK);
    EXPECT_EQ(book.Exists(2, ADRKIND_AIOCONTACT), ADR_ERR_NOTFOUND);
  }
}

TEST_F(BridgeFailureTest, PcFaxUpdateRefusedKeepsTheHeldHandle) {
  CAdrInputOutput io;
  const std::u16string path = qm::Utf8ToUtf16((m_root.path() / "book.qad").string());
  CAdrData book;
  const CAdrMemberPcFax first = MakePcFax(1, u"first");
  book.SetPcFax(&first);
  ASSERT_EQ(io.WritePcFaxBook(&book, path), ADRIO_OK);

  // Another program changes the file; the user refuses to overwrite it.
  {
    CAdrInputOutput other;
    CAdrData theirs;
    const CAdrMemberPcFax changed = MakePcFax(1, u"theirs");
    theirs.SetPcFax(&changed);
    ASSERT_EQ(other.WritePcFaxBook(&theirs, path), ADRIO_OK);
  }
  const std::string theirsOnDisk = ReadAll(m_root.path() / "book.qad");
  const CAdrMemberPcFax mine = MakePcFax(2, u"mine");
  book.SetPcFax(&mine);
  const WORD refused = io.UpdatePcFaxBook(&book, path);
  EXPECT_TRUE(refused == ADRIO_CANCEL || refused == ADRIO_ERR_WRITE) << refused;
  EXPECT_TRUE(io.HasPcFaxHandle());
  EXPECT_EQ(ReadAll(m_root.path() / "book.qad"), theirsOnDisk);
}
