// The command layer: its lock and open state and trace lines over a scripted transport,
// and the machine's whole read sequence, writes of every kind, refused passcodes and busy
// answers against the simulated machine over the network transport.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "IFDLL/core/RecordFields.h"
#include "IFDLL/device/DevAccessNet.h"
#include "IFDLL/device/DevCtrl.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"
#include "support/DeviceTestSupport.h"
#include "support/FileContent.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using devtest::MachineSim;
using devtest::RecordingSleeper;

// Gives no local time and a constant tick count, so the log text cannot vary between runs and can
// be compared exactly.
class NoClock : public CDumpLog::Clock {
 public:
  std::optional<std::tm> LocalTime() const override { return std::nullopt; }
  std::int32_t TickCount() const override { return 0; }
};

using qm::test::ReadFileText;

// A log of device lines at every level, without time stamps.
class TraceLog {
 public:
  TraceLog() {
    // Member initialisers run before this body, so m_log is constructed while the ini file does
    // not exist yet. The file is in place by the time a test can obtain the log and write its
    // first line.
    fs::create_directories(m_ini.parent_path());
    std::ofstream(m_ini) << "[DumpLog]\nLevel=4\nCategory=2\nTimeStamp=0\n";
  }
  CDumpLog& Log() { return m_log; }
  // Tests call this while the log object is still alive, so a line has to be in the file as soon
  // as the logging call returns.
  std::string Text() const { return ReadFileText(m_path); }

 private:
  // The order of these members is a dependency chain: both paths are built from m_dir, and m_log
  // is built from the paths and the clock. Moving m_log up would hand it members that are not
  // constructed yet.
  qm::test::TempDir m_dir;
  fs::path m_ini = m_dir.path() / "Tolvexa.INI";
  fs::path m_path = m_dir.path() / "Tolvexa.Log";
  NoClock m_clock;
  CDumpLog m_log{m_ini, m_path, m_clock};
};

// ---- Over a scripted transport ----

struct Script {
  // One result for each kind of call; transfer and send each serve both the plain and the
  // enciphered form. All steps succeed by default, and the default status is 0x21000001.
  DWORD open = 0, close = 0, lock = 0, unlock = 0, status = ABIF_DEVICE_READY | 1u, transfer = 0, send = 0;
  // Calls in the order they arrive, including the choice of transport and its destruction. The
  // list lives outside the transport because CDevCtrl owns that object and may destroy it before
  // the test looks.
  std::vector<std::string> calls;
};

class ScriptedTransport : public CDevAccess {
 public:
  explicit ScriptedTransport(Script& script) : m_script(script) {}
  // Leaves a trace of the destruction, which lets a test see that the transport was released, and
  // after which call.
  ~ScriptedTransport() override { m_script.calls.push_back("deleted"); }
  DWORD Open(std::u16string_view name) override { return Call("Open " + qm::Utf16ToUtf8(name), m_script.open); }
  DWORD Close() override { return Call("Close", m_script.close); }
  DWORD Lock() override { return Call("Lock", m_script.lock); }
  DWORD Unlock() override { return Call("Unlock", m_script.unlock); }
  DWORD GetStatus() override { return Call("GetStatus", m_script.status); }
  // The reply buffer is left untouched, so a scripted success delivers no reply content. Tests
  // that need real records use the simulated machine instead.
  DWORD Transfer(const BYTE*, DWORD, BYTE*, DWORD) override { return Call("Transfer", m_script.transfer); }
  DWORD Send(const BYTE*, DWORD) override { return Call("Send", m_script.send); }
  DWORD TransferEncrypted(const BYTE*, DWORD, BYTE*, DWORD) override {
    return Call("TransferEncrypted", m_script.transfer);
  }
  DWORD SendEncrypted(const BYTE*, DWORD) override { return Call("SendEncrypted", m_script.send); }

 private:
  // Records the name before giving the scripted result, so a call that fails is listed as well.
  DWORD Call(const std::string& name, DWORD result) {
    m_script.calls.push_back(name);
    return result;
  }
  // A reference, so a test can change a result between two calls on the same transport. The Script
  // has to outlive the transport, whose destructor still writes to it.
  Script& m_script;
};

class DevCtrlScriptTest : public ::testing::Test {
 protected:
  CDevCtrl::TransportFactory Factory() {
    return [this](bool network) {
      // The flag is recorded before the transport exists, so the first entry after Initialize is
      // "net" or "usb" and the second is the Open call.
      script_.calls.push_back(network ? "net" : "usb");
      return std::make_unique<ScriptedTransport>(script_);
    };
  }

  // The fixture's members outlive the CDevCtrl objects, which are locals of the test bodies. They
  // have to, since the destructor of CDevCtrl can still log and still call the transport.
  TraceLog trace_;
  Script script_;
};

TEST_F(DevCtrlScriptTest, TransportChoiceFollowsTheNetworkFlagAndTheAddress) {
  struct Case {
    BOOL useNetwork;
    const char16_t* address;
    const char* expected;
  };
  // The network is chosen when the flag is set and the address is not empty. With the flag set and
  // an empty address the choice falls back to USB and opens the device name; with the flag off the
  // address is ignored.
  for (const Case& c : {Case{1, u"10.0.0.7", "net|Open 10.0.0.7"}, Case{1, u"", "usb|Open QV device"},
                        Case{0, u"10.0.0.7", "usb|Open QV device"}}) {
    // Emptied for each case, so that indexes 0 and 1 below are the factory and Open calls of this
    // case.
    script_.calls.clear();
    {
      CDevCtrl ctrl(trace_.Log(), Factory());
      ASSERT_EQ(ctrl.Initialize(c.useNetwork, c.address, u"QV device"), ABIF_OK);
      EXPECT_TRUE(ctrl.IsOpened());
      EXPECT_EQ(script_.calls[0] + "|" + script_.calls[1], c.expected);
    }
    EXPECT_EQ(script_.calls.back(), "deleted");
  }
}

TEST_F(DevCtrlScriptTest, AFailedOpenLeavesNothingToUnlockOrClose) {
  script_.open = 0x80070005;
  {
    CDevCtrl ctrl(trace_.Log(), Factory());
    EXPECT_EQ(ctrl.Initialize(1, u"h", u"d"), 0x80070005u);
    EXPECT_FALSE(ctrl.IsOpened());
    // After the failed Open, Lock and ReadSpec return the memory status without reaching the
    // transport; the call list below has no entry for them. The null pointer given to ReadSpec is
    // therefore of no account here.
    EXPECT_EQ(ctrl.Lock(), ABIF_ERR_MEMORY);
    EXPECT_EQ(ctrl.ReadSpec(nullptr, 0, 0), ABIF_ERR_MEMORY);
  }
  // No "Close" stands between "Open h" and "deleted": a transport that never opened is released
  // without being closed. The log likewise has no Unlock or Dispose line.
  EXPECT_EQ(script_.calls, (std::vector<std::string>{"net", "Open h", "deleted"}));
  EXPECT_EQ(trace_.Text(),
            "[DEV] [INF]     Initialize: Start\n"
            "[DEV] [ERR]     Initialize: End(0x80070005)\n"
            "[DEV] [INF]     Lock: Start\n"
            "[DEV] [ERR]     Lock: End(0x2000000b)\n"
            "[DEV] [INF]     ReadSpec: Start\n"
            "[DEV] [ERR]     ReadSpec: End(0x2000000b)\n");
}

TEST_F(DevCtrlScriptTest, WithoutATransportEveryStepGivesTheMemoryStatus) {
  // The factory returns an empty pointer, standing for a transport that could not be created.
  CDevCtrl ctrl(trace_.Log(), [](bool) { return std::unique_ptr<CDevAccess>(); });
  EXPECT_EQ(ctrl.Initialize(0, u"", u"d"), ABIF_ERR_MEMORY);
  EXPECT_EQ(ctrl.GetStatus(), ABIF_ERR_MEMORY);
  CAbifData data;
  EXPECT_EQ(ctrl.WriteEMailSubject(data, 0, 0), ABIF_ERR_MEMORY);
  // Unlock and Dispose have nothing to undo, so they succeed where the other steps give an error.
  // Cleanup code can call them whatever state Initialize left behind.
  EXPECT_EQ(ctrl.Unlock(), ABIF_OK);
  EXPECT_EQ(ctrl.Dispose(), ABIF_OK);
}

TEST_F(DevCtrlScriptTest, UnlockOnlyWhenLockedAndAFailedUnlockStillClearsTheLock) {
  script_.unlock = 0x22000083;
  CDevCtrl ctrl(trace_.Log(), Factory());
  ASSERT_EQ(ctrl.Initialize(0, u"", u"d"), ABIF_OK);
  EXPECT_EQ(ctrl.Unlock(), ABIF_OK);  // never locked: nothing happens, nothing is logged
  ASSERT_EQ(ctrl.Lock(), ABIF_OK);
  EXPECT_TRUE(ctrl.IsLocked());
  // The transport's error is returned, yet the lock state is cleared all the same. A repeated
  // Unlock, such as the one in the destructor, therefore does not reach the machine again.
  EXPECT_EQ(ctrl.Unlock(), 0x22000083u);
  EXPECT_FALSE(ctrl.IsLocked());
  EXPECT_EQ(ctrl.Unlock(), ABIF_OK);
  EXPECT_EQ(trace_.Text(),
            "[DEV] [INF]     Initialize: Start\n"
            "[DEV] [INF]     Initialize: End(0x0)\n"
            "[DEV] [INF]     Lock: Start\n"
            "[DEV] [INF]     Lock: End(0x0)\n"
            "[DEV] [INF]     Unlock: Start\n"
            "[DEV] [ERR]     Unlock: End(0x22000083)\n");
  // Unlock was called three times on the controller, but just the middle call, made while locked,
  // got through to the transport.
  EXPECT_EQ(std::count(script_.calls.begin(), script_.calls.end(), "Unlock"), 1);
}

TEST_F(DevCtrlScriptTest, DestructorUnlocksAndClosesEvenWhenCloseFails) {
  script_.close = 0x80004005;
  {
    CDevCtrl ctrl(trace_.Log(), Factory());
    ASSERT_EQ(ctrl.Initialize(0, u"", u"d"), ABIF_OK);
    ASSERT_EQ(ctrl.Lock(), ABIF_OK);
  }
  // Neither Unlock nor Dispose was called by the test, so the last three entries come from the
  // destructor. The order counts: unlocking needs the open connection, and the transport is
  // deleted even though Close failed.
  EXPECT_EQ(script_.calls, (std::vector<std::string>{"usb", "Open d", "Lock", "Unlock", "Close", "deleted"}));
  const std::string text = trace_.Text();
  EXPECT_NE(text.find("[DEV] [INF]     Unlock: End(0x0)\n[DEV] [INF]     Dispose: Start\n"
                      "[DEV] [ERR]     Dispose: End(0x80004005)\n"),
            std::string::npos)
      << text;
}

TEST_F(DevCtrlScriptTest, GetStatusIsASuccessLineOnlyForTheNetworkReadyAnswer) {
  CDevCtrl ctrl(trace_.Log(), Factory());
  ASSERT_EQ(ctrl.Initialize(0, u"", u"d"), ABIF_OK);
  EXPECT_EQ(ctrl.GetStatus(), 0x21000001u);
  // Takes effect at once because the transport refers to this script. The value differs from the
  // default just in its lowest bit, which is enough to turn the log line from INF to ERR; the
  // caller gets the status unchanged either way.
  script_.status = 0x21000000;
  EXPECT_EQ(ctrl.GetStatus(), 0x21000000u);
  const std::string text = trace_.Text();
  EXPECT_NE(text.find("[DEV] [INF]     GetStatus: End(0x21000001)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[DEV] [ERR]     GetStatus: End(0x21000000)\n"), std::string::npos) << text;
}

TEST_F(DevCtrlScriptTest, AMachineErrorEndsTheReadWithAnErrorLineAndAppendsNothing) {
  script_.transfer = 0x22000083;
  CDevCtrl ctrl(trace_.Log(), Factory());
  ASSERT_EQ(ctrl.Initialize(0, u"", u"d"), ABIF_OK);
  CAbifData data;
  const _DEVSPEC spec{120, 10, 32, 6, 1, 1};
  EXPECT_EQ(ctrl.ReadContact(spec, data, 0, 0), 0x22000083u);
  // The list must stay as it was before the call, so a caller never sees records from a read that
  // failed.
  EXPECT_EQ(data.m_arrContact.GetSize(), 0);
  EXPECT_NE(trace_.Text().find("[DEV] [INF]     ReadContact: Start\n[DEV] [ERR]     ReadContact: End(0x22000083)\n"),
            std::string::npos);
}

TEST_F(DevCtrlScriptTest, PlainTransfersWhenEnciphermentIsOff) {
  CDevCtrl ctrl(trace_.Log(), Factory());
  ASSERT_EQ(ctrl.Initialize(0, u"", u"d"), ABIF_OK);
  CAbifData data;
  const _DEVSPEC spec{1, 1, 1, 1, 1, 1};
  // The results of these four calls are ignored, because the scripted transport fills in no reply
  // and what counts is which transport method was used. Writes go through the Send pair and reads
  // through the Transfer pair, enciphered until SetEncrypted(false).
  ctrl.WriteEMailBody(data, 0, 0);
  ctrl.ReadEMailBody(spec, data, 0, 0);
  ctrl.SetEncrypted(false);
  ctrl.WriteEMailBody(data, 0, 0);
  ctrl.ReadEMailBody(spec, data, 0, 0);
  // Skips the first two entries, "usb" and "Open d", which come from Initialize.
  EXPECT_EQ(std::vector<std::string>(script_.calls.begin() + 2, script_.calls.end()),
            (std::vector<std::string>{"SendEncrypted", "TransferEncrypted", "Send", "Transfer"}));
}

TEST_F(DevCtrlScriptTest, RefusedDataIsNeverSent) {
  CDevCtrl ctrl(trace_.Log(), Factory());
  ASSERT_EQ(ctrl.Initialize(0, u"", u"d"), ABIF_OK);
  CAbifData data;
  CAbifContactData contacts[2]{};
  contacts[0].wNo = 1;
  contacts[1].wNo = 2;
  data.AddContact(2, contacts);
  // Every capacity is 1, while the data holds two contacts numbered 1 and 2, so the write goes
  // over the limit.
  const _DEVSPEC spec{1, 1, 1, 1, 1, 1};
  EXPECT_EQ(ctrl.DeleteWriteContact(data, spec, 0, 0), ABIF_ERR_LIMIT);
  // Nothing follows the Open call, so the check against the capacities comes before any traffic.
  // The records on the machine stay untouched, although the operation would also delete.
  EXPECT_EQ(script_.calls, (std::vector<std::string>{"usb", "Open d"}));
  EXPECT_NE(trace_.Text().find("[DEV] [ERR]     DeleteWriteContact: End(0x20000002)\n"), std::string::npos);
}

// ---- Against the simulated machine ----

const json kBook = {
    {"capacity", {{"contacts", 12}, {"emailGroups", 3}, {"servers", 4}, {"faxGroups", 2}}},
    {"locks", {{"panel", 4321}, {"scanFax", nullptr}}},
    {"contacts",
     {{{"no", 1}, {"name", "Anna"}, {"indexKey", "an"}, {"favorite", 1}, {"email", "anna@example.org"}, {"fax", "555"}},
      {{"no", 7}, {"name", "Bea \u00e9"}, {"indexKey", ""}, {"favorite", 0}, {"email", ""}, {"fax", "777"}}}},
    {"emailGroups", {{{"no", 2}, {"name", "Team"}, {"indexKey", "t"}, {"favorite", 1}, {"members", {1, 7}}}}},
    {"faxGroups", {{{"no", 1}, {"name", "Fax all"}, {"indexKey", ""}, {"favorite", 0}, {"members", {7}}}}},
    {"servers",
     {{{"no", 3},
       {"type", 1},
       {"name", "Scans"},
       {"host", "files.example"},
       {"port", 445},
       {"login", "scanner"},
       {"password", "pw"},
       {"path", "/in"},
       {"share", "s"}}}},
    {"subject", "Scan"},
    {"body", "Attached."}};

class DevCtrlSimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim_.Running());
    // The book goes to the machine as a file in the simulator's own folder, and the machine has to
    // confirm the load before a test starts. Its numbers have gaps, with contacts 1 and 7 in 12
    // places, so tests can tell a record's number from its position.
    const fs::path book = sim_.Folder() / "book.json";
    std::ofstream(book) << kBook.dump();
    ASSERT_EQ(sim_.Control("load " + book.string()), "ok");
  }

  std::vector<std::string> Commands() {
    std::vector<std::string> names;
    // Reads "command" from each entry without checking that it is there. That holds over the
    // network, but not for USB records, where library calls are logged under "op".
    for (const json& request : sim_.Requests()) names.push_back(request["command"]);
    return names;
  }

  qm::test::TempRoot root_;
  // It is not passed to CDevCtrl anywhere in these tests, yet the busy test reads the waits from
  // it, so it has to exist while requests run.
  RecordingSleeper sleeper_;
  MachineSim sim_;
  TraceLog trace_;
};

// Opening steps of every operation: open, lock, the lock state and the capacities.
void Open(CDevCtrl& ctrl, const std::u16string& address, WORD& lockKind, _DEVSPEC& spec, WORD passcode) {
  // A failed ASSERT leaves this helper and not the test that called it, so the test goes on with
  // whatever lockKind and spec hold at that point.
  ASSERT_EQ(ctrl.Initialize(1, address, u"unused"), ABIF_OK);
  ASSERT_EQ(ctrl.Lock(), ABIF_OK);
  ASSERT_EQ(ctrl.CheckPasswordLock(LOCK_PANEL, &lockKind), ABIF_OK);
  // Needs the lock kind from the step before, because the passcode is passed on just when a lock
  // is set. The test book locks the panel with 4321, so that number is sent; with LOCK_NONE it
  // would be 0.
  ASSERT_EQ(ctrl.ReadSpec(&spec, lockKind != LOCK_NONE ? passcode : 0, lockKind), ABIF_OK);
}

TEST_F(DevCtrlSimTest, ReadSequenceFillsEveryListAndTracesEachStep) {
  CAbifData data;
  {
    CDevCtrl ctrl(trace_.Log());
    // Starts with a value other than the expected one, so the check below proves that
    // CheckPasswordLock wrote the result.
    WORD lockKind = 9;
    _DEVSPEC spec{};
    Open(ctrl, sim_.Address(), lockKind, spec, 4321);
    EXPECT_EQ(lockKind, LOCK_PANEL);
    EXPECT_EQ(spec.wContact, 12);
    EXPECT_EQ(spec.wEMailGroup, 3);
    EXPECT_EQ(spec.wServerAddress, 4);
    EXPECT_EQ(spec.wFaxGroup, 2);
    ASSERT_EQ(ctrl.ReadContact(spec, data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadEMail(spec, data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadFax(spec, data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadServerAddress(spec, data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadEMailSubject(spec, data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadEMailBody(spec, data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.Unlock(), ABIF_OK);
    ASSERT_EQ(ctrl.Dispose(), ABIF_OK);
  }
  ASSERT_EQ(data.m_arrContact.GetSize(), 2);
  // Index 1 is the second record in the list, which carries number 7; the empty places between 1
  // and 7 are not delivered.
  const CAbifContactData bea = data.m_arrContact.GetAt(1);
  const WORD beaNo = bea.wNo;
  EXPECT_EQ(beaNo, 7);
  EXPECT_EQ(GetFieldText(bea, &CAbifContactData::szName), u"Bea \u00e9");
  EXPECT_EQ(GetFieldText(bea, &CAbifContactData::szFaxNo), u"777");
  ASSERT_EQ(data.m_arrEMailGroup.GetSize(), 1);
  const CAbifEMailGroupData team = data.m_arrEMailGroup.GetAt(0);
  const WORD teamCount = team.wMemberCount, second = team.wMembers[1];
  EXPECT_EQ(teamCount, 2);
  EXPECT_EQ(second, 7);
  ASSERT_EQ(data.m_arrFaxGroup.GetSize(), 1);
  ASSERT_EQ(data.m_arrServerAddress.GetSize(), 1);
  const CAbifServerAddressData server = data.m_arrServerAddress.GetAt(0);
  const WORD port = server.wPort;
  EXPECT_EQ(port, 445);
  EXPECT_EQ(GetFieldText(server, &CAbifServerAddressData::szLoginName), u"scanner");
  EXPECT_EQ(GetFieldText(data.m_arrEMailSubject.GetAt(0), &CAbifEMailSubjectData::szSubject), u"Scan");
  EXPECT_EQ(GetFieldText(data.m_arrEMailBody.GetAt(0), &CAbifEMailBodyData::szBody), u"Attached.");

  // Eight commands for twelve traced steps: over the network, Initialize, Lock, Unlock and Dispose
  // send no command to the machine.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"lock-state", "read-spec", "read-contacts", "read-email-groups",
                                                  "read-fax-groups", "read-servers", "read-subject", "read-body"}));
  std::string expected;
  for (const char* step : {"Initialize", "Lock", "CheckPasswordLock", "ReadSpec", "ReadContact", "ReadEMail", "ReadFax",
                           "ReadServerAddress", "ReadEMailSubject", "ReadEMailBody", "Unlock", "Dispose"}) {
    expected += std::string("[DEV] [INF]     ") + step + ": Start\n";
    expected += std::string("[DEV] [INF]     ") + step + ": End(0x0)\n";
  }
  // The whole log is compared, so the destructor, which ran at the end of the scope above, must
  // not add lines after an explicit Unlock and Dispose.
  EXPECT_EQ(trace_.Text(), expected);
}

TEST_F(DevCtrlSimTest, WrongPasscodeIsRefusedAndNeverLogged) {
  CDevCtrl ctrl(trace_.Log());
  WORD lockKind = 0;
  _DEVSPEC spec{};
  Open(ctrl, sim_.Address(), lockKind, spec, 4321);
  EXPECT_EQ(ctrl.CheckPassword(1234, lockKind), ABIF_ERR_PASSWORD);
  EXPECT_EQ(ctrl.CheckPassword(4321, lockKind), ABIF_OK);
  CAbifData data;
  EXPECT_EQ(ctrl.ReadContact(spec, data, 1234, lockKind), ABIF_ERR_PASSWORD);
  EXPECT_EQ(data.m_arrContact.GetSize(), 0);
  const std::string text = trace_.Text();
  EXPECT_NE(text.find("[DEV] [ERR]     CheckPassword: End(0x20000003)\n"), std::string::npos) << text;
  // Looks for both passcodes in decimal and in hexadecimal, as 1234 is 0x4d2 and 4321 is 0x10e1.
  // Parameters added to a log line would be caught in either notation.
  for (const char* secret : {"1234", "4321", "4d2", "10e1", "10E1", "4D2"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
}

TEST_F(DevCtrlSimTest, WritesOfEveryKindReachTheMachineAndReadBack) {
  // Longest texts, with 3- and 4-byte characters at the cut and a 98-byte login name.
  const std::u16string name = u"a" + std::u16string(20, u'\u20AC') + u"\U0001F600";  // 65 bytes
  const std::u16string login = std::u16string(49, u'\u00E9');                        // 98 bytes
  CAbifData data;
  // Number 12 is the last place the book's capacity allows. The groups and the server below also
  // take the last place of their kind: fax group 2 of 2, e-mail group 3 of 3, server 4 of 4.
  for (WORD no : {2, 12}) {
    CAbifContactData c{};
    c.wNo = no;
    // The extra character brings the text to 68 bytes. It is dropped whole, leaving 65, instead of
    // being split inside its three bytes.
    SetFieldText(c, &CAbifContactData::szName, name + u"\u20AC");  // cut back to `name`
    SetFieldText(c, &CAbifContactData::szFaxNo, std::u16string(51, u'9'));
    data.AddContact(1, &c);
  }
  CAbifFaxGroupData fax{};
  fax.wNo = 2;
  SetFieldText(fax, &CAbifFaxGroupData::szName, name);
  fax.wMemberCount = 2;
  // Members are contact numbers, not list positions, and both refer to contacts written by this
  // same test.
  fax.wMembers[0] = 2;
  fax.wMembers[1] = 12;
  data.AddFaxGroup(1, &fax);
  CAbifEMailGroupData mail{};
  mail.wNo = 3;
  mail.wMemberCount = 1;
  mail.wMembers[0] = 12;
  data.AddEMailGroup(1, &mail);
  CAbifServerAddressData server{};
  server.wNo = 4;
  server.wPort = 21;
  SetFieldText(server, &CAbifServerAddressData::szLoginName, login);
  SetFieldText(server, &CAbifServerAddressData::szPath, std::u16string(97, u'/'));
  data.AddServerAddress(1, &server);
  CAbifEMailSubjectData subject{};
  SetFieldText(subject, &CAbifEMailSubjectData::szSubject, std::u16string(16, u'\u20AC') + u"xyz");  // 51 bytes
  data.AddEMailSubject(1, &subject);
  CAbifEMailBodyData body{};
  std::u16string bodyText;
  for (int i = 0; i < 50; ++i) bodyText += u"\U0001F600";
  SetFieldText(body, &CAbifEMailBodyData::szBody, bodyText + u"a");  // 201 bytes
  data.AddEMailBody(1, &body);

  CAbifData back;
  {
    CDevCtrl ctrl(trace_.Log());
    WORD lockKind = 0;
    _DEVSPEC spec{};
    Open(ctrl, sim_.Address(), lockKind, spec, 4321);
    ASSERT_EQ(ctrl.DeleteWriteContact(data, spec, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.DeleteWriteEmail(data, spec, 4321, lockKind), ABIF_OK);
    // This sends "delete-write-fax-groups", so the fax groups are written here too and need no
    // separate write call. Servers differ: deleting and writing are two commands, and the deletion
    // has to come first.
    ASSERT_EQ(ctrl.DeleteFax(data, spec, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.DeleteServerAddress(data, spec, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.WriteServerAddress(data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.WriteEMailSubject(data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.WriteEMailBody(data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadContact(spec, back, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadEMail(spec, back, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadFax(spec, back, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadServerAddress(spec, back, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadEMailSubject(spec, back, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadEMailBody(spec, back, 4321, lockKind), ABIF_OK);
  }
  // What was sent cut arrives cut; everything else arrives as it was.
  CAbifData expected;
  expected.Copy(data);
  expected.m_arrContact.RemoveAll();
  // `data` still holds the contact names with the extra character, so its contacts are copied one
  // by one with the name shortened to what the machine can return.
  for (INT i = 0; i < data.m_arrContact.GetSize(); ++i) {
    CAbifContactData c = data.m_arrContact.GetAt(i);
    SetFieldText(c, &CAbifContactData::szName, name);
    expected.AddContact(1, &c);
  }
  for (DWORD kind : {ABIF_KIND_CONTACT, ABIF_KIND_EMAILGROUP, ABIF_KIND_FAXGROUP, ABIF_KIND_SERVERADDRESS,
                     ABIF_KIND_EMAILSUBJECT, ABIF_KIND_EMAILBODY}) {
    EXPECT_TRUE(back.IsEqual(expected, kind)) << std::hex << kind;
  }
  const json book = sim_.Book();
  EXPECT_EQ(book["servers"][0]["login"], qm::Utf16ToUtf8(login));
  EXPECT_EQ(book["contacts"].size(), 2u);  // the machine's contacts 1 and 7 were deleted
  const std::vector<std::string> written = Commands();
  // Skips "lock-state" and "read-spec" from Open and stops after seven commands, before the six
  // reads.
  EXPECT_EQ(std::vector<std::string>(written.begin() + 2, written.begin() + 9),
            (std::vector<std::string>{"delete-write-contacts", "delete-write-email-groups", "delete-write-fax-groups",
                                      "delete-servers", "write-servers", "write-subject", "write-body"}));
  EXPECT_NE(trace_.Text().find("[DEV] [INF]     DeleteFax: Start\n[DEV] [INF]     DeleteWriteFax: End(0x0)\n"),
            std::string::npos);
}

TEST_F(DevCtrlSimTest, BusyMachineIsAskedAgainThroughTheSleeper) {
  CDevCtrl ctrl(trace_.Log());
  WORD lockKind = 0;
  _DEVSPEC spec{};
  Open(ctrl, sim_.Address(), lockKind, spec, 4321);
  ASSERT_EQ(sim_.Control("fault status=8 count=3 cmd=read-contacts"), "ok");
  CAbifData data;
  ASSERT_EQ(ctrl.ReadContact(spec, data, 4321, lockKind), ABIF_OK);
  EXPECT_EQ(data.m_arrContact.GetSize(), 2);
  // Three busy answers lead to three waits, and the fourth request succeeds. The USB transport, by
  // contrast, returns status 8 at once.
  EXPECT_EQ(sleeper_.Waits(), (std::vector<DWORD>{1000, 1000, 1000}));

  // The address book in use is the machine's error, passed on unchanged.
  ASSERT_EQ(sim_.Control("fault status=0x83 cmd=write-subject"), "ok");
  CAbifEMailSubjectData subject{};
  SetFieldText(subject, &CAbifEMailSubjectData::szSubject, u"New");
  data.AddEMailSubject(1, &subject);
  EXPECT_EQ(ctrl.WriteEMailSubject(data, 4321, lockKind), 0x22000083u);
  EXPECT_NE(trace_.Text().find("[DEV] [ERR]     WriteEMailSubject: End(0x22000083)\n"), std::string::npos);
  // Still three waits, so status 0x83 was neither waited for nor asked again.
  EXPECT_EQ(sleeper_.Waits().size(), 3u);
}

TEST(DevCtrlReplyForms, ShortHeaderAndUncheckedRepliesReadTheSame) {
  qm::test::TempRoot root;
  for (const char* form : {"--short-header", "--no-checksum"}) {
    SCOPED_TRACE(form);
    // The reply form is a start option of the simulator, so each form needs its own machine, book
    // and log, which is why the fixture is not used here.
    MachineSim sim(MachineSim::Options{false, {form}});
    ASSERT_TRUE(sim.Running());
    const fs::path book = sim.Folder() / "book.json";
    std::ofstream(book) << kBook.dump();
    ASSERT_EQ(sim.Control("load " + book.string()), "ok");
    TraceLog trace;
    CDevCtrl ctrl(trace.Log());
    WORD lockKind = 0;
    _DEVSPEC spec{};
    Open(ctrl, sim.Address(), lockKind, spec, 4321);
    EXPECT_EQ(lockKind, LOCK_PANEL);
    CAbifData data;
    // Covers a list of contacts, a list with members and a single text, so that a wrong data
    // offset in either reply form would show up as a failed read or a wrong value.
    ASSERT_EQ(ctrl.ReadContact(spec, data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadFax(spec, data, 4321, lockKind), ABIF_OK);
    ASSERT_EQ(ctrl.ReadEMailBody(spec, data, 4321, lockKind), ABIF_OK);
    EXPECT_EQ(data.m_arrContact.GetSize(), 2);
    EXPECT_EQ(data.m_arrFaxGroup.GetSize(), 1);
    EXPECT_EQ(GetFieldText(data.m_arrEMailBody.GetAt(0), &CAbifEMailBodyData::szBody), u"Attached.");
  }
}

}  // namespace
