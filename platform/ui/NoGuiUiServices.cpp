#include "platform/ui/NoGuiUiServices.h"

#include "platform/ui/WorkerHost.h"

namespace qm::ui {

namespace {

class NoGuiHost : public WorkerHost {
 protected:
  int AnswerQuestion(const std::u16string&, const std::u16string&, UINT style) override { return CancelAnswer(style); }
};

}  // namespace

int NoGuiUiServices::MessageBox(std::u16string_view, std::u16string_view, UINT style) { return CancelAnswer(style); }

std::optional<std::filesystem::path> NoGuiUiServices::ChooseFile(const FileChoice&) { return std::nullopt; }

std::optional<std::u16string> NoGuiUiServices::PromptSecret(const SecretRequest&) { return std::nullopt; }

DWORD NoGuiUiServices::RunWithProgress(const ProgressRequest&, const ProgressJob& job) {
  // No window has to stay responsive: the work runs on the caller's thread.
  NoGuiHost host;
  return host.RunHere(job);
}

}  // namespace qm::ui
