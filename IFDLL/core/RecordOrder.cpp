/*
 * Compares two records field by field, and the first field that differs decides the result. Each
 * kind has its own sequence, built from shared helpers for numbers, texts and member lists. Group
 * members are compared in slot order, so SortMembers must have run on both groups before equal
 * membership in different slots counts as equal. Changing a sequence changes both the sort order
 * and which records count as equal.
 */
#include "IFDLL/core/RecordOrder.h"

#include <algorithm>
#include <cstring>

#include "IFDLL/core/RecordFields.h"
#include "platform/base/WinTypes.h"

namespace {

// Takes its arguments by value, so packed fields are copied instead of bound to references.
// Comparing instead of subtracting leaves no difference that could overflow.
template <typename N>
int CompareNumbers(N a, N b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

template <typename G>
std::size_t UsedSlots(const G& group) {
  // A record may state more members than its array has slots; the cap keeps loops and sorts inside
  // the array.
  return std::min<std::size_t>(group.wMemberCount, kMemberSlots<G>);
}

// Counts first; with equal counts the used slots in slot order.
template <typename G>
int CompareMembers(const G& a, const G& b) {
  // The stated counts are compared uncapped, so a group with the single member 9 sorts before one
  // with 1 and 2.
  if (int c = CompareNumbers(a.wMemberCount, b.wMemberCount)) return c;
  // The counts are equal from here on, so the used slots of a are also those of b.
  const std::size_t used = UsedSlots(a);
  for (std::size_t i = 0; i < used; ++i) {
    // Members 1, 5 sort before 2, 3, since the first slot already differs.
    if (int c = CompareNumbers(a.wMembers[i], b.wMembers[i])) return c;
  }
  return 0;
}

// The machine's fax and e-mail groups share one layout up to the member array.
template <typename G>
int CompareMachineGroups(const G& a, const G& b) {
  if (int c = CompareNumbers(a.wNo, b.wNo)) return c;
  if (int c = CompareFieldText(a, b, &G::szName)) return c;
  if (int c = CompareFieldText(a, b, &G::szIndexKey)) return c;
  if (int c = CompareNumbers(a.byFavorite, b.byFavorite)) return c;
  return CompareMembers(a, b);
}

// The member array is copied out, sorted and copied back: it may stand at an odd offset.
template <typename G>
void SortMemberSlots(G& group) {
  WORD members[kMemberSlots<G>];
  // The whole array makes the trip, so slots past the used ones come back unchanged.
  std::memcpy(members, group.wMembers, sizeof(members));
  // With a count of 3, slots 7, 2, 5, 9 become 2, 5, 7, 9.
  std::sort(members, members + UsedSlots(group));
  std::memcpy(group.wMembers, members, sizeof(members));
}

}  // namespace

// The reserved text is compared last but still counts: records that differ only there are not
// equal.
int CompareRecords(const CAbifMyFaxData& a, const CAbifMyFaxData& b) {
  using R = CAbifMyFaxData;
  if (int c = CompareNumbers(a.wNo, b.wNo)) return c;
  if (int c = CompareFieldText(a, b, &R::szName)) return c;
  if (int c = CompareFieldText(a, b, &R::szFaxNo)) return c;
  if (int c = CompareFieldText(a, b, &R::szCompany)) return c;
  if (int c = CompareFieldText(a, b, &R::szNote)) return c;
  if (int c = CompareNumbers(a.byCommMode, b.byCommMode)) return c;
  if (int c = CompareNumbers(a.tUpdated, b.tUpdated)) return c;
  return CompareFieldText(a, b, &R::szReserved);
}

// Members come before the time, so the update time only separates groups with the same number,
// name and members.
int CompareRecords(const CAbifMyFaxGroupData& a, const CAbifMyFaxGroupData& b) {
  if (int c = CompareNumbers(a.wNo, b.wNo)) return c;
  if (int c = CompareFieldText(a, b, &CAbifMyFaxGroupData::szName)) return c;
  if (int c = CompareMembers(a, b)) return c;
  return CompareNumbers(a.tUpdated, b.tUpdated);
}

int CompareRecords(const CAbifFaxGroupData& a, const CAbifFaxGroupData& b) { return CompareMachineGroups(a, b); }

int CompareRecords(const CAbifEMailGroupData& a, const CAbifEMailGroupData& b) { return CompareMachineGroups(a, b); }

int CompareRecords(const CAbifContactData& a, const CAbifContactData& b) {
  using R = CAbifContactData;
  if (int c = CompareNumbers(a.wNo, b.wNo)) return c;
  if (int c = CompareFieldText(a, b, &R::szName)) return c;
  if (int c = CompareFieldText(a, b, &R::szIndexKey)) return c;
  if (int c = CompareNumbers(a.byFavorite, b.byFavorite)) return c;
  if (int c = CompareFieldText(a, b, &R::szMailAddress)) return c;
  return CompareFieldText(a, b, &R::szFaxNo);
}

// The server type follows the number, so entries that share a number are ordered by type before
// name. Login, password and path count too: a changed password alone makes two records unequal.
int CompareRecords(const CAbifServerAddressData& a, const CAbifServerAddressData& b) {
  using R = CAbifServerAddressData;
  if (int c = CompareNumbers(a.wNo, b.wNo)) return c;
  if (int c = CompareNumbers(a.byServerType, b.byServerType)) return c;
  if (int c = CompareFieldText(a, b, &R::szName)) return c;
  if (int c = CompareFieldText(a, b, &R::szServerName)) return c;
  if (int c = CompareNumbers(a.wPort, b.wPort)) return c;
  if (int c = CompareFieldText(a, b, &R::szLoginName)) return c;
  if (int c = CompareFieldText(a, b, &R::szPassword)) return c;
  if (int c = CompareFieldText(a, b, &R::szPath)) return c;
  return CompareFieldText(a, b, &R::szShareName);
}

// With no entry number the text is the whole key, so two records with the same subject are equal.
int CompareRecords(const CAbifEMailSubjectData& a, const CAbifEMailSubjectData& b) {
  return CompareFieldText(a, b, &CAbifEMailSubjectData::szSubject);
}

int CompareRecords(const CAbifEMailBodyData& a, const CAbifEMailBodyData& b) {
  return CompareFieldText(a, b, &CAbifEMailBodyData::szBody);
}

void SortMembers(CAbifMyFaxGroupData& group) { SortMemberSlots(group); }

void SortMembers(CAbifFaxGroupData& group) { SortMemberSlots(group); }

void SortMembers(CAbifEMailGroupData& group) { SortMemberSlots(group); }
