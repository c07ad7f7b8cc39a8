// The data-handle exports: handle checks, argument checks, limits and read-back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "RecordSupport.h"
#include "Tolvexa.h"

namespace {

// A handle owned by the test, freed through the export.
struct Handle {
  Handle() : data(ABIFData_Create()) {}
  // Runs also when a check ends the test early, and when creation failed, since deleting NULL is
  // ignored.
  ~Handle() { ABIFData_Delete(data); }
  // A copy would delete the same handle a second time, so ownership stays with one object.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  CAbifData* data;
};

// Numbers run from 1 to count, and the names are all alike, so a contact is told apart by its
// number.
std::vector<CAbifContactData> Contacts(int count) {
  std::vector<CAbifContactData> contacts;
  for (int i = 0; i < count; ++i) contacts.push_back(test::Contact(static_cast<WORD>(i + 1), u"C"));
  return contacts;
}

// The four exports of one record kind.
template <typename T>
struct KindExports {
  const char* name;
  // The signatures match the exports exactly, which lets each kind's functions be passed directly
  // without wrappers.
  uint32_t (*add)(CAbifData*, int32_t, const T*);
  uint32_t (*getAt)(CAbifData*, int32_t, T*);
  int32_t (*getCount)(CAbifData*);
  uint32_t (*setLimit)(CAbifData*, int32_t);
  // The limit a new store is expected to have. CheckKind never sets it beforehand, so a changed
  // default in the library fails here.
  int32_t defaultLimit;
};

// Fills the store to its default limit, one more is refused, and every record reads back
// byte for byte in the order of adding; a raised limit takes more.
template <typename T>
void CheckKind(const KindExports<T>& kind, const std::function<T(int)>& make) {
  SCOPED_TRACE(kind.name);
  Handle h;
  ASSERT_NE(h.data, nullptr);
  EXPECT_EQ(kind.getCount(h.data), 0);
  std::vector<T> records;
  // Builds one record more than fits, with numbers falling: a limit of 6 gives 6, 5, 4 and so on
  // down to 0. A store that sorted by number would therefore fail the comparison below.
  for (int i = 0; i <= kind.defaultLimit; ++i) records.push_back(make(kind.defaultLimit - i));
  // The call reports the limit but still keeps what fits. Of 7 records offered to a limit of 6,
  // the first 6 stay, as the next check confirms.
  EXPECT_EQ(kind.add(h.data, static_cast<int32_t>(records.size()), records.data()), ABIF_ERR_LIMIT);
  ASSERT_EQ(kind.getCount(h.data), kind.defaultLimit);
  for (int32_t i = 0; i < kind.defaultLimit; ++i) {
    // Allocated anew for each index, so a call that wrote nothing could not pass on the record
    // left by the one before.
    auto back = std::make_unique<T>();
    ASSERT_EQ(kind.getAt(h.data, i, back.get()), ABIF_OK);
    // Compares the full record byte for byte, so unused tails of text and reserved areas must
    // survive as well.
    EXPECT_TRUE(test::SameBytes(*back, records[static_cast<std::size_t>(i)])) << i;
  }
  // Raising the limit on a full store opens exactly one place and leaves the records in it alone.
  EXPECT_EQ(kind.setLimit(h.data, kind.defaultLimit + 1), ABIF_OK);
  EXPECT_EQ(kind.add(h.data, 1, &records.back()), ABIF_OK);
  EXPECT_EQ(kind.getCount(h.data), kind.defaultLimit + 1);
}

TEST(DataExports, EveryKindStoresAndReadsBack) {
  // The record type is named explicitly because it cannot be deduced from a lambda or a braced
  // list.
  CheckKind<CAbifMyFaxData>(
      {"MyFax", ABIFData_Add_MyFax, ABIFData_GetAt_MyFax, ABIFData_GetCount_MyFax, ABIFData_SetLimit_MyFax, 500},
      [](int i) {
        auto r = test::MyFax(static_cast<WORD>(i), u"Müller", u"+49 30 1234");
        // Runs from -500 up to 0, so negative times must pass through unchanged.
        r.tUpdated = -i;
        r.szReserved[64] = u'x';  // an unterminated tail is copied as it is
        return r;
      });
  CheckKind<CAbifMyFaxGroupData>({"MyFaxGroup", ABIFData_Add_MyFaxGroup, ABIFData_GetAt_MyFaxGroup,
                                  ABIFData_GetCount_MyFaxGroup, ABIFData_SetLimit_MyFaxGroup, 500},
                                 [](int i) {
                                   // The members are out of order on purpose; sorting them on the
                                   // way in or out would break the byte comparison.
                                   return test::MyFaxGroup(static_cast<WORD>(i), u"G", {3, 1, 2});
                                 });
  CheckKind<CAbifFaxGroupData>({"FaxGroup", ABIFData_Add_FaxGroup, ABIFData_GetAt_FaxGroup, ABIFData_GetCount_FaxGroup,
                                ABIFData_SetLimit_FaxGroup, 6},
                               [](int i) {
                                 return test::FaxGroup(static_cast<WORD>(i), u"F", {9, 8});
                               });
  CheckKind<CAbifEMailGroupData>({"EMailGroup", ABIFData_Add_EMailGroup, ABIFData_GetAt_EMailGroup,
                                  ABIFData_GetCount_EMailGroup, ABIFData_SetLimit_EMailGroup, 10},
                                 [](int i) { return test::EMailGroup(static_cast<WORD>(i), u"E", {4}); });
  // The name mixes Japanese and Latin letters, which must come back untouched, as no code page
  // conversion takes place here.
  CheckKind<CAbifContactData>({"Contact", ABIFData_Add_Contact, ABIFData_GetAt_Contact, ABIFData_GetCount_Contact,
                               ABIFData_SetLimit_Contact, 120},
                              [](int i) { return test::Contact(static_cast<WORD>(i), u"東京 Office"); });
  CheckKind<CAbifServerAddressData>({"ServerAddress", ABIFData_Add_ServerAddress, ABIFData_GetAt_ServerAddress,
                                     ABIFData_GetCount_ServerAddress, ABIFData_SetLimit_ServerAddress, 32},
                                    [](int i) {
                                      auto r = test::ServerAddress(static_cast<WORD>(i), u"Scan");
                                      r.byServerType = 7;  // carried unchanged
                                      // The highest value the field can hold, to show that it is
                                      // not cut or treated as signed.
                                      r.wPort = 0xFFFF;
                                      return r;
                                    });
  // With a limit of 1 there are just two records, and both are the same, so this kind checks the
  // limit and the contents but not the order.
  CheckKind<CAbifEMailSubjectData>({"EMailSubject", ABIFData_Add_EMailSubject, ABIFData_GetAt_EMailSubject,
                                    ABIFData_GetCount_EMailSubject, ABIFData_SetLimit_EMailSubject, 1},
                                   [](int) { return test::Subject(u"Scan from machine"); });
  CheckKind<CAbifEMailBodyData>({"EMailBody", ABIFData_Add_EMailBody, ABIFData_GetAt_EMailBody,
                                 ABIFData_GetCount_EMailBody, ABIFData_SetLimit_EMailBody, 1},
                                [](int) { return test::Body(u"Attached."); });
}

TEST(DataExports, RecordsReadBackInTheOrderOfAdding) {
  Handle h;
  // The numbers neither rise nor fall, so neither sorting nor reversing could produce the expected
  // list by chance.
  const std::vector<CAbifMyFaxData> entries = {test::MyFax(5, u"E"), test::MyFax(2, u"B"), test::MyFax(9, u"I")};
  ASSERT_EQ(ABIFData_Add_MyFax(h.data, 3, entries.data()), ABIF_OK);
  std::vector<WORD> numbers;
  for (int32_t i = 0; i < 3; ++i) {
    CAbifMyFaxData back{};
    ASSERT_EQ(ABIFData_GetAt_MyFax(h.data, i, &back), ABIF_OK);
    // Makes a WORD of its own to push, rather than handing push_back a reference into the record.
    numbers.push_back(WORD{back.wNo});
  }
  EXPECT_EQ(numbers, (std::vector<WORD>{5, 2, 9}));
}

TEST(DataExports, AddLimits) {
  Handle h;
  const auto contacts = Contacts(150);
  // One more than the default of 120: the first 120 are kept and the call still reports the limit.
  EXPECT_EQ(ABIFData_Add_Contact(h.data, 121, contacts.data()), ABIF_ERR_LIMIT);
  EXPECT_EQ(ABIFData_GetCount_Contact(h.data), 120);

  // Each part of this test takes a fresh handle, because limits and records stay with the store
  // once set.
  Handle unlimited;
  // A limit of -1 means no limit at all, so all 150 go in.
  EXPECT_EQ(ABIFData_SetLimit_Contact(unlimited.data, -1), ABIF_OK);
  EXPECT_EQ(ABIFData_Add_Contact(unlimited.data, 150, contacts.data()), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_Contact(unlimited.data), 150);

  Handle closed;
  // Zero is a real limit, not another way of saying unlimited: even the first record is refused.
  EXPECT_EQ(ABIFData_SetLimit_Contact(closed.data, 0), ABIF_OK);
  EXPECT_EQ(ABIFData_Add_Contact(closed.data, 1, contacts.data()), ABIF_ERR_LIMIT);
  EXPECT_EQ(ABIFData_GetCount_Contact(closed.data), 0);

  Handle args;
  // A NULL array is an error even with a count of zero, so the pointer is checked before the
  // count.
  EXPECT_EQ(ABIFData_Add_Contact(args.data, 0, nullptr), ABIF_ERR_PARAM);
  EXPECT_EQ(ABIFData_Add_Contact(args.data, 3, nullptr), ABIF_ERR_PARAM);
  // With a valid array, a negative count is accepted and adds nothing.
  EXPECT_EQ(ABIFData_Add_Contact(args.data, -5, contacts.data()), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_Contact(args.data), 0);
}

TEST(DataExports, LoweredLimitKeepsRecords) {
  Handle h;
  std::vector<CAbifFaxGroupData> groups;
  for (WORD no = 1; no <= 5; ++no) groups.push_back(test::FaxGroup(no, u"G"));
  ASSERT_EQ(ABIFData_Add_FaxGroup(h.data, 5, groups.data()), ABIF_OK);
  // The new limit lies below the 5 records already held. They are not trimmed; only later
  // additions are refused, until the count is below the limit again.
  EXPECT_EQ(ABIFData_SetLimit_FaxGroup(h.data, 2), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_FaxGroup(h.data), 5);
  EXPECT_EQ(ABIFData_Add_FaxGroup(h.data, 1, groups.data()), ABIF_ERR_LIMIT);
  EXPECT_EQ(ABIFData_GetCount_FaxGroup(h.data), 5);
}

struct IndexCase {
  const char* name;
  int32_t index;
  // Set to pass NULL instead of the real buffer.
  bool nullOutput;
  uint32_t result;
};

TEST(DataExports, GetAtChecksOutputThenIndex) {
  Handle h;
  const std::vector<CAbifMyFaxData> entries = {test::MyFax(1, u"A"), test::MyFax(2, u"B")};
  ASSERT_EQ(ABIFData_Add_MyFax(h.data, 2, entries.data()), ABIF_OK);
  // With two records stored, 0 and 1 are valid and 2 is the first index past the end. The last row
  // combines NULL with a bad index and expects ABIF_ERR_PARAM, which fixes the order of the
  // checks.
  const std::vector<IndexCase> cases = {
      {"first", 0, false, ABIF_OK},
      {"last", 1, false, ABIF_OK},
      {"index equal to the count", 2, false, ABIF_ERR_INDEX},
      {"negative index", -1, false, ABIF_ERR_INDEX},
      {"far out", INT32_MAX, false, ABIF_ERR_INDEX},
      {"NULL output", 0, true, ABIF_ERR_PARAM},
      {"NULL output and a bad index", 7, true, ABIF_ERR_PARAM},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto out = std::make_unique<CAbifMyFaxData>();
    // Filled with a non-zero pattern so that a failing call that cleared the output would be
    // noticed too.
    std::memset(out.get(), 0x5C, sizeof(CAbifMyFaxData));
    const CAbifMyFaxData before = *out;
    EXPECT_EQ(ABIFData_GetAt_MyFax(h.data, c.index, c.nullOutput ? nullptr : out.get()), c.result);
    if (c.result == ABIF_OK) {
      // Stored numbers start at 1 while indexes start at 0, so index 1 must bring back the record
      // with number 2.
      EXPECT_TRUE(test::SameBytes(*out, entries[static_cast<std::size_t>(c.index)]));
    } else {
      EXPECT_TRUE(test::SameBytes(*out, before)) << "the output is left unchanged";
    }
  }
}

TEST(DataExports, HandlesAreIndependent) {
  Handle a;
  Handle b;
  const auto contacts = Contacts(3);
  ASSERT_EQ(ABIFData_Add_Contact(a.data, 3, contacts.data()), ABIF_OK);
  // Set after the three contacts are in, so the first store is closed but keeps them. If limits
  // were shared, the addition to the second store below would be refused.
  EXPECT_EQ(ABIFData_SetLimit_Contact(a.data, 0), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_Contact(b.data), 0);
  EXPECT_EQ(ABIFData_Add_Contact(b.data, 3, contacts.data()), ABIF_OK);
  EXPECT_EQ(ABIFData_GetCount_Contact(a.data), 3);
}

// Every export that takes a handle, called with the handle under test and otherwise valid
// arguments; the result is the status (or the count standing in for it).
std::vector<std::pair<const char*, std::function<uint32_t(CAbifData*)>>> HandleTakingExports() {
  // Static so that the lambdas can use these records without capturing them, and after this
  // function has returned.
  static const CAbifMyFaxData myFax{};
  static const CAbifMyFaxGroupData myFaxGroup{};
  static const CAbifFaxGroupData faxGroup{};
  static const CAbifEMailGroupData eMailGroup{};
  static const CAbifContactData contact{};
  static const CAbifServerAddressData server{};
  static const CAbifEMailSubjectData subject{};
  static const CAbifEMailBodyData body{};
  // The count exports return a signed number and pass a bad handle's error through it. The cast
  // lets one comparison serve all the exports.
  auto count = [](int32_t n) { return static_cast<uint32_t>(n); };
  // Eight kinds with four exports each give 32 rows. The last two add a NULL argument to show that
  // a bad handle is reported ahead of a bad argument. The count rows capture by value because the
  // helper lambda is gone once this function returns.
  return {
      {"Add_MyFax", [](CAbifData* h) { return ABIFData_Add_MyFax(h, 1, &myFax); }},
      {"GetAt_MyFax",
       [](CAbifData* h) {
         CAbifMyFaxData r;
         return ABIFData_GetAt_MyFax(h, 0, &r);
       }},
      {"GetCount_MyFax", [=](CAbifData* h) { return count(ABIFData_GetCount_MyFax(h)); }},
      {"SetLimit_MyFax", [](CAbifData* h) { return ABIFData_SetLimit_MyFax(h, 5); }},
      {"Add_MyFaxGroup", [](CAbifData* h) { return ABIFData_Add_MyFaxGroup(h, 1, &myFaxGroup); }},
      {"GetAt_MyFaxGroup",
       [](CAbifData* h) {
         CAbifMyFaxGroupData r;
         return ABIFData_GetAt_MyFaxGroup(h, 0, &r);
       }},
      {"GetCount_MyFaxGroup", [=](CAbifData* h) { return count(ABIFData_GetCount_MyFaxGroup(h)); }},
      {"SetLimit_MyFaxGroup", [](CAbifData* h) { return ABIFData_SetLimit_MyFaxGroup(h, 5); }},
      {"Add_FaxGroup", [](CAbifData* h) { return ABIFData_Add_FaxGroup(h, 1, &faxGroup); }},
      {"GetAt_FaxGroup",
       [](CAbifData* h) {
         CAbifFaxGroupData r;
         return ABIFData_GetAt_FaxGroup(h, 0, &r);
       }},
      {"GetCount_FaxGroup", [=](CAbifData* h) { return count(ABIFData_GetCount_FaxGroup(h)); }},
      {"SetLimit_FaxGroup", [](CAbifData* h) { return ABIFData_SetLimit_FaxGroup(h, 5); }},
      {"Add_EMailGroup", [](CAbifData* h) { return ABIFData_Add_EMailGroup(h, 1, &eMailGroup); }},
      {"GetAt_EMailGroup",
       [](CAbifData* h) {
         CAbifEMailGroupData r;
         return ABIFData_GetAt_EMailGroup(h, 0, &r);
       }},
      {"GetCount_EMailGroup", [=](CAbifData* h) { return count(ABIFData_GetCount_EMailGroup(h)); }},
      {"SetLimit_EMailGroup", [](CAbifData* h) { return ABIFData_SetLimit_EMailGroup(h, 5); }},
      {"Add_Contact", [](CAbifData* h) { return ABIFData_Add_Contact(h, 1, &contact); }},
      {"GetAt_Contact",
       [](CAbifData* h) {
         CAbifContactData r;
         return ABIFData_GetAt_Contact(h, 0, &r);
       }},
      {"GetCount_Contact", [=](CAbifData* h) { return count(ABIFData_GetCount_Contact(h)); }},
      {"SetLimit_Contact", [](CAbifData* h) { return ABIFData_SetLimit_Contact(h, 5); }},
      {"Add_ServerAddress", [](CAbifData* h) { return ABIFData_Add_ServerAddress(h, 1, &server); }},
      {"GetAt_ServerAddress",
       [](CAbifData* h) {
         CAbifServerAddressData r;
         return ABIFData_GetAt_ServerAddress(h, 0, &r);
       }},
      {"GetCount_ServerAddress", [=](CAbifData* h) { return count(ABIFData_GetCount_ServerAddress(h)); }},
      {"SetLimit_ServerAddress", [](CAbifData* h) { return ABIFData_SetLimit_ServerAddress(h, 5); }},
      {"Add_EMailSubject", [](CAbifData* h) { return ABIFData_Add_EMailSubject(h, 1, &subject); }},
      {"GetAt_EMailSubject",
       [](CAbifData* h) {
         CAbifEMailSubjectData r;
         return ABIFData_GetAt_EMailSubject(h, 0, &r);
       }},
      {"GetCount_EMailSubject", [=](CAbifData* h) { return count(ABIFData_GetCount_EMailSubject(h)); }},
      {"SetLimit_EMailSubject", [](CAbifData* h) { return ABIFData_SetLimit_EMailSubject(h, 5); }},
      {"Add_EMailBody", [](CAbifData* h) { return ABIFData_Add_EMailBody(h, 1, &body); }},
      {"GetAt_EMailBody",
       [](CAbifData* h) {
         CAbifEMailBodyData r;
         return ABIFData_GetAt_EMailBody(h, 0, &r);
       }},
      {"GetCount_EMailBody", [=](CAbifData* h) { return count(ABIFData_GetCount_EMailBody(h)); }},
      {"SetLimit_EMailBody", [](CAbifData* h) { return ABIFData_SetLimit_EMailBody(h, 5); }},
      {"Add with a NULL array", [](CAbifData* h) { return ABIFData_Add_Contact(h, 1, nullptr); }},
      {"GetAt with a NULL output", [](CAbifData* h) { return ABIFData_GetAt_Contact(h, 0, nullptr); }},
  };
}

// NULL, a deleted handle, a store the library did not hand out and a pointer to other
// memory are all refused before anything is read through them.
TEST(DataExports, BadHandlesAreRefusedWithoutUse) {
  CAbifData* deleted = ABIFData_Create();
  ASSERT_NE(deleted, nullptr);
  // No handle is created after this point in the test: a new store could get the same address and
  // make the old pointer valid again.
  ABIFData_Delete(deleted);
  // A fully working store that did not come from ABIFData_Create, so a check that looked only at
  // the contents would accept it.
  CAbifData foreignStore;
  const auto contact = test::Contact(1, u"Kept");
  // Gives the store one contact, so that an addition that slipped through would show in the count
  // below.
  ASSERT_EQ(foreignStore.AddContact(1, &contact), ABIF_OK);
  std::uint64_t otherMemory[4] = {};
  // From plain NULL to an address that cannot be read. Following the last one would crash the
  // test, so the refusal must come from comparing the pointer itself, not from looking behind it.
  const std::vector<std::pair<const char*, CAbifData*>> badHandles = {
      {"NULL", nullptr},
      {"deleted", deleted},
      {"foreign store", &foreignStore},
      {"other memory", reinterpret_cast<CAbifData*>(otherMemory)},
      {"wild pointer", reinterpret_cast<CAbifData*>(std::uintptr_t{0x10})},
  };
  const auto exports = HandleTakingExports();
  // Fails when a row is added or dropped, so the table cannot shrink unnoticed.
  ASSERT_EQ(exports.size(), 34u);
  for (const auto& [handleName, handle] : badHandles) {
    for (const auto& [exportName, call] : exports) {
      EXPECT_EQ(call(handle), ABIF_ERR_HANDLE) << exportName << " with a " << handleName << " handle";
    }
    ABIFData_Delete(handle);  // ignored
  }
  EXPECT_EQ(foreignStore.m_arrContact.GetSize(), 1);
  // Still the default, which shows that the SetLimit row, asking for 5, never reached this store.
  EXPECT_EQ(foreignStore.m_arrContact.m_nLimit, 120);
  // All four words must stay zero: neither the additions nor the limits may write through the
  // pointer.
  for (std::uint64_t word : otherMemory) EXPECT_EQ(word, 0u);
}

TEST(DataExports, DeleteTwiceIsHarmless) {
  CAbifData* h = ABIFData_Create();
  const auto contacts = Contacts(2);
  ASSERT_EQ(ABIFData_Add_Contact(h, 2, contacts.data()), ABIF_OK);
  // The store still holds two contacts here, so deleting it has to release a filled store, not
  // just an empty one.
  ABIFData_Delete(h);
  ABIFData_Delete(h);
  // The error arrives through the signed count, so callers must compare against the cast status
  // before using the result as a number.
  EXPECT_EQ(ABIFData_GetCount_Contact(h), static_cast<int32_t>(ABIF_ERR_HANDLE));
  ABIFData_Delete(nullptr);
}

TEST(DataExports, HandlesWorkAcrossThreads) {
  // Sized in advance, so the threads assign to existing slots and the vector never moves while
  // they run.
  std::vector<CAbifData*> handles(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < handles.size(); ++t) {
    // The index is captured by value because the loop goes on changing it. Each thread writes only
    // its own slot, which needs no lock.
    threads.emplace_back([&handles, t] {
      for (int round = 0; round < 200; ++round) {
        CAbifData* h = ABIFData_Create();
        const auto contact = test::Contact(static_cast<WORD>(round + 1), u"T");
        // The result is not looked at inside the thread; for the round that is kept, the count
        // after the join shows whether it worked.
        ABIFData_Add_Contact(h, 1, &contact);
        // Rounds 0 to 198 delete their store and round 199 hands it over. The 8 threads thus make
        // 1592 deletions between them, giving addresses plenty of chances to be reused by another
        // thread.
        if (round < 199)
          ABIFData_Delete(h);
        else
          handles[t] = h;
      }
    });
  }
  // All threads must be finished before the slots are read.
  for (auto& thread : threads) thread.join();
  for (CAbifData* h : handles) {
    // Exactly one contact: a store mixed up with another thread's, or one that kept records from
    // an earlier round, would show a different count.
    EXPECT_EQ(ABIFData_GetCount_Contact(h), 1);
    ABIFData_Delete(h);
  }
}

}  // namespace
