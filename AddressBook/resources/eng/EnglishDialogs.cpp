// English dialog templates of the main program's start-up, main window and connection.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/eng/EnglishTables.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
constexpr DWORD kDialog = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr const char16_t* kFont = u"MS Shell Dlg";
constexpr WORD kPoints = 9;

// Up-down control styles: keeps its buddy's number, sits at the buddy's right edge,
// takes the control before it as buddy, follows the arrow keys, no thousands separator.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// About: a picture dialog that grows to its background picture when it opens. The
// picture comes first so that every other control paints over it.
constexpr DialogControl kAboutControls[] = {
    {IDC_ABOUT_PICTURE, u"STATIC", u"", 0, 0, 222, 199, kChild | SS_BITMAP},
    {IDC_ABOUT_MODEL, u"STATIC", u"", 7, 7, 208, 58, kLabel},
    {IDC_ABOUT_PRODUCT, u"STATIC", u"", 7, 66, 208, 24, kLabel},
    {IDC_ABOUT_SPARE, u"STATIC", u"", 7, 93, 208, 11, kLabel},
    {IDC_ABOUT_LEGAL, u"STATIC", u"Copyright (C) Tessaril. All rights reserved.", 7, 109, 208, 25, kLabel},
    {IDC_ABOUT_ICON, u"STATIC", u"", 7, 145, 20, 20, kChild | SS_ICON},
    {IDC_ABOUT_WEB_SITE, u"BUTTON", u"Tessaril &Web Site", 95, 150, 120, 14, kButton},
    {IDC_STATIC, u"STATIC", u"", 7, 171, 208, 1, kChild | SS_ETCHEDHORZ},
    {qm::ui::IDOK, u"BUTTON", u"OK", 165, 178, 50, 14, kDefButton},
};

// The search bar: a dialog bar in the main frame's rebar.
constexpr DialogControl kSearchBarControls[] = {
    {IDC_SEARCH_LABEL, u"STATIC", u"Search", 0, 0, 40, 15, kChild | SS_CENTER | SS_CENTERIMAGE},
    {IDC_SEARCH_TEXT, u"EDIT", u"", 43, 0, 138, 14, kEdit | WS_BORDER},
};

constexpr DialogControl kConfigurationControls[] = {
    {IDC_SPEED_DIAL_GROUP, u"BUTTON", u"New Speed Dial Assignment", 7, 7, 256, 48, kGroupBox},
    {IDC_SPEED_DIAL_SMALLEST, u"BUTTON", u"Start from the next available &smallest Speed Dial ID", 16, 21, 240, 10,
     kFirstRadio},
    {IDC_SPEED_DIAL_LARGEST, u"BUTTON", u"Start from the next available &largest Speed Dial ID", 16, 37, 240, 10,
     kRadio},
    {IDC_SEARCH_SETUP_GROUP, u"BUTTON", u"Search Setup", 7, 61, 256, 48, kGroupBox},
    {IDC_SEARCH_REAL_TIME, u"BUTTON", u"Real-&time", 16, 75, 240, 10, kFirstRadio},
    {IDC_SEARCH_ON_ENTER, u"BUTTON", u"Press &Enter to Start", 16, 91, 240, 10, kRadio},
    {IDC_RESET_DO_NOT_SHOW, u"BUTTON", u"Reset \"&Do not show this message again\"", 7, 117, 180, 14,
     kButton | WS_GROUP},
    {qm::ui::IDOK, u"BUTTON", u"OK", 99, 141, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 156, 141, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 213, 141, 50, 14, kButton},
};

constexpr DialogControl kConnectCautionControls[] = {
    {IDC_CAUTION_ICON, u"STATIC", u"", 10, 10, 21, 20, kChild | SS_ICON},
    {IDC_CAUTION_TEXT, u"STATIC",
     u"Unable to retrieve address data from the machine.\nThe cable may be disconnected, or the power may be "
     u"off.\nOnly PC Fax Address Book will be shown.",
     40, 10, 223, 30, kLabel},
    {IDC_CAUTION_DO_NOT_SHOW, u"BUTTON", u"&Do not show this message again.", 40, 46, 223, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"OK", 110, 64, 50, 14, kDefButton},
};

constexpr DialogControl kConnectionTypeControls[] = {
    {IDC_CONNECT_TEXT, u"STATIC",
     u"Select the connection method to your machine.\nSelect Offline when you only want to edit the Fax Address Book "
     u"without connecting to the device.",
     7, 7, 266, 36, kLabel},
    {IDC_CONNECT_USB, u"BUTTON", u"Connect via &USB Cable", 20, 50, 240, 10, kFirstRadio},
    {IDC_CONNECT_NETWORK, u"BUTTON", u"Connect via &Network", 20, 66, 240, 10, kRadio},
    {IDC_CONNECT_OFFLINE, u"BUTTON", u"&Offline (Only PC Fax Address Book can be edited)", 20, 82, 240, 10, kRadio},
    {IDC_CONNECT_SAVE, u"BUTTON", u"&Save this device and do not show this dialog box again.", 7, 104, 266, 10,
     kCheck | WS_GROUP},
    {qm::ui::IDOK, u"BUTTON", u"OK", 109, 125, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 166, 125, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 223, 125, 50, 14, kButton},
};

constexpr DialogControl kIpAddressControls[] = {
    {IDC_IP_TEXT, u"STATIC", u"To select a machine, enter its IP Address or search one from the network.", 7, 7, 296,
     18, kLabel},
    {IDC_IP_ADDRESS_LABEL, u"STATIC", u"IP &Address :", 7, 32, 60, 8, kLabel},
    {IDC_IP_ADDRESS, u"EDIT", u"", 70, 30, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_IP_SEARCH_ALL, u"BUTTON", u"&Search all machines from the network", 7, 52, 220, 10, kCheck},
    {IDC_IP_FOUND_LIST, u"SysListView32", u"", 7, 66, 296, 96,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
    {IDC_IP_SEARCH_AGAIN, u"BUTTON", u"Sea&rch again", 7, 167, 80, 14, kButton},
    {IDC_IP_SEARCH_CRITERIA, u"BUTTON", u"Search &Criteria...", 92, 167, 80, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 139, 191, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 196, 191, 50, 14, kButton},
    {IDC_IP_HELP, u"BUTTON", u"&Help", 253, 191, 50, 14, kButton},
};

// The spin button follows its edit, which it takes as buddy.
constexpr DialogControl kSearchCriteriaControls[] = {
    {IDC_SUBNET_LABEL, u"STATIC", u"Subnet &Address :", 7, 9, 76, 8, kLabel},
    {IDC_SUBNET, u"EDIT", u"", 86, 7, 140, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SEARCH_TIME_LABEL, u"STATIC", u"Search &Time :", 7, 30, 76, 8, kLabel},
    {IDC_SEARCH_TIME, u"EDIT", u"", 86, 28, 30, 14, kEdit | ES_NUMBER | ES_RIGHT, WS_EX_CLIENTEDGE},
    {IDC_SEARCH_TIME_SPIN, u"msctls_updown32", u"", 116, 28, 11, 14,
     kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS},
    {IDC_SECONDS_LABEL, u"STATIC", u"Seconds", 131, 30, 60, 8, kLabel},
    {IDC_COMMUNITY_LABEL, u"STATIC", u"&Community Name :", 7, 51, 76, 8, kLabel},
    {IDC_COMMUNITY, u"EDIT", u"", 86, 49, 140, 14, kEdit, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 62, 74, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 119, 74, 50, 14, kButton},
    {IDC_CRITERIA_HELP, u"BUTTON", u"&Help", 176, 74, 50, 14, kButton},
};

constexpr DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, u"About", 0, 0, 222, 199, kDialog, 0, kFont, kPoints, kAboutControls},
    {IDD_SEARCH_BAR, u"", 0, 0, 184, 16, WS_CHILD | DS_CONTROL, 0, kFont, kPoints, kSearchBarControls},
    {IDD_CONFIGURATION, u"Environmental Settings", 0, 0, 270, 162, kDialog, 0, kFont, kPoints, kConfigurationControls},
    {IDD_CONNECT_CAUTION, u"Unable to connect to the machine", 0, 0, 270, 85, kDialog, 0, kFont, kPoints,
     kConnectCautionControls},
    {IDD_CONNECTION_TYPE, u"Starting Quillmate", 0, 0, 280, 146, kDialog, 0, kFont, kPoints, kConnectionTypeControls},
    {IDD_IP_ADDRESS, u"IP Address Settings", 0, 0, 310, 212, kDialog, 0, kFont, kPoints, kIpAddressControls},
    {IDD_SEARCH_CRITERIA, u"Search Criteria", 0, 0, 233, 95, kDialog, 0, kFont, kPoints, kSearchCriteriaControls},
};

constexpr LanguageTables kTables{.language = LANG_ENGLISH_US, .dialogs = kDialogs};

}  // namespace

const LanguageTables& QuillmateEnglishDialogs() { return kTables; }
