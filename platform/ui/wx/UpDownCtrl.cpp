/*
 * Draws a pair of stacked arrow buttons and turns clicks and the Up and Down keys into spin
 * events. Mouse and keyboard input both end in Step, which proposes the next value to the handlers
 * and stores it unless they veto it. The value stays between the two bounds.
 */
#include "platform/ui/wx/UpDownCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace qm::ui {

// wxWANTS_CHARS brings the arrow keys here instead of letting the dialog use them for navigation.
CUpDownCtrl::CUpDownCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS) {
  // wxAutoBufferedPaintDC requires this background style.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CUpDownCtrl::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CUpDownCtrl::OnLeftDown, this);
  // The second press of a quick pair arrives as a double click; without this binding it would not
  // step.
  Bind(wxEVT_LEFT_DCLICK, &CUpDownCtrl::OnLeftDown, this);
  Bind(wxEVT_KEY_DOWN, &CUpDownCtrl::OnKeyDown, this);
}

void CUpDownCtrl::SetRange(int minimum, int maximum) {
  // The bounds may come in either order: (10, 0) is kept as 0 to 10.
  min_ = std::min(minimum, maximum);
  max_ = std::max(minimum, maximum);
  value_ = std::clamp(value_, min_, max_);
}

void CUpDownCtrl::SetValue(int value) { value_ = std::clamp(value, min_, max_); }

void CUpDownCtrl::Step(int delta) {
  if (!IsEnabled()) return;
  const int next = std::clamp(value_ + delta, min_, max_);
  // At a bound the event is still sent with the clamped value: at 100 of 0 to 100, Step(1)
  // proposes 100.
  wxSpinEvent event(delta > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
  event.SetEventObject(this);
  event.SetPosition(next);
  // With no handler the step counts as accepted.
  if (GetEventHandler()->ProcessEvent(event) && !event.IsAllowed()) return;
  value_ = next;
}

wxSize CUpDownCtrl::DoGetBestSize() const { return FromDIP(wxSize(16, 24)); }

void CUpDownCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  const int half = size.GetHeight() / 2;
  const int flags = IsEnabled() ? 0 : static_cast<int>(wxCONTROL_DISABLED);
  wxRendererNative& renderer = wxRendererNative::Get();
  renderer.DrawPushButton(this, dc, wxRect(0, 0, size.GetWidth(), half), flags);
  // The lower button takes the odd pixel: a height of 25 gives 12 and 13.
  renderer.DrawPushButton(this, dc, wxRect(0, half, size.GetWidth(), size.GetHeight() - half), flags);
  const wxColour arrow =
      wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT);
  dc.SetPen(wxPen(arrow));
  dc.SetBrush(wxBrush(arrow));
  const int cx = size.GetWidth() / 2;
  // For 16 by 24 pixels, half is 12 and w is 4; the upper arrow then spans x 4 to 12 and y 4 to 8.
  const int w = std::max(2, std::min(size.GetWidth() / 4, half / 3));
  const int upY = half / 2;
  const int downY = half + (size.GetHeight() - half) / 2;
  const wxPoint up[] = {{cx - w, upY + w / 2}, {cx + w, upY + w / 2}, {cx, upY - w / 2}};
  const wxPoint down[] = {{cx - w, downY - w / 2}, {cx + w, downY - w / 2}, {cx, downY + w / 2}};
  dc.DrawPolygon(3, up);
  dc.DrawPolygon(3, down);
}

void CUpDownCtrl::OnLeftDown(wxMouseEvent& event) {
  Step(event.GetY() < GetClientSize().GetHeight() / 2 ? 1 : -1);
  Refresh();
}

void CUpDownCtrl::OnKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_UP) {
    Step(1);
  } else if (event.GetKeyCode() == WXK_DOWN) {
    Step(-1);
  } else {
    event.Skip();
  }
}

}  // namespace qm::ui
