// The main program's current resources and its message boxes. Until the program
// selects a language bundle at start-up, its built-in English tables are used.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/res/Resources.h"

// Replaces the program's resource module and the language its lookups ask for.
void SetAppResources(qm::res::ResourceModule module, LANGID language);
const qm::res::ResourceModule& AppResourceModule();
// The language the program's lookups ask for.
LANGID AppLanguage();

// A string of the program's current string table; empty when missing.
std::u16string LoadAppString(UINT id);

// A message box titled with the program's localised name; a style without an icon
// gets the warning icon (MB_OK, MB_OKCANCEL) or the question icon (yes/no styles).
int AppMessageBox(std::u16string_view text, UINT style);
