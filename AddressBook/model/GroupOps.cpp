/*
 * Copies and compares group records and lists their member differences. The fax and e-mail groups
 * share one template each for copying and comparing, as their fields have the same names, while
 * the PC-Fax group has its own pair without index key and favorite. Copying and comparing walk a
 * fixed ID range, so members above it are ignored; the difference walks the member sets themselves
 * and has no such limit.
 */
#include "AddressBook/model/GroupOps.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrGroupAioEmail.h"
#include "AddressBook/model/AdrGroupAioFax.h"
#include "AddressBook/model/AdrGroupPcFax.h"

namespace {

// Copy and equality of members look only at the IDs of the book kind the members name.
constexpr WORD kLastAioMemberId = ADR_MAX_AIOCONTACT;
constexpr WORD kLastPcFaxMemberId = ADR_MAX_PCFAX;

void CopyMembers(CAdrGroup& dest, const CAdrGroup& src, WORD lastId) {
  // Needs dest and src to be different objects, as clearing would otherwise empty the source; the
  // callers return early for a self-copy. Flags are written straight into the set, without
  // AddMember and its cap.
  dest.m_memberSet.clear();
  // lastId must be below 65535, or id would wrap to 0 and the loop would not end.
  for (WORD id = 1; id <= lastId; ++id) {
    if (src.IsMember(id)) dest.m_memberSet[id] = 1;
  }
}

bool SameMembers(const CAdrGroup& a, const CAdrGroup& b, WORD lastId) {
  for (WORD id = 1; id <= lastId; ++id) {
    if (a.IsMember(id) != b.IsMember(id)) return false;
  }
  return true;
}

template <class Group>
void CopyAioGroupImpl(Group* dest, const Group* src) {
  if (src == nullptr || dest == nullptr) ThrowAdrParam();
  if (src == dest) return;
  // May throw, so it runs before any other field of dest is changed.
  dest->SetId(src->GetId());
  dest->m_name = src->m_name;
  dest->m_indexKey = src->m_indexKey;
  dest->m_favorite = src->m_favorite;
  CopyMembers(*dest, *src, kLastAioMemberId);
  dest->m_modified = src->m_modified;
}

template <class Group>
BOOL IsEqualAioGroupImpl(const Group* group, const Group* other) {
  if (group == nullptr || other == nullptr) return FALSE;
  if (group == other) return TRUE;
  return group->GetId() == other->GetId() && group->m_name == other->m_name && group->m_indexKey == other->m_indexKey &&
         group->m_favorite == other->m_favorite && SameMembers(*group, *other, kLastAioMemberId);
}

void AppendMissing(const CAdrGroup& from, const CAdrGroup& in, std::vector<WORD>& list) {
  // An entry whose value is 0 is not a member.
  for (const auto& [id, value] : from.m_memberSet) {
    if (value != 0 && !in.IsMember(id)) list.push_back(id);
  }
}

}  // namespace

void CopyAioGroup(CAdrGroupAioFax* dest, const CAdrGroupAioFax* src) { CopyAioGroupImpl(dest, src); }
void CopyAioGroup(CAdrGroupAioEmail* dest, const CAdrGroupAioEmail* src) { CopyAioGroupImpl(dest, src); }

BOOL IsEqualAioGroup(const CAdrGroupAioFax* group, const CAdrGroupAioFax* other) {
  return IsEqualAioGroupImpl(group, other);
}
BOOL IsEqualAioGroup(const CAdrGroupAioEmail* group, const CAdrGroupAioEmail* other) {
  return IsEqualAioGroupImpl(group, other);
}

void CopyPcFaxGroup(CAdrGroupPcFax* dest, const CAdrGroupPcFax* src) {
  if (src == nullptr || dest == nullptr) ThrowAdrParam();
  if (src == dest) return;
  dest->SetId(src->GetId());
  dest->m_name = src->m_name;
  dest->m_updateTime = src->m_updateTime;
  CopyMembers(*dest, *src, kLastPcFaxMemberId);
  dest->m_modified = src->m_modified;
}

BOOL IsEqualPcFaxGroup(const CAdrGroupPcFax* group, const CAdrGroupPcFax* other) {
  if (group == nullptr || other == nullptr) return FALSE;
  if (group == other) return TRUE;
  return group->GetId() == other->GetId() && group->m_name == other->m_name &&
         SameMembers(*group, *other, kLastPcFaxMemberId);
}

void GetMemberDifference(const CAdrGroup* a, const CAdrGroup* b, std::vector<WORD>* list) {
  if (a == nullptr || b == nullptr || list == nullptr) return;
  // With a holding 1 and 2 and b holding 2 and 7, the list becomes 1, 7; for equal sets it ends up
  // empty.
  list->clear();
  AppendMissing(*a, *b, *list);
  AppendMissing(*b, *a, *list);
}
