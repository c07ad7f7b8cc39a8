// Readers of system address books for the import wizard: the user picks entries in an
// address dialog, and every picked person (and every member of a picked list) becomes
// records of the destination kind. On this system both sources are vCard address books
// reached through a small provider interface (see AddressBookProvider.h).
#pragma once

#include <string_view>

#include "IFDLL/core/AbifData.h"
#include "platform/base/WinTypes.h"

// True when the MAPI source can be offered on the wizard's first page.
bool IsMapiUsable();

// Imports from the MAPI address book of the default profile into `store`.
// 0, 0x20000004 when the user cancelled, 0x20000001 for every other failure.
DWORD ImportFromMapi(int kind, CAbifData& store, void* parent);

// Imports from a Windows Address Book file (`path`; empty = the user's default book).
DWORD ImportFromWab(std::u16string_view path, int kind, CAbifData& store, void* parent);
