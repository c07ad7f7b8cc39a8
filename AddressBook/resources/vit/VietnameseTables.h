// The parts of the main program's Vietnamese resources, one per file of this folder;
// VietnameseResources.cpp lists them together in the bundle's entry.
#pragma once

#include "platform/res/Resources.h"

inline constexpr LANGID kVietnameseLanguage = 1066;

// Menu bar, drop-down and context menus, accelerators.
const qm::res::LanguageTables& QuillmateVietnameseMenus();
// Dialog templates.
const qm::res::LanguageTables& QuillmateVietnameseDialogs();
// The program's icons, bitmaps and cursors, shared by every language.
const qm::res::LanguageTables& QuillmateEnglishImages();
