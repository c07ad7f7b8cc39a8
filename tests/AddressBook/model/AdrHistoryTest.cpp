/*
 * Exercises CAdrHistory, the undo history of an address book, through its public calls. An edit
 * opens with BeginEdit, changes a working book and working share table, and ends with EndEdit,
 * which appends a snapshot only when something was recorded. SetCurrentIndex then moves among the
 * snapshots as undo does, and a later commit continues from the one selected. The tests read the
 * working state while the edit is open and the snapshots once it has ended. Helpers build seeded
 * histories, and the reload tests compare which older snapshots survive a commit that replaced
 * whole parts of the book.
 */
#include <gtest/gtest.h>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrHistory.h"
#include "ModelTestSupport.h"
#include "platform/ui/ScriptedUiServices.h"

using namespace modeltest;

namespace {

// A history whose first snapshot holds `seed`.
void Seed(CAdrHistory& history, const CAdrData& seed) {
  // A failed ASSERT returns from this helper only, not from the test that called it, so the test
  // goes on with whatever state the history has by then.
  ASSERT_TRUE(history.BeginEdit());
  // Mode 0 takes the records over without marking them. DeleteCascades depends on this: it expects
  // m_modified to be 0 on seeded records that a deletion did not reach. The merge also has to
  // count as a change, or the EndEdit below would return false.
  ASSERT_TRUE(history.MergeParts(ADRBOOK_ALL, 0, &seed));
  ASSERT_TRUE(history.EndEdit(nullptr));
}

// One committing edit that records PC-Fax entry `id` named `name`.
void CommitPcFax(CAdrHistory& history, WORD id, std::u16string name) {
  ASSERT_TRUE(history.BeginEdit());
  const CAdrMemberPcFax entry = MakePcFax(id, std::move(name));
  ASSERT_TRUE(history.SetPcFax(&entry));
  ASSERT_TRUE(history.EndEdit(nullptr));
}

std::u16string PcFaxName(const CAdrData* book, WORD id) {
  CAdrMemberPcFax entry;
  if (book->GetPcFax(id, &entry) != ADR_OK) return u"<none>";
  return entry.GetName();
}

}  // namespace

TEST(AdrHistory, EmptyEditCommitsNothing) {
  CAdrHistory history;
  // Ending an edit that was never begun fails, just as ending one without changes does further
  // down.
  EXPECT_FALSE(history.EndEdit(nullptr));
  ASSERT_TRUE(history.BeginEdit());
  // Edits do not nest. The second BeginEdit is refused and the first edit stays open.
  EXPECT_FALSE(history.BeginEdit());
  // Nothing was recorded, so EndEdit reports false, adds no snapshot and still closes the edit:
  // the working book is gone afterwards. The index of an empty history is -1, and GetCurrent then
  // has nothing to hand out.
  EXPECT_FALSE(history.EndEdit(nullptr));
  EXPECT_EQ(history.GetSnapshotCount(), 0);
  EXPECT_EQ(history.GetCurrentIndex(), -1);
  EXPECT_EQ(history.GetWorkingBook(), nullptr);
  CAdrData book;
  EXPECT_FALSE(history.GetCurrent(&book));
}

TEST(AdrHistory, CommitsKeepTenSnapshotsAndDropTheOldest) {
  CAdrHistory history;
  CommitPcFax(history, 1, u"v0");
  // Eleven more commits follow "v0". The suffix is 'a' + i, so i = 1 gives "vb" and i = 11 gives
  // "vl", which makes twelve commits in all.
  for (int i = 1; i <= 11; ++i) CommitPcFax(history, 1, u"v" + std::u16string(1, char16_t(u'a' + i)));
  // Ten of the twelve snapshots are kept. The two oldest fall off the front, so index 0 now holds
  // "vc" (i = 2) and index 9 holds "vl".
  EXPECT_EQ(history.GetSnapshotCount(), 10);
  EXPECT_EQ(history.GetCurrentIndex(), 9);
  EXPECT_EQ(PcFaxName(history.GetSnapshot(9), 1), u"vl");
  EXPECT_EQ(PcFaxName(history.GetSnapshot(0), 1), u"vc");  // v0, va.. vb dropped
  int undos = 0;
  // Steps back one snapshot at a time, from 9 to 0. That makes nine undos for ten snapshots,
  // because the oldest one is a state to return to and not a step.
  while (history.GetCurrentIndex() > 0) {
    ASSERT_TRUE(history.SetCurrentIndex(history.GetCurrentIndex() - 1));
    ++undos;
  }
  EXPECT_EQ(undos, 9);
  // The valid indices are 0 to 9 here. Both neighbours of that range are refused, so -1 cannot be
  // used to select the empty state while snapshots exist.
  EXPECT_FALSE(history.SetCurrentIndex(-1));
  EXPECT_FALSE(history.SetCurrentIndex(10));
}

TEST(AdrHistory, CommitAfterUndoDropsTheRedoTail) {
  CAdrHistory history;
  // Each commit builds on the one before, so snapshot 0 holds entry 1, snapshot 1 holds entries 1
  // and 2, and snapshot 3 holds all four.
  for (WORD i = 1; i <= 4; ++i) CommitPcFax(history, i, u"entry");
  ASSERT_TRUE(history.SetCurrentIndex(1));  // two undos
  CAdrData before;
  ASSERT_TRUE(history.BeginEdit());
  const CAdrMemberPcFax entry = MakePcFax(9, u"new");
  ASSERT_TRUE(history.SetPcFax(&entry));
  // With a book passed in, EndEdit also hands back the state the edit started from. That is
  // snapshot 1 here, with entries 1 and 2 but not 9.
  ASSERT_TRUE(history.EndEdit(&before));
  // Snapshots 2 and 3 are dropped before the new one is appended: two remain, plus one, makes
  // three, with the new one current at index 2. Entry 3 is absent from it because the edit started
  // from snapshot 1, not from the newest snapshot.
  EXPECT_EQ(history.GetSnapshotCount(), 3);
  EXPECT_EQ(history.GetCurrentIndex(), 2);
  const CAdrData* now = history.GetSnapshot(2);
  EXPECT_EQ(now->Exists(9, ADRKIND_PCFAX), ADR_OK);
  EXPECT_EQ(now->Exists(3, ADRKIND_PCFAX), ADR_ERR_NOTFOUND);
  // The caller's copy holds the state before the change.
  EXPECT_EQ(before.Exists(2, ADRKIND_PCFAX), ADR_OK);
  EXPECT_EQ(before.Exists(9, ADRKIND_PCFAX), ADR_ERR_NOTFOUND);
}

// The e-mail and fax setters write to the same contact records as SetAioContact, each filling in
// only its own side, so the stored contact 4 ends up as a blend of two calls.
TEST(AdrHistory, RecordingMarksModifiedAndRejectsBadNumbers) {
  CAdrHistory history;
  const CAdrMemberAioContact contact = MakeContact(4, u"Ann", u"111", u"");
  EXPECT_FALSE(history.SetAioContact(&contact));  // no edit open
  ASSERT_TRUE(history.BeginEdit());
  ASSERT_TRUE(history.SetAioContact(&contact));
  CAdrMemberAioEmail email;
  email.SetId(4);
  email.SetName(u"Ann B");
  email.m_emailAddress = u"ann@example.com";
  // Contact 4 already exists, so this replaces its name and e-mail address and leaves the fax
  // number "111" from the first call in place.
  ASSERT_TRUE(history.SetAioEmail(&email));
  CAdrMemberAioFax fax;
  fax.SetId(7);
  fax.SetName(u"Fax only");
  fax.m_faxNumber = u"777";
  // No contact 7 exists yet. Recording a fax for that number creates one.
  ASSERT_TRUE(history.SetAioFax(&fax));
  CAdrMemberPcFax unnumbered;  // number 0 is outside every range
  EXPECT_FALSE(history.SetPcFax(&unnumbered));
  // The state is 1 for an open edit plus one for each recorded change: 1 + 3 = 4. The rejected
  // PC-Fax entry adds nothing, and neither does the call made before BeginEdit.
  EXPECT_EQ(history.GetEditState(), 4);

  CAdrMemberAioContact stored;
  ASSERT_EQ(history.GetWorkingBook()->GetAioContact(4, &stored), ADR_OK);
  EXPECT_EQ(stored.m_modified, 1);
  EXPECT_EQ(stored.GetName(), u"Ann B");
  EXPECT_EQ(stored.m_faxNumber, u"111");
  EXPECT_EQ(stored.m_emailAddress, u"ann@example.com");
  ASSERT_EQ(history.GetWorkingBook()->GetAioContact(7, &stored), ADR_OK);
  EXPECT_EQ(stored.m_faxNumber, u"777");
  EXPECT_EQ(stored.m_modified, 1);
  EXPECT_EQ(contact.m_modified, 0);  // the caller's record is not touched
  ASSERT_TRUE(history.EndEdit(nullptr));
}

// Deleting a record also touches the records related to it. A deleted member leaves its groups and
// those groups are marked modified; a deleted group marks its members modified. Unrelated records
// must keep m_modified at 0, which is why the seed holds groups both with and without the deleted
// contact.
TEST(AdrHistory, DeleteCascades) {
  CAdrData seed;
  for (WORD id : {3, 5, 7}) {
    const CAdrMemberAioContact c = MakeContact(id, u"c", u"1", u"a@b");
    seed.SetAioContact(&c);
  }
  const CAdrGroupAioFax fax1 = MakeFaxGroup(1, u"F1", {3, 7});
  const CAdrGroupAioFax fax2 = MakeFaxGroup(2, u"F2", {5});
  const CAdrGroupAioEmail mail5 = MakeEmailGroup(5, u"E5", {5, 3});
  const CAdrMemberPcFax pc = MakePcFax(10, u"p");
  // Member 11 has no PC-Fax record of its own. It is there to show that deleting entry 10 takes
  // out that one number and leaves the rest of the group as it was.
  const CAdrGroupPcFax pcGroup = MakePcFaxGroup(2, u"P2", {10, 11});
  seed.SetAioFaxGroup(&fax1);
  seed.SetAioFaxGroup(&fax2);
  seed.SetAioEmailGroup(&mail5);
  seed.SetPcFax(&pc);
  seed.SetPcFaxGroup(&pcGroup);
  CAdrHistory history;
  Seed(history, seed);

  struct Case {
    WORD id;
    WORD kind;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*check)(const CAdrData&);
  };
  const Case cases[] = {
      {5, ADRKIND_AIOCONTACT,
       [](const CAdrData& b) {
         EXPECT_EQ(b.Exists(5, ADRKIND_AIOCONTACT), ADR_ERR_NOTFOUND);
         CAdrGroupAioFax f;
         ASSERT_EQ(b.GetAioFaxGroup(2, &f), ADR_OK);
         EXPECT_FALSE(f.IsMember(5));
         EXPECT_EQ(f.m_modified, 1);
         CAdrGroupAioEmail e;
         ASSERT_EQ(b.GetAioEmailGroup(5, &e), ADR_OK);
         EXPECT_FALSE(e.IsMember(5));
         EXPECT_TRUE(e.IsMember(3));
         EXPECT_EQ(e.m_modified, 1);
         ASSERT_EQ(b.GetAioFaxGroup(1, &f), ADR_OK);
         EXPECT_EQ(f.m_modified, 0);  // did not hold the contact
       }},
      {1, ADRKIND_AIOFAXGROUP,
       [](const CAdrData& b) {
         EXPECT_EQ(b.Exists(1, ADRKIND_AIOFAXGROUP), ADR_ERR_NOTFOUND);
         for (WORD id : {3, 7}) {
           CAdrMemberAioContact c;
           ASSERT_EQ(b.GetAioContact(id, &c), ADR_OK);
           EXPECT_EQ(c.m_modified, 1) << id;
         }
         CAdrMemberAioContact other;
         ASSERT_EQ(b.GetAioContact(5, &other), ADR_OK);
         EXPECT_EQ(other.m_modified, 0);
       }},
      {10, ADRKIND_PCFAX,
       [](const CAdrData& b) {
         EXPECT_EQ(b.Exists(10, ADRKIND_PCFAX), ADR_ERR_NOTFOUND);
         CAdrGroupPcFax g;
         ASSERT_EQ(b.GetPcFaxGroup(2, &g), ADR_OK);
         EXPECT_FALSE(g.IsMember(10));
         EXPECT_TRUE(g.IsMember(11));
         EXPECT_EQ(g.m_modified, 1);
       }},
      {2, ADRKIND_PCFAXGROUP,
       [](const CAdrData& b) {
         EXPECT_EQ(b.Exists(2, ADRKIND_PCFAXGROUP), ADR_ERR_NOTFOUND);
         CAdrMemberPcFax p;
         ASSERT_EQ(b.GetPcFax(10, &p), ADR_OK);
         EXPECT_EQ(p.m_modified, 1);
       }},
      {3, ADRKIND_AIOFAX,
       [](const CAdrData& b) {
         // ADRKIND_AIOFAX removes only the fax side of contact 3. The contact record stays and so
         // does its place in e-mail group 5, while fax group 1 loses it.
         EXPECT_EQ(b.Exists(3, ADRKIND_AIOCONTACT), ADR_OK);  // the caller changes the contact
         CAdrGroupAioFax f;
         ASSERT_EQ(b.GetAioFaxGroup(1, &f), ADR_OK);
         EXPECT_FALSE(f.IsMember(3));
         CAdrGroupAioEmail e;
         ASSERT_EQ(b.GetAioEmailGroup(5, &e), ADR_OK);
         EXPECT_TRUE(e.IsMember(3));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(history.BeginEdit());
    ASSERT_TRUE(history.Delete(c.id, c.kind));
    // The working book has to be examined before EndEdit, since it belongs to the open edit.
    c.check(*history.GetWorkingBook());
    ASSERT_TRUE(history.EndEdit(nullptr));
    // Returns to the seed so that each case starts from the full book. The next commit discards
    // the snapshot this case made, so the cases do not build on one another.
    ASSERT_TRUE(history.SetCurrentIndex(0));
  }
}

namespace {

// A book holding server 3 whose folder share the program created (share index 2).
CAdrData SharedServerBook(BYTE shareCreated) {
  CAdrData book;
  const CAdrMemberAioServer server = MakeServer(3, u"srv");
  CAdrShareData share = MakeShare(u"scans$", 3);
  share.m_shareCreated = shareCreated;
  share.m_shareIndex = 2;
  book.SetAioServer(&server, &share);
  return book;
}

}  // namespace

// The answer decides two things: whether the server goes, and whether its share is remembered. Yes
// deletes the server and leaves no extra entry, No deletes it and keeps one extra entry in the
// share table, and Cancel makes Delete return FALSE with nothing changed.
TEST(AdrHistory, ServerDeleteAsksAboutItsShare) {
  struct Case {
    int answer;
    BOOL result;
    bool serverGone;
    WORD extraCount;
  };
  const Case cases[] = {
      {qm::ui::IDYES, TRUE, true, 0},
      {qm::ui::IDNO, TRUE, true, 1},
      {qm::ui::IDCANCEL, FALSE, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    qm::ui::ScriptedUiServices ui;
    // Declared after ui and therefore destroyed before it, so the scope never outlives the object
    // it refers to.
    qm::ui::ScopedServices scope{ui};
    CAdrHistory history;
    Seed(history, SharedServerBook(1));
    // The answer has to be queued before Delete, which asks its question during the call.
    ui.PushAnswer(c.answer);
    ASSERT_TRUE(history.BeginEdit());
    EXPECT_EQ(history.Delete(3, ADRKIND_AIOSERVER), c.result);
    const auto shown = ui.ShownOf(qm::ui::ScriptedUiServices::Kind::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              u"/home/user/Scans is shared as scans$. File(s) in this folder may be in use. Deleting the data will "
              u"cancel folder sharing. Do you still want to disable folder sharing?");
    // The style combines button and icon bits in one value, so each group is masked out before it
    // is compared.
    EXPECT_EQ(shown[0].style & qm::ui::MB_TYPEMASK, qm::ui::MB_YESNOCANCEL);
    EXPECT_EQ(shown[0].style & qm::ui::MB_ICONMASK, qm::ui::MB_ICONINFORMATION);
    EXPECT_EQ(history.GetWorkingBook()->Exists(3, ADRKIND_AIOSERVER) != ADR_OK, c.serverGone);
    const CTblMap* table = history.GetWorkingShareTable();
    EXPECT_EQ(table->m_extraCount, c.extraCount);
    if (c.extraCount == 1) {
      WORD value = 0;
      // The extra entry is reached by the table's own first extra key, not by the server number.
      // Its value is the share index that SharedServerBook set, 2.
      ASSERT_TRUE(table->Lookup(table->m_firstExtraKey, value));
      EXPECT_EQ(value, 2);
    }
    // A completed deletion counts as one change, 1 + 1 = 2. After Cancel the state is still 1, so
    // the edit is open but holds nothing to commit.
    EXPECT_EQ(history.GetEditState(), c.result ? 2 : 1);
  }
}

// With m_shareCreated at 0 there is no share of the program's own to cancel. No answer is queued,
// and the server is deleted without a message.
TEST(AdrHistory, ServerDeleteWithoutCreatedShareAsksNothing) {
  qm::ui::ScriptedUiServices ui;
  qm::ui::ScopedServices scope{ui};
  CAdrHistory history;
  Seed(history, SharedServerBook(0));
  ASSERT_TRUE(history.BeginEdit());
  EXPECT_TRUE(history.Delete(3, ADRKIND_AIOSERVER));
  EXPECT_TRUE(ui.ShownItems().empty());
  EXPECT_EQ(history.GetWorkingBook()->Exists(3, ADRKIND_AIOSERVER), ADR_ERR_NOTFOUND);
}

TEST(AdrHistory, MoveAioServerCarriesTheShareTableLink) {
  CAdrHistory history;
  Seed(history, SharedServerBook(1));
  ASSERT_TRUE(history.BeginEdit());
  // Link server 3 to share index 2 in the working table.
  CAdrArray<CAdrShareData*> list;
  list.Add(new CAdrShareData(MakeShare(u"other", 9)));
  // This is the second entry in the list and names server 3, so the link expected after
  // AttachShares is 2.
  list.Add(new CAdrShareData(MakeShare(u"share", 3)));
  ASSERT_TRUE(history.SetShareList(&list));
  CAdrData book = SharedServerBook(1);
  ASSERT_TRUE(history.AttachShares(&book));
  WORD value = 0;
  ASSERT_TRUE(history.GetWorkingShareTable()->Lookup(3, value));
  ASSERT_EQ(value, 2);

  CAdrMemberAioServer old = MakeServer(3, u"srv");
  CAdrMemberAioServer moved = MakeServer(5, u"srv");
  CAdrShareData share = MakeShare(u"share", 5);
  // The new record comes first and the old one second. The share passed along already names the
  // new number, 5.
  ASSERT_TRUE(history.MoveAioServer(&moved, &old, &share));
  const CTblMap* table = history.GetWorkingShareTable();
  // The old key can still be looked up after the move, but its value is 0, meaning no link. A
  // successful Lookup alone therefore does not show that a server has a share.
  ASSERT_TRUE(table->Lookup(3, value));
  EXPECT_EQ(value, 0);
  ASSERT_TRUE(table->Lookup(5, value));
  EXPECT_EQ(value, 2);
  EXPECT_EQ(history.GetWorkingBook()->Exists(3, ADRKIND_AIOSERVER), ADR_ERR_NOTFOUND);
  CAdrMemberAioServer stored;
  CAdrShareData storedShare;
  ASSERT_EQ(history.GetWorkingBook()->GetAioServer(5, &stored, &storedShare), ADR_OK);
  EXPECT_EQ(stored.m_modified, 1);
  EXPECT_EQ(storedShare.m_linkedServerId, 5);
}

TEST(AdrHistory, AttachSharesNumbersTheListAndLinksMatchingServers) {
  CAdrHistory history;
  CAdrArray<CAdrShareData*> list;
  // A list may contain empty slots. This one stays null in the copy read back below, and the
  // entries after it are numbered 1 and 2.
  list.Add(nullptr);
  list.Add(new CAdrShareData(MakeShare(u"share", 4)));
  list.Add(new CAdrShareData(MakeShare(u"share", 3)));
  ASSERT_TRUE(history.SetShareList(&list));
  CAdrData book;
  const CAdrMemberAioServer s3 = MakeServer(3, u"three");
  CAdrMemberAioServer s6 = MakeServer(6, u"six");
  // Server 6 carries share data naming itself, but no entry in the list names server 6.
  // AttachShares has to clear such data and leave the server's table value at 0.
  const CAdrShareData stale = MakeShare(u"old", 6);
  book.SetAioServer(&s3);
  book.SetAioServer(&s6, &stale);
  EXPECT_FALSE(history.AttachShares(&book));  // needs an open edit
  ASSERT_TRUE(history.BeginEdit());
  ASSERT_TRUE(history.AttachShares(&book));
  WORD value = 0;
  ASSERT_TRUE(history.GetWorkingShareTable()->Lookup(3, value));
  EXPECT_EQ(value, 2);
  ASSERT_TRUE(history.GetWorkingShareTable()->Lookup(6, value));
  EXPECT_EQ(value, 0);
  CAdrShareData share;
  CAdrMemberAioServer server;
  // The results are read from the book that was passed in: AttachShares changes that book as well
  // as the working share table.
  ASSERT_EQ(book.GetAioServer(3, &server, &share), ADR_OK);
  EXPECT_EQ(share.m_shareIndex, 2);
  CAdrShareData none;
  ASSERT_EQ(book.GetAioServer(6, &server, &none), ADR_OK);
  EXPECT_EQ(none.m_linkedServerId, 0);  // the stale share data is gone

  CAdrArray<CAdrShareData*> copy;
  ASSERT_TRUE(history.GetShareList(&copy));
  ASSERT_EQ(copy.GetSize(), 3u);
  EXPECT_EQ(copy.GetAt(0), nullptr);
  EXPECT_EQ(copy.GetAt(1)->m_shareIndex, 1);
  EXPECT_EQ(copy.GetAt(2)->m_shareIndex, 2);
  EXPECT_FALSE(history.GetShareList(nullptr));
}

// The first half checks which kinds each mask brings in, using a fresh history per case so that
// nothing carries over. The second half checks how modes 1 and 2 treat the modified flags.
TEST(AdrHistory, MergeMasksAndModes) {
  CAdrData source;
  const CAdrMemberAioContact c = MakeContact(1, u"c", u"1", u"");
  const CAdrMemberAioServer s = MakeServer(2, u"s");
  const CAdrMemberPcFax p = MakePcFax(3, u"p");
  const CAdrGroupAioFax f = MakeFaxGroup(1, u"f", {1});
  const CAdrGroupAioEmail e = MakeEmailGroup(1, u"e", {});
  CAdrSubComm sub;
  sub.m_subject = u"subject";
  source.SetAioContact(&c);
  source.SetAioServer(&s);
  source.SetPcFax(&p);
  source.SetAioFaxGroup(&f);
  source.SetAioEmailGroup(&e);
  source.SetSubComm(&sub);

  struct Case {
    WORD mask;
    bool contact, server, pcFax, faxGroup, emailGroup, subComm;
  };
  const Case cases[] = {
      {ADRBOOK_PCFAX, false, false, true, false, false, false},
      {ADRBOOK_AIOFAX, true, false, false, true, true, true},
      {ADRBOOK_AIOSERVER, false, true, false, false, false, true},
      {0x601, true, true, true, true, true, true},
      {ADRBOOK_ALL, true, true, true, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mask);
    CAdrHistory history;
    ASSERT_TRUE(history.BeginEdit());
    ASSERT_TRUE(history.MergeParts(k.mask, 0, &source));
    const CAdrData* w = history.GetWorkingBook();
    EXPECT_EQ(w->Exists(1, ADRKIND_AIOCONTACT) == ADR_OK, k.contact);
    EXPECT_EQ(w->Exists(2, ADRKIND_AIOSERVER) == ADR_OK, k.server);
    EXPECT_EQ(w->Exists(3, ADRKIND_PCFAX) == ADR_OK, k.pcFax);
    EXPECT_EQ(w->Exists(1, ADRKIND_AIOFAXGROUP) == ADR_OK, k.faxGroup);
    EXPECT_EQ(w->Exists(1, ADRKIND_AIOEMAILGROUP) == ADR_OK, k.emailGroup);
    CAdrSubComm got;
    w->GetSubComm(&got);
    EXPECT_EQ(got.m_subject == u"subject", k.subComm);
  }

  // Mode 1 marks what differs from the current snapshot; mode 2 clears the part's flags.
  CAdrHistory history;
  Seed(history, source);
  CAdrData changed(source);
  CAdrMemberPcFax renamed = MakePcFax(3, u"renamed");
  changed.SetPcFax(&renamed);
  ASSERT_TRUE(history.BeginEdit());
  // Only PC-Fax entry 3 differs from the seeded snapshot ("renamed" against "p"), so it alone of
  // the two records checked is marked; contact 1 is identical and stays at 0.
  ASSERT_TRUE(history.MergeParts(ADRBOOK_ALL, 1, &changed));
  CAdrMemberPcFax got;
  ASSERT_EQ(history.GetWorkingBook()->GetPcFax(3, &got), ADR_OK);
  EXPECT_EQ(got.m_modified, 1);
  CAdrMemberAioContact same;
  ASSERT_EQ(history.GetWorkingBook()->GetAioContact(1, &same), ADR_OK);
  EXPECT_EQ(same.m_modified, 0);
  ASSERT_TRUE(history.MergeParts(ADRBOOK_PCFAX, 2, &changed));
  ASSERT_EQ(history.GetWorkingBook()->GetPcFax(3, &got), ADR_OK);
  EXPECT_EQ(got.m_modified, 0);
}

TEST(AdrHistory, ReplacePartsRemovesRecordsTheSourceLacks) {
  CAdrData seed;
  const CAdrMemberPcFax p1 = MakePcFax(1, u"one");
  const CAdrMemberPcFax p2 = MakePcFax(2, u"two");
  const CAdrMemberAioContact c = MakeContact(8, u"c", u"1", u"");
  seed.SetPcFax(&p1);
  seed.SetPcFax(&p2);
  seed.SetAioContact(&c);
  CAdrHistory history;
  Seed(history, seed);
  CAdrData file;
  file.SetPcFax(&p2);
  ASSERT_TRUE(history.BeginEdit());
  // Unlike a merge, a reload makes the chosen part match the source exactly. Entry 1 is missing
  // from the file and is removed, while contact 8 lies outside the mask and stays although the
  // file lacks it too.
  ASSERT_TRUE(history.ReloadParts(&file, ADRBOOK_PCFAX));
  EXPECT_EQ(history.GetReloadMask(), ADRBOOK_PCFAX);
  EXPECT_EQ(history.GetWorkingBook()->Exists(1, ADRKIND_PCFAX), ADR_ERR_NOTFOUND);
  EXPECT_EQ(history.GetWorkingBook()->Exists(2, ADRKIND_PCFAX), ADR_OK);
  EXPECT_EQ(history.GetWorkingBook()->Exists(8, ADRKIND_AIOCONTACT), ADR_OK);
  ASSERT_TRUE(history.EndEdit(nullptr));
  // The mask lasts only as long as the edit. EndEdit clears it, so a later ordinary commit is not
  // treated as a reload.
  EXPECT_EQ(history.GetReloadMask(), 0);
}

namespace {

// Three snapshots before a reload: s0 (contact 1 "a", PC-Fax entry 1 "p0"); s1 renames
// the entry "p1" and, unless sameMachineParts, adds fax group 2 and renames the contact
// "b"; s2 renames the entry "p2". Then a reload of `mask` from a book with PC-Fax entry 1
// "file", contact 1 "machine" and, unless sameMachineParts, fax group 2.
struct CollapseResult {
  // The cases in CollapseAfterReloadPerMask fill this struct by position, so the order of the
  // fields matters.
  int count;
  int current;
  std::u16string oldestPcFax;
  std::u16string oldestContact;
  bool oldestHasFaxGroup;
};

CollapseResult Collapse(WORD mask, bool sameMachineParts) {
  CAdrHistory history;
  CAdrData seed;
  const CAdrMemberAioContact c = MakeContact(1, u"a", u"1", u"");
  const CAdrMemberPcFax p = MakePcFax(1, u"p0");
  seed.SetAioContact(&c);
  seed.SetPcFax(&p);
  Seed(history, seed);
  // The ASSERT macros need a function returning void, and this one returns a result. The return
  // values are therefore not checked here; the caller judges the outcome from the final snapshots.
  history.BeginEdit();
  const CAdrGroupAioFax g = MakeFaxGroup(2, u"g", {1});
  const CAdrMemberAioContact b = MakeContact(1, u"b", u"1", u"");
  if (!sameMachineParts) {
    history.SetAioFaxGroup(&g);
    history.SetAioContact(&b);
  }
  const CAdrMemberPcFax p1 = MakePcFax(1, u"p1");
  history.SetPcFax(&p1);
  history.EndEdit(nullptr);
  history.BeginEdit();
  const CAdrMemberPcFax p2 = MakePcFax(1, u"p2");
  history.SetPcFax(&p2);
  history.EndEdit(nullptr);

  CAdrData reloaded;
  const CAdrMemberPcFax pf = MakePcFax(1, u"file");
  const CAdrMemberAioContact cm = MakeContact(1, u"machine", u"1", u"");
  reloaded.SetPcFax(&pf);
  reloaded.SetAioContact(&cm);
  if (!sameMachineParts) reloaded.SetAioFaxGroup(&g);
  history.BeginEdit();
  history.ReloadParts(&reloaded, mask);
  // The collapse shows once this commit is done. Four commits were made in all, so a count below
  // four means that snapshots were merged.
  history.EndEdit(nullptr);

  CollapseResult r{history.GetSnapshotCount(), history.GetCurrentIndex(), {}, {}, false};
  // The oldest survivor shows both effects at once: whether earlier states were kept, and which
  // parts of the reloaded book were copied back into them.
  const CAdrData* oldest = history.GetSnapshot(0);
  r.oldestPcFax = PcFaxName(oldest, 1);
  CAdrMemberAioContact contact;
  oldest->GetAioContact(1, &contact);
  r.oldestContact = contact.GetName();
  r.oldestHasFaxGroup = oldest->Exists(2, ADRKIND_AIOFAXGROUP) == ADR_OK;
  return r;
}

}  // namespace

TEST(AdrHistory, CollapseAfterReloadPerMask) {
  struct Case {
    WORD mask;
    bool sameMachineParts;
    CollapseResult expected;
  };
  const Case cases[] = {
      // Both books with the fax part: only the reloaded snapshot stays.
      {ADRBOOK_ALL, false, {1, 0, u"file", u"machine", true}},
      // PC-Fax and machine without fax: snapshots that differ in the fax section stay and
      // get everything but the fax groups from the newest.
      {0x601, false, {3, 2, u"file", u"machine", false}},
      {0x601, true, {2, 1, u"file", u"machine", false}},
      // PC-Fax alone: contacts, servers, subject and body and share tables decide; only
      // PC-Fax records are copied.
      {ADRBOOK_PCFAX, true, {1, 0, u"file", u"a", false}},
      {ADRBOOK_PCFAX, false, {2, 1, u"file", u"a", false}},
      // Machine with fax: older snapshots differ in their PC-Fax entry and stay; they get
      // the machine parts, fax groups included.
      {ADRBOOK_AIO, false, {3, 2, u"p0", u"machine", true}},
      // Machine without fax: PC-Fax and fax sections decide; fax groups are not copied.
      {0x600, false, {3, 2, u"p0", u"machine", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask << " same=" << c.sameMachineParts);
    const CollapseResult r = Collapse(c.mask, c.sameMachineParts);
    EXPECT_EQ(r.count, c.expected.count);
    EXPECT_EQ(r.current, c.expected.current);
    // The names are plain ASCII, so narrowing them character by character for the failure message
    // loses nothing.
    EXPECT_EQ(r.oldestPcFax == c.expected.oldestPcFax, true) << std::string(r.oldestPcFax.begin(), r.oldestPcFax.end());
    EXPECT_EQ(r.oldestContact == c.expected.oldestContact, true);
    EXPECT_EQ(r.oldestHasFaxGroup, c.expected.oldestHasFaxGroup);
  }
}

// A machine group edited before the PC-Fax book is saved stays one undo step of its own.
TEST(AdrHistory, PcFaxReloadKeepsAGroupOnlyEdit) {
  CAdrHistory history;
  CAdrData seed;
  const CAdrMemberAioContact c = MakeContact(1, u"a", u"1", u"a@example.com");
  const CAdrMemberPcFax p = MakePcFax(1, u"p0");
  seed.SetAioContact(&c);
  seed.SetPcFax(&p);
  Seed(history, seed);
  // Two commits, the fax group first and then the e-mail group, each changing nothing else. With
  // the seed and the reload that makes four.
  for (bool emailGroup : {false, true}) {
    SCOPED_TRACE(emailGroup ? "e-mail group" : "fax group");
    history.BeginEdit();
    if (emailGroup) {
      const CAdrGroupAioEmail g = MakeEmailGroup(3, u"mail", {1});
      history.SetAioEmailGroup(&g);
    } else {
      const CAdrGroupAioFax g = MakeFaxGroup(2, u"fax", {1});
      history.SetAioFaxGroup(&g);
    }
    history.EndEdit(nullptr);
  }
  CAdrData file;
  const CAdrMemberPcFax pf = MakePcFax(1, u"file");
  file.SetPcFax(&pf);
  history.BeginEdit();
  history.ReloadParts(&file, ADRBOOK_PCFAX);
  history.EndEdit(nullptr);

  // The reload merges only with the e-mail group commit, from which it differs in PC-Fax records
  // alone. Seed, fax group and e-mail group remain as separate steps, and the reloaded entry
  // "file" is copied back even into the seed.
  ASSERT_EQ(history.GetSnapshotCount(), 3);
  EXPECT_EQ(history.GetSnapshot(0)->Exists(2, ADRKIND_AIOFAXGROUP), ADR_ERR_NOTFOUND);
  EXPECT_EQ(history.GetSnapshot(1)->Exists(2, ADRKIND_AIOFAXGROUP), ADR_OK);
  EXPECT_EQ(history.GetSnapshot(1)->Exists(3, ADRKIND_AIOEMAILGROUP), ADR_ERR_NOTFOUND);
  EXPECT_EQ(PcFaxName(history.GetSnapshot(0), 1), u"file");
}

TEST(AdrHistory, AssignIdsUseTheWorkingBook) {
  CAdrData seed;
  const CAdrMemberPcFax p1 = MakePcFax(1, u"a");
  const CAdrMemberPcFax p3 = MakePcFax(3, u"b");
  seed.SetPcFax(&p1);
  seed.SetPcFax(&p3);
  CAdrHistory history;
  Seed(history, seed);
  CAdrMemberPcFax entry;
  EXPECT_FALSE(history.AssignPcFaxId(&entry));
  ASSERT_TRUE(history.BeginEdit());
  ASSERT_TRUE(history.AssignPcFaxId(&entry));
  // Entries 1 and 3 are taken, so the gap at 2 is used rather than 4.
  EXPECT_EQ(entry.GetId(), 2);
  CAdrGroupAioFax group;
  ASSERT_TRUE(history.AssignAioFaxGroupId(&group, ADRFREE_AFTER_HIGHEST));
  // The book has no fax groups yet, so numbering after the highest one starts at 1.
  EXPECT_EQ(group.GetId(), 1);
  for (WORD id = 1; id <= ADR_MAX_AIOSERVER; ++id) {
    const CAdrMemberAioServer s = MakeServer(id, u"s");
    ASSERT_TRUE(history.SetAioServer(&s, nullptr));
  }
  CAdrMemberAioServer full;
  // Every server number from 1 to ADR_MAX_AIOSERVER is now taken in the working book, so no number
  // can be assigned even though none of these servers has been committed.
  EXPECT_FALSE(history.AssignAioServerId(&full, ADRFREE_FIRST_GAP));
}

TEST(AdrHistory, ResetEmptiesEverything) {
  CAdrHistory history;
  CommitPcFax(history, 1, u"x");
  CAdrArray<CAdrShareData*> list;
  list.Add(new CAdrShareData(MakeShare(u"s", 1)));
  history.SetShareList(&list);
  history.BeginEdit();
  // Reset is called with a snapshot, a share list and an open edit all present, so that each of
  // them has to be cleared.
  history.Reset();
  EXPECT_EQ(history.GetSnapshotCount(), 0);
  EXPECT_EQ(history.GetCurrentIndex(), -1);
  EXPECT_EQ(history.GetEditState(), 0);
  EXPECT_EQ(history.GetShareListSize(), 0u);
  // BeginEdit refuses while an edit is open, so its success shows that Reset also ended the one
  // begun above.
  EXPECT_TRUE(history.BeginEdit());
}
