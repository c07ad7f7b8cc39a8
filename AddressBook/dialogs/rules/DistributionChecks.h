// The window-free rules of the distribution dialog: its machine rows, the panel-lock
// password edit, the tick limit, the destinations of a send, the text of each result
// and the sort keys of the columns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "IFDLL/include/Tolvexa.h"
#include "platform/base/WinTypes.h"

// One machine row of the list.
struct _DEVICEITEMDATA {
  std::u16string name;     // SysName of a found machine; empty for one added by address
  std::u16string address;  // as found or typed; an IPv6 address without brackets
  std::u16string third;    // never filled; copied with the row
  int password = -1;       // -1 none, else the panel-lock password 0 to 9999
  int status = -1;         // -1 not sent yet, else the library status of the last send
  BOOL manual = FALSE;     // added by address
  BOOL ticked = FALSE;     // the tick as captured when a search starts
};

inline constexpr int kMaxTickedDevices = 100;
inline constexpr int kMaxDeviceRows = 260;
inline constexpr int kPasswordDigits = 4;
inline constexpr WORD kNoPanelPassword = 0xFFFF;
inline constexpr DWORD kDestinationPreset = 0x20000001;

// Library statuses that the Status column names.
inline constexpr DWORD kStatusPasswordError = 0x20000003;
inline constexpr DWORD kStatusCanceled = 0x20000004;
inline constexpr DWORD kStatusDelayedFax = 0x20000012;
inline constexpr DWORD kStatusConnectionError = 0x22010002;

// What the password edit asks of Apply: a password, none, or a refusal (1 to 3 digits).
struct PasswordEntry {
  bool valid = false;
  int password = -1;  // -1 removes the password
};
PasswordEntry ParsePanelPassword(std::u16string_view text);
// The edit's text for a row's password: four digits, or empty for none.
std::u16string PanelPasswordText(int password);

// Whether one more row may be ticked when `ticked` rows are.
bool MayTickAnother(int ticked);

// The string of the Status column for a status other than -1.
UINT DistributionStatusString(DWORD status);

// The message that closes a send, from the destinations' results: every machine took the
// book; the user canceled before every machine was reached (then how many took it, fully or
// in part, of how many were ticked); or some machines failed.
struct SendOutcome {
  UINT message = 0;
  bool information = false;  // shown with the information icon
  int updated = 0;
  int total = 0;
};
SendOutcome SummarizeSend(const std::vector<DWORD>& results);

// The sort key of a row in column 0 to 3: name, address, "1"/"0" for a password, the
// status as a signed decimal.
std::u16string DistributionSortKey(const _DEVICEITEMDATA& row, int column);

// The destinations of a send, in the order of `rows` (the ticked list rows, each with
// its list position): IPv6 addresses in brackets, passwords as 16 bits, results preset.
// `addresses` holds the texts the entries point to; keep it until the call has returned.
std::vector<DESTDEVICE> BuildDestinations(const std::vector<std::pair<int, const _DEVICEITEMDATA*>>& rows,
                                          std::vector<std::u16string>& addresses);
