// The exports show the library's windows from the companion that libTolvexa.so loads
// inside a wx application: the test program reaches the library through its exports only,
// as the program does, and every window shown is built by libTolvexaWindows.so.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/toplevel.h>
#include <wx/wizard.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tolvexa.h"
#include "support/MachineSimProcess.h"
#include "support/TempRoot.h"

namespace {

// The file that holds the code of `object`'s class (where its vtable lies).
std::string ModuleOf(const void* object) {
  Dl_info info{};
  const void* vtable = *static_cast<const void* const*>(object);
  if (dladdr(vtable, &info) == 0 || info.dli_fname == nullptr) return {};
  return std::filesystem::path(info.dli_fname).filename().string();
}

// Cancels every modal dialog opened while it lives, without showing it, and records
// where each one's class comes from and whether it is a wizard.
class CancelDialogs : public wxModalDialogHook {
 public:
  CancelDialogs() { Register(); }

  std::vector<std::string> modules;
  std::vector<bool> wizards;

 protected:
  int Enter(wxDialog* dialog) override {
    modules.push_back(ModuleOf(dialog));
    wizards.push_back(dynamic_cast<wxWizard*>(dialog) != nullptr);
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// Records where the class of each top-level window shown while it lives comes from.
class ShownWindows : public wxEventFilter {
 public:
  ShownWindows() { wxEvtHandler::AddFilter(this); }
  ~ShownWindows() override { wxEvtHandler::RemoveFilter(this); }

  std::vector<std::string> modules;

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown()) {
      if (auto* window = dynamic_cast<wxTopLevelWindow*>(event.GetEventObject())) modules.push_back(ModuleOf(window));
    }
    return Event_Skip;
  }
};

class ShippedWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(Abif_Initialize(1033), ABIF_OK); }
};

TEST_F(ShippedWindowsTest, ImportOpensTheCompanionsWizard) {
  CAbifData* data = ABIFData_Create();
  CancelDialogs dialogs;
  EXPECT_EQ(Abif_Import(0, nullptr, 14, data, 0), ABIF_ERR_CANCELED);
  ASSERT_EQ(dialogs.modules.size(), 1u);
  EXPECT_EQ(dialogs.modules[0], "libTolvexaWindows.so");
  EXPECT_TRUE(dialogs.wizards[0]);
  ABIFData_Delete(data);
}

TEST_F(ShippedWindowsTest, BackupAsksWithTheCompanionsPasswordWindow) {
  qm::test::TempRoot root;
  const std::u16string path = (root.path() / "machine.qbk").u16string();
  CAbifData* book = ABIFData_Create();
  char16_t password[17] = {};
  CancelDialogs dialogs;
  EXPECT_EQ(Abif_Backup(path.c_str(), book, 0x17, password), ABIF_ERR_CANCELED);
  ASSERT_EQ(dialogs.modules.size(), 1u);
  EXPECT_EQ(dialogs.modules[0], "libTolvexaWindows.so");
  EXPECT_FALSE(dialogs.wizards[0]);
  ABIFData_Delete(book);
}

// A machine whose panel is locked: its passcode is asked for, and reading it shows the
// operation's progress window.
TEST_F(ShippedWindowsTest, MachineOperationShowsTheCompanionsProgressAndPasscodeWindows) {
  qmtest::MachineSimProcess machine("qmshipped-sim-", /*quitOnClose=*/false);
  ASSERT_FALSE(machine.Folder().empty());
  std::ofstream(machine.Folder() / "book.json") << R"({"locks": {"panel": 1234, "scanFax": null}, "contacts": []})";
  machine.Start({"--control", "--no-sti", "--book", (machine.Folder() / "book.json").string()});
  ASSERT_TRUE(machine.Running());
  char16_t device[260] = {};
  ASSERT_EQ(AbifDevice_SetDestinationDevice(device, 1, machine.Address().c_str(), 2), ABIF_OK);

  char16_t passcode[5] = {};
  CancelDialogs dialogs;
  EXPECT_EQ(AbifDevice_CertificationPassword(device, ABIF_FLAG_PASSWORD | ABIF_FLAG_GIVEN_PASSWORD | ABIF_FLAG_PROMPT |
                                                         ABIF_FLAG_PANEL_LOCK | ABIF_FLAG_THREE_TRIES,
                                             passcode),
            ABIF_ERR_CANCELED);
  ASSERT_EQ(dialogs.modules.size(), 1u);
  EXPECT_EQ(dialogs.modules[0], "libTolvexaWindows.so");

  CAbifData* book = ABIFData_Create();
  ShownWindows shown;
  EXPECT_EQ(AbifDevice_ReadData(device, book, ABIF_FLAG_PANEL_LOCK, u"1234"), ABIF_OK);
  ASSERT_FALSE(shown.modules.empty());
  EXPECT_EQ(shown.modules[0], "libTolvexaWindows.so");
  ABIFData_Delete(book);
}

}  // namespace
