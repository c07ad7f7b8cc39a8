/*
 * Holds and compares the map from a share key to its list index. Keys below m_firstExtraKey are
 * server numbers, those from it upward are extras. IsEqual compares counts and the three fields
 * first, so both of its loops can take their bounds from one table.
 */
#include "AddressBook/model/TblMap.h"

namespace {

// false when a key is present in one table and absent in the other, or present in both
// with different values.
bool SameEntry(bool foundA, WORD valueA, bool foundB, WORD valueB) {
  if (foundA != foundB) return false;
  // A key absent from both tables counts as equal.
  return !foundA || valueA == valueB;
}

}  // namespace

CTblMap::CTblMap() {
  for (WORD key = 1; key <= kServerCount; ++key) m_entries[key] = 0;
}

bool CTblMap::Lookup(WORD key, WORD& value) const {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) return false;
  value = it->second;
  return true;
}

bool CTblMap::LookupServerKey(WORD key, WORD& value) const { return key < m_firstExtraKey && Lookup(key, value); }

void CTblMap::Copy(const CTblMap* src, CTblMap* dest) {
  if (src == nullptr || dest == nullptr || src == dest) return;
  *dest = *src;
}

BOOL CTblMap::IsEqual(const CTblMap* a, const CTblMap* b) {
  if (a == nullptr || b == nullptr) return FALSE;
  if (a == b) return TRUE;
  if (a->GetCount() != b->GetCount()) return FALSE;
  if (a->m_serverCount != b->m_serverCount || a->m_firstExtraKey != b->m_firstExtraKey ||
      a->m_extraCount != b->m_extraCount)
    return FALSE;
  // The int counter cannot wrap at 65535, as a WORD would under this inclusive bound.
  for (int id = 1; id <= a->m_serverCount; ++id) {
    const WORD key = static_cast<WORD>(id);
    WORD valueA = 0;
    WORD valueB = 0;
    const bool foundA = a->LookupServerKey(key, valueA);
    const bool foundB = b->LookupServerKey(key, valueB);
    if (!SameEntry(foundA, valueA, foundB, valueB)) return FALSE;
  }
  for (WORD j = 0; j < a->m_extraCount; ++j) {
    // With a first extra key of 33 and a count of 2, the keys compared are 33 and 34.
    const WORD key = static_cast<WORD>(a->m_firstExtraKey + j);
    WORD valueA = 0;
    WORD valueB = 0;
    const bool foundA = a->Lookup(key, valueA);
    const bool foundB = b->Lookup(key, valueB);
    if (!SameEntry(foundA, valueA, foundB, valueB)) return FALSE;
  }
  return TRUE;
}
