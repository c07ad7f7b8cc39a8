// The library's own windows speak the language the bridge was made with: the passcode
// window of a locked machine, inside a wx application.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <string>
#include <vector>

#include "AddressBook/model/AdrInputOutput.h"
#include "BridgeTestSupport.h"
#include "IFDLL/resources/DeviceResource.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "platform/ui/wx/WxText.h"
#include "support/DialogInput.h"

namespace {

// Cancels every library window shown while it lives and records the captions of the
// passcode windows.
class PasscodeCaptions : public wxModalDialogHook {
 public:
  PasscodeCaptions() { Register(); }
  ~PasscodeCaptions() override { Unregister(); }
  const std::vector<std::u16string>& Captions() const { return m_captions; }

 protected:
  int Enter(wxDialog* dialog) override {
    auto* library = dynamic_cast<qm::ui::CTemplateDialog*>(dialog);
    if (library != nullptr && library->TemplateId() == IDD_PASSCODE) {
      m_captions.push_back(qm::ui::FromWx(dialog->GetTitle()));
    }
    qmtest::Press(*dialog, wxID_CANCEL);
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

 private:
  std::vector<std::u16string> m_captions;
};

using BridgeLanguageTest = bridgetest::BridgeTest;

}  // namespace

TEST_F(BridgeLanguageTest, LibraryWindowsSpeakTheBridgesLanguage) {
  bridgetest::SimulatedMachine machine(R"({"locks": {"panel": 1234, "scanFax": null},
    "contacts": [{"no": 2, "name": "Ann", "indexKey": "", "favorite": 0, "email": "", "fax": "1"}]})");
  ASSERT_TRUE(machine.Running());
  std::vector<std::u16string> captions;
  for (LANGID language : {LANGID{1033}, LANGID{2052}}) {
    CAdrInputOutput io(language);
    io.SetDestinationDevice(bridgetest::kNetwork, machine.Address());
    PasscodeCaptions windows;
    CAdrData book;
    EXPECT_EQ(io.ReadMachineBook(&book), ADRIO_CANCEL);
    ASSERT_EQ(windows.Captions().size(), 1u) << language;
    captions.push_back(windows.Captions()[0]);
  }
  CAdrInputOutput english;  // the library back in the other tests' language
  EXPECT_FALSE(captions[0].empty());
  EXPECT_NE(captions[0], captions[1]);
}
