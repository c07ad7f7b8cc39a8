// The simulated machine's side of every command, checked with messages and entries
// written out byte by byte from the field tables and sent through the network transport.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IFDLL/device/AioNetAccess.h"
#include "IFDLL/device/DevAccessNet.h"
#include "Tolvexa.h"
#include "support/DeviceTestSupport.h"
#include "support/FileContent.h"
#include "support/MachineMessages.h"
#include "support/TempRoot.h"

namespace {

using Bytes = std::vector<BYTE>;
using devtest::Hex;
using devtest::MachineSim;
using json = nlohmann::json;
using namespace devtest::msg;

// Reads a fixed-width text field up to its first zero byte, or to its full width when there is
// none, since a field filled to the end carries no terminator.
std::string Text(const Bytes& data, std::size_t offset, std::size_t width) {
  const auto* begin = reinterpret_cast<const char*>(data.data() + offset);
  return std::string(begin, strnlen(begin, width));
}

// Writes no terminator and checks no bounds: the entry must already be full-sized and zero-filled,
// so that the bytes after the text end it.
void PutText(Bytes& data, std::size_t offset, const std::string& text) {
  std::memcpy(data.data() + offset, text.data(), text.size());
}

// A contact takes 212 bytes: number at 2, name at 4, index key at 70, favorite at 92, e-mail at 93
// and fax from 159 to the end (159 + 53 = 212). The key is made from the number, so contact 1 gets
// "key1".
Bytes ContactEntry(WORD no, const std::string& name, const std::string& mail, const std::string& fax) {
  Bytes e(212, 0);
  PutBE16(e.data() + 2, no);
  PutText(e, 4, name);
  PutText(e, 70, "key" + std::to_string(no));
  e[92] = 1;
  PutText(e, 93, mail);
  PutText(e, 159, fax);
  return e;
}

// A group is a 96-byte head followed by two bytes for each member, so three members make 102 bytes
// and none make 96. The type is 1 for e-mail and 2 for fax groups, and the member count at 94 must
// agree with the numbers that follow.
Bytes GroupEntry(WORD type, WORD no, const std::string& name, const std::vector<WORD>& members) {
  Bytes e(96 + 2 * members.size(), 0);
  PutBE16(e.data(), type);
  PutBE16(e.data() + 2, no);
  PutText(e, 4, name);
  e[93] = 1;
  PutBE16(e.data() + 94, static_cast<WORD>(members.size()));
  for (std::size_t i = 0; i < members.size(); ++i) PutBE16(e.data() + 96 + 2 * i, members[i]);
  return e;
}

// A server takes 402 bytes, its last fields lying back to back: login at 138 (98 bytes), password
// at 236 (34), path at 270 (98) and share at 368 (34). Type 1 and port 21 are the same for each
// entry built here.
Bytes ServerEntry(WORD no, const std::string& name, const std::string& login, const std::string& password) {
  Bytes e(402, 0);
  PutBE16(e.data(), no);
  e[2] = 1;
  PutText(e, 4, name);
  PutText(e, 70, "files.example");
  PutBE16(e.data() + 136, 21);
  PutText(e, 138, login);
  PutText(e, 236, password);
  PutText(e, 270, "/scans");
  PutText(e, 368, "share");
  return e;
}

void Append(Bytes& m, const Bytes& more) { m.insert(m.end(), more.begin(), more.end()); }

// Adds each number as two big-endian bytes, so 120 becomes 00 78. The place is kept as an offset
// because the resize may move the buffer.
void AppendNumbers(Bytes& m, const std::vector<WORD>& numbers) {
  for (WORD no : numbers) {
    const std::size_t at = m.size();
    m.resize(at + 2);
    PutBE16(m.data() + at, no);
  }
}

// The numbers leave gaps and touch the upper limits: contact 120 and fax group 6 are the last
// their capacities allow, and the login fills its 98 bytes. The delayed job on contact 120 is what
// EntriesHeldByDelayedJobsStay relies on, so changing one entry here can affect several tests.
const json kBook = {
    {"capacity", {{"contacts", 120}, {"emailGroups", 10}, {"servers", 32}, {"faxGroups", 6}}},
    {"locks", {{"panel", 1234}, {"scanFax", nullptr}}},
    {"contacts",
     {{{"no", 1}, {"name", "Ada"}, {"indexKey", "ada"}, {"favorite", 1}, {"email", "ada@example.org"}, {"fax", "0101"}},
      {{"no", 5}, {"name", "Bo"}, {"email", "bo@example.org"}},
      {{"no", 120}, {"name", "Cy"}, {"fax", "0120"}}}},
    {"emailGroups", {{{"no", 2}, {"name", "Team"}, {"members", {1, 5}}}}},
    {"faxGroups", {{{"no", 6}, {"name", "Branch"}, {"favorite", 1}, {"members", {1, 120}}}}},
    {"servers",
     {{{"no", 3},
       {"type", 0},
       {"name", "Office share"},
       {"host", "nas"},
       {"port", 445},
       {"login", std::string(98, 'L')},
       {"password", "s3cret"},
       {"path", "in\\scans"},
       {"share", "scan"}}}},
    {"subject", "Scan"},
    {"body", "Attached."},
    {"delayedJobs", {{"contacts", {120}}}}};

// Gives each test a simulator of its own with a fresh copy of the book, reached over the network
// only. A test that needs another book or other options calls Start again, which replaces the
// simulator that SetUp started.
class MachineSimTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }
  void TearDown() override { net_.Close(); }

  // The connection is closed and the old simulator ended before the book file is rewritten, so a
  // restart never shares the file with the earlier process. A failed ASSERT here leaves only this
  // method, but when SetUp made the call googletest then skips the test body.
  void Start(std::vector<std::string> extra, const json& book = kBook) {
    net_.Close();
    sim_.reset();
    bookFile_ = root_.path() / "book.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the simulator reads it.
    std::ofstream(bookFile_) << book.dump();
    extra.insert(extra.begin(), {"--book", bookFile_.string()});
    sim_ = std::make_unique<MachineSim>(MachineSim::Options{.usb = false, .extraArgs = extra});
    ASSERT_TRUE(sim_->Running());
    ASSERT_EQ(net_.Open(sim_->Address()), 0u);
  }

  // Clears the reply to `capacity` bytes first, so nothing from an earlier answer can satisfy a
  // check. The vector keeps that size whatever arrives, so its size does not tell the length of
  // the answer.
  DWORD Read(const Bytes& request, Bytes& reply, DWORD capacity) {
    reply.assign(capacity, 0);
    return net_.TransferEncrypted(request.data(), static_cast<DWORD>(request.size()), reply.data(), capacity);
  }

  DWORD Send(const Bytes& request) { return net_.SendEncrypted(request.data(), static_cast<DWORD>(request.size())); }

  // Asks for one section. The kinds are 0 contacts, 1 e-mail groups, 2 servers, 3 fax groups, 4
  // subject and 5 body; `length` pads the request with zeros to the size used for that kind, 26
  // bytes for contacts and groups and 20 for the others. By default the request carries the panel
  // passcode from kBook.
  static Bytes ReadRequest(BYTE kind, WORD start, WORD count, std::size_t length, WORD lockKind = 1,
                           WORD passcode = 1234) {
    Bytes m = Header(1, lockKind, passcode);
    AddSection(m, 1, kind, start, count);
    m.resize(length, 0);
    return m;
  }

  // Members are destroyed in reverse order, so the connection goes first, then the simulator, and
  // the folder with the book last.
  qm::test::TempRoot root_;
  devtest::RecordingSleeper sleeper_;
  std::filesystem::path bookFile_;
  std::unique_ptr<MachineSim> sim_;
  CDevAccessNet net_;
};

// The answer has a 14-byte header and ten bytes for each kind, with the capacity at offset 6 of
// the entry. For servers (k = 2) the entry starts at byte 34 and its capacity, 32, is at byte 40.
TEST_F(MachineSimTest, CapacityQueryAnswersFourEntries) {
  Bytes m = Header(4, 1, 1234);
  for (BYTE k = 0; k < 4; ++k) AddSection(m, 0, k, 0, 0);
  m.resize(44, 0);
  Bytes reply;
  ASSERT_EQ(Read(m, reply, 64), ABIF_OK);
  EXPECT_EQ(GetBE16(reply.data()), 4);
  const WORD expected[] = {120, 10, 32, 6};
  for (int k = 0; k < 4; ++k) {
    const BYTE* entry = reply.data() + 14 + 10 * k;
    EXPECT_EQ(entry[0], 0);
    EXPECT_EQ(entry[1], k);
    EXPECT_EQ(GetBE16(entry + 6), expected[k]);
  }
  EXPECT_EQ(sim_->Requests().back()["command"], "read-spec");
}

// Lock kind 1 is the panel lock, set to 1234 in kBook, and kind 2 the scan/fax lock, which is null
// there, so a wrong passcode passes for kind 2 but not for kind 1. The log is checked by position,
// so the order of the requests matters.
TEST_F(MachineSimTest, LockStateAndPasscodeCheck) {
  Bytes reply;
  ASSERT_EQ(Read(LockStateRequest(), reply, 24), ABIF_OK);
  EXPECT_EQ(reply[20], 1) << "panel lock set";
  EXPECT_EQ(reply[21], 0) << "no scan/fax lock";
  EXPECT_EQ(Read(LockStateRequest(1, 1234), reply, 24), ABIF_OK);
  EXPECT_EQ(Read(LockStateRequest(1, 4321), reply, 24), ABIF_ERR_PASSWORD);
  EXPECT_EQ(Read(LockStateRequest(2, 4321), reply, 24), ABIF_OK) << "no scan/fax passcode to check";
  // Reads the subject with passcode 1: a plain read is refused just as an explicit passcode check
  // is.
  EXPECT_EQ(Read(ReadRequest(4, 0, 1, 20, 1, 1), reply, 72), ABIF_ERR_PASSWORD) << "every request carries it";
  const auto requests = sim_->Requests();
  EXPECT_EQ(requests[0]["command"], "lock-state");
  EXPECT_EQ(requests[1]["command"], "check-passcode");
  EXPECT_EQ(requests[2]["passcodeAccepted"], false);
  // The log tells whether a passcode came, never which.
  const std::string text = qm::test::ReadFileText(sim_->Folder() / "requests.jsonl");
  // The raw text of the log is searched, not its parsed fields, so a passcode would be found under
  // whatever name it was written.
  EXPECT_EQ(text.find("4321"), std::string::npos);
  EXPECT_EQ(text.find("1234"), std::string::npos);
}

// The request asks for 120 contacts and the reply holds just the three that exist, packed without
// gaps at bytes 20, 232 and 444. The buffer has room for a full book: 120 * 212 + 20 bytes.
TEST_F(MachineSimTest, ReadContactsWritesEachField) {
  Bytes reply;
  ASSERT_EQ(Read(ReadRequest(0, 1, 120, 26), reply, 120 * 212 + 20), ABIF_OK);
  EXPECT_EQ(GetBE16(reply.data()), 1);
  EXPECT_EQ(reply[2], 2);
  EXPECT_EQ(reply[3], 1) << "checksum present";
  // The section reads as code 1, kind 0, start number 0001 and entry count 0003, the last two
  // big-endian.
  EXPECT_EQ(Hex(Bytes(reply.begin() + 14, reply.begin() + 20)), "010000010003");
  const BYTE* first = reply.data() + 20;
  EXPECT_EQ(GetBE16(first + 2), 1);
  EXPECT_EQ(Text(reply, 20 + 4, 66), "Ada");
  EXPECT_EQ(Text(reply, 20 + 70, 22), "ada");
  EXPECT_EQ(first[92], 1);
  EXPECT_EQ(Text(reply, 20 + 93, 66), "ada@example.org");
  EXPECT_EQ(Text(reply, 20 + 159, 53), "0101");
  EXPECT_EQ(GetBE16(reply.data() + 20 + 212 + 2), 5);
  EXPECT_EQ(GetBE16(reply.data() + 20 + 424 + 2), 120);
  EXPECT_EQ(Text(reply, 20 + 424 + 159, 53), "0120");
  // Starting at 6 passes over contacts 1 and 5, which leaves only contact 120.
  EXPECT_EQ(Read(ReadRequest(0, 6, 120, 26), reply, 120 * 212 + 20), ABIF_OK);
  EXPECT_EQ(GetBE16(reply.data() + 18), 1) << "entries from the start number on";
}

// Each group is allowed 96 + 240 bytes, room for 120 member numbers, though entries take only what
// their members need. Team has two members, so its numbers are at offsets 96 and 98.
TEST_F(MachineSimTest, ReadGroupsAndServers) {
  Bytes reply;
  ASSERT_EQ(Read(ReadRequest(1, 1, 10, 26), reply, 10 * (96 + 240) + 20), ABIF_OK);
  const BYTE* team = reply.data() + 20;
  EXPECT_EQ(GetBE16(reply.data() + 18), 1);
  EXPECT_EQ(GetBE16(team), 1) << "e-mail group type";
  EXPECT_EQ(GetBE16(team + 2), 2);
  EXPECT_EQ(Text(reply, 20 + 4, 66), "Team");
  EXPECT_EQ(GetBE16(team + 94), 2);
  EXPECT_EQ(GetBE16(team + 96), 1);
  EXPECT_EQ(GetBE16(team + 98), 5);

  ASSERT_EQ(Read(ReadRequest(3, 1, 6, 26), reply, 6 * (96 + 240) + 20), ABIF_OK);
  const BYTE* branch = reply.data() + 20;
  EXPECT_EQ(GetBE16(branch), 2) << "fax group type";
  EXPECT_EQ(GetBE16(branch + 2), 6);
  EXPECT_EQ(branch[92], 0);
  EXPECT_EQ(branch[93], 1);
  EXPECT_EQ(GetBE16(branch + 98), 120);

  ASSERT_EQ(Read(ReadRequest(2, 1, 32, 20), reply, 32 * 402 + 20), ABIF_OK);
  const BYTE* server = reply.data() + 20;
  EXPECT_EQ(GetBE16(server), 3);
  EXPECT_EQ(server[2], 0);
  EXPECT_EQ(Text(reply, 20 + 4, 66), "Office share");
  EXPECT_EQ(Text(reply, 20 + 70, 66), "nas");
  EXPECT_EQ(GetBE16(server + 136), 445);
  // The 98 bytes end at offset 236, where the password begins, so no zero separates the two
  // fields. The password check below shows that the full login did not run into it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(server + 138), 98), std::string(98, 'L'))
      << "a login name may fill its field";
  EXPECT_EQ(Text(reply, 20 + 236, 34), "s3cret");
  EXPECT_EQ(Text(reply, 20 + 270, 98), "in\\scans");
  EXPECT_EQ(Text(reply, 20 + 368, 34), "scan");
}

// The buffers are the 20 bytes before the entry plus the width of the text: 52 for the subject and
// 202 for the body. Both are single entries, read with start 0 and count 1.
TEST_F(MachineSimTest, ReadSubjectAndBody) {
  Bytes reply;
  ASSERT_EQ(Read(ReadRequest(4, 0, 1, 20), reply, 72), ABIF_OK);
  EXPECT_EQ(Hex(Bytes(reply.begin() + 14, reply.begin() + 20)), "010400000001");
  EXPECT_EQ(Text(reply, 20, 52), "Scan");
  ASSERT_EQ(Read(ReadRequest(5, 0, 1, 20), reply, 222), ABIF_OK);
  EXPECT_EQ(Text(reply, 20, 202), "Attached.");
}

// The name field is 66 bytes wide, and 33 two-byte characters would fill it with no zero left. The
// name read back is 32 characters, 64 bytes, so it still ends in a zero and no character is split.
TEST_F(MachineSimTest, TextsAreCutAtCharacterBoundaries) {
  json book = kBook;
  std::string name;
  for (int i = 0; i < 64; ++i) name += "\xC3\xA9";  // 64 characters, 128 bytes
  book["contacts"] = {{{"no", 1}, {"name", name}}};
  Start({}, book);
  Bytes reply;
  ASSERT_EQ(Read(ReadRequest(0, 1, 120, 26), reply, 120 * 212 + 20), ABIF_OK);
  EXPECT_EQ(Text(reply, 20 + 4, 66), name.substr(0, 64));
}

// Writing merges by number: servers 1 and 32 join the book's server 3, and the list comes back in
// number order, which is why the login of 32 is looked up at index 2.
TEST_F(MachineSimTest, ServerWriteAndDelete) {
  Bytes m = Header(1, 1, 1234);
  AddSection(m, 1, 2, 0, 2);
  Append(m, ServerEntry(1, "First", "user", "pw1"));
  Append(m, ServerEntry(32, "Last", "admin", "pw32"));
  ASSERT_EQ(Send(m), ABIF_OK);
  json servers = sim_->Book()["servers"];
  ASSERT_EQ(servers.size(), 3u);
  EXPECT_EQ(servers[0]["name"], "First");
  EXPECT_EQ(servers[0]["type"], 1);
  EXPECT_EQ(servers[0]["port"], 21);
  EXPECT_EQ(servers[0]["password"], "pw1");
  EXPECT_EQ(servers[2]["login"], "admin");
  const json logged = sim_->Requests().back();
  EXPECT_EQ(logged["command"], "write-servers");
  // The log gives the length of a password, 3 for "pw1", in place of the password itself.
  EXPECT_EQ(logged["request"]["sections"][0]["entries"][0]["passwordLength"], 3);
  EXPECT_FALSE(logged["request"]["sections"][0]["entries"][0].contains("password"));

  Bytes del = Header(1, 1, 1234);
  // A delete section is followed by bare two-byte numbers, not by entries, and here it takes one
  // server just written and one from the original book.
  AddSection(del, 2, 2, 0, 2);
  AppendNumbers(del, {1, 3});
  ASSERT_EQ(Send(del), ABIF_OK);
  servers = sim_->Book()["servers"];
  ASSERT_EQ(servers.size(), 1u);
  EXPECT_EQ(servers[0]["no"], 32);
  EXPECT_EQ(sim_->Requests().back()["command"], "delete-servers");
}

TEST_F(MachineSimTest, SubjectAndBodyWrites) {
  Bytes m = Header(1, 1, 1234);
  AddSection(m, 1, 5, 0, 1);
  // The body is sent at its full width of 202 bytes, with zeros after the text.
  Bytes body(202, 0);
  PutText(body, 0, "New body");
  Append(m, body);
  ASSERT_EQ(Send(m), ABIF_OK);
  EXPECT_EQ(sim_->Book()["body"], "New body");
  EXPECT_EQ(sim_->Requests().back()["command"], "write-body");
}

TEST_F(MachineSimTest, ContactsDeleteAndWriteInOneMessage) {
  json book = kBook;
  // Without delayed jobs no contact is held, so the whole message can succeed.
  // EntriesHeldByDelayedJobsStay covers the other case.
  book["delayedJobs"] = json::object();
  Start({}, book);
  // Contacts 1, 5 and 120 stay; the 117 free numbers are deleted: 26 + 240 + 630 bytes.
  Bytes m = Header(2, 1, 1234);
  AddSection(m, 2, 0, 0, 117);
  std::vector<WORD> free;
  for (WORD no = 1; no <= 120; ++no) {
    if (no != 1 && no != 5 && no != 120) free.push_back(no);
  }
  AppendNumbers(m, free);
  AddSection(m, 1, 0, 0, 3);
  Append(m, ContactEntry(1, "Ann", "ann@example.org", ""));
  Append(m, ContactEntry(5, "Ben", "", "555"));
  Append(m, ContactEntry(120, "Cat", "cat@example.org", "1200"));
  // Guards the layout before sending: 26 bytes for the header and both section heads, 117 * 2 =
  // 234 for the deleted numbers and 3 * 212 = 636 for the contacts.
  ASSERT_EQ(m.size(), 896u);
  ASSERT_EQ(Send(m), ABIF_OK);
  const json contacts = sim_->Book()["contacts"];
  ASSERT_EQ(contacts.size(), 3u);
  EXPECT_EQ(contacts[0]["name"], "Ann");
  EXPECT_EQ(contacts[0]["indexKey"], "key1");
  EXPECT_EQ(contacts[0]["favorite"], 1);
  EXPECT_EQ(contacts[1]["fax"], "555");
  EXPECT_EQ(contacts[2]["email"], "cat@example.org");
  EXPECT_EQ(sim_->Requests().back()["command"], "delete-write-contacts");
}

TEST_F(MachineSimTest, GroupsDeleteAndWriteWithZeroPadding) {
  // Two fax groups with 3 and 0 members, capacity 6, 10 contacts: 266 bytes in all.
  Bytes m = Header(2, 1, 1234);
  // Numbers 3 to 6 are deleted and 1 and 2 written, so all six places are covered and the Branch
  // group at 6 disappears.
  AddSection(m, 2, 3, 0, 4);
  AppendNumbers(m, {3, 4, 5, 6});
  AddSection(m, 1, 3, 0, 2);
  Append(m, GroupEntry(2, 1, "Sales", {1, 5, 120}));
  Append(m, GroupEntry(2, 2, "Empty", {}));
  // The second group ends at byte 232 (26 + 8 + 102 + 96), so 34 zero bytes follow it. They must
  // not be taken for further entries.
  m.resize(266, 0);
  ASSERT_EQ(Send(m), ABIF_OK);
  const json groups = sim_->Book()["faxGroups"];
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]["members"], json({1, 5, 120}));
  EXPECT_EQ(groups[1]["name"], "Empty");

  // The e-mail groups go out without padding and are accepted too. Team, number 2, is among those
  // deleted, so only the new group 1 remains.
  Bytes mail = Header(2, 1, 1234);
  AddSection(mail, 2, 1, 0, 9);
  AppendNumbers(mail, {2, 3, 4, 5, 6, 7, 8, 9, 10});
  AddSection(mail, 1, 1, 0, 1);
  Append(mail, GroupEntry(1, 1, "All", {1, 5}));
  ASSERT_EQ(Send(mail), ABIF_OK);
  const json mailGroups = sim_->Book()["emailGroups"];
  ASSERT_EQ(mailGroups.size(), 1u);
  EXPECT_EQ(mailGroups[0]["name"], "All");
}

// Each message breaks one rule and gets the same status. EXPECT keeps the loop going, so every
// case is tried and a failure names its case.
TEST_F(MachineSimTest, RefusesWhatBreaksItsRules) {
  struct Case {
    const char* name;
    Bytes message;
  };
  Bytes badNumber = Header(1, 1, 1234);
  AddSection(badNumber, 1, 2, 0, 1);
  Append(badNumber, ServerEntry(33, "Too far", "", ""));
  Bytes tooMany = Header(2, 1, 1234);
  AddSection(tooMany, 2, 1, 0, 0);
  AddSection(tooMany, 1, 1, 0, 1);
  Append(tooMany, GroupEntry(1, 1, "Big", std::vector<WORD>(11, 1)));
  Bytes cut = Header(2, 1, 1234);
  // Announces 200 numbers, but the message ends right after the section head.
  AddSection(cut, 2, 0, 0, 200);
  const Case cases[] = {{"server number above capacity", badNumber},
                        {"e-mail group with 11 members", tooMany},
                        {"numbers past the end", cut},
                        {"unknown class", Header(7)}};
  const json before = sim_->Book();
  for (const Case& c : cases) EXPECT_EQ(Send(c.message), 0x22000086u) << c.name;
  // Comparing the entire book shows that a refused message leaves nothing half done.
  EXPECT_EQ(sim_->Book(), before);
}

// The delete covers contacts 2 to 120, but the delayed job in kBook holds 120. Unlike a refused
// message, this one is carried out as far as possible: contact 5 goes, contact 1 is rewritten and
// 120 stays, and the status reports that something was held.
TEST_F(MachineSimTest, EntriesHeldByDelayedJobsStay) {
  Bytes m = Header(2, 1, 1234);
  AddSection(m, 2, 0, 0, 119);
  std::vector<WORD> free;
  for (WORD no = 2; no <= 120; ++no) free.push_back(no);
  AppendNumbers(m, free);
  AddSection(m, 1, 0, 0, 1);
  Append(m, ContactEntry(1, "Only", "", ""));
  EXPECT_EQ(Send(m), 0x22000087u);
  const json contacts = sim_->Book()["contacts"];
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_EQ(contacts[0]["name"], "Only");
  EXPECT_EQ(contacts[1]["no"], 120);
}

// The section starts at byte 10 instead of 14, so the text moves from byte 20 to 16. Bytes 2 and
// 3, which are 2 and 1 in the longer header, are zero here.
TEST_F(MachineSimTest, ShortHeaderRepliesStartTheSectionAtByteTen) {
  Start({"--short-header"});
  Bytes reply;
  ASSERT_EQ(Read(ReadRequest(4, 0, 1, 20), reply, 72), ABIF_OK);
  EXPECT_EQ(reply[2], 0);
  EXPECT_EQ(reply[3], 0);
  EXPECT_EQ(Hex(Bytes(reply.begin() + 10, reply.begin() + 16)), "010400000001");
  EXPECT_EQ(Text(reply, 16, 52), "Scan");
}

// Control answers "ok" or a text starting with "error"; rfind with position 0 tests only that
// start, whatever explanation follows.
TEST_F(MachineSimTest, BookIsSavedAndLoadedOnRequest) {
  ASSERT_EQ(Send(WriteSubjectRequest("Saved", 1, 1234)), ABIF_OK);
  const auto saved = root_.path() / "saved.json";
  ASSERT_EQ(sim_->Control("save " + saved.string()), "ok");
  std::ifstream in(saved);
  const json file = json::parse(in);
  EXPECT_EQ(file["subject"], "Saved");
  EXPECT_EQ(file["contacts"].size(), 3u);

  ASSERT_EQ(sim_->Control("save"), "ok") << "defaults to the --book file";
  EXPECT_EQ(json::parse(std::ifstream(bookFile_))["subject"], "Saved");

  json other = kBook;
  // Differs from both the original subject and the saved one, so the check can pass only if this
  // file was really loaded.
  other["subject"] = "Loaded";
  const auto otherFile = root_.path() / "other.json";
  std::ofstream(otherFile) << other.dump();
  ASSERT_EQ(sim_->Control("load " + otherFile.string()), "ok");
  EXPECT_EQ(sim_->Book()["subject"], "Loaded");
  EXPECT_EQ(sim_->Control("load " + (root_.path() / "missing.json").string()).rfind("error", 0), 0u);
  EXPECT_EQ(sim_->Control("fault nonsense").rfind("error", 0), 0u);
}

// Runs the simulator with `args` to its end; the exit status and what it wrote to stdout and stderr.
struct RunResult {
  // Stays -1 when the pipe cannot be opened, and is set to -1 when the command does not end by a
  // normal exit.
  int status = -1;
  std::string output;
};

// The arguments go to the shell as they stand, so a path holding spaces or shell characters would
// have to be quoted by the caller. The redirection merges stderr into the one pipe that is read.
RunResult RunSimulator(const std::string& args) {
  RunResult result;
  const std::string command = std::string(QM_MACHINE_SIM) + " " + args + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  // Waits for the process to end, so it comes after the output has been read to its end; otherwise
  // a full pipe could block the simulator.
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(MachineSimHelpTest, HelpDocumentsTheOptionsAndFaults) {
  const RunResult run = RunSimulator("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--port", "--book", "--log", "--sti-socket", "--key", "--fault", "--control",
                             "session-full", "status=<n>", "http=<code>", "drop", "bad-checksum", "wrong-key",
                             "delay=<ms>"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

// A book that cannot be read stops the simulator at start, and is refused by "load", with a
// message that says whether the file is missing, is not JSON (and where the parser stopped)
// or is JSON but not a book.
TEST(MachineSimBookTest, UnreadableBooksAreExplained) {
  struct Case {
    const char* file;
    const char* content;  // nullptr: the file does not exist
    const char* reason;
  };
  const Case cases[] = {
      {"missing.json", nullptr, "the file does not exist"},
      {"cut.json", "{\n  \"contacts\": [\n", "malformed JSON: parse error at line 3, column 1"},
      {"text.json", "contacts: none", "malformed JSON: parse error at line 1, column 1"},
      {"number.json", "{\"contacts\": [{\"no\": 0}]}", "not a valid book: contact number 0 out of range"},
      {"type.json", "{\"subject\": 5}", "not a valid book: subject: type must be string, but is number"},
      {"entry.json", "{\"servers\": [\"nas\"]}", "not a valid book: expected an object holding \"type\""},
  };
  qm::test::TempRoot root;
  // One simulator serves all the cases, so a refused load must also leave it able to answer the
  // next command.
  MachineSim running;
  ASSERT_TRUE(running.Running());
  for (const Case& c : cases) {
    const std::filesystem::path path = root.path() / c.file;
    if (c.content != nullptr) std::ofstream(path) << c.content;
    const std::string message = "cannot read the book " + path.string() + ": " + c.reason;

    const RunResult run = RunSimulator("--no-sti --book " + path.string());
    EXPECT_EQ(run.status, 2) << c.file;
    // The same message follows the program's name at start and the word "error" from the control
    // command. Only the beginning is compared, as the parser may add details after the position.
    EXPECT_EQ(run.output.rfind("quillmate-machine-sim: " + message, 0), 0u) << run.output;
    EXPECT_EQ(running.Control("load " + path.string()).rfind("error " + message, 0), 0u) << c.file;
  }
}

// The sample book that the README starts the simulator with: it loads unchanged, and its
// groups hold contacts that can receive what each group sends.
TEST(MachineSimBookTest, SampleBookLoads) {
  qm::test::TempRoot root;
  MachineSim sim(MachineSim::Options{.extraArgs = {"--book", QM_SIM_SAMPLE_BOOK}});
  ASSERT_TRUE(sim.Running());
  const json book = sim.Book();
  // Compares what the simulator holds with the file itself, so a field dropped, renamed or filled
  // in on loading would show.
  EXPECT_EQ(book, json::parse(std::ifstream(QM_SIM_SAMPLE_BOOK))) << "every field of the sample is read";

  // Indexed by number, since group members refer to contacts by number and not by position in the
  // list.
  std::map<int, json> contacts;
  for (const json& contact : book["contacts"]) contacts[contact["no"]] = contact;
  EXPECT_GE(contacts.size(), 5u);
  struct GroupKind {
    const char* list;
    const char* address;
  };
  for (const GroupKind kind : {GroupKind{"emailGroups", "email"}, GroupKind{"faxGroups", "fax"}}) {
    ASSERT_FALSE(book[kind.list].empty()) << kind.list;
    for (const json& group : book[kind.list]) {
      EXPECT_FALSE(group["members"].empty()) << group["name"];
      for (const json& no : group["members"]) {
        // Stops here for an unknown member, because the lookup in the next line would insert an
        // empty contact under that number.
        ASSERT_TRUE(contacts.contains(no.get<int>())) << group["name"] << " member " << no;
        EXPECT_NE(contacts[no.get<int>()][kind.address], "") << group["name"] << " member " << no;
      }
    }
  }
  ASSERT_FALSE(book["servers"].empty());
  EXPECT_NE(book["subject"], "");
  EXPECT_NE(book["body"], "");
}

}  // namespace
