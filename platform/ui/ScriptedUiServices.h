// UiServices for tests: records everything shown and answers from queues of scripted
// answers. Unscripted message boxes give CancelAnswer(style), unscripted file choices
// and secret prompts give nothing. Progress work runs on a worker thread as with the
// no-GUI default; the job's reports and questions are recorded too. Thread-safe.
#pragma once

#include <deque>
#include <mutex>

#include "platform/ui/UiServices.h"

namespace qm::ui {

class ScriptedUiServices : public UiServices {
 public:
  enum class Kind { Message, File, Secret, Progress, ProgressText, ProgressQuestion };

  // One thing shown. For messages and progress questions: text, caption, style and the
  // answer given. For file choices: caption = title. For secret prompts: caption,
  // message in text, secretKind, attempt. For progress: caption and text of the request,
  // and each SetText of the job as a ProgressText entry.
  struct Shown {
    Kind kind = Kind::Message;
    std::u16string text = {};
    std::u16string caption = {};
    UINT style = 0;
    int answer = 0;
    SecretKind secretKind = SecretKind::Password;
    int attempt = 0;
    std::size_t maxLength = 0;
    FileChoice fileChoice = {};
    std::string dialog = {};
  };

  // Queues the answer of the next message box (also of questions asked by progress jobs).
  void PushAnswer(int answer);
  void PushFile(std::optional<std::filesystem::path> file);
  void PushSecret(std::optional<std::u16string> secret);
  // Makes Cancelled() of the next progress jobs report true after `positions` SetPos calls
  // (0: at once); -1 never.
  void CancelProgressAfter(int positions);

  std::vector<Shown> ShownItems() const;
  std::vector<Shown> ShownOf(Kind kind) const;
  // The last message-box or question text shown, empty when none.
  std::u16string LastMessage() const;
  void Clear();
  // Answers still queued, so a test can check that all were used.
  std::size_t PendingAnswers() const;

  // The upper end of the most recent range, and the most recent position, reported by a
  // progress job.
  DWORD LastRangeUpper() const;
  DWORD LastPos() const;
  bool LastCancelEnabled() const;

  int MessageBox(std::u16string_view text, std::u16string_view caption, UINT style) override;
  std::optional<std::filesystem::path> ChooseFile(const FileChoice& choice) override;
  std::optional<std::u16string> PromptSecret(const SecretRequest& request) override;
  DWORD RunWithProgress(const ProgressRequest& request, const ProgressJob& job) override;

 private:
  class Context;
  int Answer(Kind kind, std::u16string_view text, std::u16string_view caption, UINT style);

  mutable std::mutex mutex_;
  std::vector<Shown> shown_;
  std::deque<int> answers_;
  std::deque<std::optional<std::filesystem::path>> files_;
  std::deque<std::optional<std::u16string>> secrets_;
  int cancelAfter_ = -1;
  DWORD rangeUpper_ = 100;
  DWORD pos_ = 0;
  bool cancelEnabled_ = true;
};

}  // namespace qm::ui
