/*
 * Formats entry numbers and stores new ones after a range check that refuses 0.
 */
#include "AddressBook/model/AdrMember.h"

#include "AddressBook/model/AdrDefs.h"
#include "platform/base/Text.h"

std::u16string CAdrMember::GetIdText() const { return qm::Format(u"%03d", m_id); }

void CAdrMember::SetIdInRange(WORD id, WORD lastId) {
  if (id < 1 || id > lastId) ThrowAdrParam();
  m_id = id;
}
