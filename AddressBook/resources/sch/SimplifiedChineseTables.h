// The parts of the main program's Simplified Chinese resources, one per file of this folder;
// SimplifiedChineseResources.cpp lists them together in the bundle's entry.
#pragma once

#include "platform/res/Resources.h"

// Menu bar, drop-down and context menus, accelerators.
const qm::res::LanguageTables& QuillmateSimplifiedChineseMenus();
// Dialog templates.
const qm::res::LanguageTables& QuillmateSimplifiedChineseDialogs();
