/*
 * Turns parsed resources into wx menus, accelerators, bitmaps, icons and cursors. Menus are built
 * recursively: CreateMenu and AppendItems call each other for each nested popup. Menu items and
 * accelerators pass their command ids through the same ToWxCommandId, so a shortcut and its menu
 * item reach the same handler. Images go through DecodePng, and data that can't be decoded gives
 * an invalid object rather than an error.
 */
#include "platform/ui/wx/WxResources.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <vector>

#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/WxText.h"

namespace qm::ui {

using namespace qm::res;

namespace {

bool Listed(std::span<const UINT> ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Adds the items in order. An id in checkableIds becomes a check item even when it starts
// unchecked, because wx lets only checkable items be checked later.
void AppendItems(wxMenu& menu, std::span<const MenuItem> items, std::span<const UINT> checkableIds) {
  for (const MenuItem& item : items) {
    if (item.flags & MF_SEPARATOR) {
      menu.AppendSeparator();
      continue;
    }
    wxString text = ToWx(item.text);
    // wx takes an item without a label for a stock item and refuses it otherwise; an empty
    // label (a placeholder that is replaced before the menu shows) becomes one blank.
    if (text.empty()) text = " ";
    wxMenuItem* added;
    if (item.flags & MF_POPUP) {
      // The parent menu takes ownership of the submenu.
      added = menu.AppendSubMenu(CreateMenu(item.children, checkableIds), text);
    } else if ((item.flags & MF_CHECKED) || Listed(checkableIds, item.id)) {
      added = menu.AppendCheckItem(ToWxCommandId(item.id), text);
      added->Check((item.flags & MF_CHECKED) != 0);
    } else {
      added = menu.Append(ToWxCommandId(item.id), text);
    }
    // Windows has separate grayed and disabled states; wx has one, so either flag disables the
    // item.
    if (item.flags & (MF_GRAYED | MF_DISABLED)) added->Enable(false);
  }
}

// Maps a Windows virtual key to a wx key code, or to 0 when there is no mapping here. Digits and
// capital letters have the same codes in both.
int ToWxKey(WORD key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return key;
  // Both sets number the function keys consecutively, so the offset carries over: VK_F5 is VK_F1 +
  // 4 and gives WXK_F1 + 4.
  if (key >= VK_F1 && key <= VK_F12) return WXK_F1 + (key - VK_F1);
  switch (key) {
    case VK_BACK:
      return WXK_BACK;
    case VK_TAB:
      return WXK_TAB;
    case VK_RETURN:
      return WXK_RETURN;
    case VK_ESCAPE:
      return WXK_ESCAPE;
    case VK_SPACE:
      return WXK_SPACE;
    case VK_PRIOR:
      return WXK_PAGEUP;
    case VK_NEXT:
      return WXK_PAGEDOWN;
    case VK_END:
      return WXK_END;
    case VK_HOME:
      return WXK_HOME;
    case VK_LEFT:
      return WXK_LEFT;
    case VK_UP:
      return WXK_UP;
    case VK_RIGHT:
      return WXK_RIGHT;
    case VK_DOWN:
      return WXK_DOWN;
    case VK_INSERT:
      return WXK_INSERT;
    case VK_DELETE:
      return WXK_DELETE;
    default:
      return 0;
  }
}

wxImage DecodePng(const Image& image) {
  // Registered on first need, since wx can't load a PNG without its handler; wx then owns the
  // handler.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxImage decoded;
  if (image.png.empty()) return decoded;
  wxMemoryInputStream stream(image.png.data(), image.png.size());
  wxLogNull quiet;  // damaged bytes give an invalid image, not a log window
  decoded.LoadFile(stream, wxBITMAP_TYPE_PNG);
  return decoded;
}

}  // namespace

// The caller owns the returned menu until it is attached to a parent menu or a menu bar.
wxMenu* CreateMenu(std::span<const MenuItem> items, std::span<const UINT> checkableIds) {
  auto* menu = new wxMenu;
  AppendItems(*menu, items, checkableIds);
  return menu;
}

wxMenuBar* CreateMenuBar(const Menu& menu, std::span<const UINT> checkableIds) {
  auto* bar = new wxMenuBar;
  for (const MenuItem& item : menu.items) {
    // Only popups can stand on a wx menu bar, so top-level commands and separators are left out.
    if (!(item.flags & MF_POPUP)) continue;
    bar->Append(CreateMenu(item.children, checkableIds), ToWx(item.text));
    // The index is counted on the bar, not in the resource, because skipped items would shift it.
    if (item.flags & (MF_GRAYED | MF_DISABLED)) bar->EnableTop(bar->GetMenuCount() - 1, false);
  }
  return bar;
}

// Without FVIRTKEY the key is a character code, so it is passed on unchanged and the modifier
// flags are ignored. With it, FCONTROL and 'S' give Ctrl+S.
wxAcceleratorEntry ToWxAccelerator(const Accelerator& accelerator) {
  int flags = wxACCEL_NORMAL;
  int key = accelerator.key;
  if (accelerator.flags & FVIRTKEY) {
    key = ToWxKey(accelerator.key);
    if (accelerator.flags & FCONTROL) flags |= wxACCEL_CTRL;
    if (accelerator.flags & FSHIFT) flags |= wxACCEL_SHIFT;
    if (accelerator.flags & FALT) flags |= wxACCEL_ALT;
  }
  // A default entry has key code 0 and fails IsOk, which is how ToWxAccelerators recognises and
  // drops it.
  if (key == 0) return wxAcceleratorEntry();
  return wxAcceleratorEntry(flags, key, ToWxCommandId(accelerator.command));
}

std::vector<wxAcceleratorEntry> ToWxAccelerators(const AcceleratorTable& table) {
  std::vector<wxAcceleratorEntry> entries;
  for (const Accelerator& accelerator : table.entries) {
    wxAcceleratorEntry entry = ToWxAccelerator(accelerator);
    if (entry.IsOk()) entries.push_back(entry);
  }
  return entries;
}

wxAcceleratorTable CreateAcceleratorTable(const AcceleratorTable& table) {
  std::vector<wxAcceleratorEntry> entries = ToWxAccelerators(table);
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

wxBitmap LoadBitmap(const Image& image) {
  wxImage decoded = DecodePng(image);
  return decoded.IsOk() ? wxBitmap(decoded) : wxBitmap();
}

wxIcon LoadIcon(const Image& image) {
  wxIcon icon;
  wxBitmap bitmap = LoadBitmap(image);
  // An undecodable image leaves the icon empty, since only a valid bitmap is copied.
  if (bitmap.IsOk()) icon.CopyFromBitmap(bitmap);
  return icon;
}

wxCursor LoadCursor(const Image& image) {
  wxImage decoded = DecodePng(image);
  if (!decoded.IsOk()) return wxCursor();
  // The hotspot has to be set on the image first, as the cursor reads these options when it is
  // constructed.
  decoded.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, image.hotspotX);
  decoded.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, image.hotspotY);
  return wxCursor(decoded);
}

}  // namespace qm::ui
