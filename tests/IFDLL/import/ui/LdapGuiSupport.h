// Helpers of the LDAP settings window tests: a private registry and key folder per test,
// user actions on the controls of a page or dialog, and message boxes answered with OK.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/window.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "support/ModalStepDriver.h"
#include "support/ExpectMessage.h"

namespace ldapgui {

// Gives each test its own user registry hive and key folder (QUILLMATE_ROOT, XDG_CONFIG_HOME
// and XDG_DATA_HOME in a temporary folder), English texts and wx message boxes.
class LdapGuiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path m_folder;

 private:
  std::optional<std::string> m_savedConfig;
  std::optional<std::string> m_savedData;
  std::optional<std::string> m_savedRoot;
};

// Runs an action once a dialog runs its modal loop.
using qmtest::WhenModal;

// The control of a page or dialog with a template id (fails the test when absent).
wxWindow* Box(const wxWindow& parent, UINT id);
// Replaces the text of an edit or combo box as typing would.
void Type(const wxWindow& parent, UINT id, std::u16string_view text);
std::u16string TextOf(const wxWindow& parent, UINT id);
// Clicks a check box into the given state, a radio button, or a push button, through
// the control's event as the user's click would send it.
void ClickCheck(const wxWindow& parent, UINT id, bool checked);
void ClickRadio(const wxWindow& parent, UINT id);
void Press(const wxWindow& parent, UINT id);
bool Checked(const wxWindow& parent, UINT id);
bool Enabled(const wxWindow& parent, UINT id);
// Whether the whole text of an edit is selected.
bool AllSelected(const wxWindow& parent, UINT id);

// Runs `action`, answering each message box it shows with OK; returns what they showed.
std::vector<qmtest::SeenMessage> Messages(const std::function<void()>& action);
// The text of a message as UTF-16.
std::u16string TextOf(const qmtest::SeenMessage& message);

}  // namespace ldapgui
