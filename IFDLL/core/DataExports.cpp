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

// The four exports of one record kind, named after it: ABIFData_Add_<Kind>,
// ABIFData_GetAt_<Kind>, ABIFData_GetCount_<Kind> and ABIFData_SetLimit_<Kind>, over the
// store's list m_arr<Kind> of CAbif<Kind>Data records. Tolvexa.h declares each of them.
#define ABIF_LIST_EXPORTS(Kind)                                                                                \
  uint32_t ABIFData_Add_##Kind(CAbifData* hData, int32_t nCount, const CAbif##Kind##Data* pRecords) {          \
    return AddToHandle(hData, &CAbifData::Add##Kind, nCount, pRecords);                                        \
  }                                                                                                            \
  uint32_t ABIFData_GetAt_##Kind(CAbifData* hData, int32_t nIndex, CAbif##Kind##Data* pRecord) {               \
    return GetFromHandle(hData, &CAbifData::m_arr##Kind, nIndex, pRecord);                                     \
  }                                                                                                            \
  int32_t ABIFData_GetCount_##Kind(CAbifData* hData) { return CountOfHandle(hData, &CAbifData::m_arr##Kind); } \
  uint32_t ABIFData_SetLimit_##Kind(CAbifData* hData, int32_t nLimit) {                                        \
    return LimitHandle(hData, &CAbifData::m_arr##Kind, nLimit);                                                \
  }

extern "C" {

CAbifData* ABIFData_Create(void) { return CreateDataHandle(); }

void ABIFData_Delete(CAbifData* hData) { DeleteDataHandle(hData); }

ABIF_LIST_EXPORTS(MyFax)
ABIF_LIST_EXPORTS(MyFaxGroup)
ABIF_LIST_EXPORTS(FaxGroup)
ABIF_LIST_EXPORTS(EMailGroup)
ABIF_LIST_EXPORTS(Contact)
ABIF_LIST_EXPORTS(ServerAddress)
ABIF_LIST_EXPORTS(EMailSubject)
ABIF_LIST_EXPORTS(EMailBody)

}  // extern "C"

#undef ABIF_LIST_EXPORTS
