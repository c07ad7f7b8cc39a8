/*
 * Copies and compares the default mail texts; the modified flag counts in neither, so it alone
 * never makes records differ.
 */
#include "AddressBook/model/AdrSubComm.h"

#include "AddressBook/model/AdrDefs.h"

void CAdrSubComm::CopyFrom(const CAdrSubComm* src) {
  if (src == nullptr) ThrowAdrParam();
  m_subject = src->m_subject;
  m_body = src->m_body;
}

BOOL CAdrSubComm::IsEqual(const CAdrSubComm* other) const {
  if (other == nullptr) return FALSE;
  return m_subject == other->m_subject && m_body == other->m_body ? TRUE : FALSE;
}
