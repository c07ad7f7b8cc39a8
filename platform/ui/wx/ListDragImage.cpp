/*
 * Draws the first selected row of a list into a bitmap and shows it in a popup beside the cursor.
 * Begin creates the popup and captures the mouse, each Move call repositions it, and End undoes
 * both. The popup pointer doubles as the sign that a drag is running.
 */
#include "platform/ui/wx/ListDragImage.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The image stands a little below and right of the cursor's hot spot.
const wxPoint kImageOffset(12, 12);

// The row's icon and first-column text on the selection colour.
wxBitmap RowPicture(const wxListCtrl& list, long row) {
  const wxString text = list.GetItemText(row);
  wxListItem item;
  item.SetId(row);
  item.SetMask(wxLIST_MASK_IMAGE);
  list.GetItem(item);
  wxImageList* images = list.GetImageList(wxIMAGE_LIST_SMALL);
  const bool hasIcon = images && item.GetImage() >= 0 && item.GetImage() < images->GetImageCount();

  const wxSize textSize = list.GetTextExtent(text.empty() ? wxString(" ") : text);
  const int iconWidth = hasIcon ? 18 : 0;
  // With text 12 pixels high the picture is max(12, 16) + 2 = 18 high, which puts the icon at y 1
  // and the text at y 3.
  const wxSize size(iconWidth + textSize.x + 4, std::max(textSize.y, 16) + 2);

  wxBitmap bitmap(size);
  wxMemoryDC dc(bitmap);
  dc.SetFont(list.GetFont());
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
  dc.Clear();
  if (hasIcon) images->Draw(item.GetImage(), dc, 1, (size.y - 16) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  dc.DrawText(text, iconWidth + 2, (size.y - textSize.y) / 2);
  // The bitmap must leave the DC before other code uses it.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

CListDragImage::CListDragImage() = default;

CListDragImage::~CListDragImage() { End(); }

bool CListDragImage::Begin(wxWindow& window, const wxListCtrl& list) {
  // A drag still running ends first, even when no row is selected now.
  End();
  const long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row == -1) return false;
  const wxBitmap picture = RowPicture(list, row);
  m_image = new wxPopupWindow(&window, wxBORDER_SIMPLE);
  auto* shown = new wxStaticBitmap(m_image, wxID_ANY, picture, wxPoint(0, 0));
  m_image->SetClientSize(shown->GetSize());
  m_window = &window;
  m_window->CaptureMouse();
  Move();
  m_image->Show();
  return true;
}

void CListDragImage::Move() {
  if (m_image) m_image->Move(wxGetMousePosition() + kImageOffset);
}

void CListDragImage::End() {
  if (!m_image) return;
  // The capture may already be gone, and wx asserts on releasing one not held. The window given to
  // Begin must therefore still exist here.
  if (m_window->HasCapture()) m_window->ReleaseMouse();
  m_image->Destroy();
  m_image = nullptr;
  m_window = nullptr;
}
