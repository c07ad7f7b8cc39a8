/* A plain C client of Tolvexa: creates a data handle, stores a contact with non-ASCII text,
 * reads it back and frees the handle. Exits 0 on success. */
#include <stdio.h>
#include <string.h>

#include "Tolvexa.h"

/* "Zoë Ångström 東京" and an e-mail address, as UTF-16 units. */
static const ABIF_WCHAR kName[] = {0x005A, 0x006F, 0x00EB, 0x0020, 0x00C5, 0x006E, 0x0067, 0x0073,
                                   0x0074, 0x0072, 0x00F6, 0x006D, 0x0020, 0x6771, 0x4EAC, 0x0000};
static const ABIF_WCHAR kMail[] = {'z', 'o', 'e', '@', 'e', 'x', 'a', 'm', 'p', 'l', 'e', '.', 'o', 'r', 'g', 0};

static int Check(int ok, const char* what) {
  if (!ok) fprintf(stderr, "abif_smoke: %s\n", what);
  return ok;
}

int main(void) {
  CAbifData* data = ABIFData_Create();
  CAbifContactData contact;
  CAbifContactData back;
  size_t i;
  int ok = 1;

  if (!Check(data != NULL, "ABIFData_Create returned NULL")) return 1;

  memset(&contact, 0, sizeof contact);
  contact.wNo = 7;
  contact.byFavorite = 1;
  for (i = 0; kName[i] != 0; ++i) contact.szName[i] = kName[i];
  for (i = 0; kMail[i] != 0; ++i) contact.szMailAddress[i] = kMail[i];

  ok &= Check(ABIFData_Add_Contact(data, 1, &contact) == ABIF_OK, "ABIFData_Add_Contact failed");
  ok &= Check(ABIFData_GetCount_Contact(data) == 1, "contact count is not 1");
  memset(&back, 0xAB, sizeof back);
  ok &= Check(ABIFData_GetAt_Contact(data, 0, &back) == ABIF_OK, "ABIFData_GetAt_Contact failed");
  ok &= Check(memcmp(&back, &contact, sizeof contact) == 0, "the contact read back differs");
  ok &= Check(back.szName[13] == 0x6771 && back.szName[2] == 0x00EB, "the name's non-ASCII units differ");
  ok &= Check(ABIFData_GetAt_Contact(data, 1, &back) == ABIF_ERR_INDEX, "index 1 is not out of range");

  ABIFData_Delete(data);
  ok &= Check(ABIFData_GetCount_Contact(data) == (int32_t)ABIF_ERR_HANDLE, "a deleted handle is still accepted");
  return ok ? 0 : 1;
}
