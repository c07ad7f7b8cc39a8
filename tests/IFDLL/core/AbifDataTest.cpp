// The record store: default limits, adding, copying, emptying, sorting and comparing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "RecordSupport.h"

namespace {

// Numbers run upward from firstNo, so Contacts(3, 500) gives 500, 501 and 502, all with the same
// name. A count of zero or less gives an empty vector.
std::vector<CAbifContactData> Contacts(int count, int firstNo = 1) {
  std::vector<CAbifContactData> contacts;
  for (int i = 0; i < count; ++i) contacts.push_back(test::Contact(static_cast<WORD>(firstNo + i), u"C"));
  return contacts;
}

std::vector<WORD> ContactNumbers(const CAbifData& data) {
  std::vector<WORD> numbers;
  // WORD{...} copies the number out first. The record structures are packed, and a reference must
  // not be bound directly to a field that may be misaligned.
  for (INT i = 0; i < data.m_arrContact.GetSize(); ++i) numbers.push_back(WORD{data.m_arrContact.GetAt(i).wNo});
  return numbers;
}

TEST(AbifData, StartsEmptyWithDefaultLimits) {
  const CAbifData data;
  EXPECT_EQ(data.m_arrMyFax.m_nLimit, 500);
  EXPECT_EQ(data.m_arrMyFaxGroup.m_nLimit, 500);
  EXPECT_EQ(data.m_arrFaxGroup.m_nLimit, 6);
  EXPECT_EQ(data.m_arrEMailGroup.m_nLimit, 10);
  EXPECT_EQ(data.m_arrContact.m_nLimit, 120);
  EXPECT_EQ(data.m_arrServerAddress.m_nLimit, 32);
  EXPECT_EQ(data.m_arrEMailSubject.m_nLimit, 1);
  EXPECT_EQ(data.m_arrEMailBody.m_nLimit, 1);
  // An empty list counts as sorted. The checks of the sorted mark in later tests start from this
  // state.
  EXPECT_TRUE(data.m_arrContact.m_bSorted);
  EXPECT_EQ(data.m_arrContact.GetSize(), 0);
}

// One call of AddContact: `present` records are already stored, `added` is the count passed, which
// may be negative, and `count` is the size expected afterwards.
struct AddCase {
  const char* name;
  int present;
  int added;
  INT limit;  // negative: leave the default
  bool nullArray;
  DWORD result;
  int count;
};

TEST(AbifData, AddContactLimits) {
  // A call that exceeds the limit still stores what fits: with 119 present and 3 added, one goes
  // in, two are dropped and the result is ABIF_ERR_LIMIT. A NULL array is an error before count or
  // limit is looked at, so it wins even with count 0 or on a full list.
  const std::vector<AddCase> cases = {
      {"119 plus 3", 119, 3, -1, false, ABIF_ERR_LIMIT, 120},
      {"121 onto an empty store", 0, 121, -1, false, ABIF_ERR_LIMIT, 120},
      {"exactly 120", 0, 120, -1, false, ABIF_OK, 120},
      {"limit 0", 0, 1, 0, false, ABIF_ERR_LIMIT, 0},
      {"raised limit", 0, 150, 200, false, ABIF_OK, 150},
      {"count 0", 5, 0, -1, false, ABIF_OK, 5},
      {"negative count", 5, -3, -1, false, ABIF_OK, 5},
      {"NULL array", 5, 2, -1, true, ABIF_ERR_PARAM, 5},
      {"NULL array with count 0", 5, 0, -1, true, ABIF_ERR_PARAM, 5},
      {"NULL array on a full list", 120, 1, -1, true, ABIF_ERR_PARAM, 120},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    CAbifData data;
    const auto present = Contacts(c.present);
    // The data() of an empty vector may be null, and a null array is an error even with count 0,
    // so the call is skipped when nothing is to be present.
    if (c.present > 0) {
      ASSERT_EQ(data.AddContact(c.present, present.data()), ABIF_OK);
    }
    // Adding clears the sorted mark. Sorting here sets it again, so the last check of the loop
    // sees only the effect of the add under test.
    data.Sort();
    // A negative value in the table only skips this call. Passing one to SetLimit would mean
    // something else: it removes the limit, as the copy test relies on.
    if (c.limit >= 0) data.m_arrContact.SetLimit(c.limit);
    // At least one record is built even for counts of zero or less, so that data() is not null and
    // those rows test the count alone. Numbers from 500 keep the new records apart from those
    // present.
    const auto added = Contacts(c.added > 0 ? c.added : 1, 500);
    EXPECT_EQ(data.AddContact(c.added, c.nullArray ? nullptr : added.data()), c.result);
    EXPECT_EQ(data.m_arrContact.GetSize(), c.count);
    // The mark must drop only when the list has really grown. With limit 0 the add fails, the size
    // stays 0 and the list remains marked sorted.
    EXPECT_EQ(bool(data.m_arrContact.m_bSorted), c.count == c.present);
  }
}

TEST(AbifData, EachAddGoesToItsOwnList) {
  CAbifData data;
  const auto myFax = test::MyFax(1, u"M");
  const auto myFaxGroup = test::MyFaxGroup(1, u"G");
  const auto faxGroup = test::FaxGroup(1, u"F");
  const auto eMailGroup = test::EMailGroup(1, u"E");
  const auto contact = test::Contact(1, u"C");
  const auto server = test::ServerAddress(1, u"S");
  const auto subject = test::Subject(u"Subject");
  const auto body = test::Body(u"Body");
  EXPECT_EQ(data.AddMyFax(1, &myFax), ABIF_OK);
  EXPECT_EQ(data.AddMyFaxGroup(1, &myFaxGroup), ABIF_OK);
  EXPECT_EQ(data.AddFaxGroup(1, &faxGroup), ABIF_OK);
  EXPECT_EQ(data.AddEMailGroup(1, &eMailGroup), ABIF_OK);
  EXPECT_EQ(data.AddContact(1, &contact), ABIF_OK);
  EXPECT_EQ(data.AddServerAddress(1, &server), ABIF_OK);
  EXPECT_EQ(data.AddEMailSubject(1, &subject), ABIF_OK);
  EXPECT_EQ(data.AddEMailBody(1, &body), ABIF_OK);
  // The body list holds one record, so a second add is refused. The byte comparison at the end
  // shows that the first body is still in place.
  EXPECT_EQ(data.AddEMailBody(1, &body), ABIF_ERR_LIMIT);
  EXPECT_TRUE(test::SameBytes(data.m_arrMyFax.GetAt(0), myFax));
  EXPECT_TRUE(test::SameBytes(data.m_arrMyFaxGroup.GetAt(0), myFaxGroup));
  EXPECT_TRUE(test::SameBytes(data.m_arrFaxGroup.GetAt(0), faxGroup));
  EXPECT_TRUE(test::SameBytes(data.m_arrEMailGroup.GetAt(0), eMailGroup));
  EXPECT_TRUE(test::SameBytes(data.m_arrContact.GetAt(0), contact));
  EXPECT_TRUE(test::SameBytes(data.m_arrServerAddress.GetAt(0), server));
  EXPECT_TRUE(test::SameBytes(data.m_arrEMailSubject.GetAt(0), subject));
  EXPECT_TRUE(test::SameBytes(data.m_arrEMailBody.GetAt(0), body));
}

TEST(AbifData, CopyAppliesTheDestinationsLimits) {
  CAbifData source;
  // A negative limit means no limit, which lets the source hold 150 contacts, more than the
  // default 120 of the target.
  source.m_arrContact.SetLimit(-1);
  const auto many = Contacts(150);
  ASSERT_EQ(source.AddContact(150, many.data()), ABIF_OK);
  const auto subject = test::Subject(u"S");
  source.AddEMailSubject(1, &subject);

  CAbifData target;
  const auto old = test::FaxGroup(1, u"Old");
  target.AddFaxGroup(1, &old);
  // The copy is cut rather than refused: 120 of the 150 contacts arrive and the result reports the
  // limit. The cut does not stop the other lists, so the subject is copied as well.
  EXPECT_EQ(target.Copy(source), ABIF_ERR_LIMIT);
  EXPECT_EQ(target.m_arrContact.GetSize(), 120);
  // Index 119 holds number 120, so the first 120 records were kept in their order.
  EXPECT_EQ(WORD{target.m_arrContact.GetAt(119).wNo}, 120);
  // Limits belong to the store and are not copied; the source's unlimited setting must not leak
  // into the target.
  EXPECT_EQ(target.m_arrContact.m_nLimit, 120);
  EXPECT_EQ(target.m_arrEMailSubject.GetSize(), 1);
  EXPECT_EQ(target.m_arrFaxGroup.GetSize(), 0) << "Copy replaces the contents";

  CAbifData roomy;
  roomy.m_arrContact.SetLimit(200);
  EXPECT_EQ(roomy.Copy(source), ABIF_OK);
  EXPECT_EQ(roomy.m_arrContact.GetSize(), 150);
  // 0x7F000 covers the seven kind bits, so this compares the complete contents.
  EXPECT_TRUE(roomy.IsEqual(source, 0x7F000));
}

TEST(AbifData, CopyOntoItselfChangesNothing) {
  CAbifData data;
  const auto contacts = Contacts(5);
  data.AddContact(5, contacts.data());
  // Lowering the limit does not drop records already stored. A self-copy that emptied the list
  // first would lose all five, and one that applied the limit would keep two, so the store has to
  // recognise itself.
  data.m_arrContact.SetLimit(2);  // now above its limit
  EXPECT_EQ(data.Copy(data), ABIF_OK);
  EXPECT_EQ(data.m_arrContact.GetSize(), 5);
  EXPECT_EQ(ContactNumbers(data), (std::vector<WORD>{1, 2, 3, 4, 5}));
}

TEST(AbifData, RemoveAllKeepsLimits) {
  CAbifData data;
  data.m_arrContact.SetLimit(7);
  // A limit of 0 is kept like any other and is not taken for "unset".
  data.m_arrMyFax.SetLimit(0);
  const auto contacts = Contacts(3);
  data.AddContact(3, contacts.data());
  const auto group = test::FaxGroup(2, u"G");
  data.AddFaxGroup(1, &group);
  // Emptying also restores the sorted mark, which the adds above had cleared.
  data.RemoveAll();
  EXPECT_EQ(data.m_arrContact.GetSize(), 0);
  EXPECT_EQ(data.m_arrFaxGroup.GetSize(), 0);
  EXPECT_TRUE(data.m_arrContact.m_bSorted);
  EXPECT_TRUE(data.m_arrFaxGroup.m_bSorted);
  EXPECT_EQ(data.m_arrContact.m_nLimit, 7);
  EXPECT_EQ(data.m_arrMyFax.m_nLimit, 0);
}

TEST(AbifData, SortLeavesListsMarkedSortedAlone) {
  CAbifData data;
  const std::vector<CAbifContactData> contacts = {test::Contact(5, u"E"), test::Contact(2, u"B")};
  data.AddContact(2, contacts.data());
  // The mark is forced on by hand, since AddContact has just cleared it. Code that changes records
  // in place must therefore clear the mark itself, or Sort will leave them as they are.
  data.m_arrContact.m_bSorted = TRUE;  // claims to be in order: Sort trusts it
  data.Sort();
  EXPECT_EQ(ContactNumbers(data), (std::vector<WORD>{5, 2}));
  data.m_arrContact.m_bSorted = FALSE;
  data.Sort();
  EXPECT_EQ(ContactNumbers(data), (std::vector<WORD>{2, 5}));
}

TEST(AbifData, IsEqualIgnoresListOrderAndMemberSlotOrder) {
  CAbifData a;
  CAbifData b;
  const std::vector<CAbifContactData> forward = {test::Contact(1, u"A"), test::Contact(2, u"B"),
                                                 test::Contact(3, u"C")};
  // The same three contacts in the order 3, 1, 2. The groups below differ in two ways at once:
  // their place in the list and the order of their member slots.
  const std::vector<CAbifContactData> backward = {forward[2], forward[0], forward[1]};
  a.AddContact(3, forward.data());
  b.AddContact(3, backward.data());
  const std::vector<CAbifFaxGroupData> groupsA = {test::FaxGroup(1, u"G", {1, 2, 3}), test::FaxGroup(2, u"H")};
  const std::vector<CAbifFaxGroupData> groupsB = {test::FaxGroup(2, u"H"), test::FaxGroup(1, u"G", {3, 1, 2})};
  a.AddFaxGroup(2, groupsA.data());
  b.AddFaxGroup(2, groupsB.data());

  EXPECT_TRUE(a.IsEqual(b, ABIF_KIND_CONTACT | ABIF_KIND_FAXGROUP));
  // The comparison is repeated from the other side, as the result must not depend on which store
  // is asked.
  EXPECT_TRUE(b.IsEqual(a, 0x7E000));
  // Neither store was reordered or marked sorted.
  EXPECT_EQ(ContactNumbers(b), (std::vector<WORD>{3, 1, 2}));
  EXPECT_FALSE(b.m_arrContact.m_bSorted);
  // Group 1 is at index 1 in b and its first slot still holds 3, so the member slots were not
  // sorted in place either.
  EXPECT_EQ(WORD{b.m_arrFaxGroup.GetAt(1).wMembers[0]}, 3);

  // A sorted store compares as it stands.
  a.Sort();
  EXPECT_TRUE(a.IsEqual(b, ABIF_KIND_CONTACT | ABIF_KIND_FAXGROUP));
}

// `change` adds one record to an empty store, which then differs from an untouched one in a single
// list.
struct KindCase {
  const char* name;
  std::function<void(CAbifData&)> change;
  DWORD differing;  // the kind bits that must see the change
};

// A change to one list is seen by exactly the kind bit that selects it.
TEST(AbifData, IsEqualComparesOnlyTheSelectedKinds) {
  // PC-Fax entries and PC-Fax groups are separate lists that share one kind bit, so eight changes
  // map onto seven bits.
  const std::vector<KindCase> cases = {
      {"PC-Fax entry",
       [](CAbifData& d) {
         const auto r = test::MyFax(1, u"M");
         d.AddMyFax(1, &r);
       },
       ABIF_KIND_PCFAX},
      {"PC-Fax group",
       [](CAbifData& d) {
         const auto r = test::MyFaxGroup(1, u"G");
         d.AddMyFaxGroup(1, &r);
       },
       ABIF_KIND_PCFAX},
      {"fax group",
       [](CAbifData& d) {
         const auto r = test::FaxGroup(1, u"F");
         d.AddFaxGroup(1, &r);
       },
       ABIF_KIND_FAXGROUP},
      {"e-mail group",
       [](CAbifData& d) {
         const auto r = test::EMailGroup(1, u"E");
         d.AddEMailGroup(1, &r);
       },
       ABIF_KIND_EMAILGROUP},
      {"contact",
       [](CAbifData& d) {
         const auto r = test::Contact(1, u"C");
         d.AddContact(1, &r);
       },
       ABIF_KIND_CONTACT},
      {"server",
       [](CAbifData& d) {
         const auto r = test::ServerAddress(1, u"S");
         d.AddServerAddress(1, &r);
       },
       ABIF_KIND_SERVERADDRESS},
      {"subject",
       [](CAbifData& d) {
         const auto r = test::Subject(u"S");
         d.AddEMailSubject(1, &r);
       },
       ABIF_KIND_EMAILSUBJECT},
      {"body",
       [](CAbifData& d) {
         const auto r = test::Body(u"B");
         d.AddEMailBody(1, &r);
       },
       ABIF_KIND_EMAILBODY},
  };
  const DWORD kindBits[] = {ABIF_KIND_PCFAX,        ABIF_KIND_FAXGROUP,  ABIF_KIND_EMAILGROUP, ABIF_KIND_SERVERADDRESS,
                            ABIF_KIND_EMAILSUBJECT, ABIF_KIND_EMAILBODY, ABIF_KIND_CONTACT};
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    CAbifData base;
    CAbifData changed;
    c.change(changed);
    // For a contact, only ABIF_KIND_CONTACT may report a difference; the other six bits must still
    // find the stores equal.
    for (DWORD bit : kindBits) EXPECT_EQ(bool(base.IsEqual(changed, bit)), bit != c.differing) << std::hex << bit;
    // With no kind selected nothing is compared, so even differing stores count as equal.
    EXPECT_TRUE(base.IsEqual(changed, 0));
    EXPECT_TRUE(base.IsEqual(changed, 0xFFF | 0x80000 | 0xFFF00000)) << "bits outside the kinds are ignored";
    // With every bit set the kind bits are included again, so the change must be seen whatever the
    // extra bits are.
    EXPECT_FALSE(base.IsEqual(changed, 0xFFFFFFFF));
  }
}

TEST(AbifData, IsEqualSeesOnlyDifferingPcFaxGroups) {
  CAbifData a;
  CAbifData b;
  const auto entry = test::MyFax(1, u"M");
  a.AddMyFax(1, &entry);
  b.AddMyFax(1, &entry);
  const auto groupA = test::MyFaxGroup(1, u"G", {1});
  auto groupB = groupA;
  // The entries are identical and the groups differ only in their update time. The PC-Fax bit must
  // therefore go on to the groups after matching entries, and the time counts as part of a record.
  groupB.tUpdated = 1;
  a.AddMyFaxGroup(1, &groupA);
  b.AddMyFaxGroup(1, &groupB);
  EXPECT_FALSE(a.IsEqual(b, ABIF_KIND_PCFAX));
  EXPECT_TRUE(a.IsEqual(b, 0));
}

}  // namespace
