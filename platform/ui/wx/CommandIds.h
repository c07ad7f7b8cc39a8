// Command ids for wx menus and accelerators. wx accepts menu ids below 0x7FFF only, while
// Windows command ids run to 0xFFFF (0x8000 and up for application commands, 0xE100 and up
// for the standard ones). Ids below 0x7FFF are kept; each higher id gets a wx id reserved for
// it on first use, the same for the life of the process. Bind menu handlers with
// ToWxCommandId(ID_...) and turn event ids back with FromWxCommandId. UI thread only.
#pragma once

#include "platform/base/WinTypes.h"

namespace qm::ui {

int ToWxCommandId(UINT id);
// The Windows command id of a wx id; ids not handed out by ToWxCommandId come back as they are.
UINT FromWxCommandId(int wxId);

}  // namespace qm::ui
