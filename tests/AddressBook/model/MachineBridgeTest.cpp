/*
 * Runs CAdrInputOutput against a simulated machine over the network. Each test starts a simulator
 * with a JSON book, gives its address to the bridge object, reads into a CAdrData and checks both
 * the result code and the book. An update needs an earlier successful read on the same object,
 * which leaves it holding a machine handle. A failed read must change nothing in the caller's book
 * and leave no handle.
 */
#include <gtest/gtest.h>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "BridgeTestSupport.h"
#include "ModelTestSupport.h"

using namespace modeltest;

namespace {

using bridgetest::kNetwork;

// Holds records of each machine kind the read test looks for. The group members 2 and 9 both exist
// as contacts, and contact 2, the one in the e-mail group, has an e-mail address.
constexpr const char* kMachineBook = R"({
  "contacts": [{"no": 2, "name": "Ann", "indexKey": "A", "favorite": 1, "email": "ann@example.com", "fax": "0123"},
               {"no": 9, "name": "Bob", "indexKey": "", "favorite": 0, "email": "", "fax": "555"}],
  "faxGroups": [{"no": 1, "name": "Team", "indexKey": "", "favorite": 0, "members": [2, 9]}],
  "emailGroups": [{"no": 3, "name": "Mail", "indexKey": "", "favorite": 0, "members": [2]}],
  "servers": [{"no": 4, "type": 1, "name": "Scans", "host": "pc", "port": 445, "login": "scan",
               "password": "pw", "path": "/scans", "share": "scans"}],
  "subject": "Scanned", "body": "Hello"
})";

using MachineBridgeTest = bridgetest::ScriptedBridgeTest;

// A book with one contact of its own, number 7.
CAdrData BookWithMine() {
  // Number 7 is in none of the machine books here. After a failed read, finding 7 and not finding
  // 2 shows that the book was neither replaced nor added to.
  CAdrData book;
  const CAdrMemberAioContact mine = MakeContact(7, u"Mine", u"9", u"");
  book.SetAioContact(&mine);
  return book;
}

}  // namespace

TEST_F(MachineBridgeTest, ReadUpdateAndReadBack) {
  bridgetest::SimulatedMachine machine(kMachineBook);
  // Nothing below makes sense without a running simulator, so the test stops here if it did not
  // start.
  ASSERT_TRUE(machine.Running());
  CAdrInputOutput io;
  io.SetDestinationDevice(kNetwork, machine.Address());
  CAdrData book;
  // PC-FAX entries do not come from the machine; this one must still be there after the read.
  const CAdrMemberPcFax pcFax = MakePcFax(1, u"kept");
  book.SetPcFax(&pcFax);
  ASSERT_EQ(io.ReadMachineBook(&book), ADRIO_OK);
  // The handle stays open after a good read, and the update below relies on it.
  EXPECT_TRUE(io.HasMachineHandle());
  EXPECT_EQ(book.GetCount(ADRKIND_AIOCONTACT), 2u);
  EXPECT_EQ(book.Exists(1, ADRKIND_AIOFAXGROUP), ADR_OK);
  EXPECT_EQ(book.Exists(3, ADRKIND_AIOEMAILGROUP), ADR_OK);
  EXPECT_EQ(book.Exists(4, ADRKIND_AIOSERVER), ADR_OK);
  EXPECT_EQ(book.Exists(1, ADRKIND_PCFAX), ADR_OK);
  CAdrSubComm subComm;
  book.GetSubComm(&subComm);
  EXPECT_EQ(subComm.m_subject, u"Scanned");

  // One contact added and one removed, so the machine should end with contacts 2 and 50.
  const CAdrMemberAioContact added = MakeContact(50, u"New", u"777", u"");
  book.SetAioContact(&added);
  book.Remove(ADRKIND_AIOCONTACT, 9);
  ASSERT_EQ(io.UpdateMachineBook(&book), ADRIO_OK);

  // A second object reads afresh, so the comparison is with what the machine stored and not with
  // anything io remembers.
  CAdrInputOutput reader;
  reader.SetDestinationDevice(kNetwork, machine.Address());
  CAdrData again;
  ASSERT_EQ(reader.ReadMachineBook(&again), ADRIO_OK);
  EXPECT_TRUE(again.IsEqualAioContact(&book));
  EXPECT_TRUE(again.IsEqualAioServer(&book));
  EXPECT_TRUE(again.IsEqualSubComm(&book));
}

TEST_F(MachineBridgeTest, ReadThatFailsLeavesTheBook) {
  const struct {
    const char* what;
    const char* machineBook;
    WORD expected;
  } cases[] = {
      // The library's passcode prompt has no window here and answers Cancel.
      {"locked machine without an answer", R"({"locks": {"panel": 1234, "scanFax": null},
    "contacts": [{"no": 2, "name": "Ann", "indexKey": "", "favorite": 0, "email": "", "fax": "1"}]})",
       ADRIO_CANCEL},
      {"machine book that cannot be converted", R"({
    "contacts": [{"no": 2, "name": "Ann", "indexKey": "", "favorite": 0, "email": "", "fax": "1"}],
    "servers": [{"no": 4, "type": 2, "name": "Odd", "host": "pc", "port": 21, "login": "", "password": "",
                 "path": "", "share": ""}]})",
       ADRIO_ERR_CONVERT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new machine for each row, so no state carries over from the failure before.
    bridgetest::SimulatedMachine machine(c.machineBook);
    ASSERT_TRUE(machine.Running());
    CAdrInputOutput io;
    io.SetDestinationDevice(kNetwork, machine.Address());
    CAdrData book = BookWithMine();
    EXPECT_EQ(io.ReadMachineBook(&book), c.expected);
    // The book keeps its own contact and gains none of the machine's, even where the machine's
    // contacts were fine and only a server failed to convert.
    EXPECT_EQ(book.Exists(7, ADRKIND_AIOCONTACT), ADR_OK);
    EXPECT_EQ(book.Exists(2, ADRKIND_AIOCONTACT), ADR_ERR_NOTFOUND);
    EXPECT_FALSE(io.HasMachineHandle());
  }
}

TEST_F(MachineBridgeTest, UnreachableMachineAndUpdateWithoutRead) {
  CAdrInputOutput io;
  {
    // The inner block ends the simulator while io lives on with its address, which sets up the
    // failing read below.
    bridgetest::SimulatedMachine machine;
    ASSERT_TRUE(machine.Running());
    io.SetDestinationDevice(kNetwork, machine.Address());
    CAdrData book = BookWithMine();
    EXPECT_EQ(io.UpdateMachineBook(&book), ADRIO_ERR_WRITE);  // nothing read yet
  }
  // The simulator has ended: its port no longer answers.
  CAdrData book = BookWithMine();
  const WORD result = io.ReadMachineBook(&book);
  // Only failure is required; which error code an unreachable machine gives is left open.
  EXPECT_NE(result, ADRIO_OK);
  EXPECT_EQ(book.Exists(7, ADRKIND_AIOCONTACT), ADR_OK);
  EXPECT_FALSE(io.HasMachineHandle());
}

TEST_F(MachineBridgeTest, SaveRefusedForDelayedFaxShowsTheMachinesState) {
  bridgetest::SimulatedMachine machine(R"({
    "contacts": [{"no": 2, "name": "Ann", "indexKey": "", "favorite": 0, "email": "", "fax": "1"}],
    "delayedJobs": {"contacts": [2], "faxGroups": []}})");
  ASSERT_TRUE(machine.Running());
  CAdrInputOutput io;
  io.SetDestinationDevice(kNetwork, machine.Address());
  CAdrData book;
  ASSERT_EQ(io.ReadMachineBook(&book), ADRIO_OK);
  // Contact 2 has a delayed job waiting, so the machine refuses to change it. Contact 50 has none;
  // it is there so that the update mixes a refused change with one that has no such bar.
  const CAdrMemberAioContact renamed = MakeContact(2, u"Renamed", u"1", u"");
  const CAdrMemberAioContact added = MakeContact(50, u"New", u"777", u"");
  book.SetAioContact(&renamed);
  book.SetAioContact(&added);
  const WORD result = io.UpdateMachineBook(&book);
  EXPECT_EQ(result, ADRIO_ERR_DELAYEDFAX);
  // Whatever the machine refused, the book now shows what the machine holds.
  CAdrInputOutput reader;
  reader.SetDestinationDevice(kNetwork, machine.Address());
  CAdrData machineState;
  ASSERT_EQ(reader.ReadMachineBook(&machineState), ADRIO_OK);
  EXPECT_TRUE(book.IsEqualAioContact(&machineState));
  // Unlike a failed read, a refused update keeps the handle.
  EXPECT_TRUE(io.HasMachineHandle());
}

TEST_F(MachineBridgeTest, BookInUseDuringAReadIsReportedAsSuch) {
  // Whichever command of the read the machine answers with "address book in use", the
  // read fails with the in-use result and leaves the book as it was.
  for (const char* command : {"lock-state", "read-spec", "read-contacts", "read-servers", "read-body"}) {
    SCOPED_TRACE(command);
    bridgetest::SimulatedMachine machine(kMachineBook);
    ASSERT_TRUE(machine.Running());
    // The fault is given each time the command arrives, so repeating the command cannot get past
    // it.
    ASSERT_EQ(machine.Control(std::string("fault status=0x83 count=always cmd=") + command), "ok");
    CAdrInputOutput io;
    io.SetDestinationDevice(kNetwork, machine.Address());
    CAdrData book = BookWithMine();
    EXPECT_EQ(io.ReadMachineBook(&book), ADRIO_ERR_INUSE);
    EXPECT_EQ(book.Exists(7, ADRKIND_AIOCONTACT), ADR_OK);
    // Some of these commands may fail after others have succeeded; even then nothing half-read may
    // reach the caller's book.
    EXPECT_EQ(book.Exists(2, ADRKIND_AIOCONTACT), ADR_ERR_NOTFOUND);
    EXPECT_FALSE(io.HasMachineHandle());
  }
}
