/* A plain C client of Tolvexa for a process without a window system:
 *
 *   abif_headless_read machine <address>                 reads the machine's book
 *   abif_headless_read pcfax-write <path> <entries> <groups>
 *                                                        writes a PC-Fax book, every text at its longest
 *   abif_headless_read pcfax-open <path>                 reads a PC-Fax book
 *
 * Prints what it read ("contacts 2" and so on, one count a line) and the process's peak
 * resident size ("peak-kb <n>"). Exits 0 on success, 1 when a call failed, 2 on bad usage. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>

#include "Tolvexa.h"

#define NAME_UNITS 260

/* ASCII text as UTF-16 units, NUL-terminated; `units` holds room for it. */
static void ToUnits(const char* text, ABIF_WCHAR* units, size_t room) {
  size_t i;
  for (i = 0; text[i] != 0 && i + 1 < room; ++i) units[i] = (ABIF_WCHAR)(unsigned char)text[i];
  units[i] = 0;
}

/* The record structures are packed, so a text field may lie at an odd address: its units
   are copied in byte by byte. */
static void Fill(void* field, size_t units, ABIF_WCHAR unit) {
  const ABIF_WCHAR end = 0;
  unsigned char* bytes = (unsigned char*)field;
  size_t i;
  for (i = 0; i + 1 < units; ++i) memcpy(bytes + i * sizeof unit, &unit, sizeof unit);
  memcpy(bytes + (units - 1) * sizeof unit, &end, sizeof end);
}

static void PrintPeak(void) {
  struct rusage usage;
  if (getrusage(RUSAGE_SELF, &usage) == 0) printf("peak-kb %ld\n", usage.ru_maxrss);
}

static int ReadMachine(const char* address) {
  ABIF_WCHAR units[NAME_UNITS];
  ABIF_WCHAR deviceName[NAME_UNITS];
  CAbifData* data = ABIFData_Create();
  uint32_t status;
  memset(deviceName, 0, sizeof deviceName);
  ToUnits(address, units, NAME_UNITS);
  status = AbifDevice_SetDestinationDevice(NULL, 1, units, 2);
  if (status == ABIF_OK) status = AbifDevice_ReadData(deviceName, data, ABIF_FLAG_NO_PROGRESS, NULL);
  if (status != ABIF_OK) {
    fprintf(stderr, "abif_headless_read: machine read failed: 0x%08x\n", (unsigned)status);
    ABIFData_Delete(data);
    return 1;
  }
  printf("contacts %d\n", (int)ABIFData_GetCount_Contact(data));
  printf("fax-groups %d\n", (int)ABIFData_GetCount_FaxGroup(data));
  printf("email-groups %d\n", (int)ABIFData_GetCount_EMailGroup(data));
  printf("servers %d\n", (int)ABIFData_GetCount_ServerAddress(data));
  ABIFData_Delete(data);
  return 0;
}

static int WritePcFax(const char* path, int entries, int groups) {
  ABIF_WCHAR units[NAME_UNITS];
  CAbifData* data = ABIFData_Create();
  CAbifMyFaxData entry;
  CAbifMyFaxGroupData group;
  uint32_t status = ABIF_OK;
  int i;
  int m;
  for (i = 0; i < entries && status == ABIF_OK; ++i) {
    memset(&entry, 0, sizeof entry);
    entry.wNo = (uint16_t)(i + 1);
    Fill(entry.szName, 65, (ABIF_WCHAR)('A' + i % 26));
    Fill(entry.szFaxNo, 51, (ABIF_WCHAR)('0' + i % 10));
    Fill(entry.szCompany, 65, 'c');
    Fill(entry.szNote, 255, 'n');
    Fill(entry.szReserved, 65, 'r');
    entry.tUpdated = 1700000000 + i;
    status = ABIFData_Add_MyFax(data, 1, &entry);
  }
  for (i = 0; i < groups && status == ABIF_OK; ++i) {
    memset(&group, 0, sizeof group);
    group.wNo = (uint16_t)(i + 1);
    Fill(group.szName, 65, (ABIF_WCHAR)('a' + i % 26));
    group.tUpdated = 1700000000 + i;
    group.wMemberCount = entries < 30 ? (uint16_t)entries : 30;
    for (m = 0; m < group.wMemberCount; ++m) group.wMembers[m] = (uint16_t)((i + m) % entries + 1);
    status = ABIFData_Add_MyFaxGroup(data, 1, &group);
  }
  ToUnits(path, units, NAME_UNITS);
  if (status == ABIF_OK) status = AbifGADFile_Write(units, data, 0);
  ABIFData_Delete(data);
  if (status != ABIF_OK) {
    fprintf(stderr, "abif_headless_read: PC-Fax write failed: 0x%08x\n", (unsigned)status);
    return 1;
  }
  return 0;
}

static int OpenPcFax(const char* path) {
  ABIF_WCHAR units[NAME_UNITS];
  CAbifData* data = ABIFData_Create();
  uint32_t status;
  ToUnits(path, units, NAME_UNITS);
  status = AbifGADFile_Read(units, data, 0);
  if (status != ABIF_OK) {
    fprintf(stderr, "abif_headless_read: PC-Fax read failed: 0x%08x\n", (unsigned)status);
    ABIFData_Delete(data);
    return 1;
  }
  printf("pcfax-entries %d\n", (int)ABIFData_GetCount_MyFax(data));
  printf("pcfax-groups %d\n", (int)ABIFData_GetCount_MyFaxGroup(data));
  ABIFData_Delete(data);
  return 0;
}

int main(int argc, char** argv) {
  int result = 2;
  if (argc == 3 && strcmp(argv[1], "machine") == 0) {
    result = ReadMachine(argv[2]);
  } else if (argc == 5 && strcmp(argv[1], "pcfax-write") == 0) {
    result = WritePcFax(argv[2], atoi(argv[3]), atoi(argv[4]));
  } else if (argc == 3 && strcmp(argv[1], "pcfax-open") == 0) {
    result = OpenPcFax(argv[2]);
  } else {
    fprintf(stderr, "usage: abif_headless_read machine <address> | pcfax-write <path> <entries> <groups> | "
                    "pcfax-open <path>\n");
  }
  if (result == 0) PrintPeak();
  return result;
}
