// English resources of the library.
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Holds the English messages and the templates of three dialogs as compile-time constants and
// hands them out through the accessor at the end. The data is built bottom up: control arrays go
// into the dialog templates, and these go with the strings into one table tagged with the language
// id. Nothing is computed at run time, so the returned reference stays good for as long as the
// library is loaded. In the messages %d takes a number and %% prints one percent sign, so "%d%%"
// with 42 shows 42%.
constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"The file will be overwritten. Are you sure?"},
    {IDS_INVALID_PASSWORD, u"Invalid password. Please re-enter."},
    {IDS_PASSWORD_MAY_BE_SET, u"A password can be set for the file.\nSet a password as needed."},
    {IDS_PASSWORD_REQUIRED, u"A password has been set for the file.\nEnter the password."},
    {IDS_INVALID_PASSCODE, u"Invalid password. Please re-enter."},
    {IDS_CONFIRM_MACHINE_OVERWRITE, u"The machine will be overwritten. Are you sure?"},
    {IDS_RETRIEVING_STATUS, u"Retrieving status..."},
    {IDS_AUTHENTICATING, u"Password authentication in progress..."},
    {IDS_READING, u"Reading..."},
    {IDS_UPDATING, u"Updating..."},
    {IDS_CANCELING, u"Canceling..."},
    {IDS_PROGRESS_PERCENT, u"%d%%"},
    {IDS_PROGRESS_TIME_LEFT, u"Estimated time to complete: %d seconds"},
    {IDS_PANEL_LOCK_PROMPT, u"Panel Lock Password has been set in the device.\nEnter the password."},
    {IDS_SCANFAX_LOCK_PROMPT, u"Scan/Fax Lock Password has been set in the device.\nEnter the password."},
    {IDS_ENTER_4_DIGITS, u"Enter a 4-digit number."},
    {IDS_WARNING, u"Warning"},
    {IDS_INFORMATION, u"Information"},
    {IDS_WIZARD_BACK, u"< &Back"},
    {IDS_WIZARD_NEXT, u"&Next >"},
    {IDS_WIZARD_FINISH, u"Finish"},
    {IDS_SHEET_OK, u"OK"},
    {IDS_SHEET_CANCEL, u"Cancel"},
    {IDS_SHEET_HELP, u"Help"},
};

// Without WS_VISIBLE a control would be created but stay hidden, so the bit belongs to the base
// that the other styles add to.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Positions and sizes are in dialog units, which scale with the dialog's font. The prompt, the
// edit and Help end at the same right edge, 35 + 188 = 90 + 133 = 173 + 50 = 223, leaving a margin
// of 7 in the 230 units of the dialog. Order matters: a label's mnemonic moves the focus to the
// next control that can take it, so the edit has to follow its label.
constexpr DialogControl kPasswordControls[] = {
    {IDC_STATIC, u"STATIC", u"", 7, 7, 21, 20, kChild | SS_ICON},
    {IDC_PASSWORD_PROMPT, u"STATIC", u"", 35, 7, 188, 20, kChild | SS_LEFT},
    {IDC_PASSWORD_LABEL, u"STATIC", u"&Password:", 35, 37, 50, 8, kChild | SS_LEFT},
    {IDC_PASSWORD, u"EDIT", u"", 90, 35, 133, 14, kChild | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 59, 62, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 116, 62, 50, 14, kChild | WS_TABSTOP},
    {IDC_PASSWORD_HELP, u"BUTTON", u"&Help", 173, 62, 50, 14, kChild | WS_TABSTOP},
};

// Leaves out DS_CENTER; the password dialog, which wants it, spells out its own styles.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The status, percent and time texts start empty and show nothing until code sets them.
constexpr DialogControl kProgressControls[] = {
    {IDC_PROGRESS_STATUS, u"STATIC", u"", 7, 7, 173, 8, kChild | SS_LEFT},
    {IDC_PROGRESS_BAR, u"msctls_progress32", u"", 7, 21, 173, 14, kChild | WS_BORDER},
    {IDC_PROGRESS_PERCENT, u"STATIC", u"", 7, 40, 173, 8, kChild | SS_CENTER},
    {IDC_PROGRESS_TIME_LEFT, u"STATIC", u"", 7, 52, 173, 8, kChild | SS_CENTER},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 68, 64, 50, 14, kChild | WS_TABSTOP},
};

// ES_NUMBER keeps typing to digits, but the template sets no length, so the four digits that
// IDS_ENTER_4_DIGITS asks for are not enforced here.
constexpr DialogControl kPasscodeControls[] = {
    {IDC_STATIC, u"STATIC", u"", 5, 10, 20, 20, kChild | SS_ICON},
    {IDC_PASSCODE_PROMPT, u"STATIC", u"", 35, 10, 160, 24, kChild | SS_LEFT},
    {IDC_PASSCODE_LABEL, u"STATIC", u"&Password:", 10, 49, 47, 8, kChild | SS_LEFT},
    {IDC_PASSCODE, u"EDIT", u"", 60, 44, 70, 14, kChild | WS_TABSTOP | ES_NUMBER | ES_PASSWORD | ES_AUTOHSCROLL,
     WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 37, 74, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 91, 74, 50, 14, kChild | WS_TABSTOP},
    {IDC_PASSCODE_HELP, u"BUTTON", u"&Help", 145, 74, 50, 14, kChild | WS_TABSTOP},
};

// Two templates use a 9-point font and one an 8-point font, so equal unit counts give larger
// controls in the 9-point dialogs.
constexpr DialogTemplate kDialogs[] = {
    {IDD_PASSWORD, u"Enter Password", 0, 0, 230, 83, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
     u"MS Shell Dlg", 8, kPasswordControls},
    {IDD_PROGRESS, u"Please wait...", 0, 0, 187, 85, kDialogStyle, 0, u"MS Shell Dlg", 9, kProgressControls},
    {IDD_PASSCODE, u"Enter Password", 0, 0, 202, 95, kDialogStyle, 0, u"MS Shell Dlg", 9, kPasscodeControls},
};

constexpr LanguageTables kEnglish{.language = kLangEnglish, .strings = kStrings, .dialogs = kDialogs};

}  // namespace

const LanguageTables& TolvexaEnglishResources() { return kEnglish; }
