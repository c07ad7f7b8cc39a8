/*
 * Finds a resource by id for the current AppLanguage() and turns it into a wxWidgets bitmap or
 * popup menu.
 */
#include "AddressBook/views/ViewImages.h"

#include "AddressBook/model/AppResources.h"
#include "platform/ui/wx/WxResources.h"

wxBitmap AppIconBitmap(UINT id) {
  const qm::res::Image* image = AppResourceModule().FindImage(qm::res::ResType::Icon, id, AppLanguage());
  return image ? qm::ui::LoadBitmap(*image) : wxBitmap();
}

wxBitmap AppMaskedBitmap(UINT id) {
  const qm::res::Image* image = AppResourceModule().FindImage(qm::res::ResType::Bitmap, id, AppLanguage());
  wxBitmap bitmap = image ? qm::ui::LoadBitmap(*image) : wxBitmap();
  // Magenta becomes transparent only in a picture without an alpha channel of its own. The bitmap
  // takes ownership of the new mask.
  if (bitmap.IsOk() && !bitmap.HasAlpha()) bitmap.SetMask(new wxMask(bitmap, wxColour(255, 0, 255)));
  return bitmap;
}

std::unique_ptr<wxMenu> LoadAppPopup(UINT menuId) {
  const qm::res::Menu* menu = AppResourceModule().FindMenu(menuId, AppLanguage());
  if (menu == nullptr || menu->items.empty()) return nullptr;
  return std::unique_ptr<wxMenu>(qm::ui::CreateMenu(menu->items.front().children));
}
