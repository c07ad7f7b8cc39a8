// Checks of what the user typed into a record editor, and the standard messages for a
// bad entry number and for bad characters.
#pragma once

#include "common/CharClass.h"
#include "common/EmailAddress.h"
#include "platform/base/WinTypes.h"

// "The value of ID is invalid." and, on a second line, the range 1 to `maxId`; OK button.
void ShowIdRangeMessage(int maxId);
// "Invalid characters in <field>." and, on a second line, the rule text; OK button.
// Both texts are string ids of the program's string table.
void ShowInvalidCharsMessage(UINT fieldNameId, UINT ruleTextId);
