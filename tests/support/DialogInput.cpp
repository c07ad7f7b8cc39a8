/*
 * Finds controls by id and hands wx events straight to their handlers, which have run by the time
 * a call returns. The click helpers check the control's type and enabled state first, then set its
 * new state and send the event; after a failed check they send nothing.
 */
#include "support/DialogInput.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>

#include "platform/ui/wx/DialogBuilder.h"

namespace qmtest {

namespace {

// The enabled control `id` of `parent` as a `T`, or nullptr after a test failure.
template <class T>
T* Clickable(const wxWindow& parent, UINT id, const char* what) {
  wxWindow* window = Control(parent, id);
  if (window == nullptr) return nullptr;
  // A control of another type gives nullptr here, which falls through to the last return after the
  // failure is recorded.
  auto* control = dynamic_cast<T*>(window);
  if (control == nullptr) {
    ADD_FAILURE() << "control " << id << " is no " << what;
  } else if (!control->IsEnabled()) {
    ADD_FAILURE() << what << " " << id << " is disabled";
    return nullptr;
  }
  return control;
}

void Send(wxWindow& control, wxEventType type, int value) {
  wxCommandEvent event(type, control.GetId());
  event.SetEventObject(&control);
  event.SetInt(value);
  control.GetEventHandler()->ProcessEvent(event);
}

}  // namespace

wxWindow* Control(const wxWindow& parent, UINT id) {
  wxWindow* control = parent.FindWindow(qm::ui::DialogBuilder::ToWxId(id));
  // EXPECT does not leave the function, so callers still get nullptr and must test for it.
  EXPECT_NE(control, nullptr) << "no control " << id;
  return control;
}

void Press(const wxWindow& parent, UINT id) {
  if (auto* button = Clickable<wxButton>(parent, id, "button")) Send(*button, wxEVT_BUTTON, 0);
}

void ClickCheck(const wxWindow& parent, UINT id, bool checked) {
  if (auto* check = Clickable<wxCheckBox>(parent, id, "check box")) {
    // SetValue sends no event of its own, hence the Send. The state is set first because a handler
    // may read the control instead of the event.
    check->SetValue(checked);
    Send(*check, wxEVT_CHECKBOX, checked ? 1 : 0);
  }
}

void ClickRadio(const wxWindow& parent, UINT id) {
  if (auto* radio = Clickable<wxRadioButton>(parent, id, "radio button")) {
    radio->SetValue(true);
    Send(*radio, wxEVT_RADIOBUTTON, 1);
  }
}

void ChooseListEntry(const wxWindow& parent, UINT id, int index) {
  if (auto* list = Clickable<wxListBox>(parent, id, "list box")) {
    list->SetSelection(index);
    Send(*list, wxEVT_LISTBOX, index);
  }
}

void ClickColumn(wxListCtrl& list, int column) {
  wxListEvent event(wxEVT_LIST_COL_CLICK, list.GetId());
  event.SetEventObject(&list);
  event.m_col = column;
  list.GetEventHandler()->ProcessEvent(event);
}

// Only the hook event is sent: a key the hook lets pass does not go on to the focused control.
void PressKey(wxDialog& dialog, int keyCode) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = keyCode;
  event.SetEventObject(&dialog);
  dialog.GetEventHandler()->ProcessEvent(event);
}

}  // namespace qmtest
