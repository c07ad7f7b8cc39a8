// The helpers of LdapGuiSupport.h; wx itself is started by tests/support/WxTestApp.cpp.
#include "LdapGuiSupport.h"

#include <stdlib.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

#include <cstdlib>
#include <utility>

#include "IFDLL/core/L10N.h"
#include "Tolvexa.h"
#include "platform/ui/wx/DialogBuilder.h"
#include "platform/ui/wx/WxText.h"

namespace ldapgui {

namespace {

std::optional<std::string> SetEnv(const char* name, const std::string& value) {
  const char* old = std::getenv(name);
  std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  setenv(name, value.c_str(), 1);
  return saved;
}

void RestoreEnv(const char* name, const std::optional<std::string>& saved) {
  if (saved) {
    setenv(name, saved->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

void Send(wxWindow* control, wxEventType type) {
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  event.SetInt(1);
  control->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

void LdapGuiTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ldapgui-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  m_folder = pattern;
  // QUILLMATE_ROOT, when the test run sets one, moves every folder below it: point it here too.
  m_savedRoot = SetEnv("QUILLMATE_ROOT", (m_folder / "root").string());
  m_savedConfig = SetEnv("XDG_CONFIG_HOME", (m_folder / "config").string());
  m_savedData = SetEnv("XDG_DATA_HOME", (m_folder / "data").string());
  Abif_Initialize(1033);
}

void LdapGuiTest::TearDown() {
  RestoreEnv("XDG_CONFIG_HOME", m_savedConfig);
  RestoreEnv("XDG_DATA_HOME", m_savedData);
  RestoreEnv("QUILLMATE_ROOT", m_savedRoot);
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

wxWindow* Box(const wxWindow& parent, UINT id) {
  wxWindow* box = parent.FindWindow(qm::ui::DialogBuilder::ToWxId(id));
  EXPECT_NE(box, nullptr) << "no control " << id;
  return box;
}

void Type(const wxWindow& parent, UINT id, std::u16string_view text) {
  auto* entry = dynamic_cast<wxTextEntry*>(Box(parent, id));
  ASSERT_NE(entry, nullptr) << "control " << id << " takes no text";
  entry->ChangeValue(qm::ui::ToWx(text));
}

std::u16string TextOf(const wxWindow& parent, UINT id) {
  auto* entry = dynamic_cast<wxTextEntry*>(Box(parent, id));
  return entry ? qm::ui::FromWx(entry->GetValue()) : std::u16string(u"<no text>");
}

void ClickCheck(const wxWindow& parent, UINT id, bool checked) {
  auto* check = dynamic_cast<wxCheckBox*>(Box(parent, id));
  ASSERT_NE(check, nullptr) << "control " << id << " is no check box";
  check->SetValue(checked);
  Send(check, wxEVT_CHECKBOX);
}

void ClickRadio(const wxWindow& parent, UINT id) {
  auto* radio = dynamic_cast<wxRadioButton*>(Box(parent, id));
  ASSERT_NE(radio, nullptr) << "control " << id << " is no radio button";
  radio->SetValue(true);
  Send(radio, wxEVT_RADIOBUTTON);
}

void Press(const wxWindow& parent, UINT id) {
  auto* button = dynamic_cast<wxButton*>(Box(parent, id));
  ASSERT_NE(button, nullptr) << "control " << id << " is no button";
  Send(button, wxEVT_BUTTON);
}

bool Checked(const wxWindow& parent, UINT id) {
  wxWindow* box = Box(parent, id);
  if (auto* check = dynamic_cast<wxCheckBox*>(box)) return check->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(box)) return radio->GetValue();
  ADD_FAILURE() << "control " << id << " cannot be checked";
  return false;
}

bool Enabled(const wxWindow& parent, UINT id) {
  wxWindow* box = Box(parent, id);
  return box != nullptr && box->IsEnabled();
}

bool AllSelected(const wxWindow& parent, UINT id) {
  auto* entry = dynamic_cast<wxTextEntry*>(Box(parent, id));
  if (entry == nullptr) return false;
  long from = 0, to = 0;
  entry->GetSelection(&from, &to);
  return from == 0 && to == entry->GetLastPosition();
}

std::vector<qmtest::SeenMessage> Messages(const std::function<void()>& action) {
  qmtest::SeenMessage seen[4];
  wxTEST_DIALOG(action(), qmtest::ExpectMessage(wxID_OK, &seen[0]).Optional(),
                qmtest::ExpectMessage(wxID_OK, &seen[1]).Optional(),
                qmtest::ExpectMessage(wxID_OK, &seen[2]).Optional(),
                qmtest::ExpectMessage(wxID_OK, &seen[3]).Optional());
  std::vector<qmtest::SeenMessage> shown;
  for (const auto& message : seen) {
    if (!message.caption.empty()) shown.push_back(message);
  }
  return shown;
}

std::u16string TextOf(const qmtest::SeenMessage& message) { return qm::ui::FromWx(message.message); }

}  // namespace ldapgui
