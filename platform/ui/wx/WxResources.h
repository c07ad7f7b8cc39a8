// wx objects from resource tables: menu bars and popup menus, accelerator tables, and
// images (icons, bitmaps, cursors) from their embedded PNG bytes.
#pragma once

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/menu.h>

#include <span>

#include "platform/res/Resources.h"

namespace qm::ui {

// A menu bar from a menu's top-level popups. Items flagged MF_CHECKED, and those whose
// ids are listed in `checkableIds`, become check items (wx checks only those); MF_GRAYED
// and MF_DISABLED items start disabled. Top-level items that are not popups are skipped.
// Item ids are ToWxCommandId of the table's ids (see CommandIds.h).
wxMenuBar* CreateMenuBar(const res::Menu& menu, std::span<const UINT> checkableIds = {});
// A menu (e.g. a context menu) from a list of items, with popups nested as submenus.
wxMenu* CreateMenu(std::span<const res::MenuItem> items, std::span<const UINT> checkableIds = {});

// The wx entry of one accelerator: virtual keys mapped to wx key codes, FCONTROL/FSHIFT/FALT
// to the wx modifiers, the command through ToWxCommandId. An invalid entry (IsOk() false) for a key wx cannot express.
wxAcceleratorEntry ToWxAccelerator(const res::Accelerator& accelerator);
// The table's entries that wx can express (ToWxAccelerator), in order.
std::vector<wxAcceleratorEntry> ToWxAccelerators(const res::AcceleratorTable& table);
wxAcceleratorTable CreateAcceleratorTable(const res::AcceleratorTable& table);

// Decodes an image's PNG bytes; an invalid bitmap when they are not a PNG.
wxBitmap LoadBitmap(const res::Image& image);
wxIcon LoadIcon(const res::Image& image);
// A cursor with the image's hotspot.
wxCursor LoadCursor(const res::Image& image);

}  // namespace qm::ui
