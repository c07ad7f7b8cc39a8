// The parts of the main program's Thai resources, one per file of this folder;
// ThaiResources.cpp lists them together in the bundle's entry.
#pragma once

#include "platform/res/Resources.h"

// Menu bar, drop-down and context menus, accelerators.
const qm::res::LanguageTables& QuillmateThaiMenus();
// Dialog templates.
const qm::res::LanguageTables& QuillmateThaiDialogs();
