// The machine operations end to end against the simulator over the network: reads,
// updates, statuses, busy answers, cancel, passcodes and the multi-machine write, with
// the user's answers scripted.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/device/AioNetAccess.h"
#include "IFDLL/device/DestinationDevice.h"
#include "IFDLL/device/DeviceOperations.h"
#include "IFDLL/device/StiLib.h"
#include "Tolvexa.h"
#include "support/DeviceTestSupport.h"
#include "support/TempRoot.h"
#include "platform/base/Text.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

using devtest::MachineSim;
using devtest::RecordingSleeper;
using json = nlohmann::json;
using qm::ui::ScriptedUiServices;
using Kind = ScriptedUiServices::Kind;

// The starting state for most tests. The contact numbers have a gap, 1 and 5, so a record's index
// and its number differ: index 1 is Bob, number 5. Group members are given by number. Each of the
// six kinds has content, so a kind that is skipped in reading shows up as a missing record.
const json kBook = {
    {"contacts",
     {{{"no", 1}, {"name", "Ann"}, {"indexKey", "A"}, {"favorite", 1}, {"email", "ann@example.org"}, {"fax", "111"}},
      {{"no", 5}, {"name", "Bob"}, {"fax", "555"}}}},
    {"emailGroups", {{{"no", 1}, {"name", "Mail"}, {"members", {1}}}}},
    {"faxGroups", {{{"no", 2}, {"name", "Fax"}, {"members", {1, 5}}}}},
    {"servers",
     {{{"no", 3},
       {"type", 1},
       {"name", "Share"},
       {"host", "pc1"},
       {"port", 445},
       {"login", "scan"},
       {"password", "pw"},
       {"path", "in"},
       {"share", "scans"}}}},
    {"subject", "Scan"},
    {"body", "Attached"},
};

// Value-initialised first, so fields that aren't set here are zero and two records built alike
// compare alike.
CAbifContactData Contact(WORD no, std::u16string_view name, std::u16string_view fax) {
  CAbifContactData contact{};
  contact.wNo = no;
  SetFieldText(contact, &CAbifContactData::szName, name);
  SetFieldText(contact, &CAbifContactData::szFaxNo, fax);
  return contact;
}

// Replaces record `index` of a list by its changed copy.
template <typename T, typename F>
void Edit(CArray2<T>& list, INT index, F change) {
  // The list is changed by taking all records out, altering one and adding them back in the same
  // order. The copy has to be complete before RemoveAll empties the list. The index isn't checked,
  // so it must name an existing record.
  std::vector<T> records(list.GetData(), list.GetData() + list.GetSize());
  change(records[static_cast<std::size_t>(index)]);
  list.RemoveAll();
  for (const T& record : records) list.Add(record);
}

class DeviceOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here makes googletest skip the test body, so no operation is aimed at a
    // simulator that didn't start.
    ASSERT_TRUE(sim_.Running());
    Abif_Initialize(1033);
    Aim(sim_);
    data_ = ABIFData_Create();
    out_ = ABIFData_Create();
  }
  void TearDown() override {
    ABIFData_Delete(data_);
    ABIFData_Delete(out_);
    // The destination belongs to the thread and outlives the fixture. Resetting it keeps a later
    // test on this thread from being aimed at a simulator that has already gone.
    AbifDevice_SetDestinationDevice(nullptr, 0, nullptr, 2);
  }

  static void Aim(MachineSim& sim) {
    ASSERT_EQ(AbifDevice_SetDestinationDevice(nullptr, 1, sim.Address().c_str(), 2), ABIF_OK);
  }
  // A running number gives each book its own file, so a test can load several. The stream is a
  // temporary and closes at the end of its statement, which puts the whole text on disk before the
  // simulator is told to read it.
  void Load(MachineSim& sim, const json& book) {
    const auto path = root_.path() / ("book" + std::to_string(++books_) + ".json");
    std::ofstream(path) << book.dump();
    ASSERT_EQ(sim.Control("load " + path.string()), "ok");
  }
  std::vector<std::string> Commands(MachineSim& sim) {
    std::vector<std::string> commands;
    // A request without a command becomes an empty text and isn't dropped, so positions here match
    // those in Requests(). Writes depends on that when it skips a number of requests taken from
    // there.
    for (const json& request : sim.Requests()) commands.push_back(request.value("command", ""));
    return commands;
  }
  // The commands after the first `skip` requests, without the opening and the reads.
  std::vector<std::string> Writes(MachineSim& sim, std::size_t skip = 0) {
    // Take Requests().size() just before an operation and pass it as skip, and the result holds
    // the changing commands of that operation alone, in the order they arrived.
    std::vector<std::string> writes;
    const auto commands = Commands(sim);
    for (std::size_t i = skip; i < commands.size(); ++i) {
      if (commands[i].starts_with("write-") || commands[i].starts_with("delete-")) writes.push_back(commands[i]);
    }
    return writes;
  }
  DWORD Read(CAbifData* data, DWORD flags = ABIF_FLAG_PANEL_LOCK, const char16_t* passcode = u"") {
    return AbifDevice_ReadData(deviceName_, data, flags, passcode);
  }
  // The base is what the caller last read, the changed data is what it wants. The difference
  // between them decides what is written, and the new state goes to out_.
  DWORD Update(CAbifData* base, CAbifData* changed, DWORD flags = 0x28) {
    return AbifDevice_UpdateData(deviceName_, base, changed, out_, flags, u"");
  }
  // A copy of `source` read from the machine, for editing.
  CAbifData* CopyOf(CAbifData* source) {
    // The copy stays owned by the fixture through copies_, so tests don't delete what they get
    // from here.
    CAbifData* copy = ABIFData_Create();
    copy->Copy(*source);
    copies_.push_back(copy);
    return copy;
  }
  // The machine holds kBook and data_ what was read from it; a copy of data_ to change.
  CAbifData* ReadBookToChange() {
    Load(sim_, kBook);
    EXPECT_EQ(Read(data_), ABIF_OK);
    return CopyOf(data_);
  }
  static void RenameContact(CAbifData* data, INT index, std::u16string_view name) {
    Edit(data->m_arrContact, index,
         [&](CAbifContactData& contact) { SetFieldText(contact, &CAbifContactData::szName, name); });
  }
  // The list is emptied first because the record is added, not replaced; without that an old
  // subject would stay in front of the new one.
  static void SetSubject(CAbifData* data, std::u16string_view subject) {
    CAbifEMailSubjectData record{};
    SetFieldText(record, &CAbifEMailSubjectData::szSubject, subject);
    data->m_arrEMailSubject.RemoveAll();
    data->AddEMailSubject(1, &record);
  }

  qm::test::TempRoot root_;
  RecordingSleeper sleeper_;
  MachineSim sim_;
  ScriptedUiServices ui_;
  // Refers to ui_ and so has to be declared after it: members are destroyed in reverse order,
  // which ends the scope while the services still exist.
  qm::ui::ScopedServices scope_{ui_};
  char16_t deviceName_[kDeviceNameSize] = {};
  CAbifData* data_ = nullptr;
  CAbifData* out_ = nullptr;
  std::vector<CAbifData*> copies_;
  int books_ = 0;

 public:
  ~DeviceOpsTest() override {
    // Runs after TearDown, so the copies outlast the handles that TearDown deletes.
    for (CAbifData* copy : copies_) ABIFData_Delete(copy);
  }
};

TEST_F(DeviceOpsTest, ReadFillsEveryKindWithTwelveSteps) {
  Load(sim_, kBook);
  ASSERT_EQ(Read(data_), ABIF_OK);
  EXPECT_EQ(std::u16string(deviceName_), u"QV OV QX210/212 w (USB)");

  ASSERT_EQ(ABIFData_GetCount_Contact(data_), 2);
  CAbifContactData ann{};
  ASSERT_EQ(ABIFData_GetAt_Contact(data_, 0, &ann), ABIF_OK);
  EXPECT_EQ(WORD{ann.wNo}, 1);
  EXPECT_EQ(GetFieldText(ann, &CAbifContactData::szName), u"Ann");
  EXPECT_EQ(GetFieldText(ann, &CAbifContactData::szMailAddress), u"ann@example.org");
  EXPECT_EQ(GetFieldText(ann, &CAbifContactData::szFaxNo), u"111");
  ASSERT_EQ(ABIFData_GetCount_EMailGroup(data_), 1);
  ASSERT_EQ(ABIFData_GetCount_FaxGroup(data_), 1);
  CAbifFaxGroupData fax{};
  ABIFData_GetAt_FaxGroup(data_, 0, &fax);
  EXPECT_EQ(WORD{fax.wNo}, 2);
  // Both members, numbers 1 and 5, are counted.
  EXPECT_EQ(WORD{fax.wMemberCount}, 2);
  ASSERT_EQ(ABIFData_GetCount_ServerAddress(data_), 1);
  CAbifServerAddressData server{};
  ABIFData_GetAt_ServerAddress(data_, 0, &server);
  EXPECT_EQ(GetFieldText(server, &CAbifServerAddressData::szShareName), u"scans");
  ASSERT_EQ(ABIFData_GetCount_EMailSubject(data_), 1);
  CAbifEMailSubjectData subject{};
  ABIFData_GetAt_EMailSubject(data_, 0, &subject);
  EXPECT_EQ(GetFieldText(subject, &CAbifEMailSubjectData::szSubject), u"Scan");
  ASSERT_EQ(ABIFData_GetCount_EMailBody(data_), 1);

  // The range and the last position agree, so the announced number of steps is also the number
  // carried out. A step added to the read has to be counted in the range too.
  EXPECT_EQ(ui_.LastRangeUpper(), 12u);
  EXPECT_EQ(ui_.LastPos(), 12u);
  const auto progress = ui_.ShownOf(Kind::Progress);
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].caption, u"Please wait...");
  const auto texts = ui_.ShownOf(Kind::ProgressText);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, u"Reading...");
  EXPECT_TRUE(Writes(sim_).empty());
}

TEST_F(DeviceOpsTest, ReadEmptiesTheHandleFirstAndRunsHiddenWithoutProgress) {
  Load(sim_, kBook);
  // Number 100 isn't in the book. If the read added to the handle instead of emptying it first,
  // the count below would be 3.
  const CAbifContactData stale = Contact(100, u"Stale", u"9");
  ASSERT_EQ(ABIFData_Add_Contact(data_, 1, &stale), ABIF_OK);
  ASSERT_EQ(Read(data_, ABIF_FLAG_NO_PROGRESS), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_Contact(data_), 2);
  EXPECT_TRUE(ui_.ShownOf(Kind::Progress).empty());
}

TEST_F(DeviceOpsTest, ReadNeedsTheLockPasscode) {
  json book = kBook;
  book["locks"] = {{"panel", 1234}};
  Load(sim_, book);
  // A missing passcode and a wrong one give the same result, and neither keeps the next attempt
  // with the right one from succeeding.
  EXPECT_EQ(Read(data_, ABIF_FLAG_PANEL_LOCK, u""), ABIF_ERR_PASSWORD);
  EXPECT_EQ(Read(data_, ABIF_FLAG_PANEL_LOCK, u"4321"), ABIF_ERR_PASSWORD);
  EXPECT_EQ(Read(data_, ABIF_FLAG_PANEL_LOCK, u"1234"), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_Contact(data_), 2);
  // The scan/fax lock has no password: no passcode is needed.
  EXPECT_EQ(Read(data_, 0, u""), ABIF_OK);
}

TEST_F(DeviceOpsTest, MachineStatusesEndTheRunMapped) {
  const struct {
    const char* fault;
    DWORD expected;
  } cases[] = {
      {"status=0x86 cmd=read-contacts", ABIF_ERR_CORRUPT},
      {"status=0x87 cmd=read-servers", ABIF_ERR_PARTIAL},
      // Outside the write phase a busy book ends the run at once.
      {"status=0x83 cmd=read-spec", 0x22000083u},
  };
  Load(sim_, kBook);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // The fault is set anew for each case. The second case must get past read-contacts, which the
    // first one made fail, so a fault without a count may not linger.
    ASSERT_EQ(sim_.Control(std::string("fault ") + c.fault), "ok");
    EXPECT_EQ(Read(data_), c.expected);
  }
}

TEST_F(DeviceOpsTest, GetStatusAnswersReady) {
  // The ready state comes back combined with 1, and a status query is shorter than a read: five
  // steps instead of twelve.
  EXPECT_EQ(AbifDevice_GetStatus(deviceName_, 0), ABIF_DEVICE_READY | 1u);
  EXPECT_EQ(ui_.LastRangeUpper(), 5u);
  EXPECT_EQ(ui_.LastPos(), 5u);
  EXPECT_EQ(ui_.ShownOf(Kind::ProgressText).at(0).text, u"Retrieving status...");
}

TEST_F(DeviceOpsTest, UpdateWritesOnlyTheChangedKindsInOrderAndReturnsTheNewState) {
  CAbifData* changed = ReadBookToChange();
  SetSubject(changed, u"New subject");
  RenameContact(changed, 1, u"Bobby");
  // Reading the book has already produced requests; the count marks where those of the update
  // begin.
  const std::size_t before = sim_.Requests().size();

  ASSERT_EQ(Update(data_, changed), ABIF_OK);
  // The subject was changed first in this test, yet the contacts are written first. The order
  // comes from the machine's kinds and not from the order of the edits.
  EXPECT_EQ(Writes(sim_, before), (std::vector<std::string>{"delete-write-contacts", "write-subject"}));
  // 4 opening steps, 2 re-reads, 2 writes, 6 reads of the new state, unlock, dispose.
  EXPECT_EQ(ui_.LastRangeUpper(), 16u);
  EXPECT_EQ(ui_.LastPos(), 16u);
  EXPECT_TRUE(ui_.ShownOf(Kind::ProgressQuestion).empty());
  EXPECT_EQ(ui_.ShownOf(Kind::ProgressText).back().text, u"Updating...");

  // The comparison is limited to kMachineKinds. The output is read back from the machine after the
  // writes, so equality shows that the changes really arrived there.
  EXPECT_TRUE(out_->IsEqual(*changed, kMachineKinds));
  EXPECT_EQ(sim_.Book()["subject"], "New subject");
  CAbifContactData bob{};
  ABIFData_GetAt_Contact(out_, 1, &bob);
  EXPECT_EQ(GetFieldText(bob, &CAbifContactData::szName), u"Bobby");
}

TEST_F(DeviceOpsTest, UpdateOfEveryKindWritesInTheMachinesOrder) {
  Load(sim_, kBook);
  ASSERT_EQ(Read(data_), ABIF_OK);
  // Starts empty instead of from a copy, so the groups on the machine have no counterpart in the
  // new data. They must be written as empty lists, which is why their commands appear below
  // although the test adds no group.
  CAbifData* changed = ABIFData_Create();
  copies_.push_back(changed);
  const CAbifContactData only = Contact(7, u"Only", u"777");
  ASSERT_EQ(ABIFData_Add_Contact(changed, 1, &only), ABIF_OK);
  CAbifServerAddressData server{};
  server.wNo = 9;
  SetFieldText(server, &CAbifServerAddressData::szName, u"Ftp");
  ASSERT_EQ(ABIFData_Add_ServerAddress(changed, 1, &server), ABIF_OK);
  SetSubject(changed, u"S");
  CAbifEMailBodyData body{};
  SetFieldText(body, &CAbifEMailBodyData::szBody, u"B");
  ASSERT_EQ(ABIFData_Add_EMailBody(changed, 1, &body), ABIF_OK);
  const std::size_t before = sim_.Requests().size();

  ASSERT_EQ(Update(data_, changed), ABIF_OK);
  // Six kinds take seven commands, because servers are deleted and written separately while
  // contacts and groups do both in one command.
  EXPECT_EQ(Writes(sim_, before),
            (std::vector<std::string>{"delete-write-contacts", "delete-write-email-groups", "delete-write-fax-groups",
                                      "delete-servers", "write-servers", "write-subject", "write-body"}));
  // By the count used for two changed kinds: 4 opening steps, 6 re-reads, 6 writes, 6 reads,
  // unlock and dispose make 24. The two server commands therefore share one step.
  EXPECT_EQ(ui_.LastRangeUpper(), 24u);
  EXPECT_EQ(ABIFData_GetCount_Contact(out_), 1);
  EXPECT_TRUE(out_->IsEqual(*changed, kMachineKinds));
  EXPECT_EQ(sim_.Book()["contacts"].size(), 1u);
  EXPECT_EQ(sim_.Book()["servers"][0]["no"], 9);
}

TEST_F(DeviceOpsTest, UpdateOfEqualDataWritesNothingAndReadsTheMachine) {
  CAbifData* same = ReadBookToChange();
  const std::size_t before = sim_.Requests().size();
  ASSERT_EQ(Update(data_, same), ABIF_OK);
  EXPECT_TRUE(Writes(sim_, before).empty());
  // Without changes there are no re-reads and no writes: 4 opening steps, 6 reads, unlock and
  // dispose, as many as for a plain read. The output is filled all the same, so a caller can count
  // on it after ABIF_OK.
  EXPECT_EQ(ui_.LastRangeUpper(), 12u);
  EXPECT_TRUE(out_->IsEqual(*data_, kMachineKinds));
}

TEST_F(DeviceOpsTest, UpdateAsksBeforeOverwritingAChangeMadeOnTheMachine) {
  // The flags decide what happens when the machine no longer matches the base. 0x28 asks the user,
  // ABIF_FLAG_REFUSE_OVERWRITE ends as canceled without a question, and 0 overwrites without a
  // question.
  const struct {
    DWORD flags;
    std::vector<int> answers;
    std::size_t questions;
    DWORD expected;
    bool written;
  } cases[] = {
      {0x28, {qm::ui::IDCANCEL}, 1, ABIF_ERR_CANCELED, false},
      {0x28, {qm::ui::IDOK}, 1, ABIF_OK, true},
      {ABIF_FLAG_REFUSE_OVERWRITE, {}, 0, ABIF_ERR_CANCELED, false},
      {0, {}, 0, ABIF_OK, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    // Forgets what earlier rows showed, so the questions counted below belong to this row.
    ui_.Clear();
    CAbifData* changed = ReadBookToChange();
    RenameContact(changed, 0, u"Ann (PC)");
    // Meanwhile someone edits the contacts at the machine.
    json edited = kBook;
    // The machine's edit is to Bob and the one on this side to Ann. They touch different records
    // but still conflict, because contacts are compared and written as one list.
    edited["contacts"][1]["name"] = "Bob (machine)";
    Load(sim_, edited);
    for (int answer : c.answers) ui_.PushAnswer(answer);

    EXPECT_EQ(Update(data_, changed, c.flags), c.expected);
    const auto questions = ui_.ShownOf(Kind::ProgressQuestion);
    ASSERT_EQ(questions.size(), c.questions);
    if (!questions.empty()) {
      EXPECT_EQ(questions[0].text, u"The machine will be overwritten. Are you sure?");
      EXPECT_EQ(questions[0].caption, u"Warning");
      EXPECT_EQ(questions[0].style & qm::ui::MB_TYPEMASK, qm::ui::MB_OKCANCEL);
    }
    // Without the write the name is the one in the edited book, "Ann". With it the whole list from
    // this side has replaced the machine's.
    EXPECT_EQ(sim_.Book()["contacts"][0]["name"], c.written ? "Ann (PC)" : "Ann");
  }
}

TEST_F(DeviceOpsTest, PartialWriteGoesOnAndReportsWithTheNewState) {
  CAbifData* changed = ReadBookToChange();
  Edit(changed->m_arrFaxGroup, 0, [](CAbifFaxGroupData& group) { group.wMemberCount = 1; });
  SetSubject(changed, u"After");
  // Fax groups come before the subject in the write order, so the partial status arrives while one
  // change is still to be sent.
  ASSERT_EQ(sim_.Control("fault status=0x87 cmd=delete-write-fax-groups"), "ok");

  EXPECT_EQ(Update(data_, changed), ABIF_ERR_PARTIAL);
  EXPECT_EQ(sim_.Book()["subject"], "After");
  // All 16 steps of an update of two kinds are reached. A partial write is remembered and returned
  // at the end instead of ending the run, so the new state is still read into out_.
  EXPECT_EQ(ui_.LastPos(), 16u);
  ASSERT_EQ(ABIFData_GetCount_EMailSubject(out_), 1);
  EXPECT_EQ(GetFieldText(out_->m_arrEMailSubject.GetAt(0), &CAbifEMailSubjectData::szSubject), u"After");
}

// A corrupt-data or busy status on the first write ends the update at once, without
// asking again.
TEST_F(DeviceOpsTest, StatusOfTheFirstWriteEndsTheUpdate) {
  const struct {
    const char* fault;
    DWORD expected;
  } cases[] = {
      {"status=0x86 cmd=delete-write-contacts", ABIF_ERR_CORRUPT},
      {"status=0x83 cmd=delete-write-contacts", ABIF_ERR_BOOK_IN_USE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    CAbifData* changed = ReadBookToChange();
    RenameContact(changed, 0, u"X");
    SetSubject(changed, u"Not sent");
    ASSERT_EQ(sim_.Control(std::string("fault ") + c.fault), "ok");
    EXPECT_EQ(Update(data_, changed), c.expected);
    // The subject would be written after the contacts. Its old text shows that nothing followed
    // the failed write.
    EXPECT_EQ(sim_.Book()["subject"], "Scan");
    // 200 ms is the wait before a busy write is asked again. Its absence shows that busy isn't
    // retried while nothing has been written yet: stopping is still possible then without leaving
    // the book half changed.
    EXPECT_TRUE(std::none_of(sleeper_.Waits().begin(), sleeper_.Waits().end(), [](DWORD ms) { return ms == 200; }));
  }
}

TEST_F(DeviceOpsTest, BusyDuringTheWritePhaseIsAskedAgainEvery200Ms) {
  CAbifData* changed = ReadBookToChange();
  RenameContact(changed, 0, u"Written first");
  Edit(changed->m_arrServerAddress, 0,
       [](CAbifServerAddressData& server) { SetFieldText(server, &CAbifServerAddressData::szShareName, u"other"); });
  // The contacts are written before the servers, so the update has begun changing the machine when
  // busy is answered. Two busy answers lead to two waits of 200 ms, and the third attempt goes
  // through.
  ASSERT_EQ(sim_.Control("fault status=0x83 count=2 cmd=write-servers"), "ok");

  EXPECT_EQ(Update(data_, changed), ABIF_OK);
  EXPECT_EQ(std::count(sleeper_.Waits().begin(), sleeper_.Waits().end(), 200u), 2);
  EXPECT_EQ(sim_.Book()["servers"][0]["share"], "other");
  // Once writing is under way, Cancel stays switched off to the end.
  EXPECT_FALSE(ui_.LastCancelEnabled());
}

TEST_F(DeviceOpsTest, EndlessBusyInTheWritePhaseGivesUp) {
  CAbifData* changed = ReadBookToChange();
  RenameContact(changed, 0, u"Written first");
  SetSubject(changed, u"Never");
  ASSERT_EQ(sim_.Control("fault status=0x83 count=always cmd=write-subject"), "ok");
  EXPECT_EQ(Update(data_, changed), ABIF_ERR_BOOK_IN_USE);
  // The retries are bounded: 150 waits of 200 ms make 30 seconds, after which the busy status
  // becomes the result. The contacts have been written by then, so this failure doesn't mean an
  // unchanged machine.
  EXPECT_EQ(std::count(sleeper_.Waits().begin(), sleeper_.Waits().end(), 200u), 150);
}

TEST_F(DeviceOpsTest, CancelBeforeWritingWritesNothing) {
  CAbifData* changed = ReadBookToChange();
  RenameContact(changed, 0, u"Never");
  // Taken after the first read, so requests sent before the update aren't searched for writes.
  const std::size_t before = sim_.Requests().size();
  // Cancel comes while the contacts are re-read: positions 0 to 4 have been reported.
  ui_.CancelProgressAfter(5);
  EXPECT_EQ(Update(data_, changed), ABIF_ERR_CANCELED);
  ui_.CancelProgressAfter(-1);
  EXPECT_TRUE(Writes(sim_, before).empty());
  EXPECT_EQ(sim_.Book()["contacts"][0]["name"], "Ann");
}

TEST_F(DeviceOpsTest, CancelDuringTheFirstWriteEndsAfterItWasSent) {
  CAbifData* changed = ReadBookToChange();
  RenameContact(changed, 0, u"Sent");
  SetSubject(changed, u"Not sent");
  const std::size_t before = sim_.Requests().size();
  // Cancel comes with the step after the last re-read (positions 0 to 6).
  ui_.CancelProgressAfter(7);
  EXPECT_EQ(Update(data_, changed), ABIF_ERR_CANCELED);
  ui_.CancelProgressAfter(-1);
  // The command under way is finished and its effect stays, but the subject that would follow is
  // not sent. A canceled update can therefore have changed the machine, unlike one that is
  // canceled during the re-reads.
  EXPECT_EQ(Writes(sim_, before), (std::vector<std::string>{"delete-write-contacts"}));
  EXPECT_EQ(sim_.Book()["contacts"][0]["name"], "Sent");
  EXPECT_EQ(sim_.Book()["subject"], "Scan");
}

class CertificationTest : public DeviceOpsTest {
 protected:
  void LockPanel() {
    json book = kBook;
    book["locks"] = {{"panel", 1234}};
    Load(sim_, book);
  }
  // Goes both ways: it can carry a passcode in, and on success it holds the accepted one.
  char16_t passcode_[kPasscodeBufferSize] = {};
};

TEST_F(CertificationTest, AcceptedOnALaterAttempt) {
  LockPanel();
  // Answers are used in the order they are queued: first a refused one, then the right one.
  ui_.PushSecret(u"1111");
  ui_.PushSecret(u"1234");
  EXPECT_EQ(AbifDevice_CertificationPassword(deviceName_, 31, passcode_), ABIF_OK);
  EXPECT_EQ(std::u16string(passcode_), u"1234");
  const auto prompts = ui_.ShownOf(Kind::Secret);
  ASSERT_EQ(prompts.size(), 2u);
  EXPECT_EQ(prompts[0].secretKind, qm::ui::SecretKind::Passcode);
  EXPECT_EQ(prompts[0].text, u"Panel Lock Password has been set in the device.\nEnter the password.");
  EXPECT_EQ(prompts[0].caption, u"Enter Password");
  EXPECT_EQ(prompts[0].maxLength, 4u);
  // Attempts are counted from one, so the second prompt is number 2.
  EXPECT_EQ(prompts[1].attempt, 2);
  const auto messages = ui_.ShownOf(Kind::Message);
  // One message for the one refusal; the accepted attempt shows none.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, u"Invalid password. Please re-enter.");
  EXPECT_EQ(messages[0].style & qm::ui::MB_ICONMASK, qm::ui::MB_ICONERROR);
  // The accepted passcode reads the machine.
  EXPECT_EQ(Read(data_, ABIF_FLAG_PANEL_LOCK, passcode_), ABIF_OK);
}

TEST_F(CertificationTest, RefusedThreeTimes) {
  LockPanel();
  for (const char16_t* wrong : {u"0000", u"1111", u"2222"}) ui_.PushSecret(std::u16string(wrong));
  EXPECT_EQ(AbifDevice_CertificationPassword(deviceName_, 31, passcode_), ABIF_ERR_PASSWORD);
  EXPECT_EQ(ui_.ShownOf(Kind::Secret).size(), 3u);
  // The last refusal is reported too, even though no prompt follows it. The buffer stays empty, so
  // a refused text can't be taken for an accepted passcode.
  EXPECT_EQ(ui_.ShownOf(Kind::Message).size(), 3u);
  EXPECT_EQ(std::u16string(passcode_), u"");
}

TEST_F(CertificationTest, OutcomesByFlagsAndAnswers) {
  LockPanel();
  // The flags decide whether a given passcode is tried and whether the user may be asked. 0x0D and
  // 0x1D differ in bit 0x10 alone, which raises one attempt to three. A given passcode that is
  // accepted leads to no prompt at all.
  const struct {
    DWORD flags;
    const char16_t* given;
    std::vector<std::u16string> typed;  // empty text: the user cancels
    DWORD expected;
    std::size_t prompts;
  } cases[] = {
      {0, u"", {}, ABIF_OK, 0},                              // no password handling wanted
      {31, u"1234", {}, ABIF_OK, 0},                         // the kept passcode is accepted
      {0x0B, u"9999", {}, ABIF_ERR_PASSWORD, 0},             // given, refused, no leave to ask
      {31, u"", {u""}, ABIF_ERR_CANCELED, 1},                // the user cancels
      {0x0D, u"", {u"1111"}, ABIF_ERR_PASSWORD, 1},          // one attempt only
      {0x1D, u"", {u"1111", u"2222", u"1234"}, ABIF_OK, 3},  // the third attempt is accepted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    ui_.Clear();
    for (const auto& text : c.typed) ui_.PushSecret(text.empty() ? std::nullopt : std::optional(text));
    // The buffer has to be refilled for each row because a successful run leaves its passcode
    // there, and the next row would otherwise start with it.
    qm::CopyToField(passcode_, kPasscodeBufferSize, c.given);
    EXPECT_EQ(AbifDevice_CertificationPassword(deviceName_, c.flags, passcode_), c.expected);
    EXPECT_EQ(ui_.ShownOf(Kind::Secret).size(), c.prompts);
  }
}

TEST_F(CertificationTest, NoLockPasswordNeedsOneRunAndNoPrompt) {
  Load(sim_, kBook);
  EXPECT_EQ(AbifDevice_CertificationPassword(deviceName_, 31, passcode_), ABIF_OK);
  EXPECT_TRUE(ui_.ShownOf(Kind::Secret).empty());
  EXPECT_EQ(ui_.ShownOf(Kind::Progress).size(), 1u);
  // One pass of six steps settles it: with no password set, there is no second run to try one.
  EXPECT_EQ(ui_.LastPos(), 6u);
}

TEST_F(CertificationTest, ScanFaxPromptWithoutThePanelFlag) {
  json book = kBook;
  book["locks"] = {{"scanFax", 4321}};
  Load(sim_, book);
  ui_.PushSecret(u"4321");
  // 0x17 is 31 without bit 0x08, the one difference from the panel tests. The prompt then names
  // the scan/fax lock.
  EXPECT_EQ(AbifDevice_CertificationPassword(deviceName_, 0x17, passcode_), ABIF_OK);
  EXPECT_EQ(ui_.ShownOf(Kind::Secret).at(0).text,
            u"Scan/Fax Lock Password has been set in the device.\nEnter the password.");
}

TEST_F(DeviceOpsTest, WriteToThreeMachinesWithTheMiddleOneUnreachable) {
  MachineSim third;
  ASSERT_TRUE(third.Running());
  json locked = json::object();
  locked["locks"] = {{"panel", 2468}};
  Load(third, locked);
  Load(sim_, json::object());
  // Added in the order 2, 1 but expected as "One" first on the machines, so the order on the
  // machine follows the numbers.
  const CAbifContactData contacts[] = {Contact(2, u"Two", u"22"), Contact(1, u"One", u"11")};
  ASSERT_EQ(ABIFData_Add_Contact(data_, 2, contacts), ABIF_OK);
  SetSubject(data_, u"Shared");

  // The destinations keep bare pointers to these texts. Named strings stay alive through the call,
  // where a temporary would already be gone.
  const std::u16string first = sim_.Address();
  const std::u16string third_ = third.Address();
  DESTDEVICE destinations[] = {
      {10, 1, first.c_str(), 0xFFFF, 0},
      {11, 1, u"127.0.0.1:1", 0xFFFF, 0},
      {12, 1, third_.c_str(), 2468, 0},
  };
  // The return value says that the run took place, not that each machine was written. The middle
  // machine fails and the call still gives ABIF_OK, so callers must look at dwResult per
  // destination.
  EXPECT_EQ(AbifDevice_WriteData(deviceName_, data_, ABIF_FLAG_PANEL_LOCK, destinations, 3), ABIF_OK);
  EXPECT_EQ(destinations[0].dwResult, ABIF_OK);
  EXPECT_EQ(destinations[1].dwResult, 0x22010002u);
  EXPECT_EQ(destinations[2].dwResult, ABIF_OK);
  EXPECT_EQ(destinations[1].dwRow, 11u);
  // Twelve steps for each of three machines. The unreachable one is counted in full as well, so
  // the bar reaches its end in spite of the failure.
  EXPECT_EQ(ui_.LastRangeUpper(), 36u);
  EXPECT_EQ(ui_.LastPos(), 36u);
  for (MachineSim* machine : {&sim_, &third}) {
    const json book = machine->Book();
    ASSERT_EQ(book["contacts"].size(), 2u);
    EXPECT_EQ(book["contacts"][0]["name"], "One");
    EXPECT_EQ(book["subject"], "Shared");
  }
}

TEST_F(DeviceOpsTest, WriteResultsByDestination) {
  json locked = json::object();
  locked["locks"] = {{"panel", 2468}};
  Load(sim_, locked);
  const std::u16string address = sim_.Address();
  // The same machine twice: a refused passcode for the first entry must not keep the second from
  // getting through.
  DESTDEVICE destinations[] = {
      {0, 1, address.c_str(), 1357, 0},  // refused passcode
      {1, 1, address.c_str(), 2468, 0},
  };
  EXPECT_EQ(AbifDevice_WriteData(deviceName_, data_, 8, destinations, 2), ABIF_OK);
  EXPECT_EQ(destinations[0].dwResult, ABIF_ERR_PASSWORD);
  EXPECT_EQ(destinations[1].dwResult, ABIF_OK);

  // Cancel before anything was written: every entry keeps its preset result.
  ui_.CancelProgressAfter(1);
  // The earlier run left a password error and a success in these entries. Both are replaced by the
  // preset before any machine is reached, so no old result can be mistaken for a new one.
  EXPECT_EQ(AbifDevice_WriteData(deviceName_, data_, 8, destinations, 2), ABIF_OK);
  ui_.CancelProgressAfter(-1);
  EXPECT_EQ(destinations[0].dwResult, ABIF_ERR_CANCELED);
  EXPECT_EQ(destinations[1].dwResult, ABIF_ERR_CANCELED);
}

// Each machine's write runs to its end, but a Cancel that comes once the first machine has
// been written stops the run before the next one: the later machines hear nothing and keep
// their preset result.
TEST_F(DeviceOpsTest, CancelAfterTheFirstMachineStopsTheWriteBeforeTheNext) {
  MachineSim second;
  MachineSim third;
  ASSERT_TRUE(second.Running() && third.Running());
  for (MachineSim* machine : {&sim_, &second, &third}) Load(*machine, json::object());
  const CAbifContactData contacts[] = {Contact(1, u"One", u"11")};
  ASSERT_EQ(ABIFData_Add_Contact(data_, 1, contacts), ABIF_OK);
  // Holds the texts that the destinations point to, so it must live as long as they do.
  const std::u16string addresses[] = {sim_.Address(), second.Address(), third.Address()};
  const std::size_t before = sim_.Requests().size();
  DESTDEVICE destinations[] = {
      {0, 1, addresses[0].c_str(), 0xFFFF, 0},
      {1, 1, addresses[1].c_str(), 0xFFFF, 0},
      {2, 1, addresses[2].c_str(), 0xFFFF, 0},
  };
  // The count's start and the first machine's twelve steps have been reported.
  ui_.CancelProgressAfter(1 + 12);
  EXPECT_EQ(AbifDevice_WriteData(deviceName_, data_, ABIF_FLAG_PANEL_LOCK, destinations, 3), ABIF_OK);
  ui_.CancelProgressAfter(-1);
  EXPECT_EQ(destinations[0].dwResult, ABIF_OK);
  EXPECT_EQ(destinations[1].dwResult, ABIF_ERR_CANCELED);
  EXPECT_EQ(destinations[2].dwResult, ABIF_ERR_CANCELED);
  // The first machine got its data in full, so its result is a success even though the run as a
  // whole was canceled.
  EXPECT_FALSE(Writes(sim_, before).empty());
  EXPECT_EQ(sim_.Book()["contacts"][0]["name"], "One");
  EXPECT_TRUE(second.Requests().empty());
  EXPECT_TRUE(third.Requests().empty());
  // Cancel was offered again when the first machine was done.
  EXPECT_TRUE(ui_.LastCancelEnabled());
  // The position stays at the end of the first machine's share, 12 of 36; machines that weren't
  // reached add no steps.
  EXPECT_EQ(ui_.LastPos(), 12u);
}

// A Cancel that comes while a machine that never answers is being reached ends the run
// once that machine's time limit has run out: the machines after it hear nothing.
TEST_F(DeviceOpsTest, CancelWhileASilentMachineIsReachedStopsTheRunAfterIt) {
  MachineSim silent;
  MachineSim third;
  ASSERT_TRUE(silent.Running() && third.Running());
  Load(sim_, json::object());
  // A delay of 60000 is far above the limit of 300 set below, so the time limit and not a late
  // answer ends the wait.
  ASSERT_EQ(silent.Control("fault delay=60000 count=always"), "ok");
  const CAbifContactData contacts[] = {Contact(1, u"One", u"11")};
  ASSERT_EQ(ABIFData_Add_Contact(data_, 1, contacts), ABIF_OK);
  const std::u16string addresses[] = {sim_.Address(), silent.Address(), third.Address()};
  DESTDEVICE destinations[] = {
      {0, 1, addresses[0].c_str(), 0xFFFF, 0},
      {1, 1, addresses[1].c_str(), 0xFFFF, 0},
      {2, 1, addresses[2].c_str(), 0xFFFF, 0},
  };
  aioNetAccess_SetTransferTimeLimit(300);
  // Cancel comes once the silent machine's connection is open and locked (its first two
  // steps), while its lock state is asked.
  ui_.CancelProgressAfter(1 + 12 + 2);
  EXPECT_EQ(AbifDevice_WriteData(deviceName_, data_, ABIF_FLAG_PANEL_LOCK, destinations, 3), ABIF_OK);
  ui_.CancelProgressAfter(-1);
  // The limit isn't part of the fixture, so it has to be put back by hand for the tests that
  // follow.
  aioNetAccess_SetTransferTimeLimit(0);
  EXPECT_EQ(destinations[0].dwResult, ABIF_OK);
  // The silent machine had been started, so it reports its own failure. Canceled is kept for
  // machines that were not reached.
  EXPECT_NE(destinations[1].dwResult, ABIF_OK);
  EXPECT_NE(destinations[1].dwResult, ABIF_ERR_CANCELED);
  EXPECT_EQ(destinations[2].dwResult, ABIF_ERR_CANCELED);
  const std::vector<std::string> reached = Commands(silent);
  // One command arrived. Opening and locking are steps of their own, but over the network they
  // send the simulator nothing it records, and after the time limit no further command is sent.
  EXPECT_EQ(reached, std::vector<std::string>{"lock-state"});
  EXPECT_TRUE(third.Requests().empty());
}

TEST_F(DeviceOpsTest, BadHandlesAndArgumentsTouchNothing) {
  Load(sim_, kBook);
  // Was a valid handle and has been deleted, so the exports must recognise it without looking at
  // the object behind it.
  CAbifData* stale = ABIFData_Create();
  ABIFData_Delete(stale);
  // The 7 is a marker. If it is still there at the end, refused arguments have left the
  // destination's result alone.
  DESTDEVICE destination{0, 1, u"127.0.0.1:1", 0xFFFF, 7};
  EXPECT_EQ(AbifDevice_ReadData(deviceName_, stale, 8, u""), ABIF_ERR_HANDLE);
  EXPECT_EQ(AbifDevice_ReadData(deviceName_, nullptr, 8, u""), ABIF_ERR_HANDLE);
  // All three handles of an update are checked, and the output handle counts as much as the
  // inputs.
  EXPECT_EQ(AbifDevice_UpdateData(deviceName_, data_, nullptr, out_, 0x28, u""), ABIF_ERR_HANDLE);
  EXPECT_EQ(AbifDevice_UpdateData(deviceName_, data_, data_, stale, 0x28, u""), ABIF_ERR_HANDLE);
  EXPECT_EQ(AbifDevice_WriteData(deviceName_, stale, 8, &destination, 1), ABIF_ERR_HANDLE);
  EXPECT_EQ(AbifDevice_ReadData(nullptr, data_, 8, u""), ABIF_ERR_PARAM);
  EXPECT_EQ(AbifDevice_GetStatus(nullptr, 0), ABIF_ERR_PARAM);
  EXPECT_EQ(AbifDevice_CertificationPassword(nullptr, 31, nullptr), ABIF_ERR_PARAM);
  EXPECT_EQ(AbifDevice_WriteData(nullptr, data_, 8, &destination, 1), ABIF_ERR_PARAM);
  EXPECT_EQ(destination.dwResult, 7u);
  EXPECT_TRUE(sim_.Requests().empty());
  EXPECT_TRUE(ui_.ShownItems().empty());
}

// A refused machine address leaves nothing behind: the next read, and the next
// destination of a multi-machine write, reach their machine.
TEST_F(DeviceOpsTest, ARefusedAddressDoesNotSpoilTheNextOperation) {
  Load(sim_, kBook);
  // Setting an address doesn't judge it: the call succeeds and the failure comes with the
  // operation that tries to use it.
  ASSERT_EQ(AbifDevice_SetDestinationDevice(nullptr, 1, u"bad address!", 2), ABIF_OK);
  EXPECT_NE(Read(data_), ABIF_OK);
  Aim(sim_);
  EXPECT_EQ(Read(data_), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_Contact(data_), 2);

  const std::u16string address = sim_.Address();
  // Repeats the check within one call, where the refused entry stands directly before the good
  // one.
  DESTDEVICE destinations[] = {{0, 1, u"bad address!", 0xFFFF, 0}, {1, 1, address.c_str(), 0xFFFF, 0}};
  EXPECT_EQ(AbifDevice_WriteData(deviceName_, data_, 8, destinations, 2), ABIF_OK);
  EXPECT_NE(destinations[0].dwResult, ABIF_OK);
  EXPECT_EQ(destinations[1].dwResult, ABIF_OK);
}

// A machine that reports capacities far beyond the record limits is read with buffers
// sized by the limits, not by 16-bit products of what it claims.
TEST_F(DeviceOpsTest, CapacitiesBeyondTheRecordLimitsAreBounded) {
  json book = kBook;
  // 65535 is the largest value that fits 16 bits, so multiplying it by a record size in that width
  // would wrap to a buffer far too small.
  book["capacity"] = {{"contacts", 65535}, {"emailGroups", 65535}, {"servers", 65535}, {"faxGroups", 65535}};
  Load(sim_, book);
  EXPECT_EQ(Read(data_), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_Contact(data_), 2);
  EXPECT_EQ(ABIFData_GetCount_FaxGroup(data_), 1);
  // The reads ask for as many entries as the bounded capacities: 120 contacts, 6 fax groups.
  std::vector<int> counts;
  for (const json& request : sim_.Requests()) {
    const std::string command = request.value("command", "");
    // Collects the count of each contact and fax group read in the order of arrival. An extra read
    // of either kind would lengthen the list and fail the comparison.
    if (command == "read-contacts" || command == "read-fax-groups") {
      counts.push_back(request["request"]["sections"][0].value("count", 0));
    }
  }
  EXPECT_EQ(counts, (std::vector<int>{120, 6}));
}

// One machine operation runs at a time: while one waits for its machine, another thread's
// operation gets "in use" at once and reaches no machine; afterwards the next one runs.
TEST_F(DeviceOpsTest, OneMachineOperationAtATime) {
  Load(sim_, kBook);
  // A machine that takes the connection and never answers.
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof local;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  // The port was left at 0 for bind, so the system picked a free one; this call finds out which.
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&local), &length), 0);
  const std::string silent = "127.0.0.1:" + std::to_string(ntohs(local.sin_port));

  // Written by the other thread and read by this one.
  std::atomic<DWORD> firstResult{ABIF_OK};
  std::thread first([&] {
    // Has to happen inside the thread, because the destination is kept per thread: set outside, it
    // would aim this test's own operations at the silent listener.
    AbifDevice_SetDestinationDevice(nullptr, 1, qm::Utf8ToUtf16(silent).c_str(), 2);
    char16_t name[kDeviceNameSize] = {};
    CAbifData* data = ABIFData_Create();
    firstResult = AbifDevice_ReadData(name, data, 8, u"");
    ABIFData_Delete(data);
  });
  pollfd waiting{listener, POLLIN, 0};
  // Waits up to 30 seconds for the connection attempt. That is the proof that the first operation
  // has begun and holds its place; without it the calls below could run before it and succeed.
  ASSERT_EQ(::poll(&waiting, 1, 30000), 1);
  const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(connection, 0);

  // The first operation is under way now.
  EXPECT_EQ(AbifDevice_GetStatus(deviceName_, 0), ABIF_ERR_DEVICE_IN_USE);
  EXPECT_EQ(Read(data_), ABIF_ERR_DEVICE_IN_USE);
  EXPECT_EQ(Update(data_, data_), ABIF_ERR_DEVICE_IN_USE);
  char16_t passcode[kPasscodeBufferSize] = u"1234";
  EXPECT_EQ(AbifDevice_CertificationPassword(deviceName_, 0x1B, passcode), ABIF_ERR_DEVICE_IN_USE);
  const std::u16string address = sim_.Address();
  DESTDEVICE destination{0, 1, address.c_str(), 0xFFFF, 0};
  EXPECT_EQ(AbifDevice_WriteData(deviceName_, data_, 8, &destination, 1), ABIF_ERR_DEVICE_IN_USE);
  // The destination is given the same status as the call, so a caller that looks at the entries
  // alone also learns that nothing was written.
  EXPECT_EQ(destination.dwResult, ABIF_ERR_DEVICE_IN_USE);
  EXPECT_TRUE(sim_.Requests().empty());

  ::close(connection);
  ::close(listener);
  // Closing the connection and the listener takes the machine away from the waiting read, which
  // then ends with a failure. The join makes sure that it has left before the next read is
  // expected to succeed.
  first.join();
  EXPECT_NE(firstResult.load(), ABIF_OK);
  EXPECT_EQ(Read(data_), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_Contact(data_), 2);
}

// A progress window that fails by throwing, as a toolkit or an exhausted heap may.
class ThrowingProgress : public ScriptedUiServices {
 public:
  explicit ThrowingProgress(bool outOfMemory) : m_outOfMemory(outOfMemory) {}
  // Throws without running the job, so the exception arises inside the export while no machine has
  // been reached.
  DWORD RunWithProgress(const qm::ui::ProgressRequest&, const qm::ui::ProgressJob&) override {
    if (m_outOfMemory) throw std::bad_alloc();
    throw std::runtime_error("progress window failed");
  }

 private:
  bool m_outOfMemory;
};

// No exception crosses a machine export: running out of memory gives 0x2000000b, any
// other exception 0x20000001.
TEST_F(DeviceOpsTest, EveryMachineExportTurnsExceptionsIntoStatuses) {
  for (const auto& [outOfMemory, expected] : {std::pair{false, ABIF_ERR_FAILED}, std::pair{true, ABIF_ERR_MEMORY}}) {
    SCOPED_TRACE(outOfMemory);
    ThrowingProgress throwing(outOfMemory);
    // Stands in front of the fixture's services for one round. It is declared after throwing and
    // so is gone before the object it refers to.
    qm::ui::ScopedServices scoped(throwing);
    EXPECT_EQ(AbifDevice_GetStatus(deviceName_, 0), expected);
    char16_t passcode[kPasscodeBufferSize] = u"1234";
    EXPECT_EQ(AbifDevice_CertificationPassword(deviceName_, ABIF_FLAG_PASSWORD | ABIF_FLAG_GIVEN_PASSWORD, passcode),
              expected);
    EXPECT_EQ(AbifDevice_ReadData(deviceName_, data_, 8, u""), expected);
    EXPECT_EQ(AbifDevice_UpdateData(deviceName_, data_, data_, out_, 0x28, u""), expected);
    const std::u16string address = sim_.Address();
    DESTDEVICE destination{0, 1, address.c_str(), 0xFFFF, 0};
    EXPECT_EQ(AbifDevice_WriteData(deviceName_, data_, 8, &destination, 1), expected);
  }
}

TEST_F(DeviceOpsTest, UpdateIntoOneOfItsInputsStillWritesTheChanges) {
  CAbifData* changed = ReadBookToChange();
  // The same handle is both the source of the writes and the place for what is read back. If the
  // re-read for the conflict check went straight into it, "Ann" would replace "Kept" before the
  // write.
  RenameContact(changed, 0, u"Kept");
  // The output is the new data itself: the re-reads must not replace what is written.
  EXPECT_EQ(AbifDevice_UpdateData(deviceName_, data_, changed, changed, 0x28, u""), ABIF_OK);
  EXPECT_EQ(sim_.Book()["contacts"][0]["name"], "Kept");
  EXPECT_EQ(GetFieldText(changed->m_arrContact.GetAt(0), &CAbifContactData::szName), u"Kept");
}

TEST_F(DeviceOpsTest, CancelAfterTheLastCheckKeepsTheReadsResult) {
  Load(sim_, kBook);
  // Cancel comes with step 11 (unlock): no check follows, the read stands.
  ui_.CancelProgressAfter(12);
  EXPECT_EQ(Read(data_), ABIF_OK);
  ui_.CancelProgressAfter(-1);
  EXPECT_EQ(ABIFData_GetCount_Contact(data_), 2);
}

// The machine on USB, through the still-image stand-in: Lock is a real step there.
class DeviceOpsUsbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim_.Running());
    const std::filesystem::path target = CStiLib::LibraryPath();
    std::filesystem::create_directories(target.parent_path());
    // The library file has to be in place before the first operation looks for it. Overwriting
    // lets the setup succeed when a copy is already there.
    std::filesystem::copy_file(QM_STI_STANDIN, target, std::filesystem::copy_options::overwrite_existing);
    // Network use is switched off, which sends the operations to the still-image path.
    AbifDevice_SetDestinationDevice(nullptr, 0, nullptr, 2);
    data_ = ABIFData_Create();
  }
  void TearDown() override { ABIFData_Delete(data_); }

  qm::test::TempRoot root_;
  RecordingSleeper sleeper_;
  MachineSim sim_{MachineSim::Options{.usb = true, .extraArgs = {}}};
  // Built from sim_ and so declared after it; the simulator has to exist before its socket can be
  // named.
  qm::test::ScopedEnv socket_{"QUILLMATE_STI_SOCKET", sim_.StiSocket().c_str()};
  ScriptedUiServices ui_;
  qm::ui::ScopedServices scope_{ui_};
  char16_t deviceName_[kDeviceNameSize] = {};
  CAbifData* data_ = nullptr;
};

TEST_F(DeviceOpsUsbTest, BusyLockEndsAReadAtOnce) {
  // Two different busy codes become "device in use" and the busy book has its own status, while a
  // code with no meaning of its own, 0x80004005, comes back unchanged.
  const struct {
    const char* fault;
    DWORD expected;
  } cases[] = {
      {"sti=0x80210006 cmd=lock", ABIF_ERR_DEVICE_IN_USE},
      {"sti=0x80070020 cmd=lock", ABIF_ERR_DEVICE_IN_USE},
      {"sti=0x22000083 cmd=lock", ABIF_ERR_BOOK_IN_USE},
      {"sti=0x80004005 cmd=lock", 0x80004005u},
  };
  ASSERT_EQ(AbifDevice_ReadData(deviceName_, data_, 8, u""), ABIF_OK);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    ASSERT_EQ(sim_.Control(std::string("fault ") + c.fault), "ok");
    EXPECT_EQ(AbifDevice_ReadData(deviceName_, data_, 8, u""), c.expected);
    // Position 1 is the lock step, right after opening, so nothing further was tried.
    EXPECT_EQ(ui_.LastPos(), 1u);
  }
  EXPECT_EQ(std::count(sleeper_.Waits().begin(), sleeper_.Waits().end(), 200u), 0);
  // The four failed locks leave nothing held: the next operation gets through.
  EXPECT_EQ(AbifDevice_GetStatus(deviceName_, 0), ABIF_DEVICE_READY | 1u);
}

TEST(DestinationDeviceTest, SetPerThreadWithVersionAndAddressRules) {
  CDestinationDevice& mine = CDestinationDevice::ForThisThread();
  EXPECT_EQ(AbifDevice_SetDestinationDevice(nullptr, 1, u"10.0.0.5", 2), ABIF_OK);
  EXPECT_EQ(mine.m_dwIfVersion, 2u);
  EXPECT_EQ(mine.Address(), u"10.0.0.5");
  EXPECT_EQ(AbifDevice_SetDestinationDevice(nullptr, 1, u"10.0.0.6", 1), ABIF_ERR_PARAM);
  // An interface version other than 2 is refused as a whole, so the earlier address stays in
  // force.
  EXPECT_EQ(mine.Address(), u"10.0.0.5");
  EXPECT_EQ(AbifDevice_SetDestinationDevice(nullptr, 0, u"10.0.0.7", 2), ABIF_OK);
  EXPECT_EQ(mine.m_nUseNetwork, 0);
  // Switching the network off clears the address, even though the call passed one.
  EXPECT_EQ(mine.Address(), u"");
  const std::u16string longAddress(300, u'a');
  EXPECT_EQ(AbifDevice_SetDestinationDevice(nullptr, 1, longAddress.c_str(), 2), ABIF_OK);
  // A text of 300 characters is cut to 254 and still accepted, so success doesn't mean that the
  // address was kept in full.
  EXPECT_EQ(mine.Address().size(), 254u);

  // A new thread begins with its own empty destination, whatever was set here. Code that starts a
  // thread for an operation has to set the destination in that thread.
  std::thread([] {
    const CDestinationDevice& other = CDestinationDevice::ForThisThread();
    EXPECT_EQ(other.m_nUseNetwork, 0);
    EXPECT_EQ(other.Address(), u"");
    EXPECT_EQ(other.m_dwIfVersion, 0u);
  }).join();
  AbifDevice_SetDestinationDevice(nullptr, 0, nullptr, 2);

  uint32_t version = 0;
  EXPECT_EQ(AbifDevice_GetIfVersion(0, 0, &version), ABIF_OK);
  EXPECT_EQ(version, 2u);
}

TEST(DeviceOpsHelpersTest, PasscodeTexts) {
  // Anything but digits gives kNoPasscode, a leading space included. Leading zeros don't matter,
  // so "0012" is 12, and "0000" is a real passcode of 0 and not the lack of one. The value is kept
  // in 16 bits: 65537 - 65536 = 1.
  const struct {
    const char16_t* text;
    WORD passcode;
  } cases[] = {
      {u"", kNoPasscode}, {u"xxxx", kNoPasscode}, {u"12a", kNoPasscode}, {u"1234", 1234},
      {u"0012", 12},      {u"0000", 0},           {u"65537", 1},         {u" 12", kNoPasscode},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.text));
    EXPECT_EQ(ParsePasscode(c.text), c.passcode);
  }
}

TEST(DeviceOpsHelpersTest, StatusMapping) {
  // The low byte decides for codes of the 0x22 family: 0x22010186 is corrupt data just like
  // 0x22000086, although class and flags are set as well. A busy book, success and codes that are
  // already mapped pass through unchanged, so mapping twice does no harm.
  const struct {
    DWORD code, mapped;
  } cases[] = {
      {0x22000086, ABIF_ERR_CORRUPT},
      {0x22000087, ABIF_ERR_PARTIAL},
      {0x22010186, ABIF_ERR_CORRUPT},
      {0x22000083, 0x22000083},
      {ABIF_OK, ABIF_OK},
      {ABIF_ERR_PASSWORD, ABIF_ERR_PASSWORD},
  };
  for (const auto& c : cases) EXPECT_EQ(MapDeviceStatus(c.code), c.mapped) << std::hex << c.code;
}

}  // namespace
