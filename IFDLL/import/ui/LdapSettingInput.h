// What the LDAP settings pages share: reading numbers and checking texts of their boxes,
// and reporting an input error on the offending box.
#pragma once

#include <wx/window.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "IFDLL/import/LdapSettings.h"
#include "platform/base/WinTypes.h"

class LdapSession;

// Help context of the sheet's pages.
inline constexpr DWORD kHelpLdapSettings = 100007;

// The unsigned number a box holds, read as a dialog reads an unsigned integer: blanks
// around the digits are allowed; nothing when there are no digits, other characters or
// the number is too large.
std::optional<UINT> ReadUnsignedText(std::u16string_view text);

// A number as the text of a box, read as unsigned (as a dialog shows an unsigned integer).
std::u16string UnsignedText(INT value);

// True when every character lies in U+0020 - U+007E.
bool IsPrintableAscii(std::u16string_view text);
// True when the text is empty or holds only white space.
bool IsBlankText(std::u16string_view text);

// The text of a box, or empty when the page has no such box.
std::u16string GetBoxText(const wxWindow& page, UINT id);
void SetBoxText(wxWindow& page, UINT id, std::u16string_view text);
// Whether a check box or radio button of the page is checked.
bool IsBoxChecked(const wxWindow& page, UINT id);
void SetBoxChecked(wxWindow& page, UINT id, bool checked);
void EnableBox(wxWindow& page, UINT id, bool enable);
// Limits an edit box to `length` characters; the digit box also takes only digits.
void LimitBox(wxWindow& page, UINT id, unsigned long length);
void LimitDigitBox(wxWindow& page, UINT id, unsigned long length);

// Shows `text` in a warning box, then selects the whole text of box `id`, scrolls it into
// view and puts the focus there.
void ReportBoxError(wxWindow& page, UINT id, std::u16string_view text);
// Reports the first fault of a required text on box `id`: `missing` ("Fill in"), then
// not `printable` (characters outside U+0020 - U+007E). True when it has neither.
bool CheckRequiredText(wxWindow& page, UINT id, UINT fieldNameId, bool missing, bool printable);

// Runs a Connection or Search Test under a busy cursor: connects with `settings` and logs
// on, runs `use` (when given) on the open session, logs off and wipes `settings`. Returns
// 0 when the logon succeeded, else the string id of the message that says what failed.
UINT RunTestSession(LDAPSETTINGS& settings, const std::function<void(LdapSession&)>& use);

// Overwrites the characters of a string that held a secret, then empties it.
void WipeText(std::u16string& text);
