// Simplified Chinese resources of the library; what is missing here comes from English.
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"文件将被覆盖。是否确定？"},
    {IDS_INVALID_PASSWORD, u"密码无效。请重新输入。"},
    {IDS_PASSWORD_MAY_BE_SET, u"可以为文件设置密码。\n请根据需要设置密码。"},
    {IDS_PASSWORD_REQUIRED, u"已为文件设置密码。\n请输入密码。"},
    {IDS_WARNING, u"警告"},
    {IDS_INFORMATION, u"信息"},
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr DialogControl kPasswordControls[] = {
    {IDC_STATIC, u"STATIC", u"", 7, 7, 21, 20, kChild | SS_ICON},
    {IDC_PASSWORD_PROMPT, u"STATIC", u"", 35, 7, 188, 20, kChild | SS_LEFT},
    {IDC_PASSWORD_LABEL, u"STATIC", u"密码(&P):", 35, 37, 50, 8, kChild | SS_LEFT},
    {IDC_PASSWORD, u"EDIT", u"", 90, 35, 133, 14, kChild | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"确定", 59, 62, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 116, 62, 50, 14, kChild | WS_TABSTOP},
    {IDC_PASSWORD_HELP, u"BUTTON", u"帮助(&H)", 173, 62, 50, 14, kChild | WS_TABSTOP},
};

constexpr DialogTemplate kDialogs[] = {
    {IDD_PASSWORD, u"输入密码", 0, 0, 230, 83, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
     u"MS Shell Dlg", 8, kPasswordControls},
};

constexpr LanguageTables kChineseSimplified{
    .language = kLangChineseSimplified, .strings = kStrings, .dialogs = kDialogs};

}  // namespace

const LanguageTables& TolvexaChineseSimplifiedResources() { return kChineseSimplified; }
