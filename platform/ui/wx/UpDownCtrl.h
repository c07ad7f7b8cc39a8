// The up-down arrows of a dialog template (a pair of small arrow buttons beside a number
// edit). GTK draws its spin button as a wide "- +" pair that does not fit the narrow place a
// template gives it, so the arrows are drawn here, one above the other. A click on the upper
// or lower half (or the Up and Down keys) sends wxEVT_SPIN_UP or wxEVT_SPIN_DOWN with the
// value that would follow; the owner decides what to show.
#pragma once

#include <wx/control.h>
#include <wx/spinbutt.h>

namespace qm::ui {

class CUpDownCtrl : public wxControl {
 public:
  CUpDownCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

  void SetRange(int minimum, int maximum);
  void SetValue(int value);
  int GetValue() const { return value_; }

  // Steps the value by `delta` within the range and tells the owner.
  void Step(int delta);

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
};

}  // namespace qm::ui
