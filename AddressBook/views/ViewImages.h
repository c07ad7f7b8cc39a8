// Pictures of the program's current resources for the views: icons and bitmaps by id,
// and menus by id as wx popup menus.
#pragma once

#include <wx/bitmap.h>
#include <wx/menu.h>

#include <memory>

#include "platform/base/WinTypes.h"

// An icon of the program's resources; an invalid bitmap when missing.
wxBitmap AppIconBitmap(UINT id);
// A bitmap of the program's resources, magenta transparent; an invalid bitmap when missing.
wxBitmap AppMaskedBitmap(UINT id);
// The first popup of a menu resource; nullptr when missing.
std::unique_ptr<wxMenu> LoadAppPopup(UINT menuId);
