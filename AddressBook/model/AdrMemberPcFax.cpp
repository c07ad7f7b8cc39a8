/*
 * Copies and compares PC-Fax entries and shows the time of their last edit as text. The copy
 * constructor relies on CopyFrom, where the ID goes first: if SetId throws, none of the other
 * fields has changed.
 */
#include "AddressBook/model/AdrMemberPcFax.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/UpdateTimeText.h"

CAdrMemberPcFax::CAdrMemberPcFax(const CAdrMemberPcFax& src) : CAdrMember() {
  try {
    CopyFrom(&src);
  } catch (int) {
  }
}

void CAdrMemberPcFax::SetId(WORD id) { SetIdInRange(id, ADR_MAX_PCFAX); }

void CAdrMemberPcFax::CopyFrom(const CAdrMemberPcFax* src) {
  if (src == nullptr) ThrowAdrParam();
  if (src == this) return;
  SetId(src->GetId());
  m_name = src->m_name;
  m_faxNumber = src->m_faxNumber;
  m_company = src->m_company;
  m_note = src->m_note;
  m_commMode = src->m_commMode;
  // The time is taken over, not stamped anew, so copying an entry does not count as an edit.
  m_updateTime = src->m_updateTime;
  m_modified = src->m_modified;
}

BOOL CAdrMemberPcFax::IsEqual(const CAdrMemberPcFax* other) const {
  if (other == nullptr) return FALSE;
  if (other == this) return TRUE;
  return m_id == other->m_id && m_name == other->m_name && m_faxNumber == other->m_faxNumber &&
         m_company == other->m_company && m_note == other->m_note && m_commMode == other->m_commMode;
}

std::u16string CAdrMemberPcFax::GetUpdatedOnText() const { return FormatUpdateTime(m_updateTime); }
