// Helpers of the LDAP settings window tests: a private registry and key folder per test,
// text and state of the controls of a page or dialog, and message boxes answered with OK.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"
#include "support/DialogInput.h"
#include "support/ExpectMessage.h"
#include "support/TempRoot.h"

namespace ldapgui {

// Gives each test its own user registry hive and key folder (below QUILLMATE_ROOT in a
// temporary folder), English texts and wx message boxes.
class LdapGuiTest : public ::testing::Test {
 protected:
  void SetUp() override;

 private:
  qm::test::TempRoot m_root;
};

// User input (see support/DialogInput.h).
using qmtest::ClickCheck;
using qmtest::ClickRadio;
using qmtest::Control;
using qmtest::Press;
using qmtest::WhenModal;

// Replaces the text of an edit or combo box as typing would.
void Type(const wxWindow& parent, UINT id, std::u16string_view text);
std::u16string TextOf(const wxWindow& parent, UINT id);
bool Checked(const wxWindow& parent, UINT id);
bool Enabled(const wxWindow& parent, UINT id);
// Whether the whole text of an edit is selected.
bool AllSelected(const wxWindow& parent, UINT id);

// Runs `action`, answering each message box it shows with OK; returns what they showed.
std::vector<qmtest::SeenMessage> Messages(const std::function<void()>& action);
// The text of a message as UTF-16.
std::u16string TextOf(const qmtest::SeenMessage& message);

}  // namespace ldapgui
