// English templates of the LDAP settings sheet's pages and the attribute dialog.
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Describes two pages of the LDAP settings sheet, one for the server and one for the search, and a
// separate dialog that maps address fields to LDAP attributes. The pages have no OK or Cancel
// because the sheet supplies them, while the attribute dialog brings its own. Templates limit some
// edits to digits but do not check ranges. The accessor returns a table with these three dialogs
// and nothing else.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// Leaves out WS_TABSTOP, which the first button of each group adds. Tab then enters a group once
// and the arrow keys move within it.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// CBS_DROPDOWN gives an editable field above the list, so an attribute name can be typed even if
// the list does not offer it.
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// Style of the sheet's pages: a child window whose caption text the sheet can use as the tab's
// label.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_CONTROL;
constexpr DWORD kDialog = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The port edit takes digits only, so a value such as 70000 can still be typed and has to be
// caught by code. The mnemonics S, O, U, T, N, P, E, R and C are all different; a new control
// needs another letter.
constexpr DialogControl kServerControls[] = {
    {IDC_LDAPS_SERVER_LABEL, u"STATIC", u"&Server Name:", 7, 10, 68, 8, kChild | SS_LEFT},
    {IDC_LDAPS_SERVER, u"EDIT", u"", 78, 7, 167, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PORT_LABEL, u"STATIC", u"P&ort Number: ", 7, 29, 68, 8, kChild | SS_LEFT},
    {IDC_LDAPS_PORT, u"EDIT", u"", 78, 26, 40, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SSL, u"BUTTON", u"&Use SSL connection", 128, 28, 117, 10, kCheck},
    {IDC_LDAPS_AUTH_GROUP, u"BUTTON", u"Authentication Details", 7, 46, 238, 100, kGroup},
    {IDC_LDAPS_AUTH, u"BUTTON", u"&This server requires authentication.", 14, 60, 224, 10, kCheck},
    {IDC_LDAPS_USER_LABEL, u"STATIC", u"User &Name:", 14, 80, 60, 8, kChild | SS_LEFT},
    {IDC_LDAPS_USER, u"EDIT", u"", 78, 77, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PASSWORD_LABEL, u"STATIC", u"&Password: ", 14, 101, 60, 8, kChild | SS_LEFT},
    {IDC_LDAPS_PASSWORD, u"EDIT", u"", 78, 98, 160, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SECURE, u"BUTTON", u"Us&e secure password for authentication", 14, 124, 224, 10, kCheck},
    {IDC_LDAPS_REFERRALS, u"BUTTON", u"Enable &Referrals", 7, 156, 160, 10, kCheck},
    {IDC_LDAPS_TEST, u"BUTTON", u"&Connection Test", 165, 180, 80, 14, kButton},
};

// WS_GROUP splits the radio buttons into scope and time-out. Without it on the first time-out
// button, choosing a time-out would clear the search scope. The seconds edit carries it as well,
// to end the second group. The limits 1 - 999 and 5 - 120 are only label texts here, so a change
// of limits must reach them too. The test button has the same id as the one on the server page, so
// a handler has to know which page sent the command.
constexpr DialogControl kLookupControls[] = {
    {IDC_LDAPL_BASE_DN_LABEL, u"STATIC", u"Search &Base DN:", 7, 7, 238, 8, kChild | SS_LEFT},
    {IDC_LDAPL_BASE_DN, u"EDIT", u"", 7, 18, 238, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_MAX_LABEL, u"STATIC", u"&Maximum Number of Search Results retrieved from Server:", 7, 40, 238, 8,
     kChild | SS_LEFT},
    {IDC_LDAPL_MAX_RESULTS, u"EDIT", u"", 7, 51, 36, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_RANGE_LABEL, u"STATIC", u"(1 - 999)", 48, 54, 60, 8, kChild | SS_LEFT},
    {IDC_LDAPL_SCOPE_GROUP, u"BUTTON", u"Search Scope", 7, 72, 238, 28, kGroup},
    {IDC_LDAPL_LEVEL1, u"BUTTON", u"Level &1", 14, 84, 90, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_SUBTREE, u"BUTTON", u"&Sub-Tree", 120, 84, 90, 10, kRadio},
    {IDC_LDAPL_TIMEOUT_GROUP, u"BUTTON", u"Search Time-Out", 7, 106, 238, 50, kGroup},
    {IDC_LDAPL_SERVER_TIMEOUT, u"BUTTON", u"Sam&e as Server Time-Out", 14, 118, 224, 10,
     kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_OWN_TIMEOUT, u"BUTTON", u"S&pecify time in seconds", 14, 136, 110, 10, kRadio},
    {IDC_LDAPL_SECONDS, u"EDIT", u"", 126, 134, 30, 14, kEdit | ES_NUMBER | WS_GROUP, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_SECONDS_LABEL, u"STATIC", u"Seconds (5 - 120)", 160, 137, 80, 8, kChild | SS_LEFT},
    {IDC_LDAPL_ATTRIBUTES, u"BUTTON", u"&Attributes...", 7, 180, 80, 14, kButton},
    {IDC_LDAPS_TEST, u"BUTTON", u"Search &Test", 165, 180, 80, 14, kButton},
};

// Rows are 19 units apart although the combo boxes are 60 high: for a drop-down combo the height
// includes the opened list, so the closed boxes do not overlap.
constexpr DialogControl kAttributeControls[] = {
    {IDC_ATTR_NAME_LABEL, u"STATIC", u"&Name: ", 7, 10, 70, 8, kChild | SS_LEFT},
    {IDC_ATTR_NAME, u"COMBOBOX", u"", 80, 7, 140, 60, kCombo},
    {IDC_ATTR_FAX_LABEL, u"STATIC", u"&Fax Number: ", 7, 29, 70, 8, kChild | SS_LEFT},
    {IDC_ATTR_FAX, u"COMBOBOX", u"", 80, 26, 140, 60, kCombo},
    {IDC_ATTR_MAIL_LABEL, u"STATIC", u"&Email Address: ", 7, 48, 70, 8, kChild | SS_LEFT},
    {IDC_ATTR_MAIL, u"COMBOBOX", u"", 80, 45, 140, 60, kCombo},
    {IDC_ATTR_COMPANY_LABEL, u"STATIC", u"&Company Name: ", 7, 67, 70, 8, kChild | SS_LEFT},
    {IDC_ATTR_COMPANY, u"COMBOBOX", u"", 80, 64, 140, 60, kCombo},
    {IDC_ATTR_MEMO_LABEL, u"STATIC", u"&Memo: ", 7, 86, 70, 8, kChild | SS_LEFT},
    {IDC_ATTR_MEMO, u"COMBOBOX", u"", 80, 83, 140, 60, kCombo},
    {qm::ui::IDOK, u"BUTTON", u"OK", 116, 108, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 170, 108, 50, 14, kButton},
};

constexpr DialogTemplate kDialogs[] = {
    {IDD_LDAP_SERVER, u"Server Setup", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kServerControls},
    {IDD_LDAP_LOOKUP, u"Search Criteria", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kLookupControls},
    {IDD_LDAP_ATTRIBUTES, u"Attributes", 0, 0, 227, 129, kDialog, 0, u"MS Shell Dlg", 8, kAttributeControls},
};

constexpr LanguageTables kTables{.language = kLangEnglish, .dialogs = kDialogs};

}  // namespace

const LanguageTables& TolvexaEnglishLdapDialogs() { return kTables; }
