// Traditional Chinese dialog templates of the main program's start-up, main window, connection,
// list views and record editors.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/tch/TraditionalChineseTables.h"
#include "IFDLL/resources/LibraryResources.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Each control style below starts from this pair. A control without WS_VISIBLE would be created
// hidden and stay so until code shows it. The dialog styles leave it out, since a dialog window is
// shown separately from its controls.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// SS_LEFT text wraps at the control's width, so a label with long text needs the height for its
// extra lines. A static cannot take focus: an & in its text sends the focus to the control that
// follows it. A label row must therefore stay directly before the field it names.
constexpr DWORD kLabel = kChild | SS_LEFT;
// ES_AUTOHSCROLL lets the text run past the visible width; without it typing stops when the box is
// full. The style has no border, so each row adds its own, either WS_BORDER or the extended style
// WS_EX_CLIENTEDGE.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// The automatic type flips its own tick when clicked, so the dialog's code needs only to set the
// first state and read the last one.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// An automatic radio button clears the others of its group when it is chosen. This style opens no
// group, so such a row belongs to the group opened before it and must come after a kFirstRadio
// row.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// WS_GROUP starts a new group, which runs through the following rows up to the next one with
// WS_GROUP. Tab enters the group here and the arrow keys move inside it. Without the flag, two
// sets of choices in one dialog would merge and choosing in one would clear the other.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;
// An ordinary push button does not end a radio group by itself. Where one comes right after the
// radio buttons, its row adds WS_GROUP, so that the arrow keys stay among the choices.
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// Enter presses this button while the focus is not on another push button. A dialog can have only
// one default button, so no table below uses the style twice.
constexpr DWORD kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
// A group box only draws a frame and a heading. The controls inside it are its siblings, not its
// children: their positions count from the dialog's corner, and moving the box does not move them.
// It does not open a radio group either.
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
// DS_CENTER places the window, which is why the templates below can leave their position at 0, 0.
// WS_SYSMENU adds the close box, which, like Esc, reaches the dialog as IDCANCEL even where no
// button has that identifier, as in the About and caution dialogs.
constexpr DWORD kDialog = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Windows maps this logical name to a real typeface. Positions and sizes in a dialog template are
// measured in units taken from its font, a quarter of the average character width across and an
// eighth of the character height down, so another font rescales each dialog that uses it.
constexpr const char16_t* kFont = u"MS Shell Dlg";
// Size in points, shared by all templates of the list below. Since the dialog units follow the
// font, a larger value enlarges the windows and controls together with the text.
constexpr WORD kPoints = 9;

// Up-down control styles: keeps its buddy's number, sits at the buddy's right edge,
// takes the control before it as buddy, follows the arrow keys, no thousands separator.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
// The up-down control moves into its buddy and narrows it to make room, so the width given to the
// edit includes the arrows once the two are joined.
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
// The buddy is the window just before the up-down control in creation order. A row put between the
// edit and its spin button would make the arrows act on the wrong control.
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
// Up and Down then change the number while the focus is in the edit, so the spin button itself
// needs no tab stop.
constexpr DWORD UDS_ARROWKEYS = 0x0020;
// Without it a value of 1000 or more would be written into the edit with a separator. The five
// flags are separate bits, so the spin button of the search criteria can combine them: 0x02 + 0x04
// + 0x10 + 0x20 + 0x80 = 0xB6.
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// About: a picture dialog that grows to its background picture when it opens. The
// picture comes first so that every other control paints over it.
constexpr DialogControl kAboutControls[] = {
    {IDC_ABOUT_PICTURE, u"STATIC", u"", 0, 0, 222, 199, kChild | SS_BITMAP},
    {IDC_ABOUT_MODEL, u"STATIC", u"", 7, 7, 208, 58, kLabel},
    {IDC_ABOUT_PRODUCT, u"STATIC", u"", 7, 66, 208, 24, kLabel},
    {IDC_ABOUT_SPARE, u"STATIC", u"", 7, 93, 208, 11, kLabel},
    {IDC_ABOUT_LEGAL, u"STATIC", u"Copyright (C) Tessaril. 著作權所有，並保留一切權利。", 7, 109, 208, 25, kLabel},
    {IDC_ABOUT_ICON, u"STATIC", u"", 7, 145, 20, 20, kChild | SS_ICON},
    {IDC_ABOUT_WEB_SITE, u"BUTTON", u"Tessaril 網站(&W)", 95, 150, 120, 14, kButton},
    {IDC_STATIC, u"STATIC", u"", 7, 171, 208, 1, kChild | SS_ETCHEDHORZ},
    {qm::ui::IDOK, u"BUTTON", u"確定", 165, 178, 50, 14, kDefButton},
};

// The search bar: a dialog bar in the main frame's rebar.
constexpr DialogControl kSearchBarControls[] = {
    {IDC_SEARCH_LABEL, u"STATIC", u"搜尋", 0, 0, 40, 15, kChild | SS_CENTER | SS_CENTERIMAGE},
    {IDC_SEARCH_TEXT, u"EDIT", u"", 43, 0, 138, 14, kEdit | WS_BORDER},
};

// Two independent pairs of radio buttons, each opened by a kFirstRadio row; WS_GROUP on the reset
// button closes the second pair. The bottom buttons are 50 wide and 7 apart: 99, 156, 213. The
// last one ends at 263, which leaves a margin of 7 in the template's width of 270. Adding a row
// means moving the lower rows and raising the template's height as well.
constexpr DialogControl kConfigurationControls[] = {
    {IDC_SPEED_DIAL_GROUP, u"BUTTON", u"新快速撥號的指派", 7, 7, 256, 48, kGroupBox},
    {IDC_SPEED_DIAL_SMALLEST, u"BUTTON", u"從下一個可用的最小快速撥號 ID 開始(&S)", 16, 21, 240, 10, kFirstRadio},
    {IDC_SPEED_DIAL_LARGEST, u"BUTTON", u"從下一個可用的最大快速撥號 ID 開始(&L)", 16, 37, 240, 10, kRadio},
    {IDC_SEARCH_SETUP_GROUP, u"BUTTON", u"搜尋設定", 7, 61, 256, 48, kGroupBox},
    {IDC_SEARCH_REAL_TIME, u"BUTTON", u"即時(&T)", 16, 75, 240, 10, kFirstRadio},
    {IDC_SEARCH_ON_ENTER, u"BUTTON", u"按 Enter 鍵開始(&E)", 16, 91, 240, 10, kRadio},
    {IDC_RESET_DO_NOT_SHOW, u"BUTTON", u"重設「不要再顯示此訊息」(&D)", 7, 117, 180, 14, kButton | WS_GROUP},
    {qm::ui::IDOK, u"BUTTON", u"確定", 99, 141, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 156, 141, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 213, 141, 50, 14, kButton},
};

// The default button is Next, so Enter searches, and there is no IDOK row. The height of 80 given
// to the combo box is that of its opened list: from 27 it reaches 107, below the dialog's 85,
// while the closed box takes a single line. WS_GROUP on the clear button ends the pair of
// directions.
constexpr DialogControl kSearchControls[] = {
    {IDC_FIND_TEXT_LABEL, u"STATIC", u"索引(&I):", 7, 8, 62, 10, kLabel},
    {IDC_FIND_TEXT, u"EDIT", u"", 72, 7, 134, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FIND_NEXT, u"BUTTON", u"下一個(&N)", 213, 7, 50, 14, kDefButton},
    {IDC_FIND_OPTIONS_LABEL, u"STATIC", u"搜尋選項(&S):", 7, 28, 62, 10, kLabel},
    {IDC_FIND_OPTIONS, u"COMBOBOX", u"", 72, 27, 134, 80, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {IDC_FIND_DIRECTION, u"BUTTON", u"搜尋方向", 7, 46, 199, 30, kGroupBox},
    {IDC_FIND_UP, u"BUTTON", u"向上(&U)", 16, 59, 80, 10, kFirstRadio},
    {IDC_FIND_DOWN, u"BUTTON", u"向下(&D)", 110, 59, 80, 10, kRadio},
    {IDC_FIND_CLEAR, u"BUTTON", u"清除(&C)", 213, 26, 50, 14, kButton | WS_GROUP},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 213, 45, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"關閉", 213, 64, 50, 14, kButton},
};

// The two lists move columns between them; both keep their selection visible and allow
// several selected items.
constexpr DWORD kColumnList = kChild | WS_TABSTOP | WS_BORDER | LVS_LIST | LVS_SHOWSELALWAYS;
// The first list ends at 7 + 110 = 117 and the second starts at 191; the move buttons, 60 wide at
// 124, leave 7 on both sides. No button has the default style, so Enter in a list falls back on
// the dialog manager's IDOK. The two headings share IDC_STATIC, so code cannot tell them apart by
// identifier.
constexpr DialogControl kDisplayItemConfigControls[] = {
    {IDC_STATIC, u"STATIC", u"選取項目(&S)", 7, 6, 110, 10, kLabel},
    {IDC_COLUMNS_AVAILABLE, u"SysListView32", u"", 7, 18, 110, 128, kColumnList, WS_EX_CLIENTEDGE},
    {IDC_COLUMN_ADD, u"BUTTON", u"新增(&A) >>", 124, 58, 60, 14, kButton},
    {IDC_COLUMN_REMOVE, u"BUTTON", u"<< 刪除(&D)", 124, 80, 60, 14, kButton},
    {IDC_STATIC, u"STATIC", u"要顯示的項目(&I)", 191, 6, 110, 10, kLabel},
    {IDC_COLUMNS_SHOWN, u"SysListView32", u"", 191, 18, 110, 128, kColumnList, WS_EX_CLIENTEDGE},
    {IDC_COLUMN_UP, u"BUTTON", u"上移(&U)", 308, 58, 50, 14, kButton},
    {IDC_COLUMN_DOWN, u"BUTTON", u"下移(&W)", 308, 80, 50, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"確定", 137, 155, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 194, 155, 50, 14, kButton},
    {IDC_COLUMN_RESET, u"BUTTON", u"重設(&R)", 251, 155, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 308, 155, 50, 14, kButton},
};

// The message has two line breaks and so three lines, which take 24 units of the label's 30; a
// longer translation needs more height, and the rows below it must then move down. The icon
// control names no picture, so one has to be set at run time. OK is the only button.
constexpr DialogControl kConnectCautionControls[] = {
    {IDC_CAUTION_ICON, u"STATIC", u"", 10, 10, 21, 20, kChild | SS_ICON},
    {IDC_CAUTION_TEXT, u"STATIC",
     u"無法從本機取得地址資料。\n纜線可能已中斷連接，或電源可能已關閉。\n將只顯示 PC 傳真通訊錄。", 40, 10, 223, 30,
     kLabel},
    {IDC_CAUTION_DO_NOT_SHOW, u"BUTTON", u"不要再顯示此訊息(&D)", 40, 46, 223, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"確定", 110, 64, 50, 14, kDefButton},
};

// The button that starts the export keeps the identifier IDOK under its own caption, so it arrives
// as an ordinary OK and is also what Enter presses. The file name can be typed as well as browsed
// for, so it may be empty or name no valid file when OK arrives.
constexpr DialogControl kExportFromControls[] = {
    {IDC_EXPORT_HEADING, u"STATIC", u"要匯出的通訊錄", 7, 7, 257, 12, kLabel},
    {IDC_EXPORT_TEXT, u"STATIC", u"請指定要匯出的資料和檔案名稱。", 7, 22, 257, 10, kLabel},
    {IDC_EXPORT_SOURCE_BOX, u"BUTTON", u"選取匯出來源", 7, 38, 257, 46, kGroupBox},
    {IDC_EXPORT_CONTACT, u"BUTTON", u"連絡人(&C)", 20, 52, 200, 10, kFirstRadio},
    {IDC_EXPORT_PCFAX, u"BUTTON", u"PC 傳真通訊錄(&P)", 20, 66, 200, 10, kRadio},
    {IDC_EXPORT_FILE_LABEL, u"STATIC", u"檔案名稱(&N):", 7, 94, 100, 10, kLabel},
    {IDC_EXPORT_FILE_NAME, u"EDIT", u"", 7, 106, 200, 14, kEdit | WS_BORDER},
    {IDC_EXPORT_BROWSE, u"BUTTON", u"瀏覽(&B)...", 214, 106, 50, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"開始匯出(&E)", 100, 135, 64, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 168, 135, 46, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 218, 135, 46, 14, kButton},
};

// Three exclusive choices form one group. WS_GROUP on the check box after them ends it; otherwise
// the arrow keys would run on from the radio buttons into the check box and the buttons. The
// label's 36 units hold four lines, two from the line break and the rest for wrapping. The
// template ticks no choice, so the first one must be set when the dialog opens.
constexpr DialogControl kConnectionTypeControls[] = {
    {IDC_CONNECT_TEXT, u"STATIC", u"請選取與本機的連線方式。\n如果只想編輯傳真通訊錄而不連線到裝置，請選取 [離線]。", 7,
     7, 266, 36, kLabel},
    {IDC_CONNECT_USB, u"BUTTON", u"透過 USB 纜線連線(&U)", 20, 50, 240, 10, kFirstRadio},
    {IDC_CONNECT_NETWORK, u"BUTTON", u"透過網路連線(&N)", 20, 66, 240, 10, kRadio},
    {IDC_CONNECT_OFFLINE, u"BUTTON", u"離線 (只能編輯 PC 傳真通訊錄)(&O)", 20, 82, 240, 10, kRadio},
    {IDC_CONNECT_SAVE, u"BUTTON", u"儲存此裝置，不要再顯示此對話方塊(&S)", 7, 104, 266, 10, kCheck | WS_GROUP},
    {qm::ui::IDOK, u"BUTTON", u"確定", 109, 125, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 166, 125, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 223, 125, 50, 14, kButton},
};

// LVS_SINGLESEL limits the list to one device, unlike the distribution list below, which allows
// several. A report list shows no items until columns are added, and the template has none. The
// address field is a plain edit, so any text can be typed and must be checked when read. Help has
// the identifier IDC_IP_HELP here, not IDC_DLG_HELP as in the tables before it.
constexpr DialogControl kIpAddressControls[] = {
    {IDC_IP_TEXT, u"STATIC", u"若要選取裝置，請輸入其 IP 位址，或從網路中搜尋。", 7, 7, 296, 18, kLabel},
    {IDC_IP_ADDRESS_LABEL, u"STATIC", u"IP 位址(&A):", 7, 31, 60, 10, kLabel},
    {IDC_IP_ADDRESS, u"EDIT", u"", 70, 30, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_IP_SEARCH_ALL, u"BUTTON", u"從網路搜尋所有裝置(&S)", 7, 52, 220, 10, kCheck},
    {IDC_IP_FOUND_LIST, u"SysListView32", u"", 7, 66, 296, 96,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
    {IDC_IP_SEARCH_AGAIN, u"BUTTON", u"重新搜尋(&R)", 7, 167, 80, 14, kButton},
    {IDC_IP_SEARCH_CRITERIA, u"BUTTON", u"搜尋準則(&C)...", 92, 167, 80, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"確定", 139, 191, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 196, 191, 50, 14, kButton},
    {IDC_IP_HELP, u"BUTTON", u"說明(&H)", 253, 191, 50, 14, kButton},
};

// The machines to send the book to: found on the network or added by address, each
// with its tick, panel-lock password and the result of the last send.
constexpr DialogControl kDistributionControls[] = {
    {IDC_DIST_TEXT, u"STATIC", u"請新增接收通訊錄的裝置並勾選，然後將資料傳送到已勾選的裝置。", 7, 7, 346, 18, kLabel},
    {IDC_DIST_SEARCH, u"BUTTON", u"從網路搜尋並新增(&N)", 7, 28, 130, 14, kButton},
    {IDC_DIST_ADD_ADDRESS, u"BUTTON", u"使用 IP 位址手動新增(&M)...", 142, 28, 130, 14, kButton},
    {IDC_DIST_LIST, u"SysListView32", u"", 7, 47, 346, 110,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
    {IDC_DIST_SETTINGS_GROUP, u"BUTTON", u"設定", 7, 161, 346, 44, kGroupBox},
    {IDC_DIST_TICK_SELECTED, u"BUTTON", u"勾選選取的裝置(&T)", 16, 174, 150, 10, kCheck},
    {IDC_DIST_PASSWORD_LABEL, u"STATIC", u"面板鎖定密碼(&P):", 16, 188, 90, 10, kLabel},
    {IDC_DIST_PASSWORD, u"EDIT", u"", 108, 187, 50, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_DIST_APPLY, u"BUTTON", u"套用(&A)", 296, 187, 50, 14, kButton},
    {IDC_DIST_SEND, u"BUTTON", u"將資料傳送到已勾選的裝置(&S)", 7, 211, 130, 14, kButton},
    {IDC_DIST_CRITERIA, u"BUTTON", u"搜尋準則(&I)...", 142, 211, 80, 14, kButton},
    {IDC_DIST_HELP, u"BUTTON", u"說明(&H)", 247, 211, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"關閉(&C)", 303, 211, 50, 14, kButton},
};

// The address is again free text in a plain edit, so an empty or malformed one can arrive with OK.
// The label stands right before the edit so that Alt+A moves the focus into it.
constexpr DialogControl kDistAddAddressControls[] = {
    {IDC_DIST_NEW_ADDRESS_LABEL, u"STATIC", u"IP 位址(&A):", 7, 8, 50, 10, kLabel},
    {IDC_DIST_NEW_ADDRESS, u"EDIT", u"", 60, 7, 150, 14, kEdit, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"確定", 103, 28, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 160, 28, 50, 14, kButton},
};

// The spin button follows its edit, which it takes as buddy.
constexpr DialogControl kSearchCriteriaControls[] = {
    {IDC_SUBNET_LABEL, u"STATIC", u"子網路位址(&A):", 7, 8, 76, 10, kLabel},
    {IDC_SUBNET, u"EDIT", u"", 86, 7, 140, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SEARCH_TIME_LABEL, u"STATIC", u"搜尋時間(&T):", 7, 29, 76, 10, kLabel},
    {IDC_SEARCH_TIME, u"EDIT", u"", 86, 28, 30, 14, kEdit | ES_NUMBER | ES_RIGHT, WS_EX_CLIENTEDGE},
    {IDC_SEARCH_TIME_SPIN, u"msctls_updown32", u"", 116, 28, 11, 14,
     kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS},
    {IDC_SECONDS_LABEL, u"STATIC", u"秒", 131, 29, 60, 10, kLabel},
    {IDC_COMMUNITY_LABEL, u"STATIC", u"社群名稱(&C):", 7, 50, 76, 10, kLabel},
    {IDC_COMMUNITY, u"EDIT", u"", 86, 49, 140, 14, kEdit, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"確定", 62, 74, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 119, 74, 50, 14, kButton},
    {IDC_CRITERIA_HELP, u"BUTTON", u"說明(&H)", 176, 74, 50, 14, kButton},
};

// Controls of the record editors.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
// ES_NUMBER only refuses typed characters that are not digits. It sets no range, allows an empty
// field and does not cover text put there by code, so the value still has to be checked when it is
// read.
constexpr DWORD kNumberEdit = kEdit | ES_NUMBER;
// ES_PASSWORD masks only the display; reading the control's text in the program gives the real
// characters. The tables pair each such field with a second one for confirmation, and comparing
// the two is left to the dialog's code.
constexpr DWORD kPasswordEdit = kEdit | ES_PASSWORD;
// Not built on kEdit, because ES_AUTOHSCROLL would keep long lines from wrapping. ES_WANTRETURN
// makes Enter start a new line; without it Enter would press the default button and close the
// editor in the middle of a text. Line breaks in the control's text are CR LF pairs.
constexpr DWORD kTextBox = kChild | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

// Email Message Settings: the picture and its line, then subject and body.
constexpr DialogControl kEmailMessageControls[] = {
    {IDC_EMAIL_ICON, u"STATIC", u"", 7, 7, 20, 20, kChild | SS_ICON},
    {IDC_EMAIL_TEXT, u"STATIC", u"電子郵件的預設主旨和內文。", 34, 12, 194, 10, kLabel},
    {IDC_EMAIL_SUBJECT_LABEL, u"STATIC", u"主旨(&S):", 7, 33, 221, 10, kLabel},
    {IDC_EMAIL_SUBJECT, u"EDIT", u"", 7, 45, 221, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_EMAIL_BODY_LABEL, u"STATIC", u"郵件內文(&M):", 7, 64, 221, 10, kLabel},
    {IDC_EMAIL_BODY, u"EDIT", u"", 7, 76, 221, 66, kTextBox, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"確定", 64, 150, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 121, 150, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 178, 150, 50, 14, kButton},
};

// The membership chooser: the selectable entries on the left, the chosen ones on the
// right, the two move buttons between them. The labels' texts are set when it opens.
constexpr DialogControl kMembershipControls[] = {
    {IDC_MEMBERSHIP_SELECTABLE_LABEL, u"STATIC", u"", 7, 6, 175, 10, kLabel},
    {IDC_MEMBERSHIP_SELECTABLE, u"SysListView32", u"清單1", 7, 18, 175, 150, kList},
    {IDC_MEMBERSHIP_ADD, u"BUTTON", u"新增(&A) >>", 190, 68, 60, 14, kButton},
    {IDC_MEMBERSHIP_DELETE, u"BUTTON", u"<< 刪除(&D)", 190, 88, 60, 14, kButton},
    {IDC_MEMBERSHIP_CHOSEN_LABEL, u"STATIC", u"", 258, 6, 175, 10, kLabel},
    {IDC_MEMBERSHIP_CHOSEN, u"SysListView32", u"清單2", 258, 18, 175, 150, kList},
    {qm::ui::IDOK, u"BUTTON", u"確定", 269, 177, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 326, 177, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 383, 177, 50, 14, kButton},
};

// The server destination editor; the caption is set when it opens.
constexpr DialogControl kServerMemberControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"地址 ID(&A):", 7, 8, 100, 10, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 110, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"指定地址號碼(&C)", 160, 9, 163, 10, kCheck},
    {IDC_SERVER_NAME_LABEL, u"STATIC", u"名稱(&N):", 7, 29, 100, 10, kLabel},
    {IDC_SERVER_NAME, u"EDIT", u"", 110, 28, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_TYPE_LABEL, u"STATIC", u"伺服器類型(&S):", 7, 50, 100, 10, kLabel},
    {IDC_SERVER_SMB, u"BUTTON", u"電腦 (SMB)(&M)", 110, 51, 100, 10, kFirstRadio},
    {IDC_SERVER_FTP, u"BUTTON", u"伺服器 (FTP)(&V)", 215, 51, 100, 10, kRadio},
    {IDC_SERVER_WIZARD, u"BUTTON", u"電腦設定精靈(&W)...", 110, 66, 130, 14, kButton | WS_GROUP},
    {IDC_SERVER_HOST_LABEL, u"STATIC", u"伺服器名稱 / IP 位址(&I):", 7, 90, 100, 10, kLabel},
    {IDC_SERVER_HOST, u"EDIT", u"", 110, 89, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_SHARE_LABEL, u"STATIC", u"共用名稱(&R):", 7, 111, 100, 10, kLabel},
    {IDC_SERVER_SHARE, u"EDIT", u"", 110, 110, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PATH_LABEL, u"STATIC", u"路徑(&P):", 7, 132, 100, 10, kLabel},
    {IDC_SERVER_PATH, u"EDIT", u"", 110, 131, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_LOGIN_LABEL, u"STATIC", u"登入名稱(&L):", 7, 153, 100, 10, kLabel},
    {IDC_SERVER_LOGIN, u"EDIT", u"", 110, 152, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PASSWORD_LABEL, u"STATIC", u"登入密碼(&D):", 7, 174, 100, 10, kLabel},
    {IDC_SERVER_PASSWORD, u"EDIT", u"", 110, 173, 213, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_CONFIRM_LABEL, u"STATIC", u"確認登入密碼(&F):", 7, 195, 100, 10, kLabel},
    {IDC_SERVER_CONFIRM, u"EDIT", u"", 110, 194, 213, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PORT_LABEL, u"STATIC", u"連接埠號碼(&T):", 7, 216, 100, 10, kLabel},
    {IDC_SERVER_PORT, u"EDIT", u"", 110, 215, 50, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_DEFAULT_PORT, u"BUTTON", u"使用預設連接埠號碼(&U)", 170, 217, 153, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"確定", 159, 250, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 216, 250, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 273, 250, 50, 14, kButton},
};

// The PC-Fax entry editor; the caption is set when it opens.
constexpr DialogControl kPcFaxMemberControls[] = {
    {IDC_PCFAX_NAME_LABEL, u"STATIC", u"名稱(&N):", 7, 8, 70, 10, kLabel},
    {IDC_PCFAX_NAME, u"EDIT", u"", 80, 7, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_FAX_LABEL, u"STATIC", u"傳真號碼(&F):", 7, 29, 70, 10, kLabel},
    {IDC_PCFAX_FAX, u"EDIT", u"", 80, 28, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_COMPANY_LABEL, u"STATIC", u"公司名稱(&C):", 7, 50, 70, 10, kLabel},
    {IDC_PCFAX_COMPANY, u"EDIT", u"", 80, 49, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_NOTE_LABEL, u"STATIC", u"附註(&T):", 7, 71, 70, 10, kLabel},
    {IDC_PCFAX_NOTE, u"EDIT", u"", 80, 70, 244, 50, kTextBox, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_GROUPS_LABEL, u"STATIC", u"此項目所屬的群組(&O):", 7, 128, 200, 10, kLabel},
    {IDC_PCFAX_GROUPS, u"SysListView32", u"", 7, 140, 317, 72, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"所屬群組(&M)...", 7, 217, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"確定", 160, 239, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 217, 239, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 274, 239, 50, 14, kButton},
};

// The PC-Fax group editor; the caption is set when it opens.
constexpr DialogControl kPcFaxGroupControls[] = {
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"群組名稱(&R):", 7, 8, 70, 10, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 7, 243, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"群組成員(&E):", 7, 27, 150, 10, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 39, 316, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"群組成員(&M)...", 7, 144, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"確定", 159, 162, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 216, 162, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 273, 162, 50, 14, kButton},
};

// The member confirmation: the information icon, the two lines and the members.
constexpr DialogControl kGroupConfirmControls[] = {
    {IDC_CONFIRM_ICON, u"STATIC", u"", 7, 7, 20, 20, kChild | SS_ICON},
    {IDC_CONFIRM_TEXT, u"STATIC", u"", 34, 7, 279, 18, kLabel},
    {IDC_CONFIRM_COUNT, u"STATIC", u"", 34, 26, 279, 10, kLabel},
    {IDC_CONFIRM_LIST, u"SysListView32", u"清單1", 7, 40, 306, 140, kList},
    {qm::ui::IDOK, u"BUTTON", u"確定", 149, 188, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 206, 188, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 263, 188, 50, 14, kButton},
};

// The machine fax and e-mail group editors, alike but for a label; the caption is set
// when they open.
constexpr DialogControl kFaxGroupControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"群組 ID(&G):", 7, 8, 70, 10, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 80, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"指定地址號碼(&N)", 130, 9, 133, 10, kCheck},
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"群組名稱(&R):", 7, 29, 70, 10, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 28, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"索引鍵(&D):", 7, 50, 70, 10, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"常用(&V)", 80, 68, 100, 10, kCheck},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"群組成員(&E):", 7, 85, 150, 10, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 97, 256, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"群組成員(&M)...", 7, 202, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"確定", 99, 224, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 156, 224, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 213, 224, 50, 14, kButton},
};
// Row for row the same identifiers, positions and styles as kFaxGroupControls, so the same code
// can work with both dialogs. The difference is the index key label, which has no colon here. A
// control added, moved or renumbered in one table needs the same change in the other.
constexpr DialogControl kEmailGroupControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"群組 ID(&G):", 7, 8, 70, 10, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 80, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"指定地址號碼(&N)", 130, 9, 133, 10, kCheck},
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"群組名稱(&R):", 7, 29, 70, 10, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 28, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"索引鍵(&D)", 7, 50, 70, 10, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"常用(&V)", 80, 68, 100, 10, kCheck},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"群組成員(&E):", 7, 85, 150, 10, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 97, 256, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"群組成員(&M)...", 7, 202, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"確定", 99, 224, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 156, 224, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 213, 224, 50, 14, kButton},
};

// The contact editor; the caption is set when it opens.
constexpr DialogControl kContactMemberControls[] = {
    {IDC_CONTACT_ID_LABEL, u"STATIC", u"ID(&I):", 7, 8, 70, 10, kLabel},
    {IDC_CONTACT_ID, u"EDIT", u"", 80, 7, 40, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"指定地址號碼(&C)", 130, 9, 123, 10, kCheck},
    {IDC_CONTACT_NAME_LABEL, u"STATIC", u"名稱(&N):", 7, 29, 70, 10, kLabel},
    {IDC_CONTACT_NAME, u"EDIT", u"", 80, 28, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"索引鍵(&D):", 7, 50, 70, 10, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_CONTACT_EMAIL_LABEL, u"STATIC", u"電子郵件地址(&E):", 7, 71, 70, 10, kLabel},
    {IDC_CONTACT_EMAIL, u"EDIT", u"", 80, 70, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_CONTACT_FAX_LABEL, u"STATIC", u"傳真號碼(&F):", 7, 92, 70, 10, kLabel},
    {IDC_CONTACT_FAX, u"EDIT", u"", 80, 91, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"常用(&V)", 80, 112, 100, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"確定", 89, 135, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 146, 135, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"說明(&H)", 203, 135, 50, 14, kButton},
};

// The scan-folder wizard's pages; the wizard shows each page's title and subtitle above it.
constexpr DWORD kPage = WS_CHILD | DS_CONTROL;
// Like the other pages, it has no OK or Cancel row, as a page is a child window inside the wizard.
// Both browse buttons are on one page, so they have different access keys, W and R. The template
// does not link the check boxes to the fields they concern; enabling and disabling those is up to
// code.
constexpr DialogControl kScanFolderControls[] = {
    {IDC_STATIC, u"STATIC", u"儲存資料夾(&S):", 7, 8, 80, 10, kLabel},
    {IDC_SCAN_SAVE_IN, u"EDIT", u"", 90, 7, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SCAN_BROWSE_SAVE_IN, u"BUTTON", u"瀏覽(&W)...", 255, 7, 50, 14, kButton},
    {IDC_SCAN_USE_SHARED, u"BUTTON", u"使用網路共用資料夾作為儲存資料夾(&U)", 7, 30, 298, 10, kCheck},
    {IDC_STATIC, u"STATIC", u"共用資料夾(&F):", 7, 49, 80, 10, kLabel},
    {IDC_SCAN_SHARED_FOLDER, u"EDIT", u"", 90, 48, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SCAN_BROWSE_SHARED, u"BUTTON", u"瀏覽(&R)...", 255, 48, 50, 14, kButton},
    {IDC_SCAN_AUTO_SHARE, u"BUTTON", u"自動共用(&A):", 7, 71, 80, 10, kCheck},
    {IDC_STATIC, u"STATIC", u"共用名稱(&H):", 7, 90, 80, 10, kLabel},
    {IDC_SCAN_SHARE_NAME, u"EDIT", u"", 90, 89, 160, 14, kEdit, WS_EX_CLIENTEDGE},
};
// The login, password and confirmation fields have the same identifiers as on the account page
// below. That works because an identifier has to be unique only within its own dialog, but a
// lookup must start from the right page's window. The check box that allows editing exists on this
// page only.
constexpr DialogControl kScanNewAccountControls[] = {
    {IDC_STATIC, u"STATIC", u"登入名稱(&L):", 7, 8, 100, 10, kLabel},
    {IDC_SCAN_LOGIN, u"EDIT", u"", 110, 7, 150, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"登入密碼(&P):", 7, 29, 100, 10, kLabel},
    {IDC_SCAN_PASSWORD, u"EDIT", u"", 110, 28, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"確認登入密碼(&A):", 7, 50, 100, 10, kLabel},
    {IDC_SCAN_CONFIRM_PASSWORD, u"EDIT", u"", 110, 49, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SCAN_ENABLE_EDIT, u"BUTTON", u"允許編輯(&E)", 110, 70, 150, 10, kCheck},
};
// The same six rows as the start of the page above, without its check box. Code shared by the two
// pages must expect that looking up IDC_SCAN_ENABLE_EDIT finds no control here.
constexpr DialogControl kScanAccountControls[] = {
    {IDC_STATIC, u"STATIC", u"登入名稱(&L):", 7, 8, 100, 10, kLabel},
    {IDC_SCAN_LOGIN, u"EDIT", u"", 110, 7, 150, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"登入密碼(&P):", 7, 29, 100, 10, kLabel},
    {IDC_SCAN_PASSWORD, u"EDIT", u"", 110, 28, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"確認登入密碼(&A):", 7, 50, 100, 10, kLabel},
    {IDC_SCAN_CONFIRM_PASSWORD, u"EDIT", u"", 110, 49, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
};
// The list is filled at run time and needs columns added first, being a report view. It spans 7 to
// 305 across, the same right margin of 7 in a page 312 wide as on the folder page.
constexpr DialogControl kScanConfirmControls[] = {
    {IDC_SCAN_SETTINGS_LABEL, u"STATIC", u"設定：", 7, 6, 100, 10, kLabel},
    {IDC_SCAN_SETTINGS, u"SysListView32", u"", 7, 18, 298, 110, kList},
};

// Each row ties a dialog identifier to its caption, size, style, font and control table. Nothing
// checks that the table belongs to the identifier: a wrong pairing still compiles and opens the
// wrong controls. The size has to cover the controls: in the configuration dialog the lowest
// button ends at 141 + 14 = 155, and a margin of 7 gives 162. Captions are empty for the search
// bar, a child window without a title bar, and for the editors that set theirs on opening. The
// four wizard pages share one caption and size.
constexpr DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, u"關於", 0, 0, 222, 199, kDialog, 0, kFont, kPoints, kAboutControls},
    {IDD_SEARCH_BAR, u"", 0, 0, 184, 16, WS_CHILD | DS_CONTROL, 0, kFont, kPoints, kSearchBarControls},
    {IDD_CONFIGURATION, u"環境設定", 0, 0, 270, 162, kDialog, 0, kFont, kPoints, kConfigurationControls},
    {IDD_SEARCH, u"搜尋", 0, 0, 270, 85, kDialog, 0, kFont, kPoints, kSearchControls},
    {IDD_DISPLAY_ITEM_CONFIG, u"自訂檢視", 0, 0, 365, 176, kDialog, 0, kFont, kPoints, kDisplayItemConfigControls},
    {IDD_EMAIL_MESSAGE, u"電子郵件設定", 0, 0, 235, 171, kDialog, 0, kFont, kPoints, kEmailMessageControls},
    {IDD_MEMBERSHIP, u"所屬群組", 0, 0, 440, 198, kDialog, 0, kFont, kPoints, kMembershipControls},
    {IDD_SERVER_MEMBER, u"", 0, 0, 330, 271, kDialog, 0, kFont, kPoints, kServerMemberControls},
    {IDD_PCFAX_MEMBER, u"", 0, 0, 331, 260, kDialog, 0, kFont, kPoints, kPcFaxMemberControls},
    {IDD_PCFAX_GROUP, u"", 0, 0, 330, 183, kDialog, 0, kFont, kPoints, kPcFaxGroupControls},
    {IDD_CONNECT_CAUTION, u"無法連線到本機", 0, 0, 270, 85, kDialog, 0, kFont, kPoints, kConnectCautionControls},
    {IDD_GROUP_CONFIRM, u"確認", 0, 0, 320, 209, kDialog, 0, kFont, kPoints, kGroupConfirmControls},
    {IDD_FAX_GROUP, u"", 0, 0, 270, 245, kDialog, 0, kFont, kPoints, kFaxGroupControls},
    {IDD_EMAIL_GROUP, u"", 0, 0, 270, 245, kDialog, 0, kFont, kPoints, kEmailGroupControls},
    {IDD_EXPORT_FROM, u"要匯出的通訊錄", 0, 0, 271, 156, kDialog, 0, kFont, kPoints, kExportFromControls},
    {IDD_CONNECTION_TYPE, u"啟動 Quillmate", 0, 0, 280, 146, kDialog, 0, kFont, kPoints, kConnectionTypeControls},
    {IDD_DISTRIBUTION, u"分送通訊錄", 0, 0, 360, 232, kDialog, 0, kFont, kPoints, kDistributionControls},
    {IDD_DIST_ADD_ADDRESS, u"使用 IP 位址手動新增", 0, 0, 217, 49, kDialog, 0, kFont, kPoints, kDistAddAddressControls},
    {IDD_CONTACT_MEMBER, u"", 0, 0, 260, 156, kDialog, 0, kFont, kPoints, kContactMemberControls},
    {IDD_IP_ADDRESS, u"IP 位址設定", 0, 0, 310, 212, kDialog, 0, kFont, kPoints, kIpAddressControls},
    {IDD_SCAN_FOLDER, u"地址設定精靈", 0, 0, 312, 135, kPage, 0, kFont, kPoints, kScanFolderControls},
    {IDD_SCAN_NEW_ACCOUNT, u"地址設定精靈", 0, 0, 312, 135, kPage, 0, kFont, kPoints, kScanNewAccountControls},
    {IDD_SCAN_CONFIRM, u"地址設定精靈", 0, 0, 312, 135, kPage, 0, kFont, kPoints, kScanConfirmControls},
    {IDD_SCAN_ACCOUNT, u"地址設定精靈", 0, 0, 312, 135, kPage, 0, kFont, kPoints, kScanAccountControls},
    {IDD_SEARCH_CRITERIA, u"搜尋準則", 0, 0, 233, 95, kDialog, 0, kFont, kPoints, kSearchCriteriaControls},
};

// Only the language and the dialogs are named; other members keep their defaults, so this object
// contributes nothing but dialog templates. The language value marks them as Traditional Chinese,
// so a copy of this table for another language must change it along with the texts.
constexpr LanguageTables kTables{.language = kLangChineseTraditional, .dialogs = kDialogs};

}  // namespace

// The one function visible outside, since all the tables above have internal linkage. It returns a
// reference to a constant that lasts as long as the program, so the caller must not free it and
// may keep it. The table is built at compile time, so calling this during another file's static
// initialization also works.
const LanguageTables& QuillmateTraditionalChineseDialogs() { return kTables; }
