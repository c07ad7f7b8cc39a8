/*
 * Checks the rules for pasting copied records into the address book and for adding members to
 * groups, without any window. Records are stored in a history, copied into a record set together
 * with the book they came from, and pasted within one edit; the resulting book, the number of
 * snapshots and the messages are then compared. The source book matters because group members are
 * kept only if they have not changed since the copy. Plans, copy names and the limit messages are
 * tested as plain functions. Message boxes go to scripted UI services, which must be installed
 * before a paste and record the texts.
 */
#include <gtest/gtest.h>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/shell/rules/RecordPaste.h"
#include "platform/base/Text.h"
#include "platform/ui/ScriptedUiServices.h"

namespace {

// A fixed time handed to the paste, so that stamped records can be compared exactly. Records built
// by the helpers below are not stamped and keep 0.
constexpr std::int64_t kNow = 1800000000;

CAdrMemberAioContact Contact(WORD id, std::u16string name, std::u16string fax, std::u16string email = u"") {
  CAdrMemberAioContact contact;
  contact.SetId(id);
  contact.SetName(name);
  contact.m_faxNumber = std::move(fax);
  contact.m_emailAddress = std::move(email);
  return contact;
}

// All entries share one fax number, so tests tell them apart by number and name.
CAdrMemberPcFax PcFax(WORD id, std::u16string name) {
  CAdrMemberPcFax entry;
  entry.SetId(id);
  entry.SetName(name);
  entry.m_faxNumber = u"0700";
  return entry;
}

// Serves the fax, e-mail and PC-Fax group types alike. Member numbers are added as given, whether
// or not such records exist.
template <class Group>
Group MakeGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  Group group;
  group.SetId(id);
  group.m_name = std::move(name);
  for (WORD member : members) group.AddMember(member);
  return group;
}

// Each test has its own history. Commit prepares the book, Take makes the copy and Paste inserts
// it; m_book and m_committed hold the outcome of the latest Paste.
class RecordPasteTest : public ::testing::Test {
 protected:
  void SetUp() override { qm::ui::InstallServices(&m_ui); }
  void TearDown() override { qm::ui::InstallServices(nullptr); }

  // Commits one snapshot made by `fill` inside an edit.
  template <class Fill>
  void Commit(Fill fill) {
    // Changes belong between BeginEdit and EndEdit; it is EndEdit that turns them into one
    // snapshot.
    ASSERT_TRUE(m_history.BeginEdit());
    fill(m_history);
    ASSERT_TRUE(m_history.EndEdit(nullptr));
  }
  // Takes the records `take` stores into a record set's selection, with the current book
  // as its source.
  template <class Fill>
  CRecordSet Take(Fill take) {
    CRecordSet set;
    // The source is the book at this moment. A Commit made after Take therefore counts as a change
    // since the copy.
    m_history.GetCurrent(&set.source);
    take(set.selection);
    return set;
  }
  // Pastes in one edit as the document does; the book afterwards.
  PasteOutcome Paste(const CRecordSet& set, NodeKind node, DWORD rule = 1) {
    CAdrData reference;
    // The reference is fetched before the edit begins, so it shows the book without anything that
    // this paste adds.
    m_history.GetCurrent(&reference);
    EXPECT_TRUE(m_history.BeginEdit());
    const PasteOutcome outcome = PasteRecordSet(m_history, reference, set, node, rule, kNow);
    // EndEdit reports FALSE when the paste stored nothing. The book is fetched in either case, so
    // m_book is current after a rejected paste too.
    m_committed = m_history.EndEdit(nullptr) != FALSE;
    m_history.GetCurrent(&m_book);
    return outcome;
  }
  std::vector<std::u16string> Messages() const {
    std::vector<std::u16string> texts;
    for (const auto& shown : m_ui.ShownOf(qm::ui::ScriptedUiServices::Kind::Message)) texts.push_back(shown.text);
    return texts;
  }

  qm::ui::ScriptedUiServices m_ui;
  CAdrHistory m_history;
  CAdrData m_book;
  bool m_committed = false;
};

// The kinds present in the selection matter for nodes 1, 2 and 8. Nodes 3 to 7 name their own kind
// even if the selection has none of it: node 3 gives PASTE_CONTACTS for a selection of groups and
// servers. Node 9 takes nothing.
TEST(RecordPastePlanTest, EachNodeTakesItsKinds) {
  CAdrData contacts;
  const auto contact = Contact(1, u"A", u"1");
  contacts.SetAioContact(&contact);
  CAdrData groupsAndServers;
  const auto emailGroup = MakeGroup<CAdrGroupAioEmail>(1, u"E", {});
  groupsAndServers.SetAioEmailGroup(&emailGroup);
  CAdrMemberAioServer server;
  server.SetId(1);
  groupsAndServers.SetAioServer(&server);
  CAdrData mixed;
  // With contacts and PC-Fax entries both present, node 1 prefers the PC-Fax entries and node 2
  // the contacts.
  mixed.SetAioContact(&contact);
  const auto entry = PcFax(1, u"P");
  mixed.SetPcFax(&entry);
  const struct {
    const CAdrData* selection;
    // Plans for the nodes 1 to 9.
    std::vector<WORD> plans;
  } cases[] = {
      {&contacts,
       {PASTE_CONTACTS, PASTE_CONTACTS, PASTE_CONTACTS, PASTE_FAX_GROUPS | PASTE_EMAIL_GROUPS, PASTE_FAX_GROUPS,
        PASTE_EMAIL_GROUPS, PASTE_SERVERS, PASTE_CONTACTS_AS_PCFAX, 0}},
      {&groupsAndServers,
       {PASTE_EMAIL_GROUPS, PASTE_EMAIL_GROUPS, PASTE_CONTACTS, PASTE_FAX_GROUPS | PASTE_EMAIL_GROUPS, PASTE_FAX_GROUPS,
        PASTE_EMAIL_GROUPS, PASTE_SERVERS, 0, 0}},
      {&mixed,
       {PASTE_PCFAX, PASTE_CONTACTS, PASTE_CONTACTS, PASTE_FAX_GROUPS | PASTE_EMAIL_GROUPS, PASTE_FAX_GROUPS,
        PASTE_EMAIL_GROUPS, PASTE_SERVERS, PASTE_PCFAX, 0}},
  };
  for (const auto& c : cases) {
    std::vector<WORD> plans;
    // The loop runs from node 1 to node 9, which gives nine plans in the order of the table.
    for (NodeKind node = NODE_ADDRESS_BOOKS; node <= NODE_NONE; ++node) plans.push_back(PastePlanForNode(*c.selection, node));
    EXPECT_EQ(plans, c.plans);
  }
}

TEST(RecordPastePlanTest, CopyNamesAreCutToSixtyFourBytesOfUtf8) {
  EXPECT_EQ(CutToUtf8Bytes(std::u16string(70, u'a'), 64), std::u16string(64, u'a'));
  // Two bytes each, so 32 characters fill the 64 bytes exactly.
  EXPECT_EQ(CutToUtf8Bytes(std::u16string(40, u'\u00e9'), 64), std::u16string(32, u'\u00e9'));
  // Three bytes each: 21 characters take 63 bytes, and a 22nd would need 66.
  EXPECT_EQ(CutToUtf8Bytes(std::u16string(30, u'\u6587'), 64), std::u16string(21, u'\u6587'));
  // Each unit of a surrogate pair counts alone (3 bytes); a pair is never split.
  std::u16string pairs;
  for (int i = 0; i < 12; ++i) pairs += u"\U0001F600";
  // A pair takes 6 bytes, so ten pairs, or 20 units, take 60; the eleventh would reach 66.
  EXPECT_EQ(CutToUtf8Bytes(pairs, 64), pairs.substr(0, 20));
  // One byte and ten pairs make 61. Half of the next pair would fit exactly (64), but the cut
  // still falls before the whole pair.
  EXPECT_EQ(CutToUtf8Bytes(u"a" + pairs, 64), u"a" + pairs.substr(0, 20));
  EXPECT_EQ(CutToUtf8Bytes(u"short", 64), u"short");
}

TEST(RecordPastePlanTest, CopyNamesCountUpUntilOneIsFree) {
  CAdrData book;
  auto entry = PcFax(1, u"Smith");
  book.SetPcFax(&entry);
  // The new name is written into the entry itself; the book is only searched for names in use.
  ASSERT_TRUE(MakeCopyName(book, entry));
  EXPECT_EQ(entry.GetName(), u"Copy - Smith");
  entry.SetId(2);
  // Stored under number 2, the name "Copy - Smith" is now taken, which forces the next copy of
  // Smith to count on to (1).
  book.SetPcFax(&entry);
  auto again = PcFax(3, u"Smith");
  ASSERT_TRUE(MakeCopyName(book, again));
  EXPECT_EQ(again.GetName(), u"Copy (1) - Smith");
  // A prefix that is already there is treated as part of the name, so it is put in front once more
  // instead of being counted up.
  auto ofCopy = PcFax(4, u"Copy - Smith");
  ASSERT_TRUE(MakeCopyName(book, ofCopy));
  EXPECT_EQ(ofCopy.GetName(), u"Copy - Copy - Smith");

  // Groups are named among groups only.
  auto group = MakeGroup<CAdrGroupPcFax>(1, u"Smith", {});
  ASSERT_TRUE(MakeCopyName(book, group));
  EXPECT_EQ(group.GetName(), u"Copy - Smith");

  // A name of 64 bytes loses its end.
  auto longName = PcFax(5, std::u16string(64, u'x'));
  ASSERT_TRUE(MakeCopyName(book, longName));
  // The prefix takes 7 bytes, which leaves 57 of the 64 for the original name.
  EXPECT_EQ(longName.GetName(), u"Copy - " + std::u16string(57, u'x'));
}

TEST_F(RecordPasteTest, PcFaxEntriesPastedTwiceGetNewNumbersAndNames) {
  Commit([](CAdrHistory& h) {
    const auto smith = PcFax(1, u"Smith");
    h.SetPcFax(&smith);
  });
  const CRecordSet set = Take([](CAdrData& selection) {
    const auto smith = PcFax(1, u"Smith");
    selection.SetPcFax(&smith);
  });
  EXPECT_TRUE(Paste(set, NODE_PCFAX).pcFax);
  // The same set again, now at the top node: its plan for PC-Fax entries is the same, so just the
  // number and the name differ from the first paste.
  const PasteOutcome second = Paste(set, NODE_ADDRESS_BOOKS);
  EXPECT_TRUE(second.pcFax);
  EXPECT_FALSE(second.machine);
  CAdrMemberPcFax entry;
  ASSERT_EQ(m_book.GetPcFax(2, &entry), ADR_OK);
  EXPECT_EQ(entry.GetName(), u"Copy - Smith");
  EXPECT_EQ(entry.m_updateTime, kNow);
  ASSERT_EQ(m_book.GetPcFax(3, &entry), ADR_OK);
  EXPECT_EQ(entry.GetName(), u"Copy (1) - Smith");
  EXPECT_EQ(entry.m_faxNumber, u"0700");
  // One snapshot from the Commit and one from each paste.
  EXPECT_EQ(m_history.GetSnapshotCount(), 3);
}

TEST_F(RecordPasteTest, PastedGroupsKeepOnlyMembersUnchangedSinceTheCopy) {
  Commit([](CAdrHistory& h) {
    for (WORD id = 1; id <= 3; ++id) {
      const auto contact = Contact(id, qm::Format(u"C%d", id), u"0100", u"c@example.com");
      h.SetAioContact(&contact);
      const auto entry = PcFax(id, qm::Format(u"P%d", id));
      h.SetPcFax(&entry);
    }
    const auto faxGroup = MakeGroup<CAdrGroupAioFax>(1, u"Sales", {1, 2, 3});
    h.SetAioFaxGroup(&faxGroup);
    const auto pcFaxGroup = MakeGroup<CAdrGroupPcFax>(1, u"Team", {1, 2});
    h.SetPcFaxGroup(&pcFaxGroup);
  });
  CAdrData book;
  m_history.GetCurrent(&book);
  // Both sets are taken before the contacts change, so their source still holds the old contents
  // of contacts 2 and 3.
  const CRecordSet faxSet = Take([&](CAdrData& selection) {
    CAdrGroupAioFax group;
    book.GetAioFaxGroup(1, &group);
    selection.SetAioFaxGroup(&group);
  });
  const CRecordSet pcFaxSet = Take([&](CAdrData& selection) {
    CAdrGroupPcFax group;
    book.GetPcFaxGroup(1, &group);
    selection.SetPcFaxGroup(&group);
    // The selection holds the group and one of its members, so the paste has to create a new entry
    // as well as a new group.
    CAdrMemberPcFax entry;
    book.GetPcFax(1, &entry);
    selection.SetPcFax(&entry);
  });
  // Contact 2's fax number and contact 3's name change after the copy.
  Commit([](CAdrHistory& h) {
    const auto two = Contact(2, u"C2", u"0999", u"c@example.com");
    h.SetAioContact(&two);
    const auto three = Contact(3, u"Renamed", u"0100", u"c@example.com");
    h.SetAioContact(&three);
  });

  EXPECT_TRUE(Paste(faxSet, NODE_FAX).machine);
  CAdrGroupAioFax pasted;
  ASSERT_EQ(m_book.GetAioFaxGroup(2, &pasted), ADR_OK);
  // A machine group keeps its name although "Sales" exists already; the PC-Fax group below gets a
  // copy name.
  EXPECT_EQ(pasted.GetName(), u"Sales");
  EXPECT_TRUE(pasted.IsMember(1));
  EXPECT_FALSE(pasted.IsMember(2));
  EXPECT_FALSE(pasted.IsMember(3));

  // The PC-Fax group refers to the entries copied from, not to the pasted copy (4).
  EXPECT_TRUE(Paste(pcFaxSet, NODE_PCFAX).pcFax);
  CAdrGroupPcFax team;
  ASSERT_EQ(m_book.GetPcFaxGroup(2, &team), ADR_OK);
  EXPECT_EQ(team.GetName(), u"Copy - Team");
  EXPECT_EQ(team.m_updateTime, kNow);
  EXPECT_TRUE(team.IsMember(1));
  EXPECT_TRUE(team.IsMember(2));
  EXPECT_FALSE(team.IsMember(4));
  CAdrMemberPcFax copy;
  ASSERT_EQ(m_book.GetPcFax(4, &copy), ADR_OK);
  EXPECT_EQ(copy.GetName(), u"Copy - P1");
}

TEST_F(RecordPasteTest, TooFewFreeNumbersPasteNothingOfThatKind) {
  Commit([](CAdrHistory& h) {
    for (WORD id = 1; id <= 118; ++id) {
      // Leaves 117 contacts, with 50, 119 and 120 free.
      if (id == 50) continue;  // a gap that only the lowest-free rule hands out
      const auto contact = Contact(id, u"C", u"1");
      h.SetAioContact(&contact);
    }
  });
  const auto contacts = [this](WORD count) {
    return Take([count](CAdrData& selection) {
      for (WORD id = 1; id <= count; ++id) {
        const auto contact = Contact(id, u"C", u"1");
        selection.SetAioContact(&contact);
      }
    });
  };
  // Rule 2 continues above the highest number in use, so it has two places here. Rule 1 fills gaps
  // from the bottom and so has three. When the places do not suffice, none of the contacts is
  // pasted.
  const struct {
    DWORD rule;
    WORD count;
    bool fits;
    std::vector<WORD> newNumbers;
  } cases[] = {
      {2, 3, false, {}},  // only 119 and 120 lie above the highest number
      {2, 2, true, {119, 120}},
      {1, 3, true, {50, 119, 120}},
  };
  for (const auto& c : cases) {
    // Goes back to the snapshot with 117 contacts, so that no case sees what an earlier one
    // pasted.
    ASSERT_TRUE(m_history.SetCurrentIndex(0));
    m_ui.Clear();
    const PasteOutcome outcome = Paste(contacts(c.count), NODE_CONTACT, c.rule);
    EXPECT_EQ(outcome.machine, c.fits) << c.rule << "/" << c.count;
    EXPECT_EQ(m_committed, c.fits);
    // A single message for the whole paste, not one for each contact that found no place.
    EXPECT_EQ(Messages().size(), c.fits ? 0u : 1u);
    EXPECT_EQ(m_book.GetCount(ADRKIND_AIOCONTACT), 117u + (c.fits ? c.count : 0));
    for (WORD id : c.newNumbers) EXPECT_EQ(m_book.Exists(id, ADRKIND_AIOCONTACT), ADR_OK) << id;
  }
  EXPECT_EQ(LoadAppString(IDS_DATA_LIMIT_EXCEEDED),
            u"Error: Maximum number of data exceeded. Delete unused data and try again.");
}

TEST_F(RecordPasteTest, ServersComeWithoutShareDataAndGroupNodeTakesBothGroupKinds) {
  Commit([](CAdrHistory& h) {
    CAdrMemberAioServer server;
    server.SetId(1);
    server.SetName(u"NAS");
    server.m_shareName = u"scans";
    CAdrShareData share;
    share.m_linkedServerId = 1;
    share.m_shareName = u"scans";
    h.SetAioServer(&server, &share);
    const auto fax = MakeGroup<CAdrGroupAioFax>(1, u"F", {});
    h.SetAioFaxGroup(&fax);
    const auto email = MakeGroup<CAdrGroupAioEmail>(1, u"E", {});
    h.SetAioEmailGroup(&email);
  });
  CAdrData book;
  m_history.GetCurrent(&book);
  const CRecordSet servers = Take([&](CAdrData& selection) {
    CAdrMemberAioServer server;
    book.GetAioServer(1, &server);
    selection.SetAioServer(&server);
  });
  EXPECT_TRUE(Paste(servers, NODE_SERVER).machine);
  CAdrMemberAioServer pasted;
  CAdrShareData share;
  // A marker: reading a server without share data leaves the caller's object alone, so the text is
  // still there afterwards if the paste brought no share data along.
  share.m_shareName = u"untouched";
  ASSERT_EQ(m_book.GetAioServer(2, &pasted, &share), ADR_OK);
  EXPECT_EQ(pasted.GetName(), u"NAS");
  EXPECT_EQ(share.m_shareName, u"untouched");

  const CRecordSet groups = Take([&](CAdrData& selection) {
    CAdrGroupAioFax fax;
    book.GetAioFaxGroup(1, &fax);
    selection.SetAioFaxGroup(&fax);
    CAdrGroupAioEmail email;
    book.GetAioEmailGroup(1, &email);
    selection.SetAioEmailGroup(&email);
  });
  const int snapshots = m_history.GetSnapshotCount();
  Paste(groups, NODE_GROUP);
  // Both group kinds are pasted in the same edit, so one undo step covers them.
  EXPECT_EQ(m_history.GetSnapshotCount(), snapshots + 1);
  EXPECT_EQ(m_book.Exists(2, ADRKIND_AIOFAXGROUP), ADR_OK);
  EXPECT_EQ(m_book.Exists(2, ADRKIND_AIOEMAILGROUP), ADR_OK);
  // Under the Machine Address Book node only the first present kind is pasted.
  Paste(groups, NODE_MACHINE);
  EXPECT_EQ(m_book.Exists(3, ADRKIND_AIOFAXGROUP), ADR_OK);
  EXPECT_NE(m_book.Exists(3, ADRKIND_AIOEMAILGROUP), ADR_OK);
}

TEST_F(RecordPasteTest, ContactsPastedIntoThePcFaxBookBecomeEntriesWithCopyNames) {
  Commit([](CAdrHistory& h) {
    const auto contact = Contact(7, u"Jones", u"0200");
    h.SetAioContact(&contact);
  });
  const CRecordSet set = Take([](CAdrData& selection) {
    const auto contact = Contact(7, u"Jones", u"0200");
    selection.SetAioContact(&contact);
  });
  const PasteOutcome outcome = Paste(set, NODE_PCFAX);
  EXPECT_TRUE(outcome.pcFax);
  EXPECT_FALSE(outcome.machine);
  CAdrMemberPcFax entry;
  // Contact 7 becomes entry 1, as the PC-Fax book numbers its entries on its own. It gets a copy
  // name even though no entry is called Jones.
  ASSERT_EQ(m_book.GetPcFax(1, &entry), ADR_OK);
  EXPECT_EQ(entry.GetName(), u"Copy - Jones");
  EXPECT_EQ(entry.m_faxNumber, u"0200");
  EXPECT_EQ(entry.m_updateTime, kNow);
}

// Zero means no message, which is also the result when there is nothing to add to a full group. A
// single member without a place gives the member message; two members that do not both fit give
// the data message, even if one of them would.
TEST(GroupLimitTest, MessagesForMembersThatDoNotFit) {
  const struct {
    WORD freePlaces;
    WORD newMembers;
    UINT message;
  } cases[] = {{2, 2, 0}, {0, 0, 0}, {0, 1, IDS_MEMBER_LIMIT_EXCEEDED}, {0, 2, IDS_DATA_LIMIT_EXCEEDED},
               {1, 2, IDS_DATA_LIMIT_EXCEEDED}, {30, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(GroupLimitMessage(c.freePlaces, c.newMembers), c.message);
}

TEST_F(RecordPasteTest, GroupAdditionsStayWithinTheLimitInOneStep) {
  // Loaded as from a fresh read: nothing is marked modified.
  CAdrData read;
  for (WORD id = 1; id <= 120; ++id) {
    const auto contact = Contact(id, u"C", u"0100", u"c@example.com");
    read.SetAioContact(&contact);
  }
  auto almostFull = MakeGroup<CAdrGroupAioFax>(1, u"Almost full", {});
  for (WORD id = 1; id <= 118; ++id) almostFull.AddMember(id);
  read.SetAioFaxGroup(&almostFull);
  auto full = MakeGroup<CAdrGroupAioEmail>(1, u"Full", {});
  for (WORD id = 1; id <= 10; ++id) full.AddMember(id);
  read.SetAioEmailGroup(&full);
  // Loads the book through ReloadParts, so that the modified marks checked at the end can only
  // come from the group addition.
  Commit([&](CAdrHistory& h) { h.ReloadParts(&read, ADRBOOK_ALL); });
  const struct {
    WORD kind;
    std::vector<WORD> selection;
    int result;
    std::u16string message;
  } cases[] = {
      {ADRKIND_AIOEMAILGROUP, {11}, 0, u"Cannot add. Maximum number of members exceeded."},
      {ADRKIND_AIOEMAILGROUP, {11, 12}, 0, u"Error: Maximum number of data exceeded. Delete unused data and try again."},
      {ADRKIND_AIOEMAILGROUP, {3, 4}, 0, u""},
      {ADRKIND_AIOFAXGROUP, {118, 119, 120}, 1, u""},
  };
  for (const auto& c : cases) {
    m_ui.Clear();
    EXPECT_EQ(RecordGroupAddition(m_history, c.kind, c.selection, 1, kNow), c.result);
    EXPECT_EQ(m_ui.LastMessage(), c.message);
    if (c.result == 0) {
      // A refused addition leaves no edit open. The successful case comes last in the table
      // because it does leave one open, which is ended after the loop.
      EXPECT_EQ(m_history.GetWorkingBook(), nullptr);
    }
  }
  CAdrData before;
  ASSERT_TRUE(m_history.EndEdit(&before));
  m_history.GetCurrent(&m_book);
  CAdrGroupAioFax fax;
  ASSERT_EQ(m_book.GetAioFaxGroup(1, &fax), ADR_OK);
  EXPECT_EQ(fax.GetMemberCount(), 120);
  EXPECT_NE(fax.m_modified, 0);
  CAdrMemberAioContact added;
  ASSERT_EQ(m_book.GetAioContact(119, &added), ADR_OK);
  // An added contact is marked as modified along with its group, while contact 5, which was not
  // part of the addition, stays unmarked.
  EXPECT_NE(added.m_modified, 0);
  CAdrMemberAioContact untouched;
  ASSERT_EQ(m_book.GetAioContact(5, &untouched), ADR_OK);
  EXPECT_EQ(untouched.m_modified, 0);
  CAdrGroupAioEmail email;
  ASSERT_EQ(m_book.GetAioEmailGroup(1, &email), ADR_OK);
  EXPECT_EQ(email.GetMemberCount(), 10);
  EXPECT_EQ(RecordGroupAddition(m_history, ADRKIND_AIOFAXGROUP, {5}, 9, kNow), 0);  // no such group
}

TEST_F(RecordPasteTest, PcFaxGroupAdditionsStampTheEntriesAndTheGroup) {
  Commit([](CAdrHistory& h) {
    for (WORD id = 1; id <= 3; ++id) {
      const auto entry = PcFax(id, u"P");
      h.SetPcFax(&entry);
    }
    const auto group = MakeGroup<CAdrGroupPcFax>(4, u"G", {1});
    h.SetPcFaxGroup(&group);
  });
  // Like the other group additions, success leaves the edit open for the caller to end, so the
  // stamps are checked only after EndEdit.
  ASSERT_EQ(RecordGroupAddition(m_history, ADRKIND_PCFAXGROUP, {1, 2, 3}, 4, kNow), 1);
  ASSERT_TRUE(m_history.EndEdit(nullptr));
  m_history.GetCurrent(&m_book);
  CAdrGroupPcFax group;
  ASSERT_EQ(m_book.GetPcFaxGroup(4, &group), ADR_OK);
  EXPECT_EQ(group.GetMemberCount(), 3);
  EXPECT_EQ(group.m_updateTime, kNow);
  const struct {
    WORD id;
    std::int64_t updated;
  } entries[] = {{1, 0}, {2, kNow}, {3, kNow}};
  // Entry 1 belonged to the group before, so its time stays 0; entries 2 and 3 are new to the
  // group and get the time of the addition.
  for (const auto& e : entries) {
    CAdrMemberPcFax entry;
    ASSERT_EQ(m_book.GetPcFax(e.id, &entry), ADR_OK);
    EXPECT_EQ(entry.m_updateTime, e.updated) << e.id;
  }
}

}  // namespace
