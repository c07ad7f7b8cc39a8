// The parts of the main program's Traditional Chinese resources, one per file of this folder;
// TraditionalChineseResources.cpp lists them together in the bundle's entry.
#pragma once

#include "platform/res/Resources.h"

inline constexpr LANGID kTraditionalChineseLanguage = 1028;

// Menu bar, drop-down and context menus, accelerators.
const qm::res::LanguageTables& QuillmateTraditionalChineseMenus();
// Dialog templates.
const qm::res::LanguageTables& QuillmateTraditionalChineseDialogs();
// The program's icons, bitmaps and cursors, shared by every language.
const qm::res::LanguageTables& QuillmateEnglishImages();
