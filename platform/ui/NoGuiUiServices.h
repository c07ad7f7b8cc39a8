// The services used when no implementation is installed: every question and prompt
// answers "cancel", file choices give nothing, and progress work runs on the caller's
// thread.
#pragma once

#include "platform/ui/UiServices.h"

namespace qm::ui {

class NoGuiUiServices : public UiServices {
 public:
  int MessageBox(std::u16string_view text, std::u16string_view caption, UINT style) override;
  std::optional<std::filesystem::path> ChooseFile(const FileChoice& choice) override;
  std::optional<std::u16string> PromptSecret(const SecretRequest& request) override;
  DWORD RunWithProgress(const ProgressRequest& request, const ProgressJob& job) override;
};

}  // namespace qm::ui
