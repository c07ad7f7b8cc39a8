/*
 * Copies, compares and destroys share records, wiping the password before the members go. Copying
 * accepts missing records quietly, while a comparison with one, even of two missing records, gives
 * FALSE.
 */
#include "AddressBook/model/AdrShareData.h"

#include "AddressBook/model/SecretText.h"

CAdrShareData::CAdrShareData(const CAdrShareData* src) {
  if (src != nullptr) *this = *src;
}

CAdrShareData::~CAdrShareData() { WipeSecret(m_password); }

void CAdrShareData::CopyFrom(const CAdrShareData* src, CAdrShareData* dest) {
  if (src == nullptr || dest == nullptr || src == dest) return;
  *dest = *src;
}

BOOL CAdrShareData::IsEqual(const CAdrShareData* a, const CAdrShareData* b, int mode) {
  if (a == nullptr || b == nullptr) return FALSE;
  if (a->m_shareRequested != b->m_shareRequested || a->m_shareCreated != b->m_shareCreated ||
      a->m_createUser != b->m_createUser || a->m_server != b->m_server || a->m_shareName != b->m_shareName ||
      a->m_folder != b->m_folder || a->m_path != b->m_path || a->m_loginName != b->m_loginName ||
      a->m_password != b->m_password)
    return FALSE;
  // Any mode but SHARECMP_CONTENT, such as 1, goes on to compare the two numbers below as well.
  if (mode == SHARECMP_CONTENT) return TRUE;
  return a->m_shareIndex == b->m_shareIndex && a->m_linkedServerId == b->m_linkedServerId ? TRUE : FALSE;
}
