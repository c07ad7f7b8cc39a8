/*
 * Stands in for the user: calls take prepared replies from first-in, first-out queues and append
 * what would have been shown to a log that can be read back later. Message boxes and the questions
 * of progress jobs share one answer queue through Answer, while files and secrets have their own.
 * A job runs inside a Context, whose reports arrive on the worker thread while its questions are
 * answered on the thread that called RunWithProgress. One non-recursive mutex guards this state,
 * so code holding it must not call another method that locks.
 */
#include "platform/ui/ScriptedUiServices.h"

#include <algorithm>

#include "platform/ui/WorkerHost.h"

namespace qm::ui {

// The progress context of one scripted job: records what the job reports and answers its
// questions from the same queue as message boxes.
class ScriptedUiServices::Context : public WorkerHost {
 public:
  // The limit is a copy, so CancelProgressAfter called during a job affects later jobs only.
  Context(ScriptedUiServices& owner, int cancelAfter) : owner_(owner), cancelAfter_(cancelAfter) {}

  void SetRange(DWORD /*lower*/, DWORD upper) override {
    std::lock_guard lock(owner_.mutex_);
    owner_.rangeUpper_ = upper;
  }
  void SetPos(DWORD pos) override {
    std::lock_guard lock(owner_.mutex_);
    owner_.pos_ = pos;
    ++positions_;
  }
  void SetText(std::u16string_view text) override {
    std::lock_guard lock(owner_.mutex_);
    owner_.shown_.push_back({.kind = Kind::ProgressText, .text = std::u16string(text)});
  }
  bool Cancelled() const override {
    std::lock_guard lock(owner_.mutex_);
    // With a limit of 2 this is false after one SetPos and true from the second on; a limit of 0
    // is met before the first, and a negative one fails the first test.
    return cancelAfter_ >= 0 && positions_ >= cancelAfter_;
  }
  void EnableCancel(bool enable) override {
    std::lock_guard lock(owner_.mutex_);
    owner_.cancelEnabled_ = enable;
  }

 protected:
  int AnswerQuestion(const std::u16string& text, const std::u16string& caption, UINT style) override {
    // Takes no lock here, because Answer locks the same mutex itself.
    return owner_.Answer(Kind::ProgressQuestion, text, caption, style);
  }

 private:
  ScriptedUiServices& owner_;
  const int cancelAfter_;
  // Counts SetPos calls, not the position value, and starts again at 0 for each job because a
  // Context serves one run.
  int positions_ = 0;
};

void ScriptedUiServices::PushAnswer(int answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

void ScriptedUiServices::PushFile(std::optional<std::filesystem::path> file) {
  std::lock_guard lock(mutex_);
  // An empty optional is a reply too: it scripts a cancelled choice at its place in the queue and
  // counts as pending until used.
  files_.push_back(std::move(file));
}

void ScriptedUiServices::PushSecret(std::optional<std::u16string> secret) {
  std::lock_guard lock(mutex_);
  secrets_.push_back(std::move(secret));
}

void ScriptedUiServices::CancelProgressAfter(int positions) {
  std::lock_guard lock(mutex_);
  cancelAfter_ = positions;
}

std::vector<ScriptedUiServices::Shown> ScriptedUiServices::ShownItems() const {
  std::lock_guard lock(mutex_);
  return shown_;
}

std::vector<ScriptedUiServices::Shown> ScriptedUiServices::ShownOf(Kind kind) const {
  std::lock_guard lock(mutex_);
  std::vector<Shown> result;
  std::copy_if(shown_.begin(), shown_.end(), std::back_inserter(result),
               [kind](const Shown& item) { return item.kind == kind; });
  return result;
}

std::u16string ScriptedUiServices::LastMessage() const {
  std::lock_guard lock(mutex_);
  // Walks back from the newest entry, passing over files, secrets and progress texts.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    if (it->kind == Kind::Message || it->kind == Kind::ProgressQuestion) return it->text;
  }
  return {};
}

void ScriptedUiServices::Clear() {
  std::lock_guard lock(mutex_);
  // The cancel limit and the last range, position and cancel-button state survive a Clear.
  shown_.clear();
  answers_.clear();
  files_.clear();
  secrets_.clear();
}

std::size_t ScriptedUiServices::PendingAnswers() const {
  std::lock_guard lock(mutex_);
  return answers_.size() + files_.size() + secrets_.size();
}

DWORD ScriptedUiServices::LastRangeUpper() const {
  std::lock_guard lock(mutex_);
  return rangeUpper_;
}

DWORD ScriptedUiServices::LastPos() const {
  std::lock_guard lock(mutex_);
  return pos_;
}

bool ScriptedUiServices::LastCancelEnabled() const {
  std::lock_guard lock(mutex_);
  return cancelEnabled_;
}

int ScriptedUiServices::Answer(Kind kind, std::u16string_view text, std::u16string_view caption, UINT style) {
  std::lock_guard lock(mutex_);
  // The fallback for an empty queue: an unscripted MB_YESNO box records and returns IDNO. A queued
  // answer replaces it without being checked against the style.
  int answer = CancelAnswer(style);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  shown_.push_back({.kind = kind,
                    .text = std::u16string(text),
                    .caption = std::u16string(caption),
                    .style = style,
                    .answer = answer});
  return answer;
}

int ScriptedUiServices::MessageBox(std::u16string_view text, std::u16string_view caption, UINT style) {
  return Answer(Kind::Message, text, caption, style);
}

std::optional<std::filesystem::path> ScriptedUiServices::ChooseFile(const FileChoice& choice) {
  std::lock_guard lock(mutex_);
  // Logged before the queue is looked at, so a choice without a scripted reply still leaves an
  // entry.
  shown_.push_back({.kind = Kind::File, .caption = choice.title, .fileChoice = choice});
  if (files_.empty()) return std::nullopt;
  auto file = std::move(files_.front());
  files_.pop_front();
  return file;
}

std::optional<std::u16string> ScriptedUiServices::PromptSecret(const SecretRequest& request) {
  std::lock_guard lock(mutex_);
  shown_.push_back({.kind = Kind::Secret,
                    .text = request.message,
                    .caption = request.caption,
                    .secretKind = request.kind,
                    .attempt = request.attempt,
                    .maxLength = request.maxLength});
  if (secrets_.empty()) return std::nullopt;
  auto secret = std::move(secrets_.front());
  secrets_.pop_front();
  return secret;
}

DWORD ScriptedUiServices::RunWithProgress(const ProgressRequest& request, const ProgressJob& job) {
  int cancelAfter;
  {
    std::lock_guard lock(mutex_);
    shown_.push_back(
        {.kind = Kind::Progress, .text = request.text, .caption = request.caption, .dialog = request.dialog});
    cancelAfter = cancelAfter_;
    cancelEnabled_ = request.canCancel;
  }
  // Built after the lock is released: the job's reports take the same mutex from the worker thread
  // and would otherwise block while this thread waits for the job.
  Context context(*this, cancelAfter);
  return context.Run(job);
}

}  // namespace qm::ui
