// List and pointer input for window tests: reading and selecting list rows, placing the
// pointer over a window and sending the mouse input that a user's hand would.
#pragma once

#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/listctrl.h>

#include <string>
#include <vector>

#include "platform/res/Resources.h"
#include "platform/ui/wx/TemplateDialog.h"

namespace selecttest {

// The texts of one column, top to bottom.
std::vector<std::string> ColumnTexts(const wxListCtrl& list, int column = 0);
std::vector<std::string> ColumnTitles(const wxListCtrl& list);
// The header image of each column (-1 for none).
std::vector<int> HeaderImages(const wxListCtrl& list);
// The picture that the header of `column` shows, taken from the list's small image list;
// an invalid image when the header shows none.
wxImage HeaderPicture(const wxListCtrl& list, int column);
// The picture that a resource image becomes once a list's 16-pixel image list holds it,
// to compare with HeaderPicture. An invalid image when the data is not a PNG.
wxImage ListPicture(const qm::res::Image& image);
// Both pictures valid, of one size, and alike in every pixel's colour and transparency.
bool SamePicture(const wxImage& a, const wxImage& b);
// Selects exactly the rows whose first-column text is listed.
void SelectByName(wxListCtrl& list, const std::vector<std::string>& names);
std::vector<std::string> SelectedNames(const wxListCtrl& list);

// Moves the real pointer to the middle of `window` (or to a point outside the dialog when
// null) and waits until the display reports it there.
bool PointAt(const wxWindow* window, const wxDialog& dialog);
// The window that draws the rows of a list, which receives their mouse input.
wxWindow* RowsWindow(wxListCtrl& list);
// Sends a mouse event of `type` to `window` as the display would.
void SendMouse(wxWindow& window, wxEventType type);
// Sends the list's own begin-drag notice.
void SendBeginDrag(wxListCtrl& list);

}  // namespace selecttest
