/*
 * Tests two containers used with share records: CTblMap, which maps WORD keys to share indexes and
 * carries three counters, and CAdrArray, a list of pointers that deletes its elements. A table has
 * a server range starting at key 1 and an extra range starting at m_firstExtraKey, and IsEqual
 * looks at values only inside these ranges. The code that adds an extra therefore has to keep
 * entries and counters in step, as AddExtra does. The array tests count destructor runs through
 * CountedShare to see when an element goes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "AddressBook/model/AdrArray.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/model/TblMap.h"

namespace {

TEST(TblMap, ANewTableHoldsTheServerKeysAtZero) {
  CTblMap table;
  EXPECT_EQ(table.GetCount(), 32u);
  EXPECT_EQ(table.m_serverCount, 32);
  EXPECT_EQ(table.m_firstExtraKey, 33);
  EXPECT_EQ(table.m_extraCount, 0);
  // Starting at 99 shows that the 0 checked below was written by the lookup.
  WORD value = 99;
  EXPECT_TRUE(table.Lookup(1, value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(table.Lookup(32, value));
  EXPECT_FALSE(table.Lookup(33, value));
  EXPECT_FALSE(table.Lookup(0, value));
  // Writing through the brackets inserts a missing key, so 32 entries become 33. The failed
  // lookups of 33 and 0 added nothing.
  table[40] = 3;
  EXPECT_EQ(table.GetCount(), 33u);
}

// Puts the index at the next free extra key and then raises the count. The count must rise second
// because it is part of the key: in a new table the first call uses 33 + 0 = 33, the next one 34.
void AddExtra(CTblMap& table, WORD shareIndex) {
  table[static_cast<WORD>(table.m_firstExtraKey + table.m_extraCount)] = shareIndex;
  ++table.m_extraCount;
}

TEST(TblMap, IsEqualTable) {
  struct Case {
    const char* what;
    std::function<void(CTblMap&, CTblMap&)> change;
    BOOL equal;
  };
  // The counters and the number of entries must match as well as the values: an added key 100
  // makes 33 entries against 32, which is enough to differ even though it holds 0.
  const Case cases[] = {
      {"two new tables", [](CTblMap&, CTblMap&) {}, TRUE},
      {"same server values",
       [](CTblMap& a, CTblMap& b) {
         a[5] = 2;
         b[5] = 2;
       },
       TRUE},
      {"key 5 holds 2 against 0", [](CTblMap& a, CTblMap&) { a[5] = 2; }, FALSE},
      {"same extras",
       [](CTblMap& a, CTblMap& b) {
         AddExtra(a, 1);
         AddExtra(b, 1);
       },
       TRUE},
      {"extra value differs",
       [](CTblMap& a, CTblMap& b) {
         AddExtra(a, 1);
         AddExtra(b, 2);
       },
       FALSE},
      {"only the extra count differs", [](CTblMap& a, CTblMap&) { a.m_extraCount = 1; }, FALSE},
      {"first extra key differs", [](CTblMap& a, CTblMap&) { a.m_firstExtraKey = 40; }, FALSE},
      {"server count differs", [](CTblMap& a, CTblMap&) { a.m_serverCount = 31; }, FALSE},
      {"entry count differs", [](CTblMap& a, CTblMap&) { a[100] = 0; }, FALSE},
      {"server key removed on one side, other key added",
       [](CTblMap& a, CTblMap&) {
         a.RemoveAll();
         // Keys 2 to 33 are again 32 entries, so the counts agree and only the missing server key
         // 1 tells the tables apart.
         for (WORD key = 2; key <= 33; ++key) a[key] = 0;
       },
       FALSE},
      {"unlisted keys differ in value",
       [](CTblMap& a, CTblMap& b) {
         // Key 200 lies outside the server keys 1 to 32, and the extra count is 0, so its value is
         // not compared. Both sides get the key, which keeps the entry counts equal.
         a[200] = 1;
         b[200] = 2;
       },
       TRUE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CTblMap a;
    CTblMap b;
    c.change(a, b);
    EXPECT_EQ(CTblMap::IsEqual(&a, &b), c.equal);
    // The swapped call makes sure that the result does not depend on which table comes first.
    EXPECT_EQ(CTblMap::IsEqual(&b, &a), c.equal);
  }
  CTblMap table;
  EXPECT_EQ(CTblMap::IsEqual(&table, &table), TRUE);
  EXPECT_EQ(CTblMap::IsEqual(&table, nullptr), FALSE);
  EXPECT_EQ(CTblMap::IsEqual(nullptr, &table), FALSE);
}

TEST(TblMap, ServerKeysAtOrAboveTheFirstExtraKeyCountAsAbsent) {
  CTblMap a;
  CTblMap b;
  a.m_serverCount = b.m_serverCount = 32;
  // The first extra key now falls inside the server range 1 to 32. Key 31 is above it and is
  // skipped, so 1 against 2 still compares equal.
  a.m_firstExtraKey = b.m_firstExtraKey = 30;
  a[31] = 1;  // a server key at or above the first extra key is not looked up
  b[31] = 2;
  EXPECT_EQ(CTblMap::IsEqual(&a, &b), TRUE);
}

TEST(TblMap, CopyTakesEntriesAndFields) {
  CTblMap src;
  src[3] = 1;
  AddExtra(src, 2);
  CTblMap dest;
  // The copy has to remove this entry; if it only added to dest, the count would be 34 instead of
  // 33.
  dest[77] = 5;
  CTblMap::Copy(&src, &dest);
  EXPECT_EQ(CTblMap::IsEqual(&src, &dest), TRUE);
  EXPECT_EQ(dest.GetCount(), 33u);
  WORD value = 0;
  EXPECT_FALSE(dest.Lookup(77, value));
  EXPECT_TRUE(dest.Lookup(33, value));
  EXPECT_EQ(value, 2);

  // Copying a table onto itself must leave it whole; clearing the destination first would empty
  // the source too.
  CTblMap::Copy(&src, &src);
  EXPECT_EQ(src.GetCount(), 33u);
  EXPECT_EQ(src.m_extraCount, 1);
  // A null source leaves the destination unchanged.
  CTblMap::Copy(nullptr, &dest);
  EXPECT_EQ(dest.GetCount(), 33u);
}

// A share record that counts its destructions, to see what the array deletes.
class CountedShare : public CAdrShareData {
 public:
  explicit CountedShare(int& deleted) : m_deleted(deleted) {}
  // The list deletes through a CAdrShareData pointer, and the virtual destructor is what brings
  // that delete here.
  ~CountedShare() override { ++m_deleted; }

 private:
  // Refers to the test's own counter, so the count outlives the object. The counter must be
  // declared before the list, which may still delete elements when it is destroyed.
  int& m_deleted;
};

TEST(AdrArray, RemoveAllDeletesEveryElementAndSkipsNulls) {
  int deleted = 0;
  CAdrArray<CAdrShareData*> list;
  list.Add(new CountedShare(deleted));
  list.Add(nullptr);
  list.Add(new CountedShare(deleted));
  EXPECT_EQ(list.GetSize(), 3u);
  list.RemoveAll();
  EXPECT_EQ(deleted, 2);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(AdrArray, RemoveAtDeletesThatElementAndShiftsTheRest) {
  int deleted = 0;
  CAdrArray<CAdrShareData*> list;
  CAdrShareData* oldest = new CountedShare(deleted);
  CAdrShareData* second = new CountedShare(deleted);
  CAdrShareData* third = new CountedShare(deleted);
  list.Add(oldest);
  list.Add(second);
  list.Add(third);
  // This deletes oldest, whose pointer must not be used again; second moves to index 0 and third
  // to 1.
  list.RemoveAt(0);
  EXPECT_EQ(deleted, 1);
  ASSERT_EQ(list.GetSize(), 2u);
  EXPECT_EQ(list[0], second);
  EXPECT_EQ(list.GetAt(1), third);
  // Index 2 equals the size after the removal and is already out of range. The failed calls delete
  // nothing, so the count stays at 1.
  EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
  EXPECT_THROW(list.GetAt(5), std::out_of_range);
  EXPECT_EQ(deleted, 1);
}

TEST(AdrArray, DestructionDeletesTheRemainingElements) {
  int deleted = 0;
  {
    // The inner scope ends the list's life while the counter can still be read.
    CAdrArray<CAdrShareData*> list;
    list.Add(new CountedShare(deleted));
    list.Add(new CountedShare(deleted));
  }
  EXPECT_EQ(deleted, 2);
}

}  // namespace
