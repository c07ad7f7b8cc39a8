/*
 * Reads, fills and checks the boxes of an LDAP settings page by resource id, and runs the trial
 * logon behind the test buttons. The box helpers go through FindBox and do nothing, or return an
 * empty or false value, when the page has no matching control. A page tests a text with the
 * predicates and passes the results to CheckRequiredText, which reports through ReportBoxError.
 * RunTestSession wipes the settings it is given, so callers pass a copy they can lose.
 */
#include "IFDLL/import/ui/LdapSettingInput.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "IFDLL/core/L10N.h"
#include "IFDLL/import/LdapSession.h"
#include "IFDLL/resources/ImportResource.h"
#include "platform/base/Protect.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/DialogBuilder.h"
#include "platform/ui/wx/WxText.h"

namespace {

bool IsWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

wxWindow* FindBox(const wxWindow& page, UINT id) {
  const wxWindowID wxId = qm::ui::DialogBuilder::ToWxId(id);
  return wxId == wxID_ANY ? nullptr : page.FindWindow(wxId);
}

// wxTextEntry is not a wxWindow, so this casts across the control's bases; it gives null for a
// control that holds no text.
wxTextEntry* FindEntry(const wxWindow& page, UINT id) { return dynamic_cast<wxTextEntry*>(FindBox(page, id)); }

// The message of a required field: "Fill in" and the field's name.
std::u16string FillInMessage(UINT fieldNameId) {
  const LANGID langId = L10NGetLangId();
  return L10NString(IDS_FILL_IN, langId) + L10NString(fieldNameId, langId);
}

// The message of a field with characters outside U+0020 - U+007E.
std::u16string InvalidCharsMessage(UINT fieldNameId) {
  const LANGID langId = L10NGetLangId();
  return qm::Format(L10NString(IDS_LDAP_INVALID_CHARS, langId), L10NString(fieldNameId, langId)) + u"\n" +
         L10NString(IDS_LDAP_ALLOWED_CHARS, langId);
}

// Returns 0 or the id of the message to show; Bind is tried only after Connect succeeded.
UINT OpenTestSession(LdapSession& session, const LDAPSETTINGS& settings) {
  if (session.Connect(&settings) != LDAPCODE_OK) return IDS_LDAP_CONNECT_FAILED;
  switch (session.Bind()) {
    case LDAPCODE_OK:
      return 0;
    case LDAPCODE_SERVER_DOWN:
      return IDS_LDAP_SERVER_DOWN;
    default:
      return IDS_LDAP_AUTH_FAILED;
  }
}

}  // namespace

std::optional<UINT> ReadUnsignedText(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhite(text[begin])) ++begin;
  while (end > begin && IsWhite(text[end - 1])) --end;
  if (begin == end) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(text[i] - u'0');
    // Checking after each digit keeps the 64-bit value from wrapping on long input. 4294967295 is
    // accepted, 4294967296 is not.
    if (value > std::numeric_limits<UINT>::max()) return std::nullopt;
  }
  return static_cast<UINT>(value);
}

// A value of -1 becomes 4294967295, which ReadUnsignedText reads back as the same bits.
std::u16string UnsignedText(INT value) { return qm::Utf8ToUtf16(std::to_string(static_cast<UINT>(value))); }

bool IsPrintableAscii(std::u16string_view text) {
  // An empty text passes too, so an empty field must be caught by a separate test.
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'\x20' && c <= u'\x7E'; });
}

bool IsBlankText(std::u16string_view text) { return std::all_of(text.begin(), text.end(), IsWhite); }

std::u16string GetBoxText(const wxWindow& page, UINT id) {
  wxTextEntry* entry = FindEntry(page, id);
  return entry ? qm::ui::FromWx(entry->GetValue()) : std::u16string();
}

void SetBoxText(wxWindow& page, UINT id, std::u16string_view text) {
  // ChangeValue, unlike SetValue, sends no text event, so filling a box does not look like typing.
  if (wxTextEntry* entry = FindEntry(page, id)) entry->ChangeValue(qm::ui::ToWx(text));
}

bool IsBoxChecked(const wxWindow& page, UINT id) {
  wxWindow* box = FindBox(page, id);
  if (auto* check = dynamic_cast<wxCheckBox*>(box)) return check->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(box)) return radio->GetValue();
  return false;
}

void SetBoxChecked(wxWindow& page, UINT id, bool checked) {
  wxWindow* box = FindBox(page, id);
  if (auto* check = dynamic_cast<wxCheckBox*>(box)) check->SetValue(checked);
  if (auto* radio = dynamic_cast<wxRadioButton*>(box)) radio->SetValue(checked);
}

void EnableBox(wxWindow& page, UINT id, bool enable) {
  if (wxWindow* box = FindBox(page, id)) box->Enable(enable);
}

void LimitBox(wxWindow& page, UINT id, unsigned long length) {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(FindBox(page, id))) edit->SetMaxLength(length);
}

void LimitDigitBox(wxWindow& page, UINT id, unsigned long length) {
  LimitBox(page, id, length);
  // The control keeps its own copy of the validator. The filter does not replace a range check:
  // the box can still be empty or hold 0.
  if (wxWindow* box = FindBox(page, id)) box->SetValidator(wxTextValidator(wxFILTER_DIGITS));
}

void ReportBoxError(wxWindow& page, UINT id, std::u16string_view text) {
  // The message is modal, so the selection and focus are set after the user has closed it.
  L10NMessageBoxText(text, 0, kL10NNoHelpContext);
  wxWindow* box = FindBox(page, id);
  if (box == nullptr) return;
  if (auto* edit = dynamic_cast<wxTextCtrl*>(box)) edit->ShowPosition(edit->GetLastPosition());
  if (wxTextEntry* entry = FindEntry(page, id)) entry->SelectAll();
  box->SetFocus();
}

bool CheckRequiredText(wxWindow& page, UINT id, UINT fieldNameId, bool missing, bool printable) {
  if (missing) {
    ReportBoxError(page, id, FillInMessage(fieldNameId));
    return false;
  }
  if (!printable) {
    ReportBoxError(page, id, InvalidCharsMessage(fieldNameId));
    return false;
  }
  return true;
}

UINT RunTestSession(LDAPSETTINGS& settings, const std::function<void(LdapSession&)>& use) {
  UINT failure = 0;
  {
    // This block ends the session and the busy cursor before the wipe and before the caller shows
    // a message.
    wxBusyCursor wait;
    LdapSession session;
    failure = OpenTestSession(session, settings);
    if (failure == 0 && use) use(session);
    session.Unbind();
  }
  qm::WipeBytes(&settings, sizeof settings);
  return failure;
}

void WipeText(std::u16string& text) {
  // Wiping must come first: clear sets the size to 0, and the wipe would then cover no bytes.
  qm::WipeBytes(text.data(), text.size() * sizeof(char16_t));
  text.clear();
}
