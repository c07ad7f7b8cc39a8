// English templates of the import wizard's pages, with the icons and cursors of the import windows.
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "ImportImages.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;
using namespace qm::embedded::import_images;

// Describes the four pages of the import wizard and collects the icons and cursors of the import
// windows in the same language table. The pages share one size, one caption and one header: a
// title, an explanation and an etched line at 38, with the page's own controls below. Back, Next
// and Finish are not in the templates, since the wizard sheet supplies them. Texts that start
// empty, such as the record count, are left for code to fill.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
// ES_AUTOHSCROLL lets the text run past the visible width; without it an edit stops taking
// characters at its right edge.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// Each radio button is a tab stop of its own here, so Tab reaches both choices on the destination
// page.
constexpr DWORD kRadio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// LBS_NOTIFY makes the list box report selection changes to the page. LBS_NOINTEGRALHEIGHT keeps
// the height given in the template, where the list would otherwise shrink to a whole number of
// rows.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// A page is a child of the sheet, not a popup. DS_CONTROL lets keyboard navigation pass between
// the sheet's buttons and the controls inside the page.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_CONTROL;
// Edits that take dropped files carry this extended style, as on Windows.
constexpr DWORD kAcceptFiles = 0x00000010;
// One text for all four pages keeps the window title the same as the user moves through the
// wizard.
constexpr const char16_t* kCaption = u"Import Wizard";

// Browse takes R as its mnemonic, which leaves B to the sheet's Back button. The path edit also
// accepts dropped files, so both extended styles are combined in its last field.
constexpr DialogControl kFileTypeControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"Select File to Import", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"Select a file type and specify the file to import, then click Next.", 7, 18, 300,
     18, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_FT_TYPE_LABEL, u"STATIC", u"File &Type:", 21, 48, 120, 8, kLabel},
    {IDC_FT_TYPES, u"LISTBOX", u"", 21, 59, 150, 50, kList | WS_BORDER},
    {IDC_FT_DEFAULT_WAB, u"BUTTON", u"Use the default &WAB File", 21, 115, 200, 10, kCheck},
    {IDC_FT_FILE_LABEL, u"STATIC", u"&File:", 21, 131, 120, 8, kLabel},
    {IDC_FT_PATH, u"EDIT", u"", 21, 142, 220, 14, kEdit, WS_EX_CLIENTEDGE | kAcceptFiles},
    {IDC_FT_BROWSE, u"BUTTON", u"B&rowse...", 246, 142, 60, 14, kButton},
    {IDC_FT_LDAP_SETUP, u"BUTTON", u"&LDAP Server Setup...", 21, 164, 100, 14, kButton},
};

// WS_GROUP on the first radio button opens the group in which choosing one clears the other. A
// control added after the second button would still belong to that group unless it carries
// WS_GROUP itself.
constexpr DialogControl kSelectControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"Select Destination", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC",
     u"Select a destination to import the file to.\nWhen you select the Machine Address Book, make sure your PC is "
     u"connected to the machine.",
     7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_SEL_GROUP, u"BUTTON", u"Select a Destination", 21, 50, 200, 60, kChild | BS_GROUPBOX},
    {IDC_SEL_CONTACT, u"BUTTON", u"&Contact", 35, 66, 170, 10, kRadio | WS_GROUP},
    {IDC_SEL_PCFAX, u"BUTTON", u"&PC Fax Address Book", 35, 86, 170, 10, kRadio},
};

// Five rows follow a step of 28 units: labels at 57 + 28n, buttons and edits at 67 + 28n. Row 4
// therefore has its label at 169 and its edit from 179 to 193, exactly the page's bottom, so a
// sixth row does not fit. Ids count up from the row 0 ids, which lets code get the row by
// subtracting the base. The edits are read-only, so typing cannot change an assignment. The title
// is empty, unlike on the other pages.
constexpr DialogControl kCsvControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"Assign an item to each entry, then click Next.", 7, 18, 300, 18, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_CSV_COLUMNS_LABEL, u"STATIC", u"Select Items to &Import:", 7, 44, 110, 8, kLabel},
    {IDC_CSV_COLUMNS, u"LISTBOX", u"", 7, 55, 110, 110, kList | WS_BORDER},
    {IDC_CSV_ROW_LABEL0, u"STATIC", u"", 125, 57, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0, u"BUTTON", u"Assign", 125, 67, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0, u"EDIT", u"", 168, 67, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 1, u"STATIC", u"", 125, 85, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 1, u"BUTTON", u"Assign", 125, 95, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 1, u"EDIT", u"", 168, 95, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 2, u"STATIC", u"", 125, 113, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 2, u"BUTTON", u"Assign", 125, 123, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 2, u"EDIT", u"", 168, 123, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 3, u"STATIC", u"", 125, 141, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 3, u"BUTTON", u"Assign", 125, 151, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 3, u"EDIT", u"", 168, 151, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 4, u"STATIC", u"", 125, 169, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 4, u"BUTTON", u"Assign", 125, 179, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 4, u"EDIT", u"", 168, 179, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_FIRST_ROW_TITLE, u"BUTTON", u"Regard the &first row as title.", 7, 172, 114, 18, kCheck | BS_MULTILINE},
};

// The explanation names the Finish button, so its wording has to follow IDS_WIZARD_FINISH.
constexpr DialogControl kResultControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"Confirm Data to Import", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"Confirm Data to Import.  Click Finish to start importing.", 7, 18, 300, 18,
     kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_RES_COUNT, u"STATIC", u"", 7, 46, 200, 8, kLabel},
    {IDC_RES_LIST, u"SysListView32", u"", 7, 58, 303, 116,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
    {IDC_RES_RESELECT, u"BUTTON", u"Reselect records...", 230, 178, 80, 14, kButton},
};

constexpr DialogTemplate kDialogs[] = {
    {IDD_IMPORT_FILETYPE, kCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kFileTypeControls},
    {IDD_IMPORT_SELECT, kCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kSelectControls},
    {IDD_IMPORT_CSV, kCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kCsvControls},
    {IDD_IMPORT_RESULT, kCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kResultControls},
};

// Pairs icon ids with embedded PNG data. The Korean table sets no icons, so an entry dropped here
// is not made good there.
constexpr Image kIcons[] = {
    {IDI_IMP_FAXONLY, fax_png},        {IDI_IMP_MAILONLY, mail_png},         {IDI_IMP_PCFAX, pcfax_png},
    {IDI_SORT_ASCENDING, sort_up_png}, {IDI_SORT_DESCENDING, sort_down_png}, {IDI_IMP_CONTACT, contact_png},
};

constexpr Image kCursors[] = {
    {IDC_CURSOR_NODROP, no_drop_png, 0, 0},
    {IDC_CURSOR_DROP, drop_png, 0, 0},
};

constexpr LanguageTables kTables{.language = kLangEnglish, .dialogs = kDialogs, .icons = kIcons, .cursors = kCursors};

}  // namespace

const LanguageTables& TolvexaEnglishImportWizardDialogs() { return kTables; }
