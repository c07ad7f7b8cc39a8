#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "BridgeTestSupport.h"
#include "ModelTestSupport.h"
#include "support/ManualClock.h"
#include "support/TempRoot.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"

using namespace modeltest;
namespace fs = std::filesystem;

namespace {

// Every test runs under its own QUILLMATE_ROOT with scripted user answers and checks
// that no handle outlives the bridges it made.
class BridgeTest : public bridgetest::ScriptedBridgeTest {
 protected:
  std::u16string PathOf(const char* name) const { return qm::Utf8ToUtf16((m_root.path() / name).string()); }
};

CAdrData PcFaxBook() {
  CAdrData book;
  for (WORD id : {1, 2, 499}) {
    CAdrMemberPcFax entry = MakePcFax(id, u"Entry " + qm::Utf8ToUtf16(std::to_string(id)));
    entry.m_company = u"Company";
    entry.m_note = u"Note";
    entry.m_updateTime = 1600000000 + id;
    book.SetPcFax(&entry);
  }
  const CAdrGroupPcFax group = MakePcFaxGroup(3, u"Group", {1, 499});
  book.SetPcFaxGroup(&group);
  return book;
}

}  // namespace

TEST(BridgeResults, MapResult) {
  struct Case {
    DWORD status;
    WORD expected;
  };
  const Case cases[] = {
      {ABIF_ERR_CANCELED, ADRIO_CANCEL},
      {ABIF_ERR_DEVICE_IN_USE, ADRIO_ERR_BUSY},
      {ABIF_ERR_BOOK_IN_USE, ADRIO_ERR_INUSE},
      {ABIF_ERR_CORRUPT, ADRIO_ERR_CORRUPT},
      {ABIF_ERR_PARTIAL, ADRIO_ERR_DELAYEDFAX},
      {ABIF_ERR_PASSWORD, ADRIO_ERR_PASSWORD},
      {ABIF_OK, ADRIO_ERR_WRITE},
      {ABIF_ERR_FAILED, ADRIO_ERR_WRITE},
      {2, ADRIO_ERR_WRITE},
      // The machine's "address book in use" answer to a command, with or without flags and class.
      {ABIF_DEVICE_ERROR | 0x83u, ADRIO_ERR_INUSE},
      {ABIF_DEVICE_ERROR | 0x050583u, ADRIO_ERR_INUSE},
      // Other device errors keep the caller's default, as does 0x83 outside a device error.
      {ABIF_DEVICE_ERROR | 0x86u, ADRIO_ERR_WRITE},
      {ABIF_DEVICE_ERROR | 0x08u, ADRIO_ERR_WRITE},
      {0x83u, ADRIO_ERR_WRITE},
      // An exchange that failed in the transport: the machine is out of reach.
      {ABIF_DEVICE_ERROR | 0x010002u, ADRIO_ERR_NOTREADY},
  };
  for (const Case& c : cases) EXPECT_EQ(CAdrInputOutput::MapResult(ADRIO_ERR_WRITE, c.status), c.expected) << c.status;
}

TEST_F(BridgeTest, AddersPutEachKindInOneCallInNumberOrder) {
  CAbifHandle handle = CAbifHandle::Create();
  const CAdrData empty;
  EXPECT_EQ(CAdrInputOutput::AddFaxGroup(handle.Get(), &empty), ADRIO_OK);
  EXPECT_EQ(ABIFData_GetCount_FaxGroup(handle.Get()), 0);
  EXPECT_EQ(CAdrInputOutput::AddEMailSubjectBody(handle.Get(), &empty), ADRIO_OK);
  EXPECT_EQ(ABIFData_GetCount_EMailSubject(handle.Get()), 1);
  EXPECT_EQ(ABIFData_GetCount_EMailBody(handle.Get()), 1);

  const CAdrData book = MachineBook();
  ASSERT_EQ(CAdrInputOutput::AddContact(handle.Get(), &book), ADRIO_OK);
  ASSERT_EQ(ABIFData_GetCount_Contact(handle.Get()), 3);
  const WORD expected[] = {2, 5, 120};
  for (int i = 0; i < 3; ++i) {
    CAbifContactData contact{};
    ASSERT_EQ(ABIFData_GetAt_Contact(handle.Get(), i, &contact), ABIF_OK);
    EXPECT_EQ(static_cast<WORD>(contact.wNo), expected[i]);
  }
  // A full list fails the whole kind.
  ABIFData_SetLimit_ServerAddress(handle.Get(), 1);
  EXPECT_EQ(CAdrInputOutput::AddServerAddress(handle.Get(), &book), ADRIO_ERR_CONVERT);
}

TEST_F(BridgeTest, ReadersWithNewNumbers) {
  CAbifHandle handle = CAbifHandle::Create();
  CAbifMyFaxData imported[3]{};
  for (int i = 0; i < 3; ++i) {
    imported[i].wNo = 1;
    imported[i].tUpdated = 5;
    imported[i].szName[0] = static_cast<char16_t>(u'a' + i);
  }
  ASSERT_EQ(ABIFData_Add_MyFax(handle.Get(), 3, imported), ABIF_OK);
  CAdrData book;
  for (WORD id : {1, 2, 4}) {
    const CAdrMemberPcFax entry = MakePcFax(id, u"old");
    book.SetPcFax(&entry);
  }
  // Renumbered entries are stamped with the time they were taken over.
  const qmtest::ManualClock clock(1700000000);
  const qm::ScopedClock useClock(clock);
  ASSERT_EQ(CAdrInputOutput::GetMyFax(&book, handle.Get(), TRUE), ADRIO_OK);
  const WORD numbers[] = {3, 5, 6};
  for (int i = 0; i < 3; ++i) {
    CAdrMemberPcFax entry;
    ASSERT_EQ(book.GetPcFax(numbers[i], &entry), ADR_OK);
    EXPECT_EQ(entry.GetName(), std::u16string(1, static_cast<char16_t>(u'a' + i)));
    EXPECT_EQ(entry.m_updateTime, 1700000000);
  }

  // Contacts when no number is free: those stored before stay.
  CAbifHandle contacts = CAbifHandle::Create();
  CAbifContactData records[2]{};
  ASSERT_EQ(ABIFData_Add_Contact(contacts.Get(), 2, records), ABIF_OK);
  CAdrData full;
  for (WORD id = 1; id <= 119; ++id) {
    const CAdrMemberAioContact c = MakeContact(id, u"c", u"1", u"");
    full.SetAioContact(&c);
  }
  EXPECT_EQ(CAdrInputOutput::GetContact(&full, contacts.Get(), TRUE, ADRFREE_FIRST_GAP), ADRIO_ERR_NOFREEID);
  EXPECT_EQ(full.GetCount(ADRKIND_AIOCONTACT), 120u);
}

TEST_F(BridgeTest, SubjectAndBodyNeedBothRecords) {
  CAbifHandle handle = CAbifHandle::Create();
  CAbifEMailBodyData body{};
  body.szBody[0] = u'x';
  ASSERT_EQ(ABIFData_Add_EMailBody(handle.Get(), 1, &body), ABIF_OK);
  CAdrData book = MachineBook();
  ASSERT_EQ(CAdrInputOutput::GetEMailSubjectBody(&book, handle.Get()), ADRIO_OK);
  const CAdrData original = MachineBook();
  EXPECT_TRUE(book.IsEqualSubComm(&original));
}

TEST_F(BridgeTest, MachineBookRoundTripThroughAHandle) {
  const CAdrData book = MachineBook();
  CAbifHandle handle = CAbifHandle::Create();
  ASSERT_EQ(CAdrInputOutput::MachineBookToAbif(&book, handle.Get()), ADRIO_OK);
  CAdrData back;
  ASSERT_EQ(CAdrInputOutput::MachineBookFromAbif(handle.Get(), &back), ADRIO_OK);
  EXPECT_TRUE(SameMachineParts(book, back));
}

TEST_F(BridgeTest, PcFaxBookWriteReadUpdate) {
  const std::u16string path = PathOf("book.qad");
  {
    CAdrInputOutput io;
    const CAdrData book = PcFaxBook();
    EXPECT_EQ(io.WritePcFaxBook(nullptr, path), ADRIO_ERR_PARAM);
    ASSERT_EQ(io.WritePcFaxBook(&book, path), ADRIO_OK);
    EXPECT_TRUE(io.HasPcFaxHandle());

    CAdrInputOutput reader;
    CAdrData read = MachineBook();
    ASSERT_EQ(reader.ReadPcFaxBook(&read, path), ADRIO_OK);
    EXPECT_TRUE(read.IsEqualPcFax(&book));
    EXPECT_TRUE(SameMachineParts(read, MachineBook()));  // other parts untouched
    CAdrMemberPcFax entry;
    ASSERT_EQ(read.GetPcFax(499, &entry), ADR_OK);
    EXPECT_EQ(entry.m_updateTime, 1600000499);

    // Update from the reader's kept copy, then read it back.
    const CAdrMemberPcFax added = MakePcFax(7, u"Added");
    read.SetPcFax(&added);
    read.Remove(ADRKIND_PCFAX, 2);
    ASSERT_EQ(reader.UpdatePcFaxBook(&read, path), ADRIO_OK);
    CAdrData again;
    ASSERT_EQ(CAdrInputOutput().ReadPcFaxBook(&again, path), ADRIO_OK);
    EXPECT_TRUE(again.IsEqualPcFax(&read));
  }
  // Updating without a kept copy is refused by the library.
  CAdrInputOutput fresh;
  const CAdrData book = PcFaxBook();
  EXPECT_EQ(fresh.UpdatePcFaxBook(&book, path), ADRIO_ERR_WRITE);
  EXPECT_FALSE(fresh.HasPcFaxHandle());
}

TEST_F(BridgeTest, FailedPcFaxReadLeavesTheBookAsItWas) {
  const std::u16string damaged = PathOf("damaged.qad");
  std::ofstream(m_root.path() / "damaged.qad") << "not a book";
  CAdrInputOutput io;
  const CAdrData original = PcFaxBook();
  const struct {
    std::u16string path;
    DWORD status;  // the library's reason, kept for the message that names it
  } cases[] = {{PathOf("missing.qad"), WinError::FileNotFound}, {damaged, ABIF_ERR_FORMAT}};
  for (const auto& c : cases) {
    std::u16string path = c.path;
    CAdrData book = PcFaxBook();
    EXPECT_EQ(io.ReadPcFaxBook(&book, path), ADRIO_ERR_READ);
    EXPECT_EQ(io.LastPcFaxReadStatus(), c.status);
    EXPECT_TRUE(book.IsEqualPcFax(&original));
    EXPECT_EQ(io.OpenPcFaxBook(path, &book, FALSE), ADRIO_ERR_READ);
    EXPECT_EQ(io.LastPcFaxReadStatus(), c.status);
    EXPECT_TRUE(book.IsEqualPcFax(&original));
  }
  EXPECT_FALSE(io.HasPcFaxHandle());
  // A book that was read clears the reason.
  const std::u16string good = PathOf("good.qad");
  ASSERT_EQ(io.WritePcFaxBook(&original, good), ADRIO_OK);
  CAdrData book;
  ASSERT_EQ(io.ReadPcFaxBook(&book, good), ADRIO_OK);
  EXPECT_EQ(io.LastPcFaxReadStatus(), ABIF_OK);
}

TEST_F(BridgeTest, OpenFallsBackToTheDefaultBook) {
  std::u16string defaultPath;
  ASSERT_TRUE(CAdrInputOutput::GetDefaultPcFaxBookPath(defaultPath));
  EXPECT_EQ(fs::path(qm::Utf16ToUtf8(defaultPath)),
            m_root.path() / "Documents" / "Tessaril" / "Ovalyne QX21x w" / "Quillmate" / "default.qad");
  CAdrInputOutput io;
  CAdrData book;
  std::u16string path;
  ASSERT_EQ(io.OpenPcFaxBook(path, &book, FALSE), ADRIO_OK);
  EXPECT_EQ(path, defaultPath);
  EXPECT_TRUE(fs::exists(qm::Utf16ToUtf8(defaultPath)));

  // A book that cannot be read, with the fallback: the default book is opened.
  const CAdrData saved = PcFaxBook();
  ASSERT_EQ(io.WritePcFaxBook(&saved, defaultPath), ADRIO_OK);
  std::u16string named = PathOf("gone.qad");
  ASSERT_EQ(io.OpenPcFaxBook(named, &book, TRUE), ADRIO_OK);
  EXPECT_EQ(named, defaultPath);
  EXPECT_TRUE(book.IsEqualPcFax(&saved));

  // When the default book is damaged too, the path comes back empty.
  std::ofstream(qm::Utf16ToUtf8(defaultPath), std::ios::trunc) << "damaged";
  named = PathOf("gone.qad");
  ASSERT_EQ(io.OpenPcFaxBook(named, &book, TRUE), ADRIO_OK);
  EXPECT_TRUE(named.empty());
}

namespace {

// Writes the book's machine parts to a backup file protected by `password`, as the
// library does when the password is given and nobody is asked.
void WriteBackup(const CAdrData& book, const std::u16string& path, const std::u16string& password) {
  CAbifHandle handle = CAbifHandle::Create();
  ASSERT_EQ(CAdrInputOutput::MachineBookToAbif(&book, handle.Get()), ADRIO_OK);
  char16_t buffer[17] = {};
  password.copy(buffer, 16);
  ASSERT_EQ(Abif_Backup(path.c_str(), handle.Get(), ABIF_FLAG_PASSWORD | ABIF_FLAG_GIVEN_PASSWORD, buffer), ABIF_OK);
}

}  // namespace

// The library runs here without a window toolkit, so its own password prompt answers
// Cancel: a backup or restore through the bridge that reaches the prompt ends cancelled.
TEST_F(BridgeTest, BackupThroughTheBridge) {
  const CAdrData book = MachineBook();
  EXPECT_EQ(CAdrInputOutput::BackupMachineBook(&book), ADRIO_CANCEL);  // no file chosen
  const auto choices = m_ui.ShownOf(qm::ui::ScriptedUiServices::Kind::File);
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_TRUE(choices[0].fileChoice.save);
  ASSERT_EQ(choices[0].fileChoice.filters.size(), 2u);
  EXPECT_EQ(choices[0].fileChoice.filters[0].description, u"Backup File for QV MF(*.qbk)");
  EXPECT_EQ(choices[0].fileChoice.filters[0].pattern, u"*.qbk");
  EXPECT_EQ(choices[0].fileChoice.filters[1].pattern, u"*.*");

  m_ui.PushFile(m_root.path() / "machine");
  EXPECT_EQ(CAdrInputOutput::BackupMachineBook(&book), ADRIO_CANCEL);  // password prompt cancelled
  EXPECT_FALSE(fs::exists(m_root.path() / "machine.qbk"));
}

TEST_F(BridgeTest, FailedRestoreLeavesTheBookAsItWas) {
  const CAdrData book = MachineBook();
  WriteBackup(book, PathOf("closed.qbk"), u"pw");
  std::ofstream(m_root.path() / "damaged.qbk") << "damaged";
  const CAdrData pcFax = PcFaxBook();
  struct Case {
    const char* file;
    WORD expected;
  };
  for (const Case& c :
       {Case{"closed.qbk", ADRIO_CANCEL}, Case{"damaged.qbk", ADRIO_ERR_READ}, Case{nullptr, ADRIO_CANCEL}}) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    CAdrData untouched = MachineBook();
    untouched.Copy(&pcFax, ADRKIND_PCFAX | ADRKIND_PCFAXGROUP);
    if (c.file != nullptr) m_ui.PushFile(m_root.path() / c.file);
    EXPECT_EQ(CAdrInputOutput::RestoreMachineBook(&untouched), c.expected);
    EXPECT_TRUE(SameMachineParts(untouched, book));
    EXPECT_TRUE(untouched.IsEqualPcFax(&pcFax));
  }
  const auto choices = m_ui.ShownOf(qm::ui::ScriptedUiServices::Kind::File);
  ASSERT_FALSE(choices.empty());
  EXPECT_FALSE(choices[0].fileChoice.save);
  EXPECT_TRUE(choices[0].fileChoice.mustExist);
}

TEST_F(BridgeTest, FailedConversionOfAReadBookLeavesTheBook) {
  // A file whose entry carries number 0 cannot be converted into the book.
  CAbifHandle handle = CAbifHandle::Create();
  CAbifMyFaxData records[2]{};
  records[0].wNo = 4;
  records[1].wNo = 0;
  ASSERT_EQ(ABIFData_Add_MyFax(handle.Get(), 2, records), ABIF_OK);
  const std::u16string path = PathOf("bad.qad");
  ASSERT_EQ(AbifGADFile_Write(path.c_str(), handle.Get(), 0), ABIF_OK);
  CAdrInputOutput io;
  CAdrData book = PcFaxBook();
  EXPECT_EQ(io.ReadPcFaxBook(&book, path), ADRIO_ERR_CONVERT);
  const CAdrData original = PcFaxBook();
  EXPECT_TRUE(book.IsEqualPcFax(&original));
  EXPECT_FALSE(io.HasPcFaxHandle());

  // The same for the machine parts: a server destination of type 2.
  CAbifHandle machine = CAbifHandle::Create();
  CAbifServerAddressData server{};
  server.wNo = 3;
  server.byServerType = 2;
  ASSERT_EQ(ABIFData_Add_ServerAddress(machine.Get(), 1, &server), ABIF_OK);
  CAdrData target;
  EXPECT_EQ(CAdrInputOutput::MachineBookFromAbif(machine.Get(), &target), ADRIO_ERR_CONVERT);
}

TEST_F(BridgeTest, ExportPcFaxAndContacts) {
  const CAdrData book = [] {
    CAdrData b = PcFaxBook();
    const CAdrData machine = MachineBook();
    b.Copy(&machine, ADRKIND_ALL);
    return b;
  }();
  EXPECT_EQ(CAdrInputOutput::Export(&book, ADREXPORT_PCFAX, PathOf("pcfax.csv")), ADRIO_OK);
  EXPECT_EQ(CAdrInputOutput::Export(&book, ADREXPORT_CONTACT, PathOf("contacts.csv")), ADRIO_OK);
  EXPECT_GT(fs::file_size(m_root.path() / "pcfax.csv"), 0u);
  EXPECT_GT(fs::file_size(m_root.path() / "contacts.csv"), 0u);
  EXPECT_EQ(CAdrInputOutput::Export(&book, 5, PathOf("other.csv")), ADRIO_ERR_EXPORT);
  EXPECT_EQ(CAdrInputOutput::Export(&book, ADREXPORT_PCFAX, PathOf("no/such/folder/x.csv")), ADRIO_ERR_EXPORT);
}

TEST_F(BridgeTest, DistributionNeedsDestinations) {
  CAdrInputOutput io;
  const CAdrData book = MachineBook();
  DESTDEVICE destination{};
  EXPECT_EQ(io.DistributeMachineBook(&book, &destination, 0), ADRIO_ERR_PARAM);
  EXPECT_EQ(io.DistributeMachineBook(&book, nullptr, 1), ADRIO_ERR_PARAM);
  EXPECT_EQ(io.DistributeMachineBook(nullptr, &destination, 1), ADRIO_ERR_PARAM);
  EXPECT_EQ(destination.dwResult, 0u);
}

// Without a window system the import wizard cannot be shown: the import fails and the
// book, the kinds reported and the handles stay as they were.
TEST_F(BridgeTest, ImportWithoutWindowsLeavesTheBook) {
  CAdrData book = PcFaxBook();
  const CAdrData before = PcFaxBook();
  int importedKind = -1;
  int fileType = 7;
  EXPECT_EQ(CAdrInputOutput::Import(&book, TRUE, ADRFREE_FIRST_GAP, 497, 6, 10, 120, importedKind, fileType),
            ADRIO_ERR_IMPORT);
  EXPECT_EQ(importedKind, -1);
  EXPECT_EQ(fileType, 0);
  EXPECT_TRUE(book.IsEqualPcFax(&before));
  EXPECT_EQ(book.GetCount(ADRKIND_PCFAXGROUP), 1u);
  EXPECT_EQ(CAdrInputOutput::Import(nullptr, TRUE, ADRFREE_FIRST_GAP, 1, 1, 1, 1, importedKind, fileType),
            ADRIO_ERR_PARAM);
}
