// The data-handle exports: create and delete a store, and per record kind add, read by
// index, count and limit. Every handle is checked against the live handles first.
#include <new>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/DataHandles.h"
#include "Tolvexa.h"

namespace {

template <typename T>
DWORD AddToHandle(CAbifData* data, DWORD (CAbifData::*add)(INT, const T*), INT count, const T* records) {
  if (!IsDataHandle(data)) return ABIF_ERR_HANDLE;
  try {
    return (data->*add)(count, records);
  } catch (const std::bad_alloc&) {
    return ABIF_ERR_MEMORY;  // the records added before stay
  }
}

template <typename T>
DWORD GetFromHandle(CAbifData* data, CArray2<T> CAbifData::*list, INT index, T* record) {
  if (!IsDataHandle(data)) return ABIF_ERR_HANDLE;
  if (!record) return ABIF_ERR_PARAM;
  const CArray2<T>& records = data->*list;
  if (index < 0 || index >= records.GetSize()) return ABIF_ERR_INDEX;
  *record = records.GetAt(index);
  return ABIF_OK;
}

// A bad handle gives the status in place of a count.
template <typename T>
INT CountOfHandle(CAbifData* data, CArray2<T> CAbifData::*list) {
  if (!IsDataHandle(data)) return static_cast<INT>(ABIF_ERR_HANDLE);
  return (data->*list).GetSize();
}

template <typename T>
DWORD LimitHandle(CAbifData* data, CArray2<T> CAbifData::*list, INT limit) {
  if (!IsDataHandle(data)) return ABIF_ERR_HANDLE;
  (data->*list).SetLimit(limit);
  return ABIF_OK;
}

}  // namespace

extern "C" {

CAbifData* ABIFData_Create(void) { return CreateDataHandle(); }

void ABIFData_Delete(CAbifData* hData) { DeleteDataHandle(hData); }

uint32_t ABIFData_Add_MyFax(CAbifData* hData, int32_t nCount, const CAbifMyFaxData* pRecords) {
  return AddToHandle(hData, &CAbifData::AddMyFax, nCount, pRecords);
}

uint32_t ABIFData_GetAt_MyFax(CAbifData* hData, int32_t nIndex, CAbifMyFaxData* pRecord) {
  return GetFromHandle(hData, &CAbifData::m_arrMyFax, nIndex, pRecord);
}

int32_t ABIFData_GetCount_MyFax(CAbifData* hData) { return CountOfHandle(hData, &CAbifData::m_arrMyFax); }

uint32_t ABIFData_SetLimit_MyFax(CAbifData* hData, int32_t nLimit) {
  return LimitHandle(hData, &CAbifData::m_arrMyFax, nLimit);
}

uint32_t ABIFData_Add_MyFaxGroup(CAbifData* hData, int32_t nCount, const CAbifMyFaxGroupData* pRecords) {
  return AddToHandle(hData, &CAbifData::AddMyFaxGroup, nCount, pRecords);
}

uint32_t ABIFData_GetAt_MyFaxGroup(CAbifData* hData, int32_t nIndex, CAbifMyFaxGroupData* pRecord) {
  return GetFromHandle(hData, &CAbifData::m_arrMyFaxGroup, nIndex, pRecord);
}

int32_t ABIFData_GetCount_MyFaxGroup(CAbifData* hData) { return CountOfHandle(hData, &CAbifData::m_arrMyFaxGroup); }

uint32_t ABIFData_SetLimit_MyFaxGroup(CAbifData* hData, int32_t nLimit) {
  return LimitHandle(hData, &CAbifData::m_arrMyFaxGroup, nLimit);
}

uint32_t ABIFData_Add_FaxGroup(CAbifData* hData, int32_t nCount, const CAbifFaxGroupData* pRecords) {
  return AddToHandle(hData, &CAbifData::AddFaxGroup, nCount, pRecords);
}

uint32_t ABIFData_GetAt_FaxGroup(CAbifData* hData, int32_t nIndex, CAbifFaxGroupData* pRecord) {
  return GetFromHandle(hData, &CAbifData::m_arrFaxGroup, nIndex, pRecord);
}

int32_t ABIFData_GetCount_FaxGroup(CAbifData* hData) { return CountOfHandle(hData, &CAbifData::m_arrFaxGroup); }

uint32_t ABIFData_SetLimit_FaxGroup(CAbifData* hData, int32_t nLimit) {
  return LimitHandle(hData, &CAbifData::m_arrFaxGroup, nLimit);
}

uint32_t ABIFData_Add_EMailGroup(CAbifData* hData, int32_t nCount, const CAbifEMailGroupData* pRecords) {
  return AddToHandle(hData, &CAbifData::AddEMailGroup, nCount, pRecords);
}

uint32_t ABIFData_GetAt_EMailGroup(CAbifData* hData, int32_t nIndex, CAbifEMailGroupData* pRecord) {
  return GetFromHandle(hData, &CAbifData::m_arrEMailGroup, nIndex, pRecord);
}

int32_t ABIFData_GetCount_EMailGroup(CAbifData* hData) { return CountOfHandle(hData, &CAbifData::m_arrEMailGroup); }

uint32_t ABIFData_SetLimit_EMailGroup(CAbifData* hData, int32_t nLimit) {
  return LimitHandle(hData, &CAbifData::m_arrEMailGroup, nLimit);
}

uint32_t ABIFData_Add_Contact(CAbifData* hData, int32_t nCount, const CAbifContactData* pRecords) {
  return AddToHandle(hData, &CAbifData::AddContact, nCount, pRecords);
}

uint32_t ABIFData_GetAt_Contact(CAbifData* hData, int32_t nIndex, CAbifContactData* pRecord) {
  return GetFromHandle(hData, &CAbifData::m_arrContact, nIndex, pRecord);
}

int32_t ABIFData_GetCount_Contact(CAbifData* hData) { return CountOfHandle(hData, &CAbifData::m_arrContact); }

uint32_t ABIFData_SetLimit_Contact(CAbifData* hData, int32_t nLimit) {
  return LimitHandle(hData, &CAbifData::m_arrContact, nLimit);
}

uint32_t ABIFData_Add_ServerAddress(CAbifData* hData, int32_t nCount, const CAbifServerAddressData* pRecords) {
  return AddToHandle(hData, &CAbifData::AddServerAddress, nCount, pRecords);
}

uint32_t ABIFData_GetAt_ServerAddress(CAbifData* hData, int32_t nIndex, CAbifServerAddressData* pRecord) {
  return GetFromHandle(hData, &CAbifData::m_arrServerAddress, nIndex, pRecord);
}

int32_t ABIFData_GetCount_ServerAddress(CAbifData* hData) {
  return CountOfHandle(hData, &CAbifData::m_arrServerAddress);
}

uint32_t ABIFData_SetLimit_ServerAddress(CAbifData* hData, int32_t nLimit) {
  return LimitHandle(hData, &CAbifData::m_arrServerAddress, nLimit);
}

uint32_t ABIFData_Add_EMailSubject(CAbifData* hData, int32_t nCount, const CAbifEMailSubjectData* pRecords) {
  return AddToHandle(hData, &CAbifData::AddEMailSubject, nCount, pRecords);
}

uint32_t ABIFData_GetAt_EMailSubject(CAbifData* hData, int32_t nIndex, CAbifEMailSubjectData* pRecord) {
  return GetFromHandle(hData, &CAbifData::m_arrEMailSubject, nIndex, pRecord);
}

int32_t ABIFData_GetCount_EMailSubject(CAbifData* hData) { return CountOfHandle(hData, &CAbifData::m_arrEMailSubject); }

uint32_t ABIFData_SetLimit_EMailSubject(CAbifData* hData, int32_t nLimit) {
  return LimitHandle(hData, &CAbifData::m_arrEMailSubject, nLimit);
}

uint32_t ABIFData_Add_EMailBody(CAbifData* hData, int32_t nCount, const CAbifEMailBodyData* pRecords) {
  return AddToHandle(hData, &CAbifData::AddEMailBody, nCount, pRecords);
}

uint32_t ABIFData_GetAt_EMailBody(CAbifData* hData, int32_t nIndex, CAbifEMailBodyData* pRecord) {
  return GetFromHandle(hData, &CAbifData::m_arrEMailBody, nIndex, pRecord);
}

int32_t ABIFData_GetCount_EMailBody(CAbifData* hData) { return CountOfHandle(hData, &CAbifData::m_arrEMailBody); }

uint32_t ABIFData_SetLimit_EMailBody(CAbifData* hData, int32_t nLimit) {
  return LimitHandle(hData, &CAbifData::m_arrEMailBody, nLimit);
}

}  // extern "C"
