// The parts of the main program's Traditional Chinese resources, one per file of this folder;
// TraditionalChineseResources.cpp lists them together in the bundle's entry.
#pragma once

#include "platform/res/Resources.h"

// Menu bar, drop-down and context menus, accelerators.
const qm::res::LanguageTables& QuillmateTraditionalChineseMenus();
// Dialog templates.
const qm::res::LanguageTables& QuillmateTraditionalChineseDialogs();
