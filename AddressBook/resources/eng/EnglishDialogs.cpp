// English dialog templates of the main program's start-up, main window, connection,
// list views and record editors.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/eng/EnglishTables.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Builds the English dialog templates as compile-time tables and hands them out through one
// accessor. The style constants are combined into arrays of controls, each array is attached to a
// row of kDialogs with its id, caption, size and font, and kTables joins those rows to the
// language. A control's place in its array matters as much as its coordinates: it sets the Tab
// order, decides which field a label's mnemonic reaches, where a radio group ends and which window
// a spin button attaches to. Empty texts and icons are filled in when a dialog opens, since the
// tables hold only fixed content.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// SS_LEFT wraps words at the right edge, so a label two lines high needs no line break in its
// text. A label takes no focus itself: its & mnemonic passes the focus to the next control that
// can take it, so a label has to stay directly before its field.
constexpr DWORD kLabel = kChild | SS_LEFT;
// ES_AUTOHSCROLL lets the text grow past the visible width; without it typing stops at the right
// edge. No border is included, so each use adds one, either WS_BORDER or the extended style
// WS_EX_CLIENTEDGE.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// The automatic style toggles the check mark on a click, so a handler needs only to read the
// state. There is no WS_GROUP here; a check box that follows radio buttons has to add it, as
// IDC_CONNECT_SAVE does.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// For the second and later buttons of a group. Without WS_TABSTOP the group counts as one Tab stop
// and the arrow keys move inside it; the automatic style clears the other buttons of the same
// group when one is chosen.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// Opens a radio group, which runs in array order up to the next control with WS_GROUP. That is why
// the first control after the last radio button carries WS_GROUP: without it the arrow keys would
// go on from the radio buttons into the controls below.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// Enter presses this button while no other push button has the focus, so a dialog should have at
// most one of them.
constexpr DWORD kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
// Only draws a frame and a title. It does not tie radio buttons together; WS_GROUP does that, so
// moving a button out of the frame leaves its group unchanged.
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
// DS_CENTER places the window, so the 0, 0 position in the dialog rows has no visible effect.
// WS_SYSMENU adds the close box, which reports IDCANCEL even in a dialog that has no Cancel
// button. WS_VISIBLE is absent: a modal dialog is shown anyway, but a modeless one would have to
// be shown by its creator.
constexpr DWORD kDialog = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// A logical font name that Windows maps to an installed interface font, so the tables do not
// depend on one particular typeface.
constexpr const char16_t* kFont = u"MS Shell Dlg";
// Dialog coordinates are measured in units derived from the font: a vertical unit is an eighth of
// the character height, so a label 8 units high holds one line. Changing the face or the size
// therefore rescales every dialog and can cut off texts that fit now.
constexpr WORD kPoints = 9;

// Up-down control styles: keeps its buddy's number, sits at the buddy's right edge,
// takes the control before it as buddy, follows the arrow keys, no thousands separator.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
// The control moves itself to the edit's right edge and narrows the edit to make room, so the
// position given in the spin button's own row is only a starting point.
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
// The buddy is the window just before the spin button in creation order. A control inserted
// between IDC_SEARCH_TIME and IDC_SEARCH_TIME_SPIN would become the buddy and receive the number
// instead.
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
// Lets Up and Down change the value while the edit has the focus. The limits are not part of the
// style or the template, so the code that opens the dialog has to set the range.
constexpr DWORD UDS_ARROWKEYS = 0x0020;
// Without this a value such as 1000 would be written with a separator, as in 1,000, and would no
// longer read back as plain digits.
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

// Holds two independent radio groups, each opened by a kFirstRadio, so a choice of speed dial
// order does not clear the search choice. WS_GROUP on the reset button closes the second group.
// The frames, 7 to 55 and 61 to 109 vertically, enclose their buttons only visually.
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

// The default button is IDC_FIND_NEXT and there is no IDOK, so Enter repeats the search instead of
// closing the dialog; Close uses IDCANCEL and so also answers Escape. The combo box height of 80
// includes its dropped-down list, not just the closed field, so reducing it to the height of an
// edit would leave no room for the choices. WS_GROUP on Clear ends the Up and Down pair.
constexpr DialogControl kSearchControls[] = {
    {IDC_FIND_TEXT_LABEL, u"STATIC", u"&Index :", 7, 9, 62, 8, kLabel},
    {IDC_FIND_TEXT, u"EDIT", u"", 72, 7, 134, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FIND_NEXT, u"BUTTON", u"&Next", 213, 7, 50, 14, kDefButton},
    {IDC_FIND_OPTIONS_LABEL, u"STATIC", u"&Search Options :", 7, 29, 62, 8, kLabel},
    {IDC_FIND_OPTIONS, u"COMBOBOX", u"", 72, 27, 134, 80, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {IDC_FIND_DIRECTION, u"BUTTON", u"Search from", 7, 46, 199, 30, kGroupBox},
    {IDC_FIND_UP, u"BUTTON", u"&Up", 16, 59, 80, 10, kFirstRadio},
    {IDC_FIND_DOWN, u"BUTTON", u"&Down", 110, 59, 80, 10, kRadio},
    {IDC_FIND_CLEAR, u"BUTTON", u"&Clear", 213, 26, 50, 14, kButton | WS_GROUP},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 213, 45, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Close", 213, 64, 50, 14, kButton},
};

// The two lists move columns between them; both keep their selection visible and allow
// several selected items.
constexpr DWORD kColumnList = kChild | WS_TABSTOP | WS_BORDER | LVS_LIST | LVS_SHOWSELALWAYS;
// Both headings share IDC_STATIC, so neither can be addressed by id; one whose text must change at
// run time needs an id of its own. Down takes W as its mnemonic because D already belongs to
// Delete. The columns fill the width exactly: the lists cover 7 to 117 and 191 to 301, the move
// buttons 124 to 184, and Up and Down 308 to 358, which leaves a margin of 7 in a dialog 365 wide.
constexpr DialogControl kDisplayItemConfigControls[] = {
    {IDC_STATIC, u"STATIC", u"&Select items", 7, 7, 110, 8, kLabel},
    {IDC_COLUMNS_AVAILABLE, u"SysListView32", u"", 7, 18, 110, 128, kColumnList, WS_EX_CLIENTEDGE},
    {IDC_COLUMN_ADD, u"BUTTON", u"&Add >>", 124, 58, 60, 14, kButton},
    {IDC_COLUMN_REMOVE, u"BUTTON", u"<< &Delete", 124, 80, 60, 14, kButton},
    {IDC_STATIC, u"STATIC", u"&Items to Display", 191, 7, 110, 8, kLabel},
    {IDC_COLUMNS_SHOWN, u"SysListView32", u"", 191, 18, 110, 128, kColumnList, WS_EX_CLIENTEDGE},
    {IDC_COLUMN_UP, u"BUTTON", u"&Up", 308, 58, 50, 14, kButton},
    {IDC_COLUMN_DOWN, u"BUTTON", u"Do&wn", 308, 80, 50, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 137, 155, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 194, 155, 50, 14, kButton},
    {IDC_COLUMN_RESET, u"BUTTON", u"&Reset", 251, 155, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 308, 155, 50, 14, kButton},
};

// The two line breaks give three lines, which fit the height of 30; a longer translation would
// wrap and need more. The text is split over adjacent literals that the compiler joins, so the
// space at the end of a piece has to stay. The check box is the first Tab stop and gets the
// initial focus, yet Enter still presses OK. Escape reports IDCANCEL although there is no Cancel
// button, so the handler has to expect both results.
constexpr DialogControl kConnectCautionControls[] = {
    {IDC_CAUTION_ICON, u"STATIC", u"", 10, 10, 21, 20, kChild | SS_ICON},
    {IDC_CAUTION_TEXT, u"STATIC",
     u"Unable to retrieve address data from the machine.\nThe cable may be disconnected, or the power may be "
     u"off.\nOnly PC Fax Address Book will be shown.",
     40, 10, 223, 30, kLabel},
    {IDC_CAUTION_DO_NOT_SHOW, u"BUTTON", u"&Do not show this message again.", 40, 46, 223, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"OK", 110, 64, 50, 14, kDefButton},
};

// The three connection choices form one group, which WS_GROUP on the save box closes. A template
// cannot mark a radio button as chosen, so the initial choice has to be set when the dialog opens.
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

// The address field is a plain edit, not the IP address control, so it accepts any text and
// whoever reads it has to check the format. The list allows one selected row. Its report view
// shows nothing until columns are inserted, which a template cannot do, so that has to come before
// the found machines are added. Help reports IDC_IP_HELP here, not the IDC_DLG_HELP used by the
// record editors.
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

// Controls of the record editors.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
// ES_NUMBER blocks typed characters other than digits, but pasted text can still contain them and
// the field can be empty. It sets no range or length either, so the value has to be checked when
// it is read.
constexpr DWORD kNumberEdit = kEdit | ES_NUMBER;
// Masks only the display; reading the field returns the real text. The style works for single-line
// edits, so it cannot be combined with kTextBox.
constexpr DWORD kPasswordEdit = kEdit | ES_PASSWORD;
// Built from kChild and not from kEdit, because ES_AUTOHSCROLL would turn off word wrap.
// ES_WANTRETURN makes Enter start a new line; without it Enter would press the dialog's default
// button while the user is writing. Line breaks in the text read back are CR LF pairs.
constexpr DWORD kTextBox = kChild | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

// Email Message Settings: the picture and its line, then subject and body.
constexpr DialogControl kEmailMessageControls[] = {
    {IDC_EMAIL_ICON, u"STATIC", u"", 7, 7, 20, 20, kChild | SS_ICON},
    {IDC_EMAIL_TEXT, u"STATIC", u"Default Email subject line and message body.", 34, 13, 194, 8, kLabel},
    {IDC_EMAIL_SUBJECT_LABEL, u"STATIC", u"&Subject Line :", 7, 34, 221, 8, kLabel},
    {IDC_EMAIL_SUBJECT, u"EDIT", u"", 7, 45, 221, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_EMAIL_BODY_LABEL, u"STATIC", u"&Message Body :", 7, 65, 221, 8, kLabel},
    {IDC_EMAIL_BODY, u"EDIT", u"", 7, 76, 221, 66, kTextBox, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 64, 150, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 121, 150, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 178, 150, 50, 14, kButton},
};

// The membership chooser: the selectable entries on the left, the chosen ones on the
// right, the two move buttons between them. The labels' texts are set when it opens.
constexpr DialogControl kMembershipControls[] = {
    {IDC_MEMBERSHIP_SELECTABLE_LABEL, u"STATIC", u"", 7, 7, 175, 8, kLabel},
    {IDC_MEMBERSHIP_SELECTABLE, u"SysListView32", u"List1", 7, 18, 175, 150, kList},
    {IDC_MEMBERSHIP_ADD, u"BUTTON", u"&Add >>", 190, 68, 60, 14, kButton},
    {IDC_MEMBERSHIP_DELETE, u"BUTTON", u"<< &Delete", 190, 88, 60, 14, kButton},
    {IDC_MEMBERSHIP_CHOSEN_LABEL, u"STATIC", u"", 258, 7, 175, 8, kLabel},
    {IDC_MEMBERSHIP_CHOSEN, u"SysListView32", u"List2", 258, 18, 175, 150, kList},
    {qm::ui::IDOK, u"BUTTON", u"OK", 269, 177, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 326, 177, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 383, 177, 50, 14, kButton},
};

// The server destination editor; the caption is set when it opens.
constexpr DialogControl kServerMemberControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"&Address ID :", 7, 9, 100, 8, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 110, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"Spe&cify an Address Number", 160, 9, 163, 10, kCheck},
    {IDC_SERVER_NAME_LABEL, u"STATIC", u"&Name :", 7, 30, 100, 8, kLabel},
    {IDC_SERVER_NAME, u"EDIT", u"", 110, 28, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_TYPE_LABEL, u"STATIC", u"&Server Type :", 7, 51, 100, 8, kLabel},
    {IDC_SERVER_SMB, u"BUTTON", u"Co&mputer (SMB)", 110, 51, 100, 10, kFirstRadio},
    {IDC_SERVER_FTP, u"BUTTON", u"Ser&ver (FTP)", 215, 51, 100, 10, kRadio},
    {IDC_SERVER_WIZARD, u"BUTTON", u"Computer Settings &wizard...", 110, 66, 130, 14, kButton | WS_GROUP},
    {IDC_SERVER_HOST_LABEL, u"STATIC", u"Server Name / &IP Address :", 7, 91, 100, 8, kLabel},
    {IDC_SERVER_HOST, u"EDIT", u"", 110, 89, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_SHARE_LABEL, u"STATIC", u"Sha&re Name :", 7, 112, 100, 8, kLabel},
    {IDC_SERVER_SHARE, u"EDIT", u"", 110, 110, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PATH_LABEL, u"STATIC", u"&Path :", 7, 133, 100, 8, kLabel},
    {IDC_SERVER_PATH, u"EDIT", u"", 110, 131, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_LOGIN_LABEL, u"STATIC", u"&Login Name :", 7, 154, 100, 8, kLabel},
    {IDC_SERVER_LOGIN, u"EDIT", u"", 110, 152, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PASSWORD_LABEL, u"STATIC", u"Login Passwor&d :", 7, 175, 100, 8, kLabel},
    {IDC_SERVER_PASSWORD, u"EDIT", u"", 110, 173, 213, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_CONFIRM_LABEL, u"STATIC", u"Con&firm Login Password :", 7, 196, 100, 8, kLabel},
    {IDC_SERVER_CONFIRM, u"EDIT", u"", 110, 194, 213, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PORT_LABEL, u"STATIC", u"Por&t Number :", 7, 217, 100, 8, kLabel},
    {IDC_SERVER_PORT, u"EDIT", u"", 110, 215, 50, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_DEFAULT_PORT, u"BUTTON", u"&Use Default Port Number", 170, 217, 153, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"OK", 159, 250, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 216, 250, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 273, 250, 50, 14, kButton},
};

// The PC-Fax entry editor; the caption is set when it opens.
constexpr DialogControl kPcFaxMemberControls[] = {
    {IDC_PCFAX_NAME_LABEL, u"STATIC", u"&Name :", 7, 9, 70, 8, kLabel},
    {IDC_PCFAX_NAME, u"EDIT", u"", 80, 7, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_FAX_LABEL, u"STATIC", u"&Fax Number:", 7, 30, 70, 8, kLabel},
    {IDC_PCFAX_FAX, u"EDIT", u"", 80, 28, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_COMPANY_LABEL, u"STATIC", u"&Company :", 7, 51, 70, 8, kLabel},
    {IDC_PCFAX_COMPANY, u"EDIT", u"", 80, 49, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_NOTE_LABEL, u"STATIC", u"No&te :", 7, 72, 70, 8, kLabel},
    {IDC_PCFAX_NOTE, u"EDIT", u"", 80, 70, 244, 50, kTextBox, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_GROUPS_LABEL, u"STATIC", u"This Entry is a member &of :", 7, 129, 200, 8, kLabel},
    {IDC_PCFAX_GROUPS, u"SysListView32", u"", 7, 140, 317, 72, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"Group &Membership...", 7, 217, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 160, 239, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 217, 239, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 274, 239, 50, 14, kButton},
};

// The PC-Fax group editor; the caption is set when it opens.
constexpr DialogControl kPcFaxGroupControls[] = {
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"G&roup Name :", 7, 9, 70, 8, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 7, 243, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"M&embers in Group :", 7, 28, 150, 8, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 39, 316, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"Group &Membership...", 7, 144, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 159, 162, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 216, 162, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 273, 162, 50, 14, kButton},
};

// The member confirmation: the information icon, the two lines and the members.
constexpr DialogControl kGroupConfirmControls[] = {
    {IDC_CONFIRM_ICON, u"STATIC", u"", 7, 7, 20, 20, kChild | SS_ICON},
    {IDC_CONFIRM_TEXT, u"STATIC", u"", 34, 7, 279, 18, kLabel},
    {IDC_CONFIRM_COUNT, u"STATIC", u"", 34, 27, 279, 8, kLabel},
    {IDC_CONFIRM_LIST, u"SysListView32", u"List1", 7, 40, 306, 140, kList},
    {qm::ui::IDOK, u"BUTTON", u"OK", 149, 188, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 206, 188, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 263, 188, 50, 14, kButton},
};

// The machine fax and e-mail group editors, alike but for a label; the caption is set
// when they open.
constexpr DialogControl kFaxGroupControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"&Group ID :", 7, 9, 70, 8, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 80, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"Specify an Address &Number", 130, 9, 133, 10, kCheck},
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"G&roup Name :", 7, 30, 70, 8, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 28, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"In&dex Key:", 7, 51, 70, 8, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"Fa&vorite", 80, 68, 100, 10, kCheck},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"M&embers in Group :", 7, 86, 150, 8, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 97, 256, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"Group &Membership...", 7, 202, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 99, 224, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 156, 224, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 213, 224, 50, 14, kButton},
};
// Ids, order and positions match kFaxGroupControls row for row, and only the index key label
// differs, by its missing colon. One handler can therefore serve both dialogs as long as the
// arrays stay in step: a control added to or moved in one has to be changed in the other too.
// Repeating the ids does no harm, because a control id needs to be unique only within its own
// dialog.
constexpr DialogControl kEmailGroupControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"&Group ID :", 7, 9, 70, 8, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 80, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"Specify an Address &Number", 130, 9, 133, 10, kCheck},
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"G&roup Name :", 7, 30, 70, 8, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 28, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"In&dex Key", 7, 51, 70, 8, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"Fa&vorite", 80, 68, 100, 10, kCheck},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"M&embers in Group :", 7, 86, 150, 8, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 97, 256, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"Group &Membership...", 7, 202, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 99, 224, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 156, 224, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 213, 224, 50, 14, kButton},
};

// The contact editor; the caption is set when it opens.
constexpr DialogControl kContactMemberControls[] = {
    {IDC_CONTACT_ID_LABEL, u"STATIC", u"&ID :", 7, 9, 70, 8, kLabel},
    {IDC_CONTACT_ID, u"EDIT", u"", 80, 7, 40, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"Spe&cify an Address Number", 130, 9, 123, 10, kCheck},
    {IDC_CONTACT_NAME_LABEL, u"STATIC", u"&Name :", 7, 30, 70, 8, kLabel},
    {IDC_CONTACT_NAME, u"EDIT", u"", 80, 28, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"In&dex Key:", 7, 51, 70, 8, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_CONTACT_EMAIL_LABEL, u"STATIC", u"&Email Address :", 7, 72, 70, 8, kLabel},
    {IDC_CONTACT_EMAIL, u"EDIT", u"", 80, 70, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_CONTACT_FAX_LABEL, u"STATIC", u"&Fax Number:", 7, 93, 70, 8, kLabel},
    {IDC_CONTACT_FAX, u"EDIT", u"", 80, 91, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"Fa&vorite", 80, 112, 100, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"OK", 89, 135, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Cancel", 146, 135, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&Help", 203, 135, 50, 14, kButton},
};

// The control arrays are local to this source file, so a dialog can be reached only through its
// row here. The size has to follow the controls: in IDD_CONFIGURATION the Help button ends at 213
// + 50 = 263 across and 141 + 14 = 155 down, and a margin of 7 gives 270 by 162. A control added
// below the last row of buttons is cut off unless the height grows with it. IDD_SEARCH_BAR is the
// exception in style: WS_CHILD and DS_CONTROL let it live inside another window, without frame or
// caption.
constexpr DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, u"About", 0, 0, 222, 199, kDialog, 0, kFont, kPoints, kAboutControls},
    {IDD_SEARCH_BAR, u"", 0, 0, 184, 16, WS_CHILD | DS_CONTROL, 0, kFont, kPoints, kSearchBarControls},
    {IDD_CONFIGURATION, u"Environmental Settings", 0, 0, 270, 162, kDialog, 0, kFont, kPoints, kConfigurationControls},
    {IDD_SEARCH, u"Search", 0, 0, 270, 85, kDialog, 0, kFont, kPoints, kSearchControls},
    {IDD_DISPLAY_ITEM_CONFIG, u"Customize View", 0, 0, 365, 176, kDialog, 0, kFont, kPoints,
     kDisplayItemConfigControls},
    {IDD_EMAIL_MESSAGE, u"Email Message Settings", 0, 0, 235, 171, kDialog, 0, kFont, kPoints, kEmailMessageControls},
    {IDD_MEMBERSHIP, u"Group Membership", 0, 0, 440, 198, kDialog, 0, kFont, kPoints, kMembershipControls},
    {IDD_SERVER_MEMBER, u"", 0, 0, 330, 271, kDialog, 0, kFont, kPoints, kServerMemberControls},
    {IDD_PCFAX_MEMBER, u"", 0, 0, 331, 260, kDialog, 0, kFont, kPoints, kPcFaxMemberControls},
    {IDD_PCFAX_GROUP, u"", 0, 0, 330, 183, kDialog, 0, kFont, kPoints, kPcFaxGroupControls},
    {IDD_CONNECT_CAUTION, u"Unable to connect to the machine", 0, 0, 270, 85, kDialog, 0, kFont, kPoints,
     kConnectCautionControls},
    {IDD_GROUP_CONFIRM, u"Confirm", 0, 0, 320, 209, kDialog, 0, kFont, kPoints, kGroupConfirmControls},
    {IDD_FAX_GROUP, u"", 0, 0, 270, 245, kDialog, 0, kFont, kPoints, kFaxGroupControls},
    {IDD_EMAIL_GROUP, u"", 0, 0, 270, 245, kDialog, 0, kFont, kPoints, kEmailGroupControls},
    {IDD_CONNECTION_TYPE, u"Starting Quillmate", 0, 0, 280, 146, kDialog, 0, kFont, kPoints, kConnectionTypeControls},
    {IDD_CONTACT_MEMBER, u"", 0, 0, 260, 156, kDialog, 0, kFont, kPoints, kContactMemberControls},
    {IDD_IP_ADDRESS, u"IP Address Settings", 0, 0, 310, 212, kDialog, 0, kFont, kPoints, kIpAddressControls},
    {IDD_SEARCH_CRITERIA, u"Search Criteria", 0, 0, 233, 95, kDialog, 0, kFont, kPoints, kSearchCriteriaControls},
};

// Only the language and the dialogs are named, so any other member of LanguageTables keeps its
// default. Being constexpr, the object is complete before any code runs and does not depend on the
// initialization order of other source files.
constexpr LanguageTables kTables{.language = LANG_ENGLISH_US, .dialogs = kDialogs};

}  // namespace

// Gives other source files their only way to these tables, since everything above has internal
// linkage. Each call returns a reference to the same constant object, which lives as long as the
// program, so a caller may keep the reference and must not free it.
const LanguageTables& QuillmateEnglishDialogs() { return kTables; }
