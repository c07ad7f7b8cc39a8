/*
 * Reads rows, headers and pictures out of wx list controls, changes their selection, and produces
 * pointer input for them. Pictures are compared as wxImage pixels, with the expected one passed
 * through an image list as the shown one was. PointAt moves the real pointer and waits for it,
 * whereas SendMouse and SendBeginDrag only process an event in the window's handler and leave the
 * pointer where it is.
 */
#include "support/ListInput.h"

#include <wx/app.h>
#include <wx/imaglist.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ui/wx/WxResources.h"

namespace selecttest {

std::vector<std::string> ColumnTexts(const wxListCtrl& list, int column) {
  std::vector<std::string> texts;
  for (long row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, column).utf8_string());
  return texts;
}

std::vector<std::string> ColumnTitles(const wxListCtrl& list) {
  std::vector<std::string> titles;
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    wxListItem item;
    // The mask tells GetColumn which fields to fetch; without it the text would not be filled in.
    item.SetMask(wxLIST_MASK_TEXT);
    list.GetColumn(column, item);
    titles.push_back(item.GetText().utf8_string());
  }
  return titles;
}

std::vector<int> HeaderImages(const wxListCtrl& list) {
  std::vector<int> images;
  for (int column = 0; column < list.GetColumnCount(); ++column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    list.GetColumn(column, item);
    images.push_back(item.GetImage());
  }
  return images;
}

wxImage HeaderPicture(const wxListCtrl& list, int column) {
  wxListItem item;
  item.SetMask(wxLIST_MASK_IMAGE);
  if (!list.GetColumn(column, item) || item.GetImage() < 0) return wxImage();
  const wxImageList* images = list.GetImageList(wxIMAGE_LIST_SMALL);
  // A header can name an index that its image list does not hold, so the index is checked before
  // GetBitmap.
  if (images == nullptr || item.GetImage() >= images->GetImageCount()) return wxImage();
  return images->GetBitmap(item.GetImage()).ConvertToImage();
}

wxImage ListPicture(const qm::res::Image& image) {
  const wxBitmap decoded = qm::ui::LoadBitmap(image);
  if (!decoded.IsOk()) return wxImage();
  // Through an image list like the lists' own, so that both pictures are held alike.
  wxImageList images(16, 16, true);
  const int index = images.Add(decoded);
  return index < 0 ? wxImage() : images.GetBitmap(index).ConvertToImage();
}

bool SamePicture(const wxImage& a, const wxImage& b) {
  // The size and alpha checks must come first: the comparisons below take their length from `a`
  // and would otherwise read past the end of `b`.
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha()) return false;
  // A 16 by 16 picture has 256 pixels, so 256 alpha bytes and 768 colour bytes are compared.
  const std::size_t pixels = static_cast<std::size_t>(a.GetWidth()) * a.GetHeight();
  if (a.HasAlpha() && !std::equal(a.GetAlpha(), a.GetAlpha() + pixels, b.GetAlpha())) return false;
  return std::equal(a.GetData(), a.GetData() + pixels * 3, b.GetData());
}

void SelectByName(wxListCtrl& list, const std::vector<std::string>& names) {
  for (long row = 0; row < list.GetItemCount(); ++row) {
    const bool wanted = std::find(names.begin(), names.end(), list.GetItemText(row).utf8_string()) != names.end();
    // The last argument limits the change to the selected state, so a 0 clears the selection and
    // leaves the row's focus alone. Rows sharing a listed name are all selected, and a name
    // without a row is ignored.
    list.SetItemState(row, wanted ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  }
}

std::vector<std::string> SelectedNames(const wxListCtrl& list) {
  std::vector<std::string> names;
  // Starting at -1 includes row 0 in the search; each later call looks only below the row just
  // found.
  for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    names.push_back(list.GetItemText(row).utf8_string());
  }
  return names;
}

bool PointAt(const wxWindow* window, const wxDialog& dialog) {
  // For a window at (100, 50) of 80 by 20 the target is (140, 60).
  const wxRect rect = window ? window->GetScreenRect() : dialog.GetScreenRect();
  // Outside: just below the dialog's frame.
  const wxPoint target = window ? rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2)
                                : wxPoint(rect.x + rect.width / 2, rect.GetBottom() + 40);
  wxUIActionSimulator simulator;
  simulator.MouseMove(target);
  // The move reaches the display asynchronously, so the position is polled for up to five seconds.
  // Yielding lets wx handle the enter and motion events meanwhile; false means the pointer never
  // arrived.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    wxYield();
    if (wxGetMousePosition() == target) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

wxWindow* RowsWindow(wxListCtrl& list) {
  for (wxWindow* child : list.GetChildren()) {
    // Compared as plain addresses, since the class of m_mainWin need not be defined here for that.
    // If no child matches, the list itself is returned.
    if (static_cast<const void*>(child) == static_cast<const void*>(list.m_mainWin)) return child;
  }
  return &list;
}

void SendMouse(wxWindow& window, wxEventType type) {
  wxMouseEvent event(type);
  event.SetEventObject(&window);
  event.SetId(window.GetId());
  // A press reports the left button as down and a release as up; motion keeps the event's default,
  // which is up.
  if (type != wxEVT_MOTION) event.SetLeftDown(type != wxEVT_LEFT_UP);
  window.GetEventHandler()->ProcessEvent(event);
}

void SendBeginDrag(wxListCtrl& list) {
  wxListEvent event(wxEVT_LIST_BEGIN_DRAG, list.GetId());
  event.SetEventObject(&list);
  list.GetEventHandler()->ProcessEvent(event);
}

}  // namespace selecttest
