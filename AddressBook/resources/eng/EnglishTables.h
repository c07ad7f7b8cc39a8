// The parts of the main program's English resources, one per file of this folder;
// QuillmateBuiltinResources() lists them together.
#pragma once

#include "platform/res/Resources.h"

// Menu bar, drop-down and context menus, accelerators.
const qm::res::LanguageTables& QuillmateEnglishMenus();
// Dialog templates.
const qm::res::LanguageTables& QuillmateEnglishDialogs();
// Icons, bitmaps and cursors.
const qm::res::LanguageTables& QuillmateEnglishImages();
