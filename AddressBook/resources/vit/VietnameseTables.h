// The parts of the main program's Vietnamese resources, one per file of this folder;
// VietnameseResources.cpp lists them together in the bundle's entry.
#pragma once

#include "platform/res/Resources.h"

// Menu bar, drop-down and context menus, accelerators.
const qm::res::LanguageTables& QuillmateVietnameseMenus();
// Dialog templates.
const qm::res::LanguageTables& QuillmateVietnameseDialogs();
