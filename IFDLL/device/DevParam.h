// The parameter block that a device operation's body hands to its worker: what to do,
// on which machine, with which data; the worker writes its result as its last act.
#pragma once

#include <cstdint>
#include <string>

#include "IFDLL/core/AbifData.h"
#include "Tolvexa.h"
#include "platform/base/WinTypes.h"

struct _DEVPARAM {
  std::u16string strDeviceName;      // still-image device name for the USB transport
  CAbifData* pBaseData = nullptr;    // update: the data last read from the machine
  CAbifData* pNewData = nullptr;     // update and write: the data to write
  CAbifData* pTargetData = nullptr;  // read: filled from the machine; update: the machine's new state
  std::u16string strPasscode;        // certification, read, update: the lock passcode as text
  DWORD dwFlags = 0;                 // ABIF_FLAG_* bits, and for update and write the ABIF_KIND_* bits to write
  DWORD dwResult = 0;
  std::int16_t nUseNetwork = 0;
  const char16_t* pszAddress = u"";
  DWORD dwIfVersion = 0;
  DESTDEVICE* pDestinations = nullptr;  // write only
  WORD wDestinationCount = 0;
};
