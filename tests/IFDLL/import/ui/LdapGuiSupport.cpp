// The helpers of LdapGuiSupport.h; wx itself is started by tests/support/WxTestApp.cpp.
#include "LdapGuiSupport.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

#include "Tolvexa.h"
#include "platform/ui/wx/WxText.h"

namespace ldapgui {

// The m_root member is constructed with the fixture, before SetUp runs, so the temporary root is
// already in place when the library starts.
void LdapGuiTest::SetUp() { Abif_Initialize(1033); }

// The cast goes sideways from wxWindow to wxTextEntry, which both edits and combo boxes implement.
// ChangeValue sends no text event and passes no key filter, so text that a user could not type
// also gets in. The assertion leaves just this helper, and the calling test goes on.
void Type(const wxWindow& parent, UINT id, std::u16string_view text) {
  auto* entry = dynamic_cast<wxTextEntry*>(Control(parent, id));
  ASSERT_NE(entry, nullptr) << "control " << id << " takes no text";
  entry->ChangeValue(qm::ui::ToWx(text));
}

// The marker text keeps a missing or wrong control apart from an empty box, which gives an empty
// string.
std::u16string TextOf(const wxWindow& parent, UINT id) {
  auto* entry = dynamic_cast<wxTextEntry*>(Control(parent, id));
  return entry ? qm::ui::FromWx(entry->GetValue()) : std::u16string(u"<no text>");
}

// A missing control fails the test here, because the returned false alone would satisfy a caller
// that expects an unticked box.
bool Checked(const wxWindow& parent, UINT id) {
  wxWindow* box = Control(parent, id);
  if (auto* check = dynamic_cast<wxCheckBox*>(box)) return check->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(box)) return radio->GetValue();
  ADD_FAILURE() << "control " << id << " cannot be checked";
  return false;
}

bool Enabled(const wxWindow& parent, UINT id) {
  wxWindow* box = Control(parent, id);
  return box != nullptr && box->IsEnabled();
}

// An empty entry counts as selected, since both ends and the last position are 0.
bool AllSelected(const wxWindow& parent, UINT id) {
  auto* entry = dynamic_cast<wxTextEntry*>(Control(parent, id));
  if (entry == nullptr) return false;
  long from = 0, to = 0;
  entry->GetSelection(&from, &to);
  return from == 0 && to == entry->GetLastPosition();
}

// The four expectations are optional, so an action may show anything from no box to four. A filled
// slot is recognised by its caption, so a box without a caption is left out of the result.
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
