// English resources of the library.
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"The file will be overwritten. Are you sure?"},
    {IDS_INVALID_PASSWORD, u"Invalid password. Please re-enter."},
    {IDS_PASSWORD_MAY_BE_SET, u"A password can be set for the file.\nSet a password as needed."},
    {IDS_PASSWORD_REQUIRED, u"A password has been set for the file.\nEnter the password."},
    {IDS_WARNING, u"Warning"},
    {IDS_INFORMATION, u"Information"},
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr DialogControl kPasswordControls[] = {
    {IDC_STATIC, u"STATIC", u"", 7, 7, 21, 20, kChild | SS_ICON},
    {IDC_PASSWORD_PROMPT, u"STATIC", u"", 35, 7, 188, 20, kChild | SS_LEFT},
    {IDC_PASSWORD_LABEL, u"STATIC", u"&Password:", 35, 37, 50, 8, kChild | SS_LEFT},
    {IDC_PASSWORD, u"EDIT", u"", 90, 35, 133, 14, kChild | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 59, 62, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 116, 62, 50, 14, kChild | WS_TABSTOP},
    {IDC_PASSWORD_HELP, u"BUTTON", u"&Help", 173, 62, 50, 14, kChild | WS_TABSTOP},
};

constexpr DialogTemplate kDialogs[] = {
    {IDD_PASSWORD, u"Enter Password", 0, 0, 230, 83, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
     u"MS Shell Dlg", 8, kPasswordControls},
};

constexpr LanguageTables kEnglish{.language = kLangEnglish, .strings = kStrings, .dialogs = kDialogs};

}  // namespace

const LanguageTables& TolvexaEnglishResources() { return kEnglish; }
