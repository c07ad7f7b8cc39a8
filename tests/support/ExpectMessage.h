// For window tests: answers the next wx message dialog with a given button (through
// wxTEST_DIALOG) and remembers what the dialog showed.
#pragma once

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace qmtest {

struct SeenMessage {
  wxString message;
  wxString caption;
  long style = 0;
};

class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
 public:
  ExpectMessage(int answer, SeenMessage* seen) : m_answer(answer), m_seen(seen) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    m_seen->message = dialog->GetMessage();
    m_seen->caption = dialog->GetTitle();
    m_seen->style = dialog->GetMessageDialogStyle();
    return m_answer;
  }

 private:
  int m_answer;
  SeenMessage* m_seen;
};

}  // namespace qmtest
