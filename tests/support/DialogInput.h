// Dialog input for window tests: clicks, key presses and list choices sent through the
// controls' own events as a user's hand would send them, and answers to the secret
// prompts; the wx application is started once for the program (WxTestApp.cpp).
#pragma once

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "platform/ui/wx/WxText.h"
#include "support/ModalStepDriver.h"

namespace qmtest {

// The control `id` of `parent` or of a window inside it: a template id (IDOK and IDCANCEL
// stand for wxID_OK and wxID_CANCEL) or a wx id such as wxID_FORWARD. A missing control
// fails the test and gives nullptr.
wxWindow* Control(const wxWindow& parent, UINT id);

// Presses the push button `id` as a click does, through the button's own handler; a
// missing or disabled button fails the test instead.
void Press(const wxWindow& parent, UINT id);
// Clicks a check box into the state `checked`, or a radio button on; a missing or
// disabled control fails the test instead.
void ClickCheck(const wxWindow& parent, UINT id, bool checked);
void ClickRadio(const wxWindow& parent, UINT id);
// Selects entry `index` of the list box `id` and tells its window, as a click does.
void ChooseListEntry(const wxWindow& parent, UINT id, int index);
// Clicks the header of `column` of a list.
void ClickColumn(wxListCtrl& list, int column);
// Presses a key in a dialog, through its key hook, as typing does.
void PressKey(wxDialog& dialog, int keyCode);

// Answers one secret dialog (password or passcode) whose prompt and edit have the ids
// `PromptId` and `EditId` as a user would: records the prompt it shows, types the text and
// presses OK, or presses Cancel when there is no text.
template <class Dialog, UINT PromptId, UINT EditId>
class AnswerSecret : public wxExpectModalBase<Dialog, AnswerSecret<Dialog, PromptId, EditId>> {
 public:
  AnswerSecret(std::optional<std::u16string> text, std::vector<std::u16string>* prompts)
      : m_text(std::move(text)), m_prompts(prompts) {}

 protected:
  int OnInvoked(Dialog* dialog) const override {
    dialog->InitDialog();
    m_prompts->push_back(dialog->GetDlgItemText(PromptId));
    if (!m_text) return wxID_CANCEL;
    dialog->template FindControl<wxTextCtrl>(EditId)->WriteText(qm::ui::ToWx(*m_text));
    Press(*dialog, qm::ui::IDOK);
    return wxID_OK;
  }

 private:
  std::optional<std::u16string> m_text;
  std::vector<std::u16string>* m_prompts;
};

}  // namespace qmtest
