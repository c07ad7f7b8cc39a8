/*
 * Public C interface of the address-book library Tolvexa.
 *
 * Callers create data handles, fill them with packed records, hand them to the file,
 * machine, import and export functions, read the records back and free the handles.
 * Every function returns a 32-bit status code (ABIF_OK on success) unless said otherwise;
 * nothing crosses this boundary as an exception. Text is UTF-16 in 16-bit units.
 */
#ifndef TOLVEXA_H
#define TOLVEXA_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ABIF_API __attribute__((visibility("default")))
#else
#define ABIF_API
#endif

/* One UTF-16 code unit; char16_t in C++ so that records work with std::u16string. */
#ifdef __cplusplus
typedef char16_t ABIF_WCHAR;
#else
typedef uint16_t ABIF_WCHAR;
#endif

#ifdef __cplusplus
#define ABIF_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define ABIF_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

ABIF_STATIC_ASSERT(sizeof(ABIF_WCHAR) == 2, "UTF-16 units are 2 bytes");

/* ---- Status codes ---------------------------------------------------------------------- */

#define ABIF_OK 0x00000000u
#define ABIF_ERR_FAILED 0x20000001u
#define ABIF_ERR_LIMIT 0x20000002u
#define ABIF_ERR_PASSWORD 0x20000003u
#define ABIF_ERR_CANCELED 0x20000004u
#define ABIF_ERR_INDEX 0x20000005u
#define ABIF_ERR_PARAM 0x20000006u
/* End of a record stream inside the file readers; never returned by a function. */
#define ABIF_END_OF_RECORDS 0x20000007u
#define ABIF_ERR_FORMAT 0x20000008u
#define ABIF_ERR_HANDLE 0x2000000au
#define ABIF_ERR_MEMORY 0x2000000bu
#define ABIF_ERR_REPLY 0x2000000cu
#define ABIF_ERR_NO_LIBRARY 0x2000000du
#define ABIF_ERR_DEVICE_IN_USE 0x2000000eu
#define ABIF_ERR_BOOK_IN_USE 0x2000000fu
#define ABIF_ERR_DUPLICATE 0x20000010u
#define ABIF_ERR_CORRUPT 0x20000011u
#define ABIF_ERR_PARTIAL 0x20000012u
#define ABIF_ERR_CIPHER 0x20000013u
/* Machine status query succeeded: ORed with the machine's status bits. */
#define ABIF_DEVICE_READY 0x21000000u
/* The machine answered with an error: the reply details are in the lower bytes. */
#define ABIF_DEVICE_ERROR 0x22000000u

/* ---- Kind-mask bits: select lists of a data handle --------------------------------------- */

#define ABIF_KIND_PCFAX 0x00001000u /* PC-Fax entries and PC-Fax groups */
#define ABIF_KIND_FAXGROUP 0x00002000u
#define ABIF_KIND_EMAILGROUP 0x00004000u
#define ABIF_KIND_SERVERADDRESS 0x00008000u
#define ABIF_KIND_EMAILSUBJECT 0x00010000u
#define ABIF_KIND_EMAILBODY 0x00020000u
#define ABIF_KIND_CONTACT 0x00040000u

/* ---- Flags of the password, file and machine functions ------------------------------------ */

#define ABIF_FLAG_PASSWORD 0x00000001u          /* password handling wanted */
#define ABIF_FLAG_GIVEN_PASSWORD 0x00000002u    /* try the caller's password first */
#define ABIF_FLAG_PROMPT 0x00000004u            /* may ask the user */
#define ABIF_FLAG_PANEL_LOCK 0x00000008u        /* panel lock; clear = scan/fax lock */
#define ABIF_FLAG_THREE_TRIES 0x00000010u       /* up to three dialog attempts */
#define ABIF_FLAG_CONFIRM_OVERWRITE 0x00000020u /* ask before overwriting a changed copy */
#define ABIF_FLAG_REFUSE_OVERWRITE 0x00000040u  /* without 0x20: refuse a conflicting update */
#define ABIF_FLAG_NO_PROGRESS 0x00000800u       /* machine operation without progress window */

/* ---- Packed records (1-byte alignment, little-endian, identical in 32 and 64 bits) --------
 * Many fields stand at odd offsets. Reach them through the structure (record.szName[i]) or
 * copy them out with memcpy: a pointer to such a field is misaligned for its type. */

#pragma pack(push, 1)

/* One PC-Fax speed-dial entry. szIndexKey and byFavorite carry no meaning here. */
typedef struct CAbifMyFaxData {
  uint16_t wNo;
  ABIF_WCHAR szName[65];
  ABIF_WCHAR szIndexKey[21];
  uint8_t byFavorite;
  ABIF_WCHAR szFaxNo[51];
  ABIF_WCHAR szCompany[65];
  ABIF_WCHAR szNote[255];
  uint8_t byCommMode;
  int64_t tUpdated; /* seconds since 1970-01-01 00:00 UTC */
  ABIF_WCHAR szReserved[65];
} CAbifMyFaxData;

/* One PC-Fax group; the first wMemberCount slots of wMembers are PC-Fax entry numbers. */
typedef struct CAbifMyFaxGroupData {
  uint16_t wNo;
  ABIF_WCHAR szName[65];
  ABIF_WCHAR szIndexKey[21];
  uint8_t byFavorite;
  int64_t tUpdated;
  uint16_t wMemberCount;
  uint16_t wMembers[30];
} CAbifMyFaxGroupData;

/* One fax group of the machine; the members are contact numbers. */
typedef struct CAbifFaxGroupData {
  uint16_t wNo;
  ABIF_WCHAR szName[65];
  ABIF_WCHAR szIndexKey[21];
  uint8_t byFavorite;
  uint16_t wMemberCount;
  uint16_t wMembers[120];
} CAbifFaxGroupData;

/* One e-mail group of the machine; the members are contact numbers. */
typedef struct CAbifEMailGroupData {
  uint16_t wNo;
  ABIF_WCHAR szName[65];
  ABIF_WCHAR szIndexKey[21];
  uint8_t byFavorite;
  uint16_t wMemberCount;
  uint16_t wMembers[10];
} CAbifEMailGroupData;

/* One contact (speed-dial entry) of the machine. */
typedef struct CAbifContactData {
  uint16_t wNo;
  ABIF_WCHAR szName[65];
  ABIF_WCHAR szIndexKey[21];
  uint8_t byFavorite;
  ABIF_WCHAR szMailAddress[65];
  ABIF_WCHAR szFaxNo[51];
} CAbifContactData;

/* One scan destination of the machine on a server; byServerType 1 = SMB, 0 = FTP. */
typedef struct CAbifServerAddressData {
  uint16_t wNo;
  uint8_t byServerType;
  ABIF_WCHAR szName[65];
  ABIF_WCHAR szServerName[65];
  uint16_t wPort;
  ABIF_WCHAR szLoginName[98];
  ABIF_WCHAR szPassword[33];
  ABIF_WCHAR szPath[97];
  ABIF_WCHAR szShareName[33];
} CAbifServerAddressData;

/* The machine's default e-mail subject. */
typedef struct CAbifEMailSubjectData {
  ABIF_WCHAR szSubject[51];
} CAbifEMailSubjectData;

/* The machine's default e-mail message body. */
typedef struct CAbifEMailBodyData {
  ABIF_WCHAR szBody[201];
} CAbifEMailBodyData;

#pragma pack(pop)

ABIF_STATIC_ASSERT(sizeof(CAbifMyFaxData) == 1056, "CAbifMyFaxData size");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, wNo) == 0, "CAbifMyFaxData.wNo");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, szName) == 2, "CAbifMyFaxData.szName");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, szIndexKey) == 132, "CAbifMyFaxData.szIndexKey");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, byFavorite) == 174, "CAbifMyFaxData.byFavorite");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, szFaxNo) == 175, "CAbifMyFaxData.szFaxNo");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, szCompany) == 277, "CAbifMyFaxData.szCompany");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, szNote) == 407, "CAbifMyFaxData.szNote");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, byCommMode) == 917, "CAbifMyFaxData.byCommMode");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, tUpdated) == 918, "CAbifMyFaxData.tUpdated");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxData, szReserved) == 926, "CAbifMyFaxData.szReserved");

ABIF_STATIC_ASSERT(sizeof(CAbifMyFaxGroupData) == 245, "CAbifMyFaxGroupData size");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxGroupData, wNo) == 0, "CAbifMyFaxGroupData.wNo");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxGroupData, szName) == 2, "CAbifMyFaxGroupData.szName");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxGroupData, szIndexKey) == 132, "CAbifMyFaxGroupData.szIndexKey");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxGroupData, byFavorite) == 174, "CAbifMyFaxGroupData.byFavorite");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxGroupData, tUpdated) == 175, "CAbifMyFaxGroupData.tUpdated");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxGroupData, wMemberCount) == 183, "CAbifMyFaxGroupData.wMemberCount");
ABIF_STATIC_ASSERT(offsetof(CAbifMyFaxGroupData, wMembers) == 185, "CAbifMyFaxGroupData.wMembers");

ABIF_STATIC_ASSERT(sizeof(CAbifFaxGroupData) == 417, "CAbifFaxGroupData size");
ABIF_STATIC_ASSERT(offsetof(CAbifFaxGroupData, wNo) == 0, "CAbifFaxGroupData.wNo");
ABIF_STATIC_ASSERT(offsetof(CAbifFaxGroupData, szName) == 2, "CAbifFaxGroupData.szName");
ABIF_STATIC_ASSERT(offsetof(CAbifFaxGroupData, szIndexKey) == 132, "CAbifFaxGroupData.szIndexKey");
ABIF_STATIC_ASSERT(offsetof(CAbifFaxGroupData, byFavorite) == 174, "CAbifFaxGroupData.byFavorite");
ABIF_STATIC_ASSERT(offsetof(CAbifFaxGroupData, wMemberCount) == 175, "CAbifFaxGroupData.wMemberCount");
ABIF_STATIC_ASSERT(offsetof(CAbifFaxGroupData, wMembers) == 177, "CAbifFaxGroupData.wMembers");

ABIF_STATIC_ASSERT(sizeof(CAbifEMailGroupData) == 197, "CAbifEMailGroupData size");
ABIF_STATIC_ASSERT(offsetof(CAbifEMailGroupData, wNo) == 0, "CAbifEMailGroupData.wNo");
ABIF_STATIC_ASSERT(offsetof(CAbifEMailGroupData, szName) == 2, "CAbifEMailGroupData.szName");
ABIF_STATIC_ASSERT(offsetof(CAbifEMailGroupData, szIndexKey) == 132, "CAbifEMailGroupData.szIndexKey");
ABIF_STATIC_ASSERT(offsetof(CAbifEMailGroupData, byFavorite) == 174, "CAbifEMailGroupData.byFavorite");
ABIF_STATIC_ASSERT(offsetof(CAbifEMailGroupData, wMemberCount) == 175, "CAbifEMailGroupData.wMemberCount");
ABIF_STATIC_ASSERT(offsetof(CAbifEMailGroupData, wMembers) == 177, "CAbifEMailGroupData.wMembers");

ABIF_STATIC_ASSERT(sizeof(CAbifContactData) == 407, "CAbifContactData size");
ABIF_STATIC_ASSERT(offsetof(CAbifContactData, wNo) == 0, "CAbifContactData.wNo");
ABIF_STATIC_ASSERT(offsetof(CAbifContactData, szName) == 2, "CAbifContactData.szName");
ABIF_STATIC_ASSERT(offsetof(CAbifContactData, szIndexKey) == 132, "CAbifContactData.szIndexKey");
ABIF_STATIC_ASSERT(offsetof(CAbifContactData, byFavorite) == 174, "CAbifContactData.byFavorite");
ABIF_STATIC_ASSERT(offsetof(CAbifContactData, szMailAddress) == 175, "CAbifContactData.szMailAddress");
ABIF_STATIC_ASSERT(offsetof(CAbifContactData, szFaxNo) == 305, "CAbifContactData.szFaxNo");

ABIF_STATIC_ASSERT(sizeof(CAbifServerAddressData) == 787, "CAbifServerAddressData size");
ABIF_STATIC_ASSERT(offsetof(CAbifServerAddressData, wNo) == 0, "CAbifServerAddressData.wNo");
ABIF_STATIC_ASSERT(offsetof(CAbifServerAddressData, byServerType) == 2, "CAbifServerAddressData.byServerType");
ABIF_STATIC_ASSERT(offsetof(CAbifServerAddressData, szName) == 3, "CAbifServerAddressData.szName");
ABIF_STATIC_ASSERT(offsetof(CAbifServerAddressData, szServerName) == 133, "CAbifServerAddressData.szServerName");
ABIF_STATIC_ASSERT(offsetof(CAbifServerAddressData, wPort) == 263, "CAbifServerAddressData.wPort");
ABIF_STATIC_ASSERT(offsetof(CAbifServerAddressData, szLoginName) == 265, "CAbifServerAddressData.szLoginName");
ABIF_STATIC_ASSERT(offsetof(CAbifServerAddressData, szPassword) == 461, "CAbifServerAddressData.szPassword");
ABIF_STATIC_ASSERT(offsetof(CAbifServerAddressData, szPath) == 527, "CAbifServerAddressData.szPath");
ABIF_STATIC_ASSERT(offsetof(CAbifServerAddressData, szShareName) == 721, "CAbifServerAddressData.szShareName");

ABIF_STATIC_ASSERT(sizeof(CAbifEMailSubjectData) == 102, "CAbifEMailSubjectData size");
ABIF_STATIC_ASSERT(offsetof(CAbifEMailSubjectData, szSubject) == 0, "CAbifEMailSubjectData.szSubject");

ABIF_STATIC_ASSERT(sizeof(CAbifEMailBodyData) == 402, "CAbifEMailBodyData size");
ABIF_STATIC_ASSERT(offsetof(CAbifEMailBodyData, szBody) == 0, "CAbifEMailBodyData.szBody");

/* ---- Handles ---------------------------------------------------------------------------- */

/* A data handle: an opaque record store made by ABIFData_Create, freed by ABIFData_Delete. */
#ifdef __cplusplus
class CAbifData;
#else
typedef struct CAbifData CAbifData;
#endif

/* One destination of AbifDevice_WriteData (natural alignment; owned by the caller). */
typedef struct _DESTDEVICE {
  uint32_t dwRow;               /* the caller's own reference; not read by the library */
  uint16_t wUseNetwork;         /* nonzero: reach this machine over the network */
  const ABIF_WCHAR* pszAddress; /* the machine's network address */
  uint16_t wPasscode;           /* lock passcode; 0xFFFF = none */
  uint32_t dwResult;            /* written by the library: this destination's status */
} DESTDEVICE;

/* ---- Set-up ----------------------------------------------------------------------------- */

ABIF_API uint32_t Abif_Initialize(uint16_t wLangId);
ABIF_API uint32_t Abif_SetHelpFileName(const ABIF_WCHAR* pszPath);

/* ---- PC-Fax book file ------------------------------------------------------------------- */

ABIF_API uint32_t AbifGADFile_Read(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t dwReserved);
ABIF_API uint32_t AbifGADFile_Write(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t dwReserved);
ABIF_API uint32_t AbifGADFile_Update(const ABIF_WCHAR* pszPath, CAbifData* hExpected, CAbifData* hNew, CAbifData* hOut,
                                     uint32_t dwFlags);
ABIF_API uint32_t AbifGADFile_Add(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t dwReserved);
/* Returns an opaque lock handle, or NULL. */
ABIF_API void* AbifGADFile_Lock(const ABIF_WCHAR* pszPath);
ABIF_API void AbifGADFile_Unlock(void* hLock);
ABIF_API uint32_t AbifGADFile_SetIfVersion(uint32_t dwVersion);

/* ---- Machine ------------------------------------------------------------------------------
 * pszDeviceName is a buffer of 260 units; an empty one receives the default device name. */

ABIF_API uint32_t AbifDevice_SetDestinationDevice(const ABIF_WCHAR* pszReserved, uint16_t wUseNetwork,
                                                  const ABIF_WCHAR* pszAddress, uint32_t dwIfVersion);
ABIF_API uint32_t AbifDevice_GetStatus(ABIF_WCHAR* pszDeviceName, uint32_t dwFlags);
/* pszPasscode is a buffer of 5 units. */
ABIF_API uint32_t AbifDevice_CertificationPassword(ABIF_WCHAR* pszDeviceName, uint32_t dwFlags,
                                                   ABIF_WCHAR* pszPasscode);
ABIF_API uint32_t AbifDevice_ReadData(ABIF_WCHAR* pszDeviceName, CAbifData* hData, uint32_t dwFlags,
                                      const ABIF_WCHAR* pszPasscode);
ABIF_API uint32_t AbifDevice_UpdateData(ABIF_WCHAR* pszDeviceName, CAbifData* hBase, CAbifData* hNew, CAbifData* hOut,
                                        uint32_t dwFlags, const ABIF_WCHAR* pszPasscode);
ABIF_API uint32_t AbifDevice_WriteData(ABIF_WCHAR* pszDeviceName, CAbifData* hData, uint32_t dwFlags,
                                       DESTDEVICE* pDestinations, uint32_t dwCount);
ABIF_API uint32_t AbifDevice_GetIfVersion(uint32_t dwReserved1, uint32_t dwReserved2, uint32_t* pdwVersion);

/* ---- Import, export, backup and restore --------------------------------------------------- */

ABIF_API uint32_t Abif_Import(int32_t nFileType, const ABIF_WCHAR* pszPath, int32_t nDestKinds, CAbifData* hData,
                              int32_t nFlags);
ABIF_API uint32_t Abif_Import_AdditionImportedFileType(int32_t nFileType, const ABIF_WCHAR* pszPath, int32_t nDestKinds,
                                                       CAbifData* hData, int32_t nFlags, int32_t* pnImportedFileType);
ABIF_API uint32_t Abif_Export(const ABIF_WCHAR* pszPath, int32_t nKind, CAbifData* hData, uint32_t dwReserved);
/* pszPassword is a buffer of 17 units. */
ABIF_API uint32_t Abif_Backup(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t dwFlags, ABIF_WCHAR* pszPassword);
ABIF_API uint32_t Abif_Restore(const ABIF_WCHAR* pszPath, CAbifData* hData, uint32_t dwFlags, ABIF_WCHAR* pszPassword);

/* ---- Blowfish for the caller's own data ---------------------------------------------------
 * Both buffers must hold dwLength rounded up to a multiple of 8; they may be the same. */

ABIF_API uint32_t Abif_Encode(const uint8_t* pKey, uint32_t dwKeyLength, uint8_t* pOutput, const uint8_t* pInput,
                              uint32_t dwLength);
ABIF_API void Abif_Decode(const uint8_t* pKey, uint32_t dwKeyLength, uint8_t* pOutput, const uint8_t* pInput,
                          uint32_t dwLength);

/* ---- Data handles ---------------------------------------------------------------------------
 * For each record kind: Add appends nCount records (a NULL array gives ABIF_ERR_PARAM, a full
 * list ABIF_ERR_LIMIT with the earlier records kept); GetAt copies the record at a 0-based
 * index; GetCount returns the number of records (ABIF_ERR_HANDLE for a bad handle, in place of
 * a count); SetLimit sets the item limit (negative = no limit). */

ABIF_API CAbifData* ABIFData_Create(void);
ABIF_API void ABIFData_Delete(CAbifData* hData);

ABIF_API uint32_t ABIFData_Add_MyFax(CAbifData* hData, int32_t nCount, const CAbifMyFaxData* pRecords);
ABIF_API uint32_t ABIFData_GetAt_MyFax(CAbifData* hData, int32_t nIndex, CAbifMyFaxData* pRecord);
ABIF_API int32_t ABIFData_GetCount_MyFax(CAbifData* hData);
ABIF_API uint32_t ABIFData_SetLimit_MyFax(CAbifData* hData, int32_t nLimit);

ABIF_API uint32_t ABIFData_Add_MyFaxGroup(CAbifData* hData, int32_t nCount, const CAbifMyFaxGroupData* pRecords);
ABIF_API uint32_t ABIFData_GetAt_MyFaxGroup(CAbifData* hData, int32_t nIndex, CAbifMyFaxGroupData* pRecord);
ABIF_API int32_t ABIFData_GetCount_MyFaxGroup(CAbifData* hData);
ABIF_API uint32_t ABIFData_SetLimit_MyFaxGroup(CAbifData* hData, int32_t nLimit);

ABIF_API uint32_t ABIFData_Add_FaxGroup(CAbifData* hData, int32_t nCount, const CAbifFaxGroupData* pRecords);
ABIF_API uint32_t ABIFData_GetAt_FaxGroup(CAbifData* hData, int32_t nIndex, CAbifFaxGroupData* pRecord);
ABIF_API int32_t ABIFData_GetCount_FaxGroup(CAbifData* hData);
ABIF_API uint32_t ABIFData_SetLimit_FaxGroup(CAbifData* hData, int32_t nLimit);

ABIF_API uint32_t ABIFData_Add_EMailGroup(CAbifData* hData, int32_t nCount, const CAbifEMailGroupData* pRecords);
ABIF_API uint32_t ABIFData_GetAt_EMailGroup(CAbifData* hData, int32_t nIndex, CAbifEMailGroupData* pRecord);
ABIF_API int32_t ABIFData_GetCount_EMailGroup(CAbifData* hData);
ABIF_API uint32_t ABIFData_SetLimit_EMailGroup(CAbifData* hData, int32_t nLimit);

ABIF_API uint32_t ABIFData_Add_Contact(CAbifData* hData, int32_t nCount, const CAbifContactData* pRecords);
ABIF_API uint32_t ABIFData_GetAt_Contact(CAbifData* hData, int32_t nIndex, CAbifContactData* pRecord);
ABIF_API int32_t ABIFData_GetCount_Contact(CAbifData* hData);
ABIF_API uint32_t ABIFData_SetLimit_Contact(CAbifData* hData, int32_t nLimit);

ABIF_API uint32_t ABIFData_Add_ServerAddress(CAbifData* hData, int32_t nCount, const CAbifServerAddressData* pRecords);
ABIF_API uint32_t ABIFData_GetAt_ServerAddress(CAbifData* hData, int32_t nIndex, CAbifServerAddressData* pRecord);
ABIF_API int32_t ABIFData_GetCount_ServerAddress(CAbifData* hData);
ABIF_API uint32_t ABIFData_SetLimit_ServerAddress(CAbifData* hData, int32_t nLimit);

ABIF_API uint32_t ABIFData_Add_EMailSubject(CAbifData* hData, int32_t nCount, const CAbifEMailSubjectData* pRecords);
ABIF_API uint32_t ABIFData_GetAt_EMailSubject(CAbifData* hData, int32_t nIndex, CAbifEMailSubjectData* pRecord);
ABIF_API int32_t ABIFData_GetCount_EMailSubject(CAbifData* hData);
ABIF_API uint32_t ABIFData_SetLimit_EMailSubject(CAbifData* hData, int32_t nLimit);

ABIF_API uint32_t ABIFData_Add_EMailBody(CAbifData* hData, int32_t nCount, const CAbifEMailBodyData* pRecords);
ABIF_API uint32_t ABIFData_GetAt_EMailBody(CAbifData* hData, int32_t nIndex, CAbifEMailBodyData* pRecord);
ABIF_API int32_t ABIFData_GetCount_EMailBody(CAbifData* hData);
ABIF_API uint32_t ABIFData_SetLimit_EMailBody(CAbifData* hData, int32_t nLimit);

#ifdef __cplusplus
}
#endif

#endif /* TOLVEXA_H */
