/*
 * Keeps the member set of a group and its entry number within bounds. Map entries with the value 0
 * are not members, so the cap in AddMember rests on GetMemberCount and not on the size of the map.
 */
#include "AddressBook/model/AdrGroup.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"

void CAdrGroup::AddMember(WORD id) {
  if (GetMemberCount() >= GetMemberCap()) return;
  m_memberSet[id] = 1;
}

bool CAdrGroup::IsMember(WORD id) const {
  const auto it = m_memberSet.find(id);
  return it != m_memberSet.end() && it->second != 0;
}

WORD CAdrGroup::GetMemberCount() const {
  WORD count = 0;
  for (const auto& [id, value] : m_memberSet) {
    if (value != 0) ++count;
  }
  return count;
}

WORD CAdrGroup::GetFreeMemberCount() const {
  const WORD count = GetMemberCount();
  const WORD cap = GetMemberCap();
  // Subtracting a count above the cap would wrap around in the WORD result.
  return count >= cap ? 0 : static_cast<WORD>(cap - count);
}

// ID 7 gives "007".
std::u16string CAdrGroup::GetIdText() const { return qm::Format(u"%03d", m_id); }

std::u16string CAdrGroup::GetMemberCountText() const {
  return qm::Format(LoadAppString(IDS_MEMBER_COUNT), GetMemberCount());
}

void CAdrGroup::SetIdInRange(WORD id, WORD lastId) {
  if (id < 1 || id > lastId) ThrowAdrParam();
  m_id = id;
}
