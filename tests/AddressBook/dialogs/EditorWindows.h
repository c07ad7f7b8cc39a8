// What the window tests of the record editors share: the wx message boxes answered from
// a queue, the program's dialogs found by template while they run modally, and their
// controls by id.
#pragma once

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "platform/ui/UiServices.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/DialogInput.h"
#include "support/ListInput.h"
#include "support/MessageAnswers.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"
#include "support/TextInput.h"
#include "support/WxTestSupport.h"

namespace editortest {

// A program dialog shown modally now, by its template id; nullptr when none is.
inline qm::ui::CTemplateDialog* ModalTemplate(UINT templateId) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<qm::ui::CTemplateDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->TemplateId() == templateId) return dialog;
  }
  return nullptr;
}

inline wxTextCtrl& Edit(const wxWindow& dialog, UINT id) {
  return *dynamic_cast<wxTextCtrl*>(qmtest::Control(dialog, id));
}
inline wxListCtrl& List(const wxWindow& dialog, UINT id) {
  return *dynamic_cast<wxListCtrl*>(qmtest::Control(dialog, id));
}
inline std::u16string Text(const wxWindow& dialog, UINT id) {
  return qm::ui::FromWx(dynamic_cast<wxTextCtrl*>(qmtest::Control(dialog, id))->GetValue());
}
inline bool Enabled(const wxWindow& dialog, UINT id) { return qmtest::Control(dialog, id)->IsEnabled(); }
inline bool Checked(const wxWindow& dialog, UINT id) {
  return dynamic_cast<wxCheckBox*>(qmtest::Control(dialog, id))->GetValue();
}
inline std::u16string Title(const wxTopLevelWindow& dialog) { return qm::ui::FromWx(dialog.GetTitle()); }
// The text of a label as set, mnemonic marks included.
inline std::string Label(const wxWindow& dialog, UINT id) {
  return qmtest::Control(dialog, id)->GetLabel().utf8_string();
}
// Whether the edit `id` has the focus with its whole text selected, as after an input error.
inline bool FocusedWithTextSelected(const wxWindow& dialog, UINT id) {
  wxTextCtrl& edit = Edit(dialog, id);
  long from = 0;
  long to = 0;
  edit.GetSelection(&from, &to);
  qm::ui::test::PumpEventsUntil([&] { return wxWindow::FindFocus() == &edit; }, std::chrono::seconds(2));
  return wxWindow::FindFocus() == &edit && from == 0 && to == edit.GetLastPosition();
}

// Message boxes go through the program's wx services and are answered by `answers`.
class EditorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { qm::ui::InstallServices(&m_services); }
  void TearDown() override {
    qm::ui::InstallServices(nullptr);
    qm::ui::test::PumpEventsUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5));
  }

  qm::ui::WxUiServices m_services;
  qmtest::MessageAnswers answers;
};

}  // namespace editortest
