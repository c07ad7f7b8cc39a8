// For window tests: answers the message boxes shown while it lives from a queue of
// answers (Cancel once the queue is empty) and records their texts; every other dialog
// shows as usual.
#pragma once

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/ui/wx/WxText.h"

namespace qmtest {

class MessageAnswers : public wxModalDialogHook {
 public:
  explicit MessageAnswers(std::deque<int> answers = {}) : m_answers(std::move(answers)) { Register(); }
  ~MessageAnswers() override { Unregister(); }

  // Queues the answer (wxID_OK, wxID_YES...) of a later message box.
  void Answer(int answer) { m_answers.push_back(answer); }
  const std::vector<std::u16string>& Texts() const { return m_texts; }
  std::u16string Last() const { return m_texts.empty() ? std::u16string() : m_texts.back(); }
  void Clear() { m_texts.clear(); }

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (message == nullptr) return wxID_NONE;
    m_texts.push_back(qm::ui::FromWx(message->GetMessage()));
    if (m_answers.empty()) return wxID_CANCEL;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
  }
  void Exit(wxDialog*) override {}

 private:
  std::deque<int> m_answers;
  std::vector<std::u16string> m_texts;
};

}  // namespace qmtest
