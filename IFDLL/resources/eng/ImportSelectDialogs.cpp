// English templates of the record selection dialogs of CSV and LDAP imports.
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Describes two dialogs that move records from a source list on the left to an import list on the
// right, one of them with a keyword search row on top. Both use the same ids for the lists, the
// Add and Delete buttons and Help, so code that finds controls by id can serve either template.
// The accessor returns a table that holds dialogs only.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kChild | WS_TABSTOP;
// LVS_SHOWSELALWAYS keeps the selected rows marked after the focus leaves the list, as it does
// when the user clicks Add or Delete.
constexpr DWORD kList = kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The columns are 7 to 177, 184 to 234 and 241 to 411, with gaps of 7 and a right margin of 7 in a
// width of 418. Widening one list means moving what lies to its right.
constexpr DialogControl kSelLineControls[] = {
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"&Select the Data to Import:", 7, 7, 170, 8, kChild | SS_LEFT},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 18, 170, 160, kList, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"&Add >>", 184, 74, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"<< &Delete", 184, 94, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"Data to &Import:", 241, 7, 170, 8, kChild | SS_LEFT},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 18, 170, 160, kList, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 249, 186, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 305, 186, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"&Help", 361, 186, 50, 14, kButton},
};

// The search row pushes the lists down from 18 to 39, and their height drops from 160 to 140 to
// make up for it. Search takes E as its mnemonic because S already belongs to the source list's
// label.
constexpr DialogControl kLdapSelLineControls[] = {
    {IDC_LDAP_KEYWORD_LABEL, u"STATIC", u"&Keyword to Search", 7, 9, 70, 8, kChild | SS_LEFT},
    {IDC_LDAP_KEYWORD, u"EDIT", u"", 80, 7, 200, 14, kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {IDC_LDAP_SEARCH, u"BUTTON", u"S&earch", 287, 7, 50, 14, kButton},
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"&Select the Data to Import:", 7, 28, 170, 8, kChild | SS_LEFT},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 39, 170, 140, kList, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"&Add >>", 184, 90, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"&Delete", 184, 110, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"Data to &Import:", 241, 28, 170, 8, kChild | SS_LEFT},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 39, 170, 140, kList, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 249, 188, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 305, 188, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"&Help", 361, 188, 50, 14, kButton},
};

constexpr DialogTemplate kDialogs[] = {
    {IDD_IMPORT_SELLINE, u"Select Data to Import", 0, 0, 418, 207, kDialogStyle, 0, u"MS Shell Dlg", 8,
     kSelLineControls},
    {IDD_LDAP_SELLINE, u"Select Data to Import", 0, 0, 418, 209, kDialogStyle, 0, u"MS Shell Dlg", 8,
     kLdapSelLineControls},
};

constexpr LanguageTables kTables{.language = kLangEnglish, .dialogs = kDialogs};

}  // namespace

const LanguageTables& TolvexaEnglishImportSelectDialogs() { return kTables; }
