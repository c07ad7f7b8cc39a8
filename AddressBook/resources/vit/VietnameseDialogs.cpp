// Vietnamese dialog templates of the main program's start-up, main window, connection,
// list views and record editors.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/vit/VietnameseTables.h"
#include "IFDLL/resources/LibraryResources.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Holds the layout and Vietnamese wording of dialogs as constant tables, with no logic of its own.
// Style constants come first and are combined into the rows of one control array per dialog.
// kDialogs then ties each array to a dialog id, caption, size and font, kTables marks that list
// with its language, and QuillmateVietnameseDialogs hands it out by reference. Row order within an
// array carries meaning: it sets the tab order, the extent of radio groups, the field a label's
// shortcut key reaches and the edit a spin button attaches to.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// SS_LEFT is zero, so it adds no bit and only names the choice. Such a label wraps its text at the
// control's width, which lets long texts take several lines. An & before a letter makes it the
// label's shortcut key, and the focus then goes to the next control that can take it, so a label's
// row must stand directly before its field.
constexpr DWORD kLabel = kChild | SS_LEFT;
// ES_AUTOHSCROLL lets the text scroll sideways; without it, typing stops once the visible width is
// full. The style draws no frame, so rows using it add WS_EX_CLIENTEDGE or WS_BORDER themselves.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// The AUTO form flips its own tick on a click, so the dialog's code need not set the state itself.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// Leaves out WS_TABSTOP because the arrow keys move between the choices of a group. Choosing one
// button clears the others of its group by itself, so the buttons that belong together must follow
// one another in the array.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// WS_GROUP opens a new group that runs on until the next row with WS_GROUP. In
// kConfigurationControls, IDC_SPEED_DIAL_SMALLEST opens the first pair and IDC_SEARCH_REAL_TIME
// the second; with plain kRadio on the latter, the four buttons would form one group and only one
// of them could stay chosen.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;
// BS_PUSHBUTTON is zero as well. Rows that must close a preceding radio group add WS_GROUP to this
// style.
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// The button that Enter presses while no other button has the focus. A template should hold at
// most one; kDisplayItemConfigControls, kDistributionControls, the search bar and the wizard pages
// hold none.
constexpr DWORD kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
// Draws only a frame with a caption and takes no input. It carries no WS_GROUP, so the box does
// not separate radio buttons: that is left to kFirstRadio on the first button inside it.
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
// DS_CENTER places the window by itself, which is why the rows of kDialogs that use this style can
// give 0, 0 as their position. WS_SYSMENU puts the close box in the title bar, and it needs
// WS_CAPTION to appear.
constexpr DWORD kDialog = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// A logical face name that Windows maps to an installed font, so the real font can differ between
// systems. Dialog coordinates are measured in units of the dialog's font, a quarter of the average
// character width across and an eighth of the character height down. A 50 by 14 button is thus
// 12.5 average characters wide and 1.75 characters high.
constexpr const char16_t* kFont = u"MS Shell Dlg";
// Because coordinates scale with the font, another point size here resizes every dialog in
// kDialogs together with its controls, with no change to the numbers in the rows.
constexpr WORD kPoints = 9;

// Up-down control styles: keeps its buddy's number, sits at the buddy's right edge,
// takes the control before it as buddy, follows the arrow keys, no thousands separator.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
// With a buddy, this style also overrides the position given in the template: the control moves to
// the buddy's right edge and the buddy is narrowed to make room. In kSearchCriteriaControls the
// edit spans 86 to 116 and the spin row starts at 116, yet the arrows end up within the edit's
// original width.
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
// The buddy is the window just before the control in creation order, so a row inserted between the
// edit and its spin button would become the buddy in its place.
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
// Lets the up and down arrow keys change the number while the buddy edit has the focus.
constexpr DWORD UDS_ARROWKEYS = 0x0020;
// Without this, 1000 would be written into the buddy with a separator between the digits, a
// character that an ES_NUMBER edit does not let the user type and that a plain digit parser stops
// at.
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// About: a picture dialog that grows to its background picture when it opens. The
// picture comes first so that every other control paints over it.
constexpr DialogControl kAboutControls[] = {
    {IDC_ABOUT_PICTURE, u"STATIC", u"", 0, 0, 222, 199, kChild | SS_BITMAP},
    {IDC_ABOUT_MODEL, u"STATIC", u"", 7, 7, 208, 58, kLabel},
    {IDC_ABOUT_PRODUCT, u"STATIC", u"", 7, 66, 208, 24, kLabel},
    {IDC_ABOUT_SPARE, u"STATIC", u"", 7, 93, 208, 11, kLabel},
    {IDC_ABOUT_LEGAL, u"STATIC", u"Copyright (C) Tessaril. Bảo lưu mọi quyền.", 7, 109, 208, 25, kLabel},
    {IDC_ABOUT_ICON, u"STATIC", u"", 7, 145, 20, 20, kChild | SS_ICON},
    {IDC_ABOUT_WEB_SITE, u"BUTTON", u"Trang &web Tessaril", 95, 150, 120, 14, kButton},
    {IDC_STATIC, u"STATIC", u"", 7, 171, 208, 1, kChild | SS_ETCHEDHORZ},
    {qm::ui::IDOK, u"BUTTON", u"OK", 165, 178, 50, 14, kDefButton},
};

// The search bar: a dialog bar in the main frame's rebar.
constexpr DialogControl kSearchBarControls[] = {
    {IDC_SEARCH_LABEL, u"STATIC", u"Tìm kiếm", 0, 0, 40, 15, kChild | SS_CENTER | SS_CENTERIMAGE},
    {IDC_SEARCH_TEXT, u"EDIT", u"", 43, 0, 138, 14, kEdit | WS_BORDER},
};

// Two independent pairs of radio buttons, each opened by a kFirstRadio row. The WS_GROUP on
// IDC_RESET_DO_NOT_SHOW ends the second pair, so the arrow keys do not run on from the radio
// buttons into the push buttons. The bottom row shows the spacing used: buttons 50 wide start at
// 99, 156 and 213, which leaves gaps of 7, and the last ends at 263, 7 short of the dialog's 270.
constexpr DialogControl kConfigurationControls[] = {
    {IDC_SPEED_DIAL_GROUP, u"BUTTON", u"Gán ID quay số nhanh mới", 7, 7, 256, 48, kGroupBox},
    {IDC_SPEED_DIAL_SMALLEST, u"BUTTON", u"Bắt đầu từ ID quay số nhanh trống &nhỏ nhất kế tiếp", 16, 21, 240, 10,
     kFirstRadio},
    {IDC_SPEED_DIAL_LARGEST, u"BUTTON", u"Bắt đầu từ ID quay số nhanh trống &lớn nhất kế tiếp", 16, 37, 240, 10,
     kRadio},
    {IDC_SEARCH_SETUP_GROUP, u"BUTTON", u"Thiết lập tìm kiếm", 7, 61, 256, 48, kGroupBox},
    {IDC_SEARCH_REAL_TIME, u"BUTTON", u"&Theo thời gian thực", 16, 75, 240, 10, kFirstRadio},
    {IDC_SEARCH_ON_ENTER, u"BUTTON", u"Bấm &Enter để bắt đầu", 16, 91, 240, 10, kRadio},
    {IDC_RESET_DO_NOT_SHOW, u"BUTTON", u"Đặt lại \"&Không hiện lại thông báo này\"", 7, 117, 180, 14,
     kButton | WS_GROUP},
    {qm::ui::IDOK, u"BUTTON", u"OK", 99, 141, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 156, 141, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 213, 141, 50, 14, kButton},
};

// There is no IDOK row: IDC_FIND_NEXT is the default button, so Enter searches on, and IDCANCEL is
// worded as closing. The combo box's height of 80 covers its opened list as well, not just the
// closed field, so a small value here would cut the list short. IDC_FIND_CLEAR marks the a of its
// caption because IDC_FIND_DOWN already uses X; the same letter on both would make the shortcut
// only step between them.
constexpr DialogControl kSearchControls[] = {
    {IDC_FIND_TEXT_LABEL, u"STATIC", u"&Chỉ mục:", 7, 8, 62, 10, kLabel},
    {IDC_FIND_TEXT, u"EDIT", u"", 72, 7, 134, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FIND_NEXT, u"BUTTON", u"&Tiếp", 213, 7, 50, 14, kDefButton},
    {IDC_FIND_OPTIONS_LABEL, u"STATIC", u"Tùy chọn tìm &kiếm:", 7, 28, 62, 10, kLabel},
    {IDC_FIND_OPTIONS, u"COMBOBOX", u"", 72, 27, 134, 80, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {IDC_FIND_DIRECTION, u"BUTTON", u"Hướng tìm", 7, 46, 199, 30, kGroupBox},
    {IDC_FIND_UP, u"BUTTON", u"&Lên", 16, 59, 80, 10, kFirstRadio},
    {IDC_FIND_DOWN, u"BUTTON", u"&Xuống", 110, 59, 80, 10, kRadio},
    {IDC_FIND_CLEAR, u"BUTTON", u"Xó&a", 213, 26, 50, 14, kButton | WS_GROUP},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 213, 45, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Đóng", 213, 64, 50, 14, kButton},
};

// The two lists move columns between them; both keep their selection visible and allow
// several selected items.
constexpr DWORD kColumnList = kChild | WS_TABSTOP | WS_BORDER | LVS_LIST | LVS_SHOWSELALWAYS;
// The columns run from left to right: available list 7 to 117, move buttons 124 to 184, shown list
// 191 to 301, order buttons 308 to 358. OK uses kButton here, so no button is marked as the
// default. The two labels share IDC_STATIC, which means code cannot tell them apart by id; a label
// whose text has to change at run time needs an id of its own.
constexpr DialogControl kDisplayItemConfigControls[] = {
    {IDC_STATIC, u"STATIC", u"&Chọn mục", 7, 6, 110, 10, kLabel},
    {IDC_COLUMNS_AVAILABLE, u"SysListView32", u"", 7, 18, 110, 128, kColumnList, WS_EX_CLIENTEDGE},
    {IDC_COLUMN_ADD, u"BUTTON", u"&Thêm >>", 124, 58, 60, 14, kButton},
    {IDC_COLUMN_REMOVE, u"BUTTON", u"<< &Xóa", 124, 80, 60, 14, kButton},
    {IDC_STATIC, u"STATIC", u"&Mục hiển thị", 191, 6, 110, 10, kLabel},
    {IDC_COLUMNS_SHOWN, u"SysListView32", u"", 191, 18, 110, 128, kColumnList, WS_EX_CLIENTEDGE},
    {IDC_COLUMN_UP, u"BUTTON", u"&Lên", 308, 58, 50, 14, kButton},
    {IDC_COLUMN_DOWN, u"BUTTON", u"X&uống", 308, 80, 50, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 137, 155, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 194, 155, 50, 14, kButton},
    {IDC_COLUMN_RESET, u"BUTTON", u"Đặt lạ&i", 251, 155, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 308, 155, 50, 14, kButton},
};

// The text is two adjacent literals that the compiler joins, with the break in the middle of a
// word, so no space may be added at the seam. Its two \n make three lines, about 24 units at 8 per
// line, which fit the control's height of 30. The single button is centred: 110 plus half of 50 is
// 135, half of the dialog's 270. There is no IDCANCEL button, but the title bar's close box still
// sends that command.
constexpr DialogControl kConnectCautionControls[] = {
    {IDC_CAUTION_ICON, u"STATIC", u"", 10, 10, 21, 20, kChild | SS_ICON},
    {IDC_CAUTION_TEXT, u"STATIC",
     u"Không thể lấy dữ liệu địa chỉ từ máy.\nCó thể cáp đã bị ngắt hoặc máy đã tắt nguồn.\nChỉ h"
     u"iển thị Sổ địa chỉ PC Fax.",
     40, 10, 223, 30, kLabel},
    {IDC_CAUTION_DO_NOT_SHOW, u"BUTTON", u"&Không hiện lại thông báo này.", 40, 46, 223, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"OK", 110, 64, 50, 14, kDefButton},
};

// IDOK carries the wording for starting the export, so Enter starts it while the id stays the
// usual one. Its longer caption takes 64 units against 46 for the other two buttons, with gaps of
// 4: 100 to 164, 168 to 214 and 218 to 264, which is 7 short of the dialog's 271.
constexpr DialogControl kExportFromControls[] = {
    {IDC_EXPORT_HEADING, u"STATIC", u"Sổ địa chỉ cần xuất", 7, 7, 257, 12, kLabel},
    {IDC_EXPORT_TEXT, u"STATIC", u"Chỉ định dữ liệu cần xuất và Tên tệp.", 7, 22, 257, 10, kLabel},
    {IDC_EXPORT_SOURCE_BOX, u"BUTTON", u"Chọn nguồn xuất", 7, 38, 257, 46, kGroupBox},
    {IDC_EXPORT_CONTACT, u"BUTTON", u"&Liên hệ", 20, 52, 200, 10, kFirstRadio},
    {IDC_EXPORT_PCFAX, u"BUTTON", u"Sổ địa chỉ &PC Fax", 20, 66, 200, 10, kRadio},
    {IDC_EXPORT_FILE_LABEL, u"STATIC", u"&Tên tệp:", 7, 94, 100, 10, kLabel},
    {IDC_EXPORT_FILE_NAME, u"EDIT", u"", 7, 106, 200, 14, kEdit | WS_BORDER},
    {IDC_EXPORT_BROWSE, u"BUTTON", u"&Duyệt...", 214, 106, 50, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"&Bắt đầu xuất", 100, 135, 64, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 168, 135, 46, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 218, 135, 46, 14, kButton},
};

// The three radio buttons form one group. The WS_GROUP on IDC_CONNECT_SAVE closes it; without
// that, the arrow keys would step from the connection choices onto the check box. The text has one
// fixed break after its first sentence and wraps by itself after that, so a longer wording must
// still fit the height of 36.
constexpr DialogControl kConnectionTypeControls[] = {
    {IDC_CONNECT_TEXT, u"STATIC",
     u"Chọn phương thức kết nối với máy.\nChọn Ngoại tuyến nếu bạn chỉ muốn sửa Sổ địa chỉ fax mà"
     u" không kết nối với thiết bị.",
     7, 7, 266, 36, kLabel},
    {IDC_CONNECT_USB, u"BUTTON", u"Kết nối qua cáp &USB", 20, 50, 240, 10, kFirstRadio},
    {IDC_CONNECT_NETWORK, u"BUTTON", u"Kết nối qua &mạng", 20, 66, 240, 10, kRadio},
    {IDC_CONNECT_OFFLINE, u"BUTTON", u"&Ngoại tuyến (chỉ sửa được Sổ địa chỉ PC Fax)", 20, 82, 240, 10, kRadio},
    {IDC_CONNECT_SAVE, u"BUTTON", u"&Lưu thiết bị này và không hiện lại hộp thoại này.", 7, 104, 266, 10,
     kCheck | WS_GROUP},
    {qm::ui::IDOK, u"BUTTON", u"OK", 109, 125, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 166, 125, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 223, 125, 50, 14, kButton},
};

// LVS_SINGLESEL limits the list to one machine, unlike the list in kDistributionControls, which
// takes several. A report list shows no items until columns are added, and a template cannot hold
// columns, so code has to add them after the window exists. LVS_SHOWSELALWAYS keeps the chosen row
// visible when the focus moves on to a button. The help button has its own id here, not the
// IDC_DLG_HELP of most other dialogs, so a handler for that id does not receive it.
constexpr DialogControl kIpAddressControls[] = {
    {IDC_IP_TEXT, u"STATIC", u"Để chọn máy, hãy nhập Địa chỉ IP của máy hoặc tìm máy trên mạng.", 7, 7, 296, 18,
     kLabel},
    {IDC_IP_ADDRESS_LABEL, u"STATIC", u"Địa chỉ &IP:", 7, 31, 60, 10, kLabel},
    {IDC_IP_ADDRESS, u"EDIT", u"", 70, 30, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_IP_SEARCH_ALL, u"BUTTON", u"&Tìm mọi máy trên mạng", 7, 52, 220, 10, kCheck},
    {IDC_IP_FOUND_LIST, u"SysListView32", u"", 7, 66, 296, 96,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
    {IDC_IP_SEARCH_AGAIN, u"BUTTON", u"Tìm &lại", 7, 167, 80, 14, kButton},
    {IDC_IP_SEARCH_CRITERIA, u"BUTTON", u"Tiêu &chí tìm kiếm...", 92, 167, 80, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 139, 191, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 196, 191, 50, 14, kButton},
    {IDC_IP_HELP, u"BUTTON", u"T&rợ giúp", 253, 191, 50, 14, kButton},
};

// The machines to send the book to: found on the network or added by address, each
// with its tick, panel-lock password and the result of the last send.
constexpr DialogControl kDistributionControls[] = {
    {IDC_DIST_TEXT, u"STATIC",
     u"Thêm các thiết bị sẽ nhận sổ địa chỉ, đánh dấu chúng rồi gửi dữ liệu đến các thiết bị đã đ"
     u"ánh dấu.",
     7, 7, 346, 18, kLabel},
    {IDC_DIST_SEARCH, u"BUTTON", u"Tìm và thêm từ &mạng", 7, 28, 130, 14, kButton},
    {IDC_DIST_ADD_ADDRESS, u"BUTTON", u"Thêm &thủ công bằng Địa chỉ IP...", 142, 28, 130, 14, kButton},
    {IDC_DIST_LIST, u"SysListView32", u"", 7, 47, 346, 110,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
    {IDC_DIST_SETTINGS_GROUP, u"BUTTON", u"Thiết lập", 7, 161, 346, 44, kGroupBox},
    {IDC_DIST_TICK_SELECTED, u"BUTTON", u"Đánh &dấu thiết bị đã chọn", 16, 174, 150, 10, kCheck},
    {IDC_DIST_PASSWORD_LABEL, u"STATIC", u"Mật khẩu &khóa bảng điều khiển:", 16, 188, 110, 10, kLabel},
    {IDC_DIST_PASSWORD, u"EDIT", u"", 128, 187, 50, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_DIST_APPLY, u"BUTTON", u"Á&p dụng", 296, 187, 50, 14, kButton},
    {IDC_DIST_SEND, u"BUTTON", u"&Gửi dữ liệu đến thiết bị đã đánh dấu", 7, 211, 130, 14, kButton},
    {IDC_DIST_CRITERIA, u"BUTTON", u"Tiêu &chí tìm kiếm...", 142, 211, 80, 14, kButton},
    {IDC_DIST_HELP, u"BUTTON", u"T&rợ giúp", 247, 211, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Đó&ng", 303, 211, 50, 14, kButton},
};

// The window fits tightly around its rows: the buttons end at 28 + 14 = 42, and a margin of 7
// gives the height of 49 set in kDialogs. A further row needs both numbers changed.
constexpr DialogControl kDistAddAddressControls[] = {
    {IDC_DIST_NEW_ADDRESS_LABEL, u"STATIC", u"Địa chỉ &IP:", 7, 8, 50, 10, kLabel},
    {IDC_DIST_NEW_ADDRESS, u"EDIT", u"", 60, 7, 150, 14, kEdit, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 103, 28, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 160, 28, 50, 14, kButton},
};

// The spin button follows its edit, which it takes as buddy.
constexpr DialogControl kSearchCriteriaControls[] = {
    {IDC_SUBNET_LABEL, u"STATIC", u"Địa chỉ &mạng con:", 7, 8, 76, 10, kLabel},
    {IDC_SUBNET, u"EDIT", u"", 86, 7, 140, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SEARCH_TIME_LABEL, u"STATIC", u"&Thời gian tìm:", 7, 29, 76, 10, kLabel},
    {IDC_SEARCH_TIME, u"EDIT", u"", 86, 28, 30, 14, kEdit | ES_NUMBER | ES_RIGHT, WS_EX_CLIENTEDGE},
    {IDC_SEARCH_TIME_SPIN, u"msctls_updown32", u"", 116, 28, 11, 14,
     kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS},
    {IDC_SECONDS_LABEL, u"STATIC", u"Giây", 131, 29, 60, 10, kLabel},
    {IDC_COMMUNITY_LABEL, u"STATIC", u"Tên &cộng đồng:", 7, 50, 76, 10, kLabel},
    {IDC_COMMUNITY, u"EDIT", u"", 86, 49, 140, 14, kEdit, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 62, 74, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 119, 74, 50, 14, kButton},
    {IDC_CRITERIA_HELP, u"BUTTON", u"T&rợ giúp", 176, 74, 50, 14, kButton},
};

// Controls of the record editors.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
// Only digits can be typed, but the content remains text, so leading zeros stay until code
// converts it. IDC_CONTACT_ID in the contact editor uses plain kEdit and therefore takes letters
// too. The tables above this line spell out kEdit | ES_NUMBER because the name is not yet declared
// there.
constexpr DWORD kNumberEdit = kEdit | ES_NUMBER;
// Masks only what is drawn on screen; reading the control's text returns the characters as typed.
// The style works on single-line edits only, so it cannot be combined with kTextBox.
constexpr DWORD kPasswordEdit = kEdit | ES_PASSWORD;
// Starts from kChild and not kEdit, because ES_AUTOHSCROLL would turn off the wrapping of long
// lines at the right edge. ES_WANTRETURN makes Enter insert a line break; without it, Enter would
// press the default button and could close the dialog in the middle of a text. The line breaks
// come back from the control as carriage return plus line feed.
constexpr DWORD kTextBox = kChild | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

// Email Message Settings: the picture and its line, then subject and body.
constexpr DialogControl kEmailMessageControls[] = {
    {IDC_EMAIL_ICON, u"STATIC", u"", 7, 7, 20, 20, kChild | SS_ICON},
    {IDC_EMAIL_TEXT, u"STATIC", u"Tiêu đề và nội dung thư email mặc định.", 34, 12, 194, 10, kLabel},
    {IDC_EMAIL_SUBJECT_LABEL, u"STATIC", u"&Tiêu đề:", 7, 33, 221, 10, kLabel},
    {IDC_EMAIL_SUBJECT, u"EDIT", u"", 7, 45, 221, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_EMAIL_BODY_LABEL, u"STATIC", u"&Nội dung thư:", 7, 64, 221, 10, kLabel},
    {IDC_EMAIL_BODY, u"EDIT", u"", 7, 76, 221, 66, kTextBox, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 64, 150, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 121, 150, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 178, 150, 50, 14, kButton},
};

// The membership chooser: the selectable entries on the left, the chosen ones on the
// right, the two move buttons between them. The labels' texts are set when it opens.
constexpr DialogControl kMembershipControls[] = {
    {IDC_MEMBERSHIP_SELECTABLE_LABEL, u"STATIC", u"", 7, 6, 175, 10, kLabel},
    {IDC_MEMBERSHIP_SELECTABLE, u"SysListView32", u"Danh sách1", 7, 18, 175, 150, kList},
    {IDC_MEMBERSHIP_ADD, u"BUTTON", u"&Thêm >>", 190, 68, 60, 14, kButton},
    {IDC_MEMBERSHIP_DELETE, u"BUTTON", u"<< &Xóa", 190, 88, 60, 14, kButton},
    {IDC_MEMBERSHIP_CHOSEN_LABEL, u"STATIC", u"", 258, 6, 175, 10, kLabel},
    {IDC_MEMBERSHIP_CHOSEN, u"SysListView32", u"Danh sách2", 258, 18, 175, 150, kList},
    {qm::ui::IDOK, u"BUTTON", u"OK", 269, 177, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 326, 177, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 383, 177, 50, 14, kButton},
};

// The server destination editor; the caption is set when it opens.
constexpr DialogControl kServerMemberControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"&ID địa chỉ:", 7, 8, 100, 10, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 110, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"Chỉ định số đị&a chỉ", 160, 9, 163, 10, kCheck},
    {IDC_SERVER_NAME_LABEL, u"STATIC", u"&Tên:", 7, 29, 100, 10, kLabel},
    {IDC_SERVER_NAME, u"EDIT", u"", 110, 28, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_TYPE_LABEL, u"STATIC", u"&Loại máy chủ:", 7, 50, 100, 10, kLabel},
    {IDC_SERVER_SMB, u"BUTTON", u"&Máy tính (SMB)", 110, 51, 100, 10, kFirstRadio},
    {IDC_SERVER_FTP, u"BUTTON", u"Máy chủ (&FTP)", 215, 51, 100, 10, kRadio},
    {IDC_SERVER_WIZARD, u"BUTTON", u"Trình &hướng dẫn thiết lập máy tính...", 110, 66, 130, 14, kButton | WS_GROUP},
    {IDC_SERVER_HOST_LABEL, u"STATIC", u"Tên máy chủ / Địa chỉ I&P:", 7, 90, 100, 10, kLabel},
    {IDC_SERVER_HOST, u"EDIT", u"", 110, 89, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_SHARE_LABEL, u"STATIC", u"Tên chia &sẻ:", 7, 111, 100, 10, kLabel},
    {IDC_SERVER_SHARE, u"EDIT", u"", 110, 110, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PATH_LABEL, u"STATIC", u"Đường &dẫn:", 7, 132, 100, 10, kLabel},
    {IDC_SERVER_PATH, u"EDIT", u"", 110, 131, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_LOGIN_LABEL, u"STATIC", u"Tên đăng &nhập:", 7, 153, 100, 10, kLabel},
    {IDC_SERVER_LOGIN, u"EDIT", u"", 110, 152, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PASSWORD_LABEL, u"STATIC", u"Mật &khẩu đăng nhập:", 7, 174, 100, 10, kLabel},
    {IDC_SERVER_PASSWORD, u"EDIT", u"", 110, 173, 213, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_CONFIRM_LABEL, u"STATIC", u"&Xác nhận mật khẩu:", 7, 195, 100, 10, kLabel},
    {IDC_SERVER_CONFIRM, u"EDIT", u"", 110, 194, 213, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PORT_LABEL, u"STATIC", u"Số &cổng:", 7, 216, 100, 10, kLabel},
    {IDC_SERVER_PORT, u"EDIT", u"", 110, 215, 50, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_DEFAULT_PORT, u"BUTTON", u"Dùn&g số cổng mặc định", 170, 217, 153, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"OK", 159, 250, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 216, 250, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 273, 250, 50, 14, kButton},
};

// The PC-Fax entry editor; the caption is set when it opens.
constexpr DialogControl kPcFaxMemberControls[] = {
    {IDC_PCFAX_NAME_LABEL, u"STATIC", u"&Tên:", 7, 8, 70, 10, kLabel},
    {IDC_PCFAX_NAME, u"EDIT", u"", 80, 7, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_FAX_LABEL, u"STATIC", u"Số &fax:", 7, 29, 70, 10, kLabel},
    {IDC_PCFAX_FAX, u"EDIT", u"", 80, 28, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_COMPANY_LABEL, u"STATIC", u"Tên &công ty:", 7, 50, 70, 10, kLabel},
    {IDC_PCFAX_COMPANY, u"EDIT", u"", 80, 49, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_NOTE_LABEL, u"STATIC", u"&Ghi chú:", 7, 71, 70, 10, kLabel},
    {IDC_PCFAX_NOTE, u"EDIT", u"", 80, 70, 244, 50, kTextBox, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_GROUPS_LABEL, u"STATIC", u"Mục này thuộc &nhóm:", 7, 128, 200, 10, kLabel},
    {IDC_PCFAX_GROUPS, u"SysListView32", u"", 7, 140, 317, 72, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"Nhóm mục này thuộc &về...", 7, 217, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 160, 239, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 217, 239, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 274, 239, 50, 14, kButton},
};

// The PC-Fax group editor; the caption is set when it opens.
constexpr DialogControl kPcFaxGroupControls[] = {
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"Tên &nhóm:", 7, 8, 70, 10, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 7, 243, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"Thành viên trong nhó&m:", 7, 27, 150, 10, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 39, 316, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"Thành &viên nhóm...", 7, 144, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 159, 162, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 216, 162, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 273, 162, 50, 14, kButton},
};

// The member confirmation: the information icon, the two lines and the members.
constexpr DialogControl kGroupConfirmControls[] = {
    {IDC_CONFIRM_ICON, u"STATIC", u"", 7, 7, 20, 20, kChild | SS_ICON},
    {IDC_CONFIRM_TEXT, u"STATIC", u"", 34, 7, 279, 18, kLabel},
    {IDC_CONFIRM_COUNT, u"STATIC", u"", 34, 26, 279, 10, kLabel},
    {IDC_CONFIRM_LIST, u"SysListView32", u"Danh sách1", 7, 40, 306, 140, kList},
    {qm::ui::IDOK, u"BUTTON", u"OK", 149, 188, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 206, 188, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 263, 188, 50, 14, kButton},
};

// The machine fax and e-mail group editors, alike but for a label; the caption is set
// when they open.
constexpr DialogControl kFaxGroupControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"&ID nhóm:", 7, 8, 70, 10, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 80, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"&Chỉ định số địa chỉ", 130, 9, 133, 10, kCheck},
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"Tên &nhóm:", 7, 29, 70, 10, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 28, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"&Khóa chỉ mục:", 7, 50, 70, 10, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"&Yêu thích", 80, 68, 100, 10, kCheck},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"Thành viên trong nhó&m:", 7, 85, 150, 10, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 97, 256, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"Thành &viên nhóm...", 7, 202, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 99, 224, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 156, 224, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 213, 224, 50, 14, kButton},
};
// The differing label is that of IDC_INDEX_KEY, which has no colon here. Ids, positions and order
// match kFaxGroupControls row for row, so code can treat both editors alike by id; a control added
// or moved in one table has to be changed in the other as well.
constexpr DialogControl kEmailGroupControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"&ID nhóm:", 7, 8, 70, 10, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 80, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"&Chỉ định số địa chỉ", 130, 9, 133, 10, kCheck},
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"Tên &nhóm:", 7, 29, 70, 10, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 28, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"&Khóa chỉ mục", 7, 50, 70, 10, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"&Yêu thích", 80, 68, 100, 10, kCheck},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"Thành viên trong nhó&m:", 7, 85, 150, 10, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 97, 256, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"Thành &viên nhóm...", 7, 202, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"OK", 99, 224, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 156, 224, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 213, 224, 50, 14, kButton},
};

// The contact editor; the caption is set when it opens.
constexpr DialogControl kContactMemberControls[] = {
    {IDC_CONTACT_ID_LABEL, u"STATIC", u"&Mã số:", 7, 8, 70, 10, kLabel},
    {IDC_CONTACT_ID, u"EDIT", u"", 80, 7, 40, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"Chỉ định số đị&a chỉ", 130, 9, 123, 10, kCheck},
    {IDC_CONTACT_NAME_LABEL, u"STATIC", u"&Tên:", 7, 29, 70, 10, kLabel},
    {IDC_CONTACT_NAME, u"EDIT", u"", 80, 28, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"&Khóa chỉ mục:", 7, 50, 70, 10, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_CONTACT_EMAIL_LABEL, u"STATIC", u"Địa chỉ &email:", 7, 71, 70, 10, kLabel},
    {IDC_CONTACT_EMAIL, u"EDIT", u"", 80, 70, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_CONTACT_FAX_LABEL, u"STATIC", u"Số &fax:", 7, 92, 70, 10, kLabel},
    {IDC_CONTACT_FAX, u"EDIT", u"", 80, 91, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"&Yêu thích", 80, 112, 100, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"OK", 89, 135, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 146, 135, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"T&rợ giúp", 203, 135, 50, 14, kButton},
};

// The scan-folder wizard's pages; the wizard shows each page's title and subtitle above it.
constexpr DWORD kPage = WS_CHILD | DS_CONTROL;
// The pages hold no OK or Cancel of their own. DS_CONTROL in kPage lets Tab move in and out of the
// page as if its controls belonged to the surrounding window. Both browse buttons have the same
// caption, so they mark different letters, D and y, to keep their shortcuts apart. The labels
// share IDC_STATIC and reach their edits by order alone, each standing directly before its own.
constexpr DialogControl kScanFolderControls[] = {
    {IDC_STATIC, u"STATIC", u"Thư mục &lưu:", 7, 8, 80, 10, kLabel},
    {IDC_SCAN_SAVE_IN, u"EDIT", u"", 90, 7, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SCAN_BROWSE_SAVE_IN, u"BUTTON", u"&Duyệt...", 255, 7, 50, 14, kButton},
    {IDC_SCAN_USE_SHARED, u"BUTTON", u"Dùng thư mục chia sẻ trên &mạng làm thư mục lưu.", 7, 30, 298, 10, kCheck},
    {IDC_STATIC, u"STATIC", u"Thư mục &chia sẻ:", 7, 49, 80, 10, kLabel},
    {IDC_SCAN_SHARED_FOLDER, u"EDIT", u"", 90, 48, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SCAN_BROWSE_SHARED, u"BUTTON", u"Du&yệt...", 255, 48, 50, 14, kButton},
    {IDC_SCAN_AUTO_SHARE, u"BUTTON", u"&Tự động chia sẻ:", 7, 71, 80, 10, kCheck},
    {IDC_STATIC, u"STATIC", u"Tên chia &sẻ:", 7, 90, 80, 10, kLabel},
    {IDC_SCAN_SHARE_NAME, u"EDIT", u"", 90, 89, 160, 14, kEdit, WS_EX_CLIENTEDGE},
};
// Uses the same ids for login, password and confirmation as kScanAccountControls. Each page is a
// window of its own, so the ids do not clash, but a lookup by id must go through the right page's
// handle.
constexpr DialogControl kScanNewAccountControls[] = {
    {IDC_STATIC, u"STATIC", u"Tên đăng &nhập:", 7, 8, 100, 10, kLabel},
    {IDC_SCAN_LOGIN, u"EDIT", u"", 110, 7, 150, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"&Mật khẩu đăng nhập:", 7, 29, 100, 10, kLabel},
    {IDC_SCAN_PASSWORD, u"EDIT", u"", 110, 28, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"&Xác nhận mật khẩu:", 7, 50, 100, 10, kLabel},
    {IDC_SCAN_CONFIRM_PASSWORD, u"EDIT", u"", 110, 49, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SCAN_ENABLE_EDIT, u"BUTTON", u"Cho phép &sửa", 110, 70, 150, 10, kCheck},
};
// Equals the first six rows of kScanNewAccountControls and lacks only the IDC_SCAN_ENABLE_EDIT
// check box, so code that works on either page must not expect that control to exist. Keep the
// shared rows of both tables in step.
constexpr DialogControl kScanAccountControls[] = {
    {IDC_STATIC, u"STATIC", u"Tên đăng &nhập:", 7, 8, 100, 10, kLabel},
    {IDC_SCAN_LOGIN, u"EDIT", u"", 110, 7, 150, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"&Mật khẩu đăng nhập:", 7, 29, 100, 10, kLabel},
    {IDC_SCAN_PASSWORD, u"EDIT", u"", 110, 28, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"&Xác nhận mật khẩu:", 7, 50, 100, 10, kLabel},
    {IDC_SCAN_CONFIRM_PASSWORD, u"EDIT", u"", 110, 49, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
};
// Has no input fields, only a list that fills the page: 7 + 298 = 305 and 18 + 110 = 128, each 7
// short of the page's 312 by 135. As with the other kList controls, its columns have to be added
// by code.
constexpr DialogControl kScanConfirmControls[] = {
    {IDC_SCAN_SETTINGS_LABEL, u"STATIC", u"Thiết lập:", 7, 6, 100, 10, kLabel},
    {IDC_SCAN_SETTINGS, u"SysListView32", u"", 7, 18, 298, 110, kList},
};

// Each row gives the id, caption, position, size, styles and font, and names the control array
// declared above; an array without a row here is not reachable from outside. Sizes are not derived
// from the controls, so they must follow when the lowest row moves: in IDD_FAX_GROUP the buttons
// start at 224, and 224 + 14 + 7 gives 245. The four wizard pages share one caption and the size
// 312 by 135, so they fit the same frame. The search bar takes WS_CHILD and DS_CONTROL because it
// sits inside another window.
constexpr DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, u"Giới thiệu", 0, 0, 222, 199, kDialog, 0, kFont, kPoints, kAboutControls},
    {IDD_SEARCH_BAR, u"", 0, 0, 184, 16, WS_CHILD | DS_CONTROL, 0, kFont, kPoints, kSearchBarControls},
    {IDD_CONFIGURATION, u"Thiết lập môi trường", 0, 0, 270, 162, kDialog, 0, kFont, kPoints, kConfigurationControls},
    {IDD_SEARCH, u"Tìm kiếm", 0, 0, 270, 85, kDialog, 0, kFont, kPoints, kSearchControls},
    {IDD_DISPLAY_ITEM_CONFIG, u"Tùy chỉnh dạng xem", 0, 0, 365, 176, kDialog, 0, kFont, kPoints,
     kDisplayItemConfigControls},
    {IDD_EMAIL_MESSAGE, u"Thiết lập thư email", 0, 0, 235, 171, kDialog, 0, kFont, kPoints, kEmailMessageControls},
    {IDD_MEMBERSHIP, u"Thành viên nhóm", 0, 0, 440, 198, kDialog, 0, kFont, kPoints, kMembershipControls},
    {IDD_SERVER_MEMBER, u"", 0, 0, 330, 271, kDialog, 0, kFont, kPoints, kServerMemberControls},
    {IDD_PCFAX_MEMBER, u"", 0, 0, 331, 260, kDialog, 0, kFont, kPoints, kPcFaxMemberControls},
    {IDD_PCFAX_GROUP, u"", 0, 0, 330, 183, kDialog, 0, kFont, kPoints, kPcFaxGroupControls},
    {IDD_CONNECT_CAUTION, u"Không thể kết nối với máy", 0, 0, 270, 85, kDialog, 0, kFont, kPoints,
     kConnectCautionControls},
    {IDD_GROUP_CONFIRM, u"Xác nhận", 0, 0, 320, 209, kDialog, 0, kFont, kPoints, kGroupConfirmControls},
    {IDD_FAX_GROUP, u"", 0, 0, 270, 245, kDialog, 0, kFont, kPoints, kFaxGroupControls},
    {IDD_EMAIL_GROUP, u"", 0, 0, 270, 245, kDialog, 0, kFont, kPoints, kEmailGroupControls},
    {IDD_EXPORT_FROM, u"Sổ địa chỉ cần xuất", 0, 0, 271, 156, kDialog, 0, kFont, kPoints, kExportFromControls},
    {IDD_CONNECTION_TYPE, u"Khởi động Quillmate", 0, 0, 280, 146, kDialog, 0, kFont, kPoints, kConnectionTypeControls},
    {IDD_DISTRIBUTION, u"Phân phối sổ địa chỉ", 0, 0, 360, 232, kDialog, 0, kFont, kPoints, kDistributionControls},
    {IDD_DIST_ADD_ADDRESS, u"Thêm thủ công bằng Địa chỉ IP", 0, 0, 217, 49, kDialog, 0, kFont, kPoints,
     kDistAddAddressControls},
    {IDD_CONTACT_MEMBER, u"", 0, 0, 260, 156, kDialog, 0, kFont, kPoints, kContactMemberControls},
    {IDD_IP_ADDRESS, u"Thiết lập Địa chỉ IP", 0, 0, 310, 212, kDialog, 0, kFont, kPoints, kIpAddressControls},
    {IDD_SCAN_FOLDER, u"Trình hướng dẫn thiết lập địa chỉ", 0, 0, 312, 135, kPage, 0, kFont, kPoints,
     kScanFolderControls},
    {IDD_SCAN_NEW_ACCOUNT, u"Trình hướng dẫn thiết lập địa chỉ", 0, 0, 312, 135, kPage, 0, kFont, kPoints,
     kScanNewAccountControls},
    {IDD_SCAN_CONFIRM, u"Trình hướng dẫn thiết lập địa chỉ", 0, 0, 312, 135, kPage, 0, kFont, kPoints,
     kScanConfirmControls},
    {IDD_SCAN_ACCOUNT, u"Trình hướng dẫn thiết lập địa chỉ", 0, 0, 312, 135, kPage, 0, kFont, kPoints,
     kScanAccountControls},
    {IDD_SEARCH_CRITERIA, u"Tiêu chí tìm kiếm", 0, 0, 233, 95, kDialog, 0, kFont, kPoints, kSearchCriteriaControls},
};

// Names only the language and the dialogs; members of LanguageTables not named here keep their
// defaults. As a compile-time constant it is ready before any code runs, so it can be used while
// other global objects are still being set up.
constexpr LanguageTables kTables{.language = kLangVietnamese, .dialogs = kDialogs};

}  // namespace

// Stands outside the unnamed namespace so that other sources can link to it, while the tables stay
// private. Every call returns the same object, which lives as long as the program, so callers can
// keep the reference and have nothing to free. The unqualified LanguageTables is found through the
// using directive inside the unnamed namespace, whose names are visible here too.
const LanguageTables& QuillmateVietnameseDialogs() { return kTables; }
