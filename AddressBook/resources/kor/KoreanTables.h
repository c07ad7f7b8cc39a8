// The parts of the main program's Korean bundle, one per file of this folder; the string
// table's file lists them together in the bundle's entry.
#pragma once

#include "platform/res/Resources.h"

// Menu bar, drop-down and context menus, accelerators.
const qm::res::LanguageTables& QuillmateKoreanMenus();
// Dialog templates.
const qm::res::LanguageTables& QuillmateKoreanDialogs();
