// The record order of each kind: sort key and equality test of the store.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "IFDLL/core/RecordOrder.h"
#include "RecordSupport.h"

namespace {

// Two records to build and the sign their comparison must give. The functions fill records that
// start as zeros, so a case sets just the fields it is about and the others compare equal.
template <typename T>
struct OrderCase {
  const char* name;
  std::function<void(T&)> left;
  std::function<void(T&)> right;
  int expected;  // sign of CompareRecords(left, right)
};

// Brings a comparison result down to -1, 0 or 1, because the size of the value says nothing and
// only its sign is tested.
int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// Each side starts zeroed on the heap at its exact size, so that a read past a record's
// end is caught by the address sanitizer.
template <typename T>
void CheckOrder(const std::vector<OrderCase<T>>& cases) {
  for (const OrderCase<T>& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = std::make_unique<T>();
    auto b = std::make_unique<T>();
    c.left(*a);
    c.right(*b);
    EXPECT_EQ(Sign(CompareRecords(*a, *b)), c.expected);
    // The swapped call must give the opposite sign, and 0 must stay 0. An order without this
    // property would be no basis for sorting.
    EXPECT_EQ(Sign(CompareRecords(*b, *a)), -c.expected);
  }
}

// Number before name, index key before favourite, mail address before fax number. Where two fields
// compete, the later one is set to point the other way, so a wrong order of comparison turns the
// sign around.
TEST(RecordOrder, Contact) {
  using C = CAbifContactData;
  // The returned function outlives this call, so it holds copies of the number and the pointer;
  // the string literals themselves last for the whole program.
  auto named = [](WORD no, const char16_t* name) {
    return [=](C& r) {
      r.wNo = no;
      SetFieldText(r, &C::szName, name);
    };
  };
  // Number and name are the same in each record built here, which leaves the decision to the index
  // key and the favourite.
  auto keyed = [](const char16_t* key, BYTE favorite) {
    return [=](C& r) {
      r.wNo = 1;
      SetFieldText(r, &C::szName, u"Ann");
      SetFieldText(r, &C::szIndexKey, key);
      r.byFavorite = favorite;
    };
  };
  // Texts compare by 16-bit unit. Z (0x5A) comes before a (0x61), and z (0x7A) before é (0xE9).
  // U+1F600 begins with the unit 0xD83D and so comes before U+FF21, although its code point is
  // larger. In the last case 50 units with a terminator meet 51 without one, and the terminator
  // decides at unit 50.
  CheckOrder<C>({
      {"identical", named(1, u"Ann"), named(1, u"Ann"), 0},
      {"number first", named(1, u"Zed"), named(2, u"Abe"), -1},
      {"numbers compare as numbers", named(2, u"A"), named(10, u"A"), -1},
      {"smaller index key first", keyed(u"A", 0), keyed(u"B", 0), -1},
      {"favourite 0 before 1", keyed(u"K", 0), keyed(u"K", 1), -1},
      {"index key before favourite", keyed(u"A", 1), keyed(u"B", 0), -1},
      {"prefix first", named(1, u"AB"), named(1, u"ABC"), -1},
      {"upper case before lower case", named(1, u"Zeta"), named(1, u"alpha"), -1},
      {"by code unit, not letter", named(1, u"z"), named(1, u"é"), -1},
      {"by code unit, not code point", named(1, u"\U0001F600"), named(1, u"\uFF21"), -1},
      {"mail before fax number",
       [](C& r) {
         SetFieldText(r, &C::szMailAddress, u"a@x");
         SetFieldText(r, &C::szFaxNo, u"9");
       },
       [](C& r) {
         SetFieldText(r, &C::szMailAddress, u"b@x");
         SetFieldText(r, &C::szFaxNo, u"1");
       },
       -1},
      {"units after the terminator do not count", [](C& r) { SetFieldText(r, &C::szName, u"Ann"); },
       [](C& r) {
         SetFieldText(r, &C::szName, u"Ann");
         r.szName[10] = u'x';
       },
       0},
      {"unterminated last field ends with the record", [](C& r) { test::FillField(r, &C::szFaxNo, u'9'); },
       [](C& r) { test::FillField(r, &C::szFaxNo, u'9'); }, 0},
      {"unterminated field is longer than its prefix",
       [](C& r) { SetFieldText(r, &C::szFaxNo, std::u16string(50, u'9')); },
       [](C& r) { test::FillField(r, &C::szFaxNo, u'9'); }, -1},
  });
}

// Unlike contacts, these entries compare equal when just the index key or the favourite differs.
TEST(RecordOrder, MyFax) {
  using R = CAbifMyFaxData;
  // The cases with two fields show which one counts first: note "a" with mode 9 comes before note
  // "b" with mode 0, so the mode is reached only for equal notes. For the time, INT64_MIN against
  // INT64_MAX rules out shortcuts: a subtraction would overflow, an unsigned comparison would
  // reverse the order, and so would the low 32 bits alone, 0 against -1.
  CheckOrder<R>({
      {"index key is ignored", [](R& r) { SetFieldText(r, &R::szIndexKey, u"A"); },
       [](R& r) { SetFieldText(r, &R::szIndexKey, u"B"); }, 0},
      {"favourite is ignored", [](R& r) { r.byFavorite = 0; }, [](R& r) { r.byFavorite = 1; }, 0},
      {"negative time before 0", [](R& r) { r.tUpdated = -1; }, [](R& r) { r.tUpdated = 0; }, -1},
      {"time is signed 64-bit", [](R& r) { r.tUpdated = INT64_MIN; }, [](R& r) { r.tUpdated = INT64_MAX; }, -1},
      {"name before fax number",
       [](R& r) {
         SetFieldText(r, &R::szName, u"A");
         SetFieldText(r, &R::szFaxNo, u"9");
       },
       [](R& r) {
         SetFieldText(r, &R::szName, u"B");
         SetFieldText(r, &R::szFaxNo, u"1");
       },
       -1},
      {"company before note",
       [](R& r) {
         SetFieldText(r, &R::szCompany, u"A");
         SetFieldText(r, &R::szNote, u"z");
       },
       [](R& r) {
         SetFieldText(r, &R::szCompany, u"B");
         SetFieldText(r, &R::szNote, u"a");
       },
       -1},
      {"note before mode",
       [](R& r) {
         SetFieldText(r, &R::szNote, u"a");
         r.byCommMode = 9;
       },
       [](R& r) {
         SetFieldText(r, &R::szNote, u"b");
         r.byCommMode = 0;
       },
       -1},
      {"mode before time",
       [](R& r) {
         r.byCommMode = 1;
         r.tUpdated = 100;
       },
       [](R& r) {
         r.byCommMode = 2;
         r.tUpdated = 0;
       },
       -1},
      {"reserved text counts", [](R& r) { SetFieldText(r, &R::szReserved, u"a"); },
       [](R& r) { SetFieldText(r, &R::szReserved, u"b"); }, -1},
  });
}

// Groups compare their member count, then the used slots one by one, then the time.
TEST(RecordOrder, MyFaxGroup) {
  using G = CAbifMyFaxGroupData;
  // {9} comes before {1, 2} because the count 1 against 2 decides before slot 0 is looked at. With
  // a count of 1, the different values 7 and 9 in slot 1 play no part. A count of 200 must stop at
  // slot 29, the last one; going on would read past the array.
  CheckOrder<G>({
      {"only the time differs", [](G& g) { g.tUpdated = 1; }, [](G& g) { g.tUpdated = 2; }, -1},
      {"members before time",
       [](G& g) {
         test::SetMembers(g, {1});
         g.tUpdated = 9;
       },
       [](G& g) {
         test::SetMembers(g, {2});
         g.tUpdated = 0;
       },
       -1},
      {"count before members", [](G& g) { test::SetMembers(g, {9}); },
       [](G& g) {
         test::SetMembers(g, {1, 2});
       },
       -1},
      {"slot by slot",
       [](G& g) {
         test::SetMembers(g, {3, 4});
       },
       [](G& g) {
         test::SetMembers(g, {3, 5});
       },
       -1},
      {"unused slots do not count",
       [](G& g) {
         test::SetMembers(g, {3});
         g.wMembers[1] = 7;
       },
       [](G& g) {
         test::SetMembers(g, {3});
         g.wMembers[1] = 9;
       },
       0},
      {"index key and favourite are ignored",
       [](G& g) {
         SetFieldText(g, &G::szIndexKey, u"A");
         g.byFavorite = 1;
       },
       [](G& g) { SetFieldText(g, &G::szIndexKey, u"B"); }, 0},
      {"a count above the array compares the array only",
       [](G& g) {
         g.wMemberCount = 200;
         g.wMembers[29] = 5;
       },
       [](G& g) {
         g.wMemberCount = 200;
         g.wMembers[29] = 5;
       },
       0},
  });
}

// In these two kinds the index key takes part, and in fax groups the favourite does too, while
// groups of the kind tested above ignore both.
TEST(RecordOrder, FaxAndEMailGroups) {
  using F = CAbifFaxGroupData;
  // {1, 2} and {2, 1} name the same members but differ in slot 0, so groups have to go through
  // SortMembers before they can count as equal whatever their slot order. In the favourite case
  // both the count (2 against 1) and slot 0 (9 against 1) would give the opposite sign. The last
  // case differs in slot 119 alone, so a loop ending one slot early would return 0.
  CheckOrder<F>({
      {"same members in another slot order differ",
       [](F& g) {
         test::SetMembers(g, {1, 2});
       },
       [](F& g) {
         test::SetMembers(g, {2, 1});
       },
       -1},
      {"index key counts", [](F& g) { SetFieldText(g, &F::szIndexKey, u"A"); },
       [](F& g) { SetFieldText(g, &F::szIndexKey, u"B"); }, -1},
      {"favourite before members",
       [](F& g) {
         g.byFavorite = 0;
         test::SetMembers(g, {9, 9});
       },
       [](F& g) {
         g.byFavorite = 1;
         test::SetMembers(g, {1});
       },
       -1},
      {"all 120 slots count",
       [](F& g) {
         g.wMemberCount = 120;
         g.wMembers[119] = 1;
       },
       [](F& g) {
         g.wMemberCount = 120;
         g.wMembers[119] = 2;
       },
       -1},
  });
  using E = CAbifEMailGroupData;
  // A count of 11 is one more than the array holds, the smallest value that would lead a
  // comparison past slot 9.
  CheckOrder<E>({
      {"name before index key",
       [](E& g) {
         SetFieldText(g, &E::szName, u"A");
         SetFieldText(g, &E::szIndexKey, u"Z");
       },
       [](E& g) {
         SetFieldText(g, &E::szName, u"B");
         SetFieldText(g, &E::szIndexKey, u"A");
       },
       -1},
      {"a count above the array compares ten slots",
       [](E& g) {
         g.wMemberCount = 11;
         g.wMembers[9] = 4;
       },
       [](E& g) {
         g.wMemberCount = 11;
         g.wMembers[9] = 4;
       },
       0},
  });
}

// Server type before name, server name before port, port before login name, and path before share
// name; the password also takes part.
TEST(RecordOrder, ServerAddress) {
  using S = CAbifServerAddressData;
  // In the cases with two fields the second one contradicts the first. Port 21 with login "z"
  // comes before port 445 with login "a", so the login name is not reached. The last case fills
  // the share name to its end, and the comparison must stop there without finding a terminator.
  CheckOrder<S>({
      {"server type before name",
       [](S& s) {
         s.byServerType = 0;
         SetFieldText(s, &S::szName, u"Z");
       },
       [](S& s) {
         s.byServerType = 1;
         SetFieldText(s, &S::szName, u"A");
       },
       -1},
      {"port as a number",
       [](S& s) {
         s.wPort = 21;
         SetFieldText(s, &S::szLoginName, u"z");
       },
       [](S& s) {
         s.wPort = 445;
         SetFieldText(s, &S::szLoginName, u"a");
       },
       -1},
      {"server name before port",
       [](S& s) {
         SetFieldText(s, &S::szServerName, u"a");
         s.wPort = 9;
       },
       [](S& s) {
         SetFieldText(s, &S::szServerName, u"b");
         s.wPort = 1;
       },
       -1},
      {"password counts", [](S& s) { SetFieldText(s, &S::szPassword, u"a"); },
       [](S& s) { SetFieldText(s, &S::szPassword, u"b"); }, -1},
      {"path before share name",
       [](S& s) {
         SetFieldText(s, &S::szPath, u"a");
         SetFieldText(s, &S::szShareName, u"z");
       },
       [](S& s) {
         SetFieldText(s, &S::szPath, u"b");
         SetFieldText(s, &S::szShareName, u"a");
       },
       -1},
      {"unterminated share name ends with the record", [](S& s) { test::FillField(s, &S::szShareName, u's'); },
       [](S& s) { test::FillField(s, &S::szShareName, u's'); }, 0},
  });
}

TEST(RecordOrder, SubjectAndBody) {
  using J = CAbifEMailSubjectData;
  // R (0x52) comes before r (0x72). An empty text comes before a single space, because its
  // terminator 0 is smaller than 0x20.
  CheckOrder<J>({
      {"upper case first", [](J& j) { SetFieldText(j, &J::szSubject, u"Re"); },
       [](J& j) { SetFieldText(j, &J::szSubject, u"re"); }, -1},
      {"empty first", [](J&) {}, [](J& j) { SetFieldText(j, &J::szSubject, u" "); }, -1},
  });
  using B = CAbifEMailBodyData;
  // "Hello" ends where the other text has "!", so the shorter one comes first. Two bodies without
  // a terminator must be compared within their array and found equal.
  CheckOrder<B>({
      {"prefix first", [](B& b) { SetFieldText(b, &B::szBody, u"Hello"); },
       [](B& b) { SetFieldText(b, &B::szBody, u"Hello!"); }, -1},
      {"unterminated body ends with the record", [](B& b) { test::FillField(b, &B::szBody, u'b'); },
       [](B& b) { test::FillField(b, &B::szBody, u'b'); }, 0},
  });
}

// Sorting is limited by the member count and by the size of the array, whichever is smaller.
TEST(RecordOrder, SortMembersSortsTheUsedSlotsOnly) {
  CAbifFaxGroupData group = test::FaxGroup(1, u"G", {9, 3, 5});
  // The smallest value of all stands behind the three used slots. A sort over more than the count
  // would move it to the front, and slot 0 would be 1 instead of 3.
  group.wMembers[3] = 1;  // unused slot
  SortMembers(group);
  EXPECT_EQ(WORD{group.wMembers[0]}, 3);
  EXPECT_EQ(WORD{group.wMembers[1]}, 5);
  EXPECT_EQ(WORD{group.wMembers[2]}, 9);
  EXPECT_EQ(WORD{group.wMembers[3]}, 1);

  CAbifEMailGroupData tooMany = test::EMailGroup(1, u"G");
  // The count claims 50 members for ten slots. The sort has to stop at the tenth.
  tooMany.wMemberCount = 50;
  // Fills the slots from 10 down to 1, so a slot left out of the sort is seen at once when 1 to 10
  // are expected.
  for (int i = 0; i < 10; ++i) tooMany.wMembers[i] = static_cast<WORD>(10 - i);
  SortMembers(tooMany);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(WORD{tooMany.wMembers[i]}, i + 1);
}

}  // namespace
