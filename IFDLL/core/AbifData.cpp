/*
 * Holds the eight record lists and applies adding, copying, sorting and comparing to them. Add
 * calls for the different kinds share one template, and operations on the whole store go through
 * ForEachList or ForEachListPair, so a new list must be added there to be included. Comparison
 * works by position, which is why IsEqual brings both sides into sorted order before
 * HasSameRecords runs.
 */
#include "IFDLL/core/AbifData.h"

#include <optional>

namespace {

// The pointer is checked before the count, so NULL fails even when there is nothing to add. Adding
// 8 fax groups to an empty list with the default limit of 6 keeps six and returns ABIF_ERR_LIMIT.
template <typename T>
DWORD AddRecords(CArray2<T>& list, INT count, const T* records) {
  if (!records) return ABIF_ERR_PARAM;
  for (INT i = 0; i < count; ++i) {
    if (list.Add(records[i]) != ABIF_OK) return ABIF_ERR_LIMIT;
  }
  return ABIF_OK;
}

// Compares position by position, so equal contents in a different order count as different. Equal
// sizes are established first, which keeps the index valid for both lists.
template <typename T>
bool SameRecords(const CArray2<T>& a, const CArray2<T>& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT i = 0; i < a.GetSize(); ++i) {
    if (CompareRecords(a.GetAt(i), b.GetAt(i)) != 0) return false;
  }
  return true;
}

}  // namespace

CAbifData::CAbifData()
    : m_arrMyFax(kDefaultMyFaxLimit),
      m_arrMyFaxGroup(kDefaultMyFaxGroupLimit),
      m_arrFaxGroup(kDefaultFaxGroupLimit),
      m_arrEMailGroup(kDefaultEMailGroupLimit),
      m_arrContact(kDefaultContactLimit),
      m_arrServerAddress(kDefaultServerAddressLimit),
      m_arrEMailSubject(kDefaultEMailSubjectLimit),
      m_arrEMailBody(kDefaultEMailBodyLimit) {}

DWORD CAbifData::AddMyFax(INT count, const CAbifMyFaxData* records) { return AddRecords(m_arrMyFax, count, records); }

DWORD CAbifData::AddMyFaxGroup(INT count, const CAbifMyFaxGroupData* records) {
  return AddRecords(m_arrMyFaxGroup, count, records);
}

DWORD CAbifData::AddFaxGroup(INT count, const CAbifFaxGroupData* records) {
  return AddRecords(m_arrFaxGroup, count, records);
}

DWORD CAbifData::AddEMailGroup(INT count, const CAbifEMailGroupData* records) {
  return AddRecords(m_arrEMailGroup, count, records);
}

DWORD CAbifData::AddContact(INT count, const CAbifContactData* records) {
  return AddRecords(m_arrContact, count, records);
}

DWORD CAbifData::AddServerAddress(INT count, const CAbifServerAddressData* records) {
  return AddRecords(m_arrServerAddress, count, records);
}

DWORD CAbifData::AddEMailSubject(INT count, const CAbifEMailSubjectData* records) {
  return AddRecords(m_arrEMailSubject, count, records);
}

DWORD CAbifData::AddEMailBody(INT count, const CAbifEMailBodyData* records) {
  return AddRecords(m_arrEMailBody, count, records);
}

// Only the limit field changes, so a list already holding more records than its new limit is not
// shortened.
void CAbifData::TakeLimits(const CAbifData& source) {
  ForEachListPair(*this, source, [](auto& list, const auto& from) { list.m_nLimit = from.m_nLimit; });
}

DWORD CAbifData::Copy(const CAbifData& source) {
  // Must come before RemoveAll, which would otherwise empty the source as well.
  if (&source == this) return ABIF_OK;
  RemoveAll();
  DWORD result = ABIF_OK;
  ForEachListPair(*this, source, [&result](auto& list, const auto& from) {
    // A full list does not stop the copy: the remaining lists are still filled, and the error is
    // kept for the end.
    if (list.Append(from) != ABIF_OK) result = ABIF_ERR_LIMIT;
  });
  return result;
}

void CAbifData::RemoveAll() {
  ForEachList([](auto& list) { list.RemoveAll(); });
}

void CAbifData::Sort() {
  ForEachList([](auto& list) {
    // Skips lists already flagged as sorted, so repeated calls don't sort them again.
    if (!list.m_bSorted) list.Sort();
  });
}

// A side is copied only when one of its lists is unsorted, even if that list is outside the
// requested kinds. The optionals own these copies and must outlive the pointers used in the final
// comparison.
BOOL CAbifData::IsEqual(const CAbifData& other, DWORD kinds) const {
  std::optional<CAbifData> sortedThis;
  std::optional<CAbifData> sortedOther;
  const CAbifData* left = this;
  const CAbifData* right = &other;
  if (!IsSorted()) {
    // Uses the copy constructor and not Copy, which would apply the default limits of a new store
    // and could drop records.
    sortedThis.emplace(*this);
    sortedThis->Sort();
    left = &*sortedThis;
  }
  if (!other.IsSorted()) {
    sortedOther.emplace(other);
    sortedOther->Sort();
    right = &*sortedOther;
  }
  return left->HasSameRecords(*right, kinds) ? TRUE : FALSE;
}

bool CAbifData::IsSorted() const {
  bool sorted = true;
  ForEachList([&sorted](const auto& list) { sorted = sorted && list.m_bSorted; });
  return sorted;
}

// Expects both stores to be sorted already, which IsEqual arranges. Kinds left out of the mask are
// not looked at.
bool CAbifData::HasSameRecords(const CAbifData& other, DWORD kinds) const {
  // This one bit covers two lists, entries and groups, and both must match.
  if ((kinds & ABIF_KIND_PCFAX) &&
      !(SameRecords(m_arrMyFax, other.m_arrMyFax) && SameRecords(m_arrMyFaxGroup, other.m_arrMyFaxGroup)))
    return false;
  if ((kinds & ABIF_KIND_FAXGROUP) && !SameRecords(m_arrFaxGroup, other.m_arrFaxGroup)) return false;
  if ((kinds & ABIF_KIND_EMAILGROUP) && !SameRecords(m_arrEMailGroup, other.m_arrEMailGroup)) return false;
  if ((kinds & ABIF_KIND_SERVERADDRESS) && !SameRecords(m_arrServerAddress, other.m_arrServerAddress)) return false;
  if ((kinds & ABIF_KIND_EMAILSUBJECT) && !SameRecords(m_arrEMailSubject, other.m_arrEMailSubject)) return false;
  if ((kinds & ABIF_KIND_EMAILBODY) && !SameRecords(m_arrEMailBody, other.m_arrEMailBody)) return false;
  if ((kinds & ABIF_KIND_CONTACT) && !SameRecords(m_arrContact, other.m_arrContact)) return false;
  return true;
}
