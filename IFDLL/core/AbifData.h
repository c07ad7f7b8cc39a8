// The record store behind every data handle: eight lists of packed records, one per
// record kind, each with an item limit and a sorted flag.
#pragma once

#include "IFDLL/core/Array2.h"
#include "Tolvexa.h"
#include "platform/base/WinTypes.h"

class CAbifData {
 public:
  static constexpr INT kDefaultMyFaxLimit = 500;
  static constexpr INT kDefaultMyFaxGroupLimit = 500;
  static constexpr INT kDefaultFaxGroupLimit = 6;
  static constexpr INT kDefaultEMailGroupLimit = 10;
  static constexpr INT kDefaultContactLimit = 120;
  static constexpr INT kDefaultServerAddressLimit = 32;
  static constexpr INT kDefaultEMailSubjectLimit = 1;
  static constexpr INT kDefaultEMailBodyLimit = 1;

  // Eight empty lists with the default limits, all sorted.
  CAbifData();

  // Append `count` records one by one in array order. ABIF_ERR_PARAM for a NULL array
  // (also with count 0); ABIF_ERR_LIMIT when the list is full before a record, keeping
  // the records added so far; nothing is added for a count of 0 or less.
  DWORD AddMyFax(INT count, const CAbifMyFaxData* records);
  DWORD AddMyFaxGroup(INT count, const CAbifMyFaxGroupData* records);
  DWORD AddFaxGroup(INT count, const CAbifFaxGroupData* records);
  DWORD AddEMailGroup(INT count, const CAbifEMailGroupData* records);
  DWORD AddContact(INT count, const CAbifContactData* records);
  DWORD AddServerAddress(INT count, const CAbifServerAddressData* records);
  DWORD AddEMailSubject(INT count, const CAbifEMailSubjectData* records);
  DWORD AddEMailBody(INT count, const CAbifEMailBodyData* records);

  // Gives every list the limit of the same list of `source`; the records stay.
  void TakeLimits(const CAbifData& source);
  // Replaces the contents by the source's records under this store's limits;
  // ABIF_ERR_LIMIT when a list could not take them all. Copying onto itself changes nothing.
  DWORD Copy(const CAbifData& source);
  // Empties all eight lists and marks them sorted; the limits stay.
  void RemoveAll();
  // Sorts every list whose sorted flag is clear.
  void Sort();
  // Compares the lists selected by ABIF_KIND_* bits, each side in record order (sorted
  // copies are compared when needed; neither store changes). A mask without kind bits
  // gives TRUE.
  BOOL IsEqual(const CAbifData& other, DWORD kinds) const;
  // True when every list's sorted flag is set.
  bool IsSorted() const;

  // Calls fn(list of `a`, same list of `b`) for each of the eight lists, in the order of
  // the members below; either store may be const.
  template <typename A, typename B, typename Fn>
  static void ForEachListPair(A& a, B& b, Fn&& fn) {
    fn(a.m_arrMyFax, b.m_arrMyFax);
    fn(a.m_arrMyFaxGroup, b.m_arrMyFaxGroup);
    fn(a.m_arrFaxGroup, b.m_arrFaxGroup);
    fn(a.m_arrEMailGroup, b.m_arrEMailGroup);
    fn(a.m_arrContact, b.m_arrContact);
    fn(a.m_arrServerAddress, b.m_arrServerAddress);
    fn(a.m_arrEMailSubject, b.m_arrEMailSubject);
    fn(a.m_arrEMailBody, b.m_arrEMailBody);
  }
  // Calls fn(list) for each of the eight lists, in the same order.
  template <typename Fn>
  void ForEachList(Fn&& fn) {
    ForEachListPair(*this, *this, [&fn](auto& list, auto&) { fn(list); });
  }
  template <typename Fn>
  void ForEachList(Fn&& fn) const {
    ForEachListPair(*this, *this, [&fn](auto& list, auto&) { fn(list); });
  }

  CArray2<CAbifMyFaxData> m_arrMyFax;
  CArray2<CAbifMyFaxGroupData> m_arrMyFaxGroup;
  CArray2<CAbifFaxGroupData> m_arrFaxGroup;
  CArray2<CAbifEMailGroupData> m_arrEMailGroup;
  CArray2<CAbifContactData> m_arrContact;
  CArray2<CAbifServerAddressData> m_arrServerAddress;
  CArray2<CAbifEMailSubjectData> m_arrEMailSubject;
  CArray2<CAbifEMailBodyData> m_arrEMailBody;

 private:
  bool HasSameRecords(const CAbifData& other, DWORD kinds) const;
};
