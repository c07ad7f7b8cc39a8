// The document starts the library in the installed language, so the library's own
// windows (here the passcode window of a locked machine) follow it.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "AddressBook/resources/Resource.h"
#include "FileCommandsFixture.h"
#include "ShellTestSupport.h"
#include "platform/ui/wx/WxText.h"
#include "support/DialogInput.h"
#include "support/ModalStepDriver.h"

namespace fs = std::filesystem;
using filecmd::FileCommandsTest;

namespace {

// The library's passcode window: a modal dialog, not a message box, with an edit.
wxDialog* LibraryPrompt() {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog == nullptr || !dialog->IsModal() || dynamic_cast<wxMessageDialog*>(dialog) != nullptr) continue;
    for (wxWindow* child : dialog->GetChildren()) {
      if (auto* edit = dynamic_cast<wxTextCtrl*>(child); edit && edit->IsEditable()) return dialog;
    }
  }
  return nullptr;
}

}  // namespace

TEST_F(FileCommandsTest, LibraryWindowsFollowTheInstalledLanguage) {
  const struct {
    const char* what;
    std::optional<std::string> installed;
  } languages[] = {{"English", std::nullopt}, {"Simplified Chinese", "\"sch\""}};
  std::vector<std::u16string> captions;
  for (const auto& language : languages) {
    SCOPED_TRACE(language.what);
    if (language.installed) {
      shelltest::WriteMachineHive({{"Software\\Tessaril\\Quillmate", "QMTLANG_QX210/212 w", *language.installed}});
    } else {
      shelltest::WriteMachineHive({});
    }
    StartOnMachine();
    // The machine now has its panel locked: reading it again asks for the passcode.
    const fs::path locked = m_machine->Folder() / "locked.json";
    std::ofstream(locked) << R"({"locks": {"panel": 2468}, "contacts": [{"no": 1, "name": "Front Desk", "fax": "1"}]})";
    ASSERT_EQ(m_machine->Control("load " + locked.string()), "ok");

    qmtest::ModalStepDriver driver;
    driver.Then("passcode window", [] { return LibraryPrompt() != nullptr; },
                [&captions] {
                  wxDialog* prompt = LibraryPrompt();
                  captions.push_back(qm::ui::FromWx(prompt->GetTitle()));
                  qmtest::Press(*prompt, qm::ui::IDCANCEL);
                });
    driver.RunSteps([&] {
      RunCommand(ID_FILE_CHECK_UPDATE);
      return 0;
    });
    Stop();
  }
  ASSERT_EQ(captions.size(), 2u);
  EXPECT_FALSE(captions[0].empty());
  EXPECT_NE(captions[0], captions[1]);
}
