// The picture that follows the cursor while rows are dragged between the lists of a
// dialog (the import selection dialogs, the membership chooser): the first selected row
// while the dialog holds the mouse capture.
#pragma once

#include <wx/listctrl.h>
#include <wx/window.h>

class wxPopupWindow;

class CListDragImage {
 public:
  CListDragImage();
  ~CListDragImage();
  CListDragImage(const CListDragImage&) = delete;
  CListDragImage& operator=(const CListDragImage&) = delete;

  // Makes the image of the first selected row of `list`, lets `window` capture the mouse
  // and shows the image at the cursor; false (and nothing started) when no row is
  // selected.
  bool Begin(wxWindow& window, const wxListCtrl& list);
  // The image follows the cursor.
  void Move();
  // Capture released (when still held), image removed.
  void End();
  bool IsActive() const { return m_image != nullptr; }

 private:
  wxPopupWindow* m_image = nullptr;
  wxWindow* m_window = nullptr;
};
