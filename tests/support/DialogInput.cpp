// Dialog input for window tests: clicks through a button's own handler; wx itself is started by WxTestApp.cpp.
#include "support/DialogInput.h"

#include <gtest/gtest.h>

#include <utility>

void Click(qm::ui::CTemplateDialog& dialog, UINT id) {
  wxWindow* button = dialog.GetDlgItem(id);
  ASSERT_NE(button, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}
