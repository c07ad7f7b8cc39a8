// The helpers of IfdllGuiSupport.h; wx itself is started by tests/support/WxTestApp.cpp.
#include "IfdllGuiSupport.h"

#include <gtest/gtest.h>

#include <utility>

void Click(qm::ui::CTemplateDialog& dialog, UINT id) {
  wxWindow* button = dialog.GetDlgItem(id);
  ASSERT_NE(button, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}
