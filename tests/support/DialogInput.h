// Dialog input for window tests: clicks through a button's own handler and answers to the
// secret prompts; the wx application is started once for the program (WxTestApp.cpp).
#pragma once

#include <wx/dialog.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "support/ModalStepDriver.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "platform/ui/wx/WxText.h"

// Runs an action once a dialog runs its modal loop.
using qmtest::WhenModal;

// Presses a dialog's button as a click would, through the button's own event handler.
void Click(qm::ui::CTemplateDialog& dialog, UINT id);

// Answers one secret dialog (password or passcode) as a user would: records the prompt
// it shows, types the text and presses OK, or presses Cancel when there is no text.
template <class Dialog>
class AnswerSecret : public wxExpectModalBase<Dialog, AnswerSecret<Dialog>> {
 public:
  AnswerSecret(UINT promptId, UINT editId, std::optional<std::u16string> text, std::vector<std::u16string>* prompts)
      : m_promptId(promptId), m_editId(editId), m_text(std::move(text)), m_prompts(prompts) {}

 protected:
  int OnInvoked(Dialog* dialog) const override {
    dialog->InitDialog();
    m_prompts->push_back(dialog->GetDlgItemText(m_promptId));
    if (!m_text) return wxID_CANCEL;
    dialog->template FindControl<wxTextCtrl>(m_editId)->WriteText(qm::ui::ToWx(*m_text));
    Click(*dialog, qm::ui::IDOK);
    return wxID_OK;
  }

 private:
  UINT m_promptId;
  UINT m_editId;
  std::optional<std::u16string> m_text;
  std::vector<std::u16string>* m_prompts;
};
