// The bridge's backup, restore and locked-machine read inside a wx application, where the
// library asks in its own password and passcode dialogs; a modal hook answers them.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "BridgeTestSupport.h"
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/resources/Resource.h"
#include "ModelTestSupport.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/DialogBuilder.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "platform/ui/wx/WxText.h"
#include "support/DialogInput.h"

using namespace modeltest;
using qmtest::Press;
namespace fs = std::filesystem;

namespace {

using bridgetest::kNetwork;

const std::u16string kMayBeSet = u"A password can be set for the file.\nSet a password as needed.";
const std::u16string kRequired = u"A password has been set for the file.\nEnter the password.";
const std::u16string kPanelPrompt = u"Panel Lock Password has been set in the device.\nEnter the password.";
const std::u16string kInvalid = u"Invalid password. Please re-enter.";

// Both dialogs keep their prompt and their edit under the same control ids.
static_assert(IDC_PASSWORD_PROMPT == IDC_PASSCODE_PROMPT && IDC_PASSWORD == IDC_PASSCODE);

// One modal window as it was shown: a library dialog's template id and prompt, or 0 and
// a message box's text. kNotLibrary marks any other dialog.
struct Shown {
  UINT dialog = 0;
  std::u16string text;
  bool operator==(const Shown&) const = default;
};

constexpr UINT kNotLibrary = 0xFFFF;

void PrintTo(const Shown& shown, std::ostream* os) {
  *os << "{" << shown.dialog << ", \"" << qm::Utf16ToUtf8(shown.text) << "\"}";
}

// Answers every modal dialog opened while it lives as a user would, without showing it:
// a library dialog gets the next scripted answer typed into its edit and OK, or Cancel
// for a missing answer or when none is left; a message box gets OK. Records each window.
class DialogAnswers : public wxModalDialogHook {
 public:
  explicit DialogAnswers(std::deque<std::optional<std::u16string>> answers = {}) : m_answers(std::move(answers)) {
    Register();
  }

  const std::vector<Shown>& ShownWindows() const { return m_shown; }
  std::size_t UnusedAnswers() const { return m_answers.size(); }

 protected:
  int Enter(wxDialog* dialog) override {
    if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
      m_shown.push_back({0, qm::ui::FromWx(box->GetMessage())});
      return wxID_OK;
    }
    auto* library = dynamic_cast<qm::ui::CTemplateDialog*>(dialog);
    m_shown.push_back({library ? library->TemplateId() : kNotLibrary, {}});
    dialog->InitDialog();  // what showing the window does first: fills the prompt
    if (wxWindow* prompt = dialog->FindWindow(qm::ui::DialogBuilder::ToWxId(IDC_PASSWORD_PROMPT))) {
      m_shown.back().text = qm::ui::FromWx(prompt->GetLabel());
    }
    std::optional<std::u16string> answer;
    if (!m_answers.empty()) {
      answer = std::move(m_answers.front());
      m_answers.pop_front();
    }
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(qm::ui::DialogBuilder::ToWxId(IDC_PASSWORD)));
    if (answer && edit != nullptr) {
      edit->SetFocus();
      edit->WriteText(qm::ui::ToWx(*answer));
      Press(*dialog, wxID_OK);
      // An OK that refused the text leaves the dialog open: it is cancelled below.
      if (dialog->GetReturnCode() == qm::ui::IDOK) return wxID_OK;
    }
    Press(*dialog, wxID_CANCEL);
    return wxID_CANCEL;
  }
  void Exit(wxDialog* /*dialog*/) override {}

 private:
  std::deque<std::optional<std::u16string>> m_answers;
  std::vector<Shown> m_shown;
};

// A book with a PC-Fax entry and other machine parts than MachineBook().
CAdrData OtherBook() {
  CAdrData book;
  const CAdrMemberPcFax pcFax = MakePcFax(1, u"kept");
  book.SetPcFax(&pcFax);
  const CAdrMemberAioContact mine = MakeContact(7, u"Mine", u"9", u"");
  book.SetAioContact(&mine);
  return book;
}

// The program's own file choice is answered from a script. Creating the bridge starts the
// library, which inside the wx application asks in its own windows.
using BridgeDialogTest = bridgetest::ScriptedBridgeTest;

TEST_F(BridgeDialogTest, BackupWithAPasswordRestoresTheSameBook) {
  CAdrInputOutput io;
  const CAdrData original = MachineBook();
  m_ui.PushFile(m_root.path() / "machine");
  {
    DialogAnswers answers({u"s3cret-Pw"});
    EXPECT_EQ(CAdrInputOutput::BackupMachineBook(&original), ADRIO_OK);
    EXPECT_EQ(answers.ShownWindows(), (std::vector<Shown>{{IDD_PASSWORD, kMayBeSet}}));
  }
  const fs::path file = m_root.path() / "machine.qbk";
  ASSERT_TRUE(fs::exists(file));

  const struct {
    const char* name;
    std::deque<std::optional<std::u16string>> answers;
    WORD expected;
    std::vector<Shown> shown;
  } cases[] = {
      {"right password", {u"s3cret-Pw"}, ADRIO_OK, {{IDD_PASSWORD, kRequired}}},
      {"wrong, then right",
       {u"s3cret-pw", u"s3cret-Pw"},
       ADRIO_OK,
       {{IDD_PASSWORD, kRequired}, {0, kInvalid}, {IDD_PASSWORD, kRequired}}},
      // Three wrong answers use up the tries: the file is not read.
      {"three wrong",
       {u"a", u"b", u"c"},
       ADRIO_ERR_READ,
       {{IDD_PASSWORD, kRequired},
        {0, kInvalid},
        {IDD_PASSWORD, kRequired},
        {0, kInvalid},
        {IDD_PASSWORD, kRequired},
        {0, kInvalid}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CAdrData book = OtherBook();
    const CAdrData before = OtherBook();
    m_ui.PushFile(file);
    DialogAnswers answers(c.answers);
    EXPECT_EQ(CAdrInputOutput::RestoreMachineBook(&book), c.expected);
    EXPECT_EQ(answers.ShownWindows(), c.shown);
    EXPECT_EQ(answers.UnusedAnswers(), 0u);
    // The machine parts come from the file; the PC-Fax part stays.
    EXPECT_TRUE(SameMachineParts(book, c.expected == ADRIO_OK ? original : before));
    EXPECT_TRUE(book.IsEqualPcFax(&before));
  }
}

constexpr const char* kLockedMachine = R"({"locks": {"panel": 1234, "scanFax": null},
  "contacts": [{"no": 2, "name": "Ann", "indexKey": "", "favorite": 0, "email": "", "fax": "1"}],
  "faxGroups": [{"no": 1, "name": "Team", "indexKey": "", "favorite": 0, "members": [2]}]})";

TEST_F(BridgeDialogTest, CancelInThePasscodeDialogLeavesTheBook) {
  bridgetest::SimulatedMachine machine(kLockedMachine);
  ASSERT_TRUE(machine.Running());
  CAdrInputOutput io;
  io.SetDestinationDevice(kNetwork, machine.Address());
  CAdrData book = OtherBook();
  DialogAnswers answers({std::nullopt});
  EXPECT_EQ(io.ReadMachineBook(&book), ADRIO_CANCEL);
  EXPECT_EQ(answers.ShownWindows(), (std::vector<Shown>{{IDD_PASSCODE, kPanelPrompt}}));
  const CAdrData before = OtherBook();
  EXPECT_TRUE(SameMachineParts(book, before));
  EXPECT_TRUE(book.IsEqualPcFax(&before));
  EXPECT_FALSE(io.HasMachineHandle());
}

TEST_F(BridgeDialogTest, WrongThenRightPasscodeReadsTheLockedMachine) {
  bridgetest::SimulatedMachine machine(kLockedMachine);
  ASSERT_TRUE(machine.Running());
  CAdrInputOutput io;
  io.SetDestinationDevice(kNetwork, machine.Address());
  CAdrData book = OtherBook();
  {
    DialogAnswers answers({u"4321", u"1234"});
    ASSERT_EQ(io.ReadMachineBook(&book), ADRIO_OK);
    EXPECT_EQ(answers.ShownWindows(),
              (std::vector<Shown>{{IDD_PASSCODE, kPanelPrompt}, {0, kInvalid}, {IDD_PASSCODE, kPanelPrompt}}));
  }
  EXPECT_TRUE(io.HasMachineHandle());
  EXPECT_EQ(book.GetCount(ADRKIND_AIOCONTACT), 1u);
  EXPECT_EQ(book.Exists(2, ADRKIND_AIOCONTACT), ADR_OK);
  EXPECT_EQ(book.Exists(7, ADRKIND_AIOCONTACT), ADR_ERR_NOTFOUND);
  EXPECT_EQ(book.Exists(1, ADRKIND_AIOFAXGROUP), ADR_OK);
  const CAdrData pcFax = OtherBook();
  EXPECT_TRUE(book.IsEqualPcFax(&pcFax));

  // The accepted passcode opens the same machine again without asking.
  {
    DialogAnswers none;
    CAdrData again;
    EXPECT_EQ(io.ReadMachineBook(&again), ADRIO_OK);
    EXPECT_TRUE(none.ShownWindows().empty());
    EXPECT_TRUE(again.IsEqualAioContact(&book));
  }
  // Choosing the machine again forgets it: the dialog asks once more.
  io.SetDestinationDevice(kNetwork, machine.Address());
  {
    DialogAnswers answers({u"1234"});
    CAdrData again;
    EXPECT_EQ(io.ReadMachineBook(&again), ADRIO_OK);
    EXPECT_EQ(answers.ShownWindows(), (std::vector<Shown>{{IDD_PASSCODE, kPanelPrompt}}));
  }
}

}  // namespace
