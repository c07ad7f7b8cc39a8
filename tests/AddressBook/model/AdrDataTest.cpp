/*
 * Checks how a CAdrData address book stores, finds, counts, copies, compares and flags its
 * records. The tests fill books through small helpers or MakeFullBook, change them through the
 * book's own calls, and judge the outcome by reading records back or by status codes. Fax and
 * e-mail entries are not records of their own here: they are views of a contact that has the
 * matching field, and many expected values follow from that. Several tests are tables whose rows
 * get a fresh book, so no row depends on an earlier one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/GroupOps.h"
#include "ModelTestSupport.h"

namespace {

using modeltest::MakeContact;
using modeltest::MakeEmailGroup;
using modeltest::MakeFaxGroup;
using modeltest::MakePcFax;
using modeltest::MakePcFaxGroup;
using modeltest::MakeServer;
using modeltest::MakeShare;

// The name is "C" plus the last digit of the id, so contact 1 is "C1" and contact 120 is "C0".
// SectionComparisons rebuilds contact 1 by hand with the name "C1" and relies on this rule to
// differ in one field only. Storing an id that is already taken replaces the whole contact.
void AddContact(CAdrData& book, WORD id, std::u16string fax, std::u16string email) {
  const auto contact = MakeContact(id, u"C" + std::u16string(1, static_cast<char16_t>(u'0' + id % 10)), fax, email);
  book.SetAioContact(&contact);
}

// Without a share argument the server is stored with no share data, and any share data held for
// that id is dropped. Tests use this to clear a share as well as to add a server.
void AddServer(CAdrData& book, WORD id, const CAdrShareData* share = nullptr) {
  const auto server = MakeServer(id, u"S");
  book.SetAioServer(&server, share);
}

// Tells whether share data is stored by planting 0xFFFF as the linked id: GetAioServer leaves the
// object alone when it has nothing to return, so a surviving 0xFFFF means no share. A missing
// server also gives false, and then out is not written. For a server without a share, out receives
// the planted object.
bool HasShare(const CAdrData& book, WORD serverId, CAdrShareData* out = nullptr) {
  CAdrMemberAioServer server;
  CAdrShareData share;
  share.m_linkedServerId = 0xFFFF;
  if (book.GetAioServer(serverId, &server, &share) != ADR_OK) return false;
  if (out != nullptr) *out = share;
  return share.m_linkedServerId != 0xFFFF;
}

TEST(AdrData, StoresCopiesAndReadsThemBack) {
  CAdrData book;
  auto contact = MakeContact(5, u"Anna", u"0123", u"a@x.org");
  contact.m_modified = 1;
  book.SetAioContact(&contact);
  // Changing the caller's object after the store shows that the book holds its own copy: the read
  // below must still give "Anna".
  contact.SetName(u"Changed");

  CAdrMemberAioContact out;
  EXPECT_EQ(book.GetAioContact(5, &out), ADR_OK);
  EXPECT_EQ(out.GetName(), u"Anna");
  EXPECT_EQ(out.m_modified, 1);
  EXPECT_EQ(book.GetAioContact(6, &out), ADR_ERR_NOTFOUND);
  EXPECT_EQ(book.GetAioContact(5, nullptr), ADR_ERR_PARAM);

  const auto entry = MakePcFax(300, u"PC");
  book.SetPcFax(&entry);
  CAdrMemberPcFax entryOut;
  EXPECT_EQ(book.GetPcFax(300, &entryOut), ADR_OK);
  EXPECT_EQ(entryOut.IsEqual(&entry), TRUE);
  EXPECT_EQ(book.GetPcFax(301, &entryOut), ADR_ERR_NOTFOUND);
  EXPECT_EQ(book.GetPcFax(300, nullptr), ADR_ERR_PARAM);

  const auto faxGroup = MakeFaxGroup(6, u"F", {5});
  const auto emailGroup = MakeEmailGroup(10, u"E", {5});
  const auto pcGroup = MakePcFaxGroup(500, u"P", {300});
  book.SetAioFaxGroup(&faxGroup);
  book.SetAioEmailGroup(&emailGroup);
  book.SetPcFaxGroup(&pcGroup);
  CAdrGroupAioFax faxOut;
  CAdrGroupAioEmail emailOut;
  CAdrGroupPcFax pcOut;
  EXPECT_EQ(book.GetAioFaxGroup(6, &faxOut), ADR_OK);
  EXPECT_EQ(IsEqualAioGroup(&faxOut, &faxGroup), TRUE);
  EXPECT_EQ(book.GetAioEmailGroup(10, &emailOut), ADR_OK);
  EXPECT_EQ(IsEqualAioGroup(&emailOut, &emailGroup), TRUE);
  EXPECT_EQ(book.GetPcFaxGroup(500, &pcOut), ADR_OK);
  EXPECT_EQ(IsEqualPcFaxGroup(&pcOut, &pcGroup), TRUE);
  EXPECT_EQ(book.GetAioFaxGroup(1, &faxOut), ADR_ERR_NOTFOUND);
  // Group 1 is not stored and the target is null, so ADR_ERR_PARAM shows that the null check wins
  // over the lookup.
  EXPECT_EQ(book.GetAioEmailGroup(1, nullptr), ADR_ERR_PARAM);
  EXPECT_EQ(book.GetPcFaxGroup(1, &pcOut), ADR_ERR_NOTFOUND);

  CAdrSubComm subComm;
  subComm.m_subject = u"Subject";
  subComm.m_body = u"Body";
  book.SetSubComm(&subComm);
  CAdrSubComm subOut;
  book.GetSubComm(&subOut);
  EXPECT_EQ(subOut.IsEqual(&subComm), TRUE);
}

// A null record is reported by throwing an int, whereas the getters that take an id return
// ADR_ERR_PARAM for a null target. GetSubComm has no id and belongs to the throwing group.
TEST(AdrData, StoringAMissingRecordThrowsTwo) {
  CAdrData book;
  EXPECT_THROW(book.SetAioContact(nullptr), int);
  EXPECT_THROW(book.SetPcFax(nullptr), int);
  EXPECT_THROW(book.SetAioFaxGroup(nullptr), int);
  EXPECT_THROW(book.SetAioEmailGroup(nullptr), int);
  EXPECT_THROW(book.SetPcFaxGroup(nullptr), int);
  EXPECT_THROW(book.SetAioServer(nullptr), int);
  EXPECT_THROW(book.SetSubComm(nullptr), int);
  EXPECT_THROW(book.GetSubComm(nullptr), int);
}

// A contact whose id was never set goes in under 0. Id ranges start at 1, so Exists finds it when
// asked for 0 directly, while the free-id search still offers 1 and a copied book does not receive
// it.
TEST(AdrData, ARecordWithoutIdIsStoredUnderZeroOutsideEveryWalk) {
  CAdrData book;
  CAdrMemberAioContact noId;
  noId.SetName(u"x");
  noId.m_faxNumber = u"1";
  book.SetAioContact(&noId);
  EXPECT_EQ(book.Exists(0, ADRKIND_AIOCONTACT), ADR_OK);
  EXPECT_EQ(book.GetFreeId(ADRFREE_FIRST_GAP, ADRKIND_AIOCONTACT), 1);
  EXPECT_EQ(book.Exists(0, ADRKIND_AIOFAX), ADR_ERR_NOTFOUND);  // stored with default fields
  CAdrData copy(book);
  EXPECT_EQ(copy.Exists(0, ADRKIND_AIOCONTACT), ADR_ERR_NOTFOUND);
}

// The modified flag does not count as a difference between contacts. Reading into an object that
// already equals the stored contact therefore leaves its flag at 1, although the stored flag is 0.
// Code that needs the stored flag must read into a fresh object.
TEST(AdrData, ReadingAContactIntoAnEqualObjectKeepsItsModifiedFlag) {
  CAdrData book;
  AddContact(book, 3, u"1", u"");
  CAdrMemberAioContact out;
  ASSERT_EQ(book.GetAioContact(3, &out), ADR_OK);
  out.m_modified = 1;
  ASSERT_EQ(book.GetAioContact(3, &out), ADR_OK);
  EXPECT_EQ(out.m_modified, 1);
}

TEST(AdrData, ViewsExistOnlyForContactsWithTheField) {
  CAdrData book;
  AddContact(book, 7, u"", u"e@x.org");
  CAdrMemberAioFax fax;
  // The id 1 is a marker: a failed view read must leave the caller's object as it was.
  fax.SetId(1);
  EXPECT_EQ(book.GetAioFax(&fax, 7), ADR_ERR_NOTFOUND);
  EXPECT_EQ(fax.GetId(), 1);
  EXPECT_EQ(book.GetAioFax(&fax, 8), ADR_ERR_NOTFOUND);
  EXPECT_EQ(book.GetAioFax(nullptr, 7), ADR_ERR_PARAM);
  CAdrMemberAioEmail email;
  EXPECT_EQ(book.GetAioEmail(&email, 7), ADR_OK);
  EXPECT_EQ(email.GetId(), 7);
  EXPECT_EQ(email.GetEmailAddress(), u"e@x.org");
  EXPECT_EQ(book.GetAioEmail(nullptr, 7), ADR_ERR_PARAM);
}

TEST(AdrData, ServerShareDataIsLinkedStoredAndDeletedWithTheServer) {
  CAdrData book;
  // The second argument is the linked server id. Storing the share with server 4 rewrites this 7
  // to 4 in the book's copy, so a nonzero link in the input only says that there is share data to
  // keep.
  const auto share = MakeShare(u"Scans", 7);
  AddServer(book, 4, &share);
  CAdrShareData stored;
  ASSERT_TRUE(HasShare(book, 4, &stored));
  EXPECT_EQ(stored.m_linkedServerId, 4);
  EXPECT_EQ(stored.GetShareName(), u"Scans");

  // A linked id of 0 counts as no share data, so this store also drops the share saved for server
  // 4 just before.
  const auto unlinked = MakeShare(u"Other", 0);
  AddServer(book, 4, &unlinked);
  EXPECT_FALSE(HasShare(book, 4));

  AddServer(book, 4, &share);
  AddServer(book, 4);
  EXPECT_FALSE(HasShare(book, 4));

  AddServer(book, 4, &share);
  // The same share object serves both servers, and the book links a separate copy to each.
  // Removing server 4 must therefore leave the share of server 5 in place.
  AddServer(book, 5, &share);
  book.Remove(ADRKIND_AIOSERVER, 4);
  EXPECT_EQ(book.Exists(4, ADRKIND_AIOSERVER), ADR_ERR_NOTFOUND);
  AddServer(book, 4);
  EXPECT_FALSE(HasShare(book, 4));
  EXPECT_TRUE(HasShare(book, 5));

  book.RemoveAll(ADRKIND_AIOSERVER);
  EXPECT_EQ(book.GetCount(ADRKIND_AIOSERVER), 0u);
  // The server has to be added again before the check, because HasShare also returns false when
  // the server itself is missing.
  AddServer(book, 5);
  EXPECT_FALSE(HasShare(book, 5));
}

// Share data is an optional output, written only when the server has some. HasShare depends on
// this, and a caller that reuses one object across servers must reset it between reads or it may
// see the previous server's share.
TEST(AdrData, GetAioServerLeavesTheCallersShareDataWhenNoneIsStored) {
  CAdrData book;
  AddServer(book, 2);
  CAdrMemberAioServer server;
  auto callers = MakeShare(u"Mine", 9);
  EXPECT_EQ(book.GetAioServer(2, &server, &callers), ADR_OK);
  EXPECT_EQ(callers.GetShareName(), u"Mine");
  EXPECT_EQ(callers.m_linkedServerId, 9);
  EXPECT_EQ(book.GetAioServer(2, &server), ADR_OK);
  EXPECT_EQ(book.GetAioServer(3, &server), ADR_ERR_NOTFOUND);
  EXPECT_EQ(book.GetAioServer(2, nullptr), ADR_ERR_PARAM);
}

// Holds one record of each stored kind, all under id 1, so tests can loop over the kinds with a
// single id. The contact has both a fax number and an e-mail address and so appears in both views.
// No subject or body is set.
CAdrData MakeFullBook() {
  CAdrData book;
  AddContact(book, 1, u"111", u"one@x.org");
  AddServer(book, 1);
  const auto entry = MakePcFax(1, u"P");
  book.SetPcFax(&entry);
  const auto fax = MakeFaxGroup(1, u"F", {1});
  const auto email = MakeEmailGroup(1, u"E", {1});
  const auto pc = MakePcFaxGroup(1, u"G", {1});
  book.SetAioFaxGroup(&fax);
  book.SetAioEmailGroup(&email);
  book.SetPcFaxGroup(&pc);
  return book;
}

TEST(AdrData, RemoveAndRemoveAllPerKind) {
  struct Case {
    WORD kind;
    WORD removedKind;  // 0: nothing is removed
  };
  // The fax and e-mail kinds remove nothing because they are only views; the contact goes away
  // through ADRKIND_AIOCONTACT alone. The subject and body kind and an unknown kind are ignored
  // without an error.
  const Case cases[] = {
      {ADRKIND_AIOFAX, 0},
      {ADRKIND_AIOEMAIL, 0},
      {ADRKIND_SUBCOMM, 0},
      {0x7777, 0},
      {ADRKIND_AIOCONTACT, ADRKIND_AIOCONTACT},
      {ADRKIND_AIOSERVER, ADRKIND_AIOSERVER},
      {ADRKIND_PCFAX, ADRKIND_PCFAX},
      {ADRKIND_AIOFAXGROUP, ADRKIND_AIOFAXGROUP},
      {ADRKIND_AIOEMAILGROUP, ADRKIND_AIOEMAILGROUP},
      {ADRKIND_PCFAXGROUP, ADRKIND_PCFAXGROUP},
  };
  const WORD stored[] = {ADRKIND_AIOCONTACT,  ADRKIND_AIOSERVER,     ADRKIND_PCFAX,
                         ADRKIND_AIOFAXGROUP, ADRKIND_AIOEMAILGROUP, ADRKIND_PCFAXGROUP};
  for (const auto& c : cases) {
    for (bool all : {false, true}) {
      SCOPED_TRACE(std::to_string(c.kind) + (all ? " RemoveAll" : " Remove"));
      CAdrData book = MakeFullBook();
      if (all) {
        book.RemoveAll(c.kind);
      } else {
        book.Remove(c.kind, 1);
      }
      // Looks at all stored kinds, not just the removed one, so a removal that spills over into
      // another kind fails too.
      for (WORD kind : stored) {
        EXPECT_EQ(book.Exists(1, kind), kind == c.removedKind ? ADR_ERR_NOTFOUND : ADR_OK) << kind;
      }
    }
  }
}

// Removal does not cascade: fax group 1 still lists contact 1 after the contact is gone. A caller
// that wants clean groups has to drop the membership itself.
TEST(AdrData, RemovingAContactLeavesGroupMemberships) {
  CAdrData book = MakeFullBook();
  book.Remove(ADRKIND_AIOCONTACT, 1);
  CAdrGroupAioFax group;
  ASSERT_EQ(book.GetAioFaxGroup(1, &group), ADR_OK);
  EXPECT_TRUE(group.IsMember(1));
}

TEST(AdrData, IdRangeTable) {
  struct Case {
    WORD kind;
    WORD first;
    WORD last;
  };
  const Case cases[] = {
      {ADRKIND_AIOFAX, 1, 120},          {ADRKIND_AIOEMAIL, 1, 120},
      {ADRKIND_AIOCONTACT, 1, 120},      {ADRKIND_AIOSERVER, 1, 32},
      {ADRKIND_PCFAX, 1, 500},           {ADRKIND_AIOFAXGROUP, 1, 6},
      {ADRKIND_AIOEMAILGROUP, 1, 10},    {ADRKIND_PCFAXGROUP, 1, 500},
      {ADRKIND_SUBCOMM, 0xFFFF, 0xFFFF}, {0, 0xFFFF, 0xFFFF},
  };
  // FALSE asks for the first id and TRUE for the last. Kinds without numbered records give 0xFFFF
  // for both, which is a marker and not a usable id.
  for (const auto& c : cases) {
    EXPECT_EQ(CAdrData::GetIdRange(c.kind, FALSE), c.first) << c.kind;
    EXPECT_EQ(CAdrData::GetIdRange(c.kind, TRUE), c.last) << c.kind;
  }
  // For kinds without an id range Exists answers ADR_ERR_PARAM, not ADR_ERR_NOTFOUND, so callers
  // can tell a wrong kind from a free id.
  CAdrData book;
  EXPECT_EQ(book.Exists(1, ADRKIND_SUBCOMM), ADR_ERR_PARAM);
  EXPECT_EQ(book.Exists(1, 0x7777), ADR_ERR_PARAM);
}

// The last three fields are all int and the rows fill them by position, so a swapped order would
// still compile. A freeId of -1 goes together with a freeCount of 0.
struct FreeIdCase {
  const char* book;
  std::function<void(CAdrData&)> fill;
  WORD kind;
  // 0 looks for the lowest gap and counts all unused ids; other values look only past the highest
  // used id and count what is left there.
  int mode;
  int freeId;
  int freeCount;
};

void FillServers(CAdrData& book, std::initializer_list<WORD> ids) {
  for (WORD id : ids) AddServer(book, id);
}

// Contacts 1 (fax and e-mail), 2 (e-mail only), 3 (fax only).
void FillMixedContacts(CAdrData& book) {
  AddContact(book, 1, u"1", u"a@x.org");
  AddContact(book, 2, u"", u"b@x.org");
  AddContact(book, 3, u"3", u"");
}

TEST(AdrData, FreeIdAndFreeIdCountTable) {
  const auto none = [](CAdrData&) {};
  // With 1, 2 and 5 used out of 32, mode 0 gives id 3 and 32 - 3 = 29 free ids, while mode 1 gives
  // id 6 and 32 - 5 = 27. Mode 7 must behave like mode 1.
  const auto servers125 = [](CAdrData& b) { FillServers(b, {1, 2, 5}); };
  // The last id is taken, so nothing follows it: mode 1 gives -1 and 0 although 31 lower ids are
  // unused, and mode 0 finds id 1.
  const auto server32 = [](CAdrData& b) { FillServers(b, {32}); };
  // Fills the whole range of 6 fax groups. Groups without members still occupy their ids, and the
  // e-mail groups keep a range of their own, so all 10 of those stay free.
  const auto faxGroupsFull = [](CAdrData& b) {
    for (WORD id = 1; id <= 6; ++id) {
      const auto group = MakeFaxGroup(id, u"G", {});
      b.SetAioFaxGroup(&group);
    }
  };
  // Contact 120 takes the last id for the contact and e-mail kinds, but the fax view does not see
  // it and reports all 120 ids as free. An id that is free for one view may thus belong to a
  // contact, and storing a new contact there would replace it.
  const auto emailOnly120 = [](CAdrData& b) { AddContact(b, 120, u"", u"z@x.org"); };
  // Leaves only id 500, the one case with entries where gap search and append search agree: both
  // give 500 with a count of 1.
  const auto pcFax1To499 = [](CAdrData& b) {
    for (WORD id = 1; id <= 499; ++id) {
      const auto entry = MakePcFax(id, u"P");
      b.SetPcFax(&entry);
    }
  };
  const FreeIdCase cases[] = {
      {"empty", none, ADRKIND_AIOSERVER, 1, 1, 32},
      {"empty", none, ADRKIND_AIOSERVER, 0, 1, 32},
      {"servers 1 2 5", servers125, ADRKIND_AIOSERVER, 1, 6, 27},
      {"servers 1 2 5", servers125, ADRKIND_AIOSERVER, 0, 3, 29},
      {"servers 1 2 5, other mode value", servers125, ADRKIND_AIOSERVER, 7, 6, 27},
      {"server 32", server32, ADRKIND_AIOSERVER, 1, -1, 0},
      {"server 32", server32, ADRKIND_AIOSERVER, 0, 1, 31},
      {"fax groups 1-6", faxGroupsFull, ADRKIND_AIOFAXGROUP, 0, -1, 0},
      {"fax groups 1-6", faxGroupsFull, ADRKIND_AIOFAXGROUP, 1, -1, 0},
      {"fax groups 1-6", faxGroupsFull, ADRKIND_AIOEMAILGROUP, 0, 1, 10},
      {"empty", none, ADRKIND_SUBCOMM, 0, -1, 0},
      {"empty", none, ADRKIND_SUBCOMM, 1, -1, 0},
      {"empty", none, 0x7777, 0, -1, 0},
      {"mixed contacts", FillMixedContacts, ADRKIND_AIOFAX, 0, 2, 118},
      {"mixed contacts", FillMixedContacts, ADRKIND_AIOFAX, 1, 4, 117},
      {"mixed contacts", FillMixedContacts, ADRKIND_AIOEMAIL, 0, 3, 118},
      {"mixed contacts", FillMixedContacts, ADRKIND_AIOEMAIL, 1, 3, 118},
      {"mixed contacts", FillMixedContacts, ADRKIND_AIOCONTACT, 0, 4, 117},
      {"mixed contacts", FillMixedContacts, ADRKIND_AIOCONTACT, 1, 4, 117},
      {"e-mail-only contact 120", emailOnly120, ADRKIND_AIOFAX, 1, 1, 120},
      {"e-mail-only contact 120", emailOnly120, ADRKIND_AIOFAX, 0, 1, 120},
      {"e-mail-only contact 120", emailOnly120, ADRKIND_AIOEMAIL, 1, -1, 0},
      {"e-mail-only contact 120", emailOnly120, ADRKIND_AIOEMAIL, 0, 1, 119},
      {"e-mail-only contact 120", emailOnly120, ADRKIND_AIOCONTACT, 1, -1, 0},
      {"PC-Fax 1-499", pcFax1To499, ADRKIND_PCFAX, 0, 500, 1},
      {"PC-Fax 1-499", pcFax1To499, ADRKIND_PCFAX, 1, 500, 1},
      {"PC-Fax 1-499", pcFax1To499, ADRKIND_PCFAXGROUP, 1, 1, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.book) + " kind " + std::to_string(c.kind) + " mode " + std::to_string(c.mode));
    CAdrData book;
    c.fill(book);
    EXPECT_EQ(book.GetFreeId(c.mode, c.kind), c.freeId);
    EXPECT_EQ(book.GetFreeIdCount(c.mode, c.kind), c.freeCount);
  }
}

TEST(AdrData, ExistsFollowsTheViewsOfContacts) {
  CAdrData book;
  FillMixedContacts(book);
  struct Case {
    WORD id;
    WORD kind;
    int result;
  };
  const Case cases[] = {
      {1, ADRKIND_AIOFAX, ADR_OK},
      {1, ADRKIND_AIOEMAIL, ADR_OK},
      {2, ADRKIND_AIOFAX, ADR_ERR_NOTFOUND},
      {2, ADRKIND_AIOEMAIL, ADR_OK},
      {3, ADRKIND_AIOEMAIL, ADR_ERR_NOTFOUND},
      {3, ADRKIND_AIOCONTACT, ADR_OK},
      {4, ADRKIND_AIOCONTACT, ADR_ERR_NOTFOUND},
  };
  for (const auto& c : cases) EXPECT_EQ(book.Exists(c.id, c.kind), c.result) << c.id << " " << c.kind;
  EXPECT_EQ(book.GetCount(ADRKIND_AIOCONTACT), 3u);
  EXPECT_EQ(book.GetCount(ADRKIND_AIOFAX), 2u);
  EXPECT_EQ(book.GetCount(ADRKIND_AIOEMAIL), 2u);
  EXPECT_EQ(book.GetCount(ADRKIND_SUBCOMM), 0u);
}

// Copy goes by the records of the source: contact 1 is replaced as a whole, contact 3 is added,
// and contact 2, which the source lacks, stays. The e-mail mask selects whole contacts, so contact
// 3 is also found under the contact kind.
TEST(AdrData, CopyMergesRecordByRecord) {
  CAdrData dest;
  AddContact(dest, 1, u"old", u"");
  AddContact(dest, 2, u"keep", u"");
  CAdrData src;
  AddContact(src, 1, u"new", u"n@x.org");
  AddContact(src, 3, u"", u"three@x.org");
  dest.Copy(&src, ADRKIND_AIOEMAIL);

  CAdrMemberAioContact contact;
  ASSERT_EQ(dest.GetAioContact(1, &contact), ADR_OK);
  EXPECT_EQ(contact.GetFaxNumber(), u"new");  // whole contacts, fax number included
  EXPECT_EQ(contact.GetEmailAddress(), u"n@x.org");
  ASSERT_EQ(dest.GetAioContact(2, &contact), ADR_OK);
  EXPECT_EQ(contact.GetFaxNumber(), u"keep");
  EXPECT_EQ(dest.Exists(3, ADRKIND_AIOCONTACT), ADR_OK);
}

TEST(AdrData, CopyTouchesOnlyTheKindsOfTheMask) {
  const CAdrData src = MakeFullBook();
  CAdrSubComm subComm;
  subComm.m_subject = u"S";
  // src is const, so the subject is set on a copy of it. This keeps one source with every kind
  // filled, which lets a mask that copies too much show up.
  CAdrData srcWithText(src);
  srcWithText.SetSubComm(&subComm);

  struct Case {
    WORD mask;
    // 0 means that none of the counted kinds arrives. That holds for the subject and body mask,
    // which is checked through GetSubComm instead, and for a mask bit that selects nothing.
    WORD copiedKind;
  };
  const Case cases[] = {
      {ADRKIND_AIOFAX, ADRKIND_AIOCONTACT},
      {ADRKIND_AIOCONTACT, ADRKIND_AIOCONTACT},
      {ADRKIND_AIOSERVER, ADRKIND_AIOSERVER},
      {ADRKIND_PCFAX, ADRKIND_PCFAX},
      {ADRKIND_AIOFAXGROUP, ADRKIND_AIOFAXGROUP},
      {ADRKIND_AIOEMAILGROUP, ADRKIND_AIOEMAILGROUP},
      {ADRKIND_PCFAXGROUP, ADRKIND_PCFAXGROUP},
      {ADRKIND_SUBCOMM, 0},
      {0x4000, 0},
  };
  const WORD kinds[] = {ADRKIND_AIOCONTACT,  ADRKIND_AIOSERVER,     ADRKIND_PCFAX,
                        ADRKIND_AIOFAXGROUP, ADRKIND_AIOEMAILGROUP, ADRKIND_PCFAXGROUP};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    CAdrData dest;
    dest.Copy(&srcWithText, c.mask);
    for (WORD kind : kinds) {
      EXPECT_EQ(dest.GetCount(kind), kind == c.copiedKind ? 1u : 0u) << kind;
    }
    CAdrSubComm out;
    dest.GetSubComm(&out);
    EXPECT_EQ(out.GetSubject(), c.mask == ADRKIND_SUBCOMM ? u"S" : u"");
  }
}

TEST(AdrData, ServerShareDataFollowsTheSource) {
  const auto share = MakeShare(u"Scans", 3);
  CAdrData dest;
  AddServer(dest, 3, &share);

  // A source without server 3 says nothing about it, so the server and its share both stay, even
  // with a full mask.
  CAdrData withoutServer;
  dest.Copy(&withoutServer, ADRKIND_ALL);
  EXPECT_EQ(dest.Exists(3, ADRKIND_AIOSERVER), ADR_OK);
  EXPECT_TRUE(HasShare(dest, 3));

  // Here the source does have server 3 but no share data, and the server is copied as a unit: the
  // share in the destination must go.
  CAdrData serverWithoutShare;
  AddServer(serverWithoutShare, 3);
  dest.Copy(&serverWithoutShare, ADRKIND_AIOSERVER);
  EXPECT_FALSE(HasShare(dest, 3));

  CAdrData serverWithShare;
  AddServer(serverWithShare, 3, &share);
  dest.Copy(&serverWithShare, ADRKIND_AIOSERVER);
  CAdrShareData stored;
  ASSERT_TRUE(HasShare(dest, 3, &stored));
  EXPECT_EQ(CAdrShareData::IsEqual(&stored, &share), TRUE);
}

TEST(AdrData, CopyCarriesModifiedFlagsAndAFullCopyIsEqualInEverySection) {
  CAdrData src = MakeFullBook();
  auto contact = MakeContact(9, u"Mod", u"9", u"");
  contact.m_modified = 1;
  src.SetAioContact(&contact);
  const auto share = MakeShare(u"Scans", 1);
  // Stores server 1 again, this time with share data, so that the copy has a share to carry over.
  AddServer(src, 1, &share);
  CAdrSubComm subComm;
  subComm.m_subject = u"Hello";
  src.SetSubComm(&subComm);

  const CAdrData copy(src);
  EXPECT_EQ(copy.IsEqualAioContact(&src), TRUE);
  EXPECT_EQ(copy.IsEqualAioFax(&src), TRUE);
  EXPECT_EQ(copy.IsEqualAioEmail(&src), TRUE);
  EXPECT_EQ(copy.IsEqualAioServer(&src), TRUE);
  EXPECT_EQ(copy.IsEqualPcFax(&src), TRUE);
  EXPECT_EQ(copy.IsEqualSubComm(&src), TRUE);
  EXPECT_TRUE(HasShare(copy, 1));
  CAdrMemberAioContact out;
  ASSERT_EQ(copy.GetAioContact(9, &out), ADR_OK);
  EXPECT_EQ(out.m_modified, 1);

  // Copying a book onto itself must lose nothing: contacts 1 and 9 are both still there.
  src.Copy(&src, ADRKIND_ALL);
  EXPECT_EQ(src.GetCount(ADRKIND_AIOCONTACT), 2u);
  EXPECT_THROW(src.Copy(nullptr, ADRKIND_ALL), int);
}

// Uses EXPECT_EQ because gtest allows the ASSERT macros only in functions that return void. If the
// contact is missing, the test is marked as failed and the flag of a default contact is returned.
int ContactFlag(const CAdrData& book, WORD id) {
  CAdrMemberAioContact contact;
  EXPECT_EQ(book.GetAioContact(id, &contact), ADR_OK);
  return contact.m_modified;
}

TEST(AdrData, MarkModifiedFlagsWhatTheBaseLacksOrHoldsDifferently) {
  CAdrData base;
  AddContact(base, 6, u"6", u"");
  AddContact(base, 7, u"7", u"");
  auto pcfax = MakePcFax(1, u"P");
  base.SetPcFax(&pcfax);
  AddServer(base, 2);
  const auto baseGroup = MakeEmailGroup(1, u"E", {6});
  base.SetAioEmailGroup(&baseGroup);
  AddContact(base, 8, u"only in base", u"");

  // Starting from a copy of the base means that only the edits below can cause a flag.
  CAdrData book(base);
  // Contact 8 now exists only in the base. MarkModified walks the book's own records, so it must
  // not bring 8 back.
  book.Remove(ADRKIND_AIOCONTACT, 8);
  AddContact(book, 5, u"new", u"");      // missing in the base
  AddContact(book, 7, u"changed", u"");  // differs
  // The update time is left out of the comparison, so this entry counts as unchanged and its flag
  // must stay 0.
  pcfax.m_updateTime = 1700000000;       // only the update time differs
  book.SetPcFax(&pcfax);
  auto server = MakeServer(2, u"S");
  server.m_port = 21;
  const auto share = MakeShare(u"Scans", 2);
  book.SetAioServer(&server, &share);                  // differs, keeps its share data
  const auto group = MakeEmailGroup(1, u"E", {6, 7});  // differs in members
  book.SetAioEmailGroup(&group);
  // MarkModified sets flags but does not reset one that is already there: contact 6 matches the
  // base, yet keeps its 1.
  auto flagged = MakeContact(6, u"C6", u"6", u"");
  flagged.m_modified = 1;  // equal to the base but already flagged
  book.SetAioContact(&flagged);

  book.MarkModified(&base);
  EXPECT_EQ(ContactFlag(book, 5), 1);
  EXPECT_EQ(ContactFlag(book, 7), 1);
  EXPECT_EQ(ContactFlag(book, 6), 1);
  CAdrMemberPcFax pcOut;
  ASSERT_EQ(book.GetPcFax(1, &pcOut), ADR_OK);
  EXPECT_EQ(pcOut.m_modified, 0);
  CAdrMemberAioServer serverOut;
  ASSERT_EQ(book.GetAioServer(2, &serverOut), ADR_OK);
  EXPECT_EQ(serverOut.m_modified, 1);
  // Flagging the server must not cost it its share data, which a plain store without a share would
  // drop.
  EXPECT_TRUE(HasShare(book, 2));
  CAdrGroupAioEmail groupOut;
  ASSERT_EQ(book.GetAioEmailGroup(1, &groupOut), ADR_OK);
  EXPECT_EQ(groupOut.m_modified, 1);
  EXPECT_EQ(book.Exists(8, ADRKIND_AIOCONTACT), ADR_ERR_NOTFOUND);
  // The base is only read, so the contact that differs stays unflagged there.
  EXPECT_EQ(ContactFlag(base, 7), 0);

  CAdrData equal(base);
  equal.MarkModified(&base);
  EXPECT_EQ(ContactFlag(equal, 6), 0);
  EXPECT_THROW(book.MarkModified(nullptr), int);
}

TEST(AdrData, ClearModifiedClearsThePartsOfTheMask) {
  // Against an empty base every record counts as missing, so one MarkModified call flags the whole
  // book.
  const auto makeFlagged = [] {
    CAdrData book = MakeFullBook();
    CAdrData empty;
    book.MarkModified(&empty);
    return book;
  };
  struct Flags {
    int contact, server, pcfax, faxGroup, emailGroup, pcGroup;
  };
  // Reads into new objects on purpose: an object equal to the stored record could keep its old
  // flag instead of taking the stored one.
  const auto flagsOf = [](const CAdrData& book) {
    CAdrMemberAioContact c;
    CAdrMemberAioServer s;
    CAdrMemberPcFax p;
    CAdrGroupAioFax fg;
    CAdrGroupAioEmail eg;
    CAdrGroupPcFax pg;
    book.GetAioContact(1, &c);
    book.GetAioServer(1, &s);
    book.GetPcFax(1, &p);
    book.GetAioFaxGroup(1, &fg);
    book.GetAioEmailGroup(1, &eg);
    book.GetPcFaxGroup(1, &pg);
    return Flags{c.m_modified, s.m_modified, p.m_modified, fg.m_modified, eg.m_modified, pg.m_modified};
  };
  struct Case {
    WORD mask;
    Flags after;
  };
  // A contact has a single flag shared by its fax and e-mail sides, so either mask clears it,
  // while the groups are cleared only by their own mask. ADRBOOK_PCFAX covers both the entries and
  // their groups. Mask 0 changes nothing.
  const Case cases[] = {
      {0, {1, 1, 1, 1, 1, 1}},
      {ADRBOOK_AIOFAX, {0, 1, 1, 0, 1, 1}},
      {ADRBOOK_AIOEMAIL, {0, 1, 1, 1, 0, 1}},
      {ADRBOOK_AIOSERVER, {1, 0, 1, 1, 1, 1}},
      {ADRBOOK_PCFAX, {1, 1, 0, 1, 1, 0}},
      {ADRBOOK_ALL, {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    CAdrData book = makeFlagged();
    book.ClearModified(c.mask);
    const Flags f = flagsOf(book);
    EXPECT_EQ(f.contact, c.after.contact);
    EXPECT_EQ(f.server, c.after.server);
    EXPECT_EQ(f.pcfax, c.after.pcfax);
    EXPECT_EQ(f.faxGroup, c.after.faxGroup);
    EXPECT_EQ(f.emailGroup, c.after.emailGroup);
    EXPECT_EQ(f.pcGroup, c.after.pcGroup);
  }
}

TEST(AdrData, SectionComparisons) {
  struct Case {
    const char* what;
    std::function<void(CAdrData&)> change;
    // One expected result for each comparison, filled in by position. All six have the same type,
    // so a new column or a changed order must be carried through every row by hand.
    BOOL pcfax, fax, email, contact, server, subComm;
  };
  // The fax and e-mail comparisons take in the groups of their side and, of the contacts, what
  // their view shows. A new e-mail address therefore breaks the e-mail and contact results but not
  // the fax one, and a changed group leaves the contact result TRUE.
  const Case cases[] = {
      {"nothing", [](CAdrData&) {}, TRUE, TRUE, TRUE, TRUE, TRUE, TRUE},
      {"contact e-mail address", [](CAdrData& b) { AddContact(b, 1, u"111", u"other@x.org"); }, TRUE, TRUE, FALSE,
       FALSE, TRUE, TRUE},
      {"contact index key",
       [](CAdrData& b) {
         auto c = MakeContact(1, u"C1", u"111", u"one@x.org");
         // The other fields repeat those of MakeFullBook, so only the index key differs. It
         // belongs to the contact but to neither view, so the contact comparison alone notices it.
         c.m_indexKey = u"K";
         b.SetAioContact(&c);
       },
       TRUE, TRUE, TRUE, FALSE, TRUE, TRUE},
      {"contact fax number", [](CAdrData& b) { AddContact(b, 1, u"112", u"one@x.org"); }, TRUE, FALSE, TRUE, FALSE,
       TRUE, TRUE},
      {"contact loses its fax number", [](CAdrData& b) { AddContact(b, 1, u"", u"one@x.org"); }, TRUE, FALSE, TRUE,
       FALSE, TRUE, TRUE},
      {"contact modified flag",
       [](CAdrData& b) {
         auto c = MakeContact(1, u"C1", u"111", u"one@x.org");
         // Flags describe the state of editing and not content, so no comparison reacts to them.
         c.m_modified = 1;
         b.SetAioContact(&c);
       },
       TRUE, TRUE, TRUE, TRUE, TRUE, TRUE},
      {"fax group favorite",
       [](CAdrData& b) {
         auto g = MakeFaxGroup(1, u"F", {1});
         g.m_favorite = 1;
         b.SetAioFaxGroup(&g);
       },
       TRUE, FALSE, TRUE, TRUE, TRUE, TRUE},
      {"e-mail group removed", [](CAdrData& b) { b.Remove(ADRKIND_AIOEMAILGROUP, 1); }, TRUE, TRUE, FALSE, TRUE, TRUE,
       TRUE},
      {"PC-Fax update time",
       [](CAdrData& b) {
         auto p = MakePcFax(1, u"P");
         p.m_updateTime = 5;
         b.SetPcFax(&p);
       },
       TRUE, TRUE, TRUE, TRUE, TRUE, TRUE},
      {"PC-Fax group member",
       [](CAdrData& b) {
         // Id 2 has no PC-Fax entry. The group is compared by its member ids, so the difference
         // counts all the same.
         const auto g = MakePcFaxGroup(1, u"G", {1, 2});
         b.SetPcFaxGroup(&g);
       },
       FALSE, TRUE, TRUE, TRUE, TRUE, TRUE},
      {"extra PC-Fax entry",
       [](CAdrData& b) {
         const auto p = MakePcFax(500, u"Z");
         b.SetPcFax(&p);
       },
       FALSE, TRUE, TRUE, TRUE, TRUE, TRUE},
      {"server share data only",
       [](CAdrData& b) {
         // Share data is outside the server comparison: adding it leaves the result TRUE. Code
         // that must notice a changed share has to compare it with CAdrShareData::IsEqual.
         const auto share = MakeShare(u"Scans", 1);
         AddServer(b, 1, &share);
       },
       TRUE, TRUE, TRUE, TRUE, TRUE, TRUE},
      {"server password",
       [](CAdrData& b) {
         auto s = MakeServer(1, u"S");
         s.m_password = u"other";
         b.SetAioServer(&s);
       },
       TRUE, TRUE, TRUE, TRUE, FALSE, TRUE},
      {"subject case",
       [](CAdrData& b) {
         CAdrSubComm s;
         // Differs from "Hello" only in case, so the subject is compared case-sensitively.
         s.m_subject = u"hello";
         b.SetSubComm(&s);
       },
       TRUE, TRUE, TRUE, TRUE, TRUE, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CAdrData a = MakeFullBook();
    CAdrSubComm subComm;
    subComm.m_subject = u"Hello";
    a.SetSubComm(&subComm);
    CAdrData b(a);
    c.change(b);
    EXPECT_EQ(a.IsEqualPcFax(&b), c.pcfax);
    EXPECT_EQ(a.IsEqualAioFax(&b), c.fax);
    EXPECT_EQ(a.IsEqualAioEmail(&b), c.email);
    EXPECT_EQ(a.IsEqualAioContact(&b), c.contact);
    EXPECT_EQ(a.IsEqualAioServer(&b), c.server);
    EXPECT_EQ(a.IsEqualSubComm(&b), c.subComm);
    // Swapping the sides matters where one book has a record the other lacks, such as PC-Fax entry
    // 500 or the removed e-mail group. A walk over one book's records alone would miss the
    // difference in one direction.
    EXPECT_EQ(b.IsEqualPcFax(&a), c.pcfax);
    EXPECT_EQ(b.IsEqualAioFax(&a), c.fax);
    EXPECT_EQ(b.IsEqualAioEmail(&a), c.email);
  }
}

// Comparisons answer FALSE for a null book, even when the book asked is empty, whereas Copy and
// MarkModified throw an int.
TEST(AdrData, ComparisonsWithAMissingBookAreNotEqual) {
  const CAdrData book;
  EXPECT_EQ(book.IsEqualPcFax(nullptr), FALSE);
  EXPECT_EQ(book.IsEqualAioFax(nullptr), FALSE);
  EXPECT_EQ(book.IsEqualAioEmail(nullptr), FALSE);
  EXPECT_EQ(book.IsEqualAioContact(nullptr), FALSE);
  EXPECT_EQ(book.IsEqualAioServer(nullptr), FALSE);
  EXPECT_EQ(book.IsEqualSubComm(nullptr), FALSE);
}

}  // namespace
