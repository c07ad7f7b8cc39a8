// Thai dialog templates of the main program's start-up, main window, connection,
// list views and record editors.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/tha/ThaiTables.h"
#include "IFDLL/resources/LibraryResources.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Builds, as compile-time constant data, the Thai dialog templates for one language table. The
// style constants at the top are combined into rows of control arrays, which kDialogs then pairs
// with a dialog ID, caption, size, style and font. kTables wraps that list with the language tag,
// and QuillmateThaiDialogs at the end is the only way out of the unnamed namespace. The order of
// rows matters as much as their contents: it sets the tab order, the target of a label's access
// key, the extent of radio groups and the up-down control's buddy.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// A label takes no focus, so its access key moves on to the next control that can. Keep the label
// row ahead of the field it names: in kIpAddressControls the key in IDC_IP_ADDRESS_LABEL reaches
// IDC_IP_ADDRESS only because that edit comes next. SS_LEFT also wraps text at the right edge,
// which the taller labels rely on.
constexpr DWORD kLabel = kChild | SS_LEFT;
// ES_AUTOHSCROLL lets text run past the width of the box; without it typing stops at the right
// edge. No border is included, so the rows add one themselves, either with WS_BORDER or with
// WS_EX_CLIENTEDGE as the extended style.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// The automatic form flips its own tick when clicked, so no handler has to do it. The BS_ button
// types are numbers, not independent flags, so never combine two of these constants:
// BS_AUTOCHECKBOX (3) with BS_AUTORADIOBUTTON (9) gives 11, which is BS_OWNERDRAW.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// For the second and later buttons of a radio group. It has no WS_TABSTOP of its own because the
// arrow keys move within the group, and no WS_GROUP because that would split the group and let two
// buttons be selected at once.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// Opens a radio group, which runs on in row order until the next control with WS_GROUP. Selecting
// one button clears the others in that range only, so two sets of choices in one dialog each need
// a kFirstRadio at their head.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP | WS_TABSTOP;
// Some rows add WS_GROUP to this. That closes the radio group above the button, so the arrow keys
// stop at the last radio button instead of moving on to the push buttons.
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// Enter presses this button while the focus is on a control that does not handle Enter itself. Use
// it for at most one row of a dialog.
constexpr DWORD kDefButton = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
// Only a frame with a title: it takes no focus and owns none of the controls drawn inside it.
// Those are still placed relative to the dialog, so moving a box means moving the rows within it
// by the same amount.
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
// DS_CENTER places the dialog, which is why the templates can all give 0, 0 as their position.
// There is no WS_VISIBLE: a modal dialog is shown by the system, while one created modeless must
// be shown by its caller. Without a sizing frame the user cannot resize it, so the fixed control
// rectangles stay valid.
constexpr DWORD kDialog = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// A logical face name that Windows maps to an installed font, not a font of its own.
constexpr const char16_t* kFont = u"MS Shell Dlg";
// Positions and sizes are in dialog units, which come from the font: a horizontal unit is a
// quarter of its average character width, a vertical one an eighth of its height. Changing the
// size or the face therefore rescales all the dialogs below at once, pictures excepted.
constexpr WORD kPoints = 9;

// Up-down control styles: keeps its buddy's number, sits at the buddy's right edge,
// takes the control before it as buddy, follows the arrow keys, no thousands separator.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
// Puts the arrows inside the right edge of the buddy and narrows the buddy to make room, so the
// width given for the spin button's edit is its width before that adjustment.
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
// The buddy is whichever window comes just before the up-down control in creation order. If
// another row were put between the two, the control would attach to that one and write its number
// there.
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
// Without it a position of 1000 would be written into the buddy with a grouping separator, which a
// plain digit parser does not accept.
constexpr DWORD UDS_NOTHOUSANDS = 0x0080;

// About: a picture dialog that grows to its background picture when it opens. The
// picture comes first so that every other control paints over it.
constexpr DialogControl kAboutControls[] = {
    {IDC_ABOUT_PICTURE, u"STATIC", u"", 0, 0, 222, 199, kChild | SS_BITMAP},
    {IDC_ABOUT_MODEL, u"STATIC", u"", 7, 7, 208, 58, kLabel},
    {IDC_ABOUT_PRODUCT, u"STATIC", u"", 7, 66, 208, 24, kLabel},
    {IDC_ABOUT_SPARE, u"STATIC", u"", 7, 93, 208, 11, kLabel},
    {IDC_ABOUT_LEGAL, u"STATIC", u"Copyright (C) Tessaril. สงวนลิขสิทธิ์", 7, 109, 208, 25, kLabel},
    {IDC_ABOUT_ICON, u"STATIC", u"", 7, 145, 20, 20, kChild | SS_ICON},
    {IDC_ABOUT_WEB_SITE, u"BUTTON", u"เว็บไซต์ &Tessaril", 95, 150, 120, 14, kButton},
    {IDC_STATIC, u"STATIC", u"", 7, 171, 208, 1, kChild | SS_ETCHEDHORZ},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 165, 178, 50, 14, kDefButton},
};

// The search bar: a dialog bar in the main frame's rebar.
constexpr DialogControl kSearchBarControls[] = {
    {IDC_SEARCH_LABEL, u"STATIC", u"ค้นหา", 0, 0, 40, 15, kChild | SS_CENTER | SS_CENTERIMAGE},
    {IDC_SEARCH_TEXT, u"EDIT", u"", 43, 0, 138, 14, kEdit | WS_BORDER},
};

// Holds two separate radio groups. The first runs from IDC_SPEED_DIAL_SMALLEST up to
// IDC_SEARCH_REAL_TIME, whose WS_GROUP starts the second; the group box between them does not end
// anything. WS_GROUP on IDC_RESET_DO_NOT_SHOW closes the second. The layout keeps a margin of 7
// units: the help button ends at 213 + 50 = 263 in a template 270 wide, and at 141 + 14 = 155 in
// one 162 high.
constexpr DialogControl kConfigurationControls[] = {
    {IDC_SPEED_DIAL_GROUP, u"BUTTON", u"การกำหนดหมายเลขโทรด่วนใหม่", 7, 7, 256, 48, kGroupBox},
    {IDC_SPEED_DIAL_SMALLEST, u"BUTTON", u"เริ่มจาก ID โทรด่วนที่ว่าง&น้อยที่สุดถัดไป", 16, 21, 240, 10, kFirstRadio},
    {IDC_SPEED_DIAL_LARGEST, u"BUTTON", u"เริ่มจาก ID โทรด่วนที่ว่าง&มากที่สุดถัดไป", 16, 37, 240, 10, kRadio},
    {IDC_SEARCH_SETUP_GROUP, u"BUTTON", u"การตั้งค่าการค้นหา", 7, 61, 256, 48, kGroupBox},
    {IDC_SEARCH_REAL_TIME, u"BUTTON", u"แบบเ&รียลไทม์", 16, 75, 240, 10, kFirstRadio},
    {IDC_SEARCH_ON_ENTER, u"BUTTON", u"กด &Enter เพื่อเริ่ม", 16, 91, 240, 10, kRadio},
    {IDC_RESET_DO_NOT_SHOW, u"BUTTON", u"รีเซ็ต \"&ไม่ต้องแสดงข้อความนี้อีก\"", 7, 117, 180, 14, kButton | WS_GROUP},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 99, 141, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 156, 141, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 213, 141, 50, 14, kButton},
};

// The height of 80 given for the combo box is that of the opened list, not of the closed field, so
// it may reach over the rows below; cutting it to the field's height would leave no room to show
// the choices. IDC_FIND_NEXT is the default button, so Enter in the text field searches, and the
// button labelled as close uses IDCANCEL, so Esc works like it. IDC_FIND_CLEAR ends the direction
// group.
constexpr DialogControl kSearchControls[] = {
    {IDC_FIND_TEXT_LABEL, u"STATIC", u"&ดัชนี:", 7, 8, 62, 11, kLabel},
    {IDC_FIND_TEXT, u"EDIT", u"", 72, 7, 134, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FIND_NEXT, u"BUTTON", u"&ถัดไป", 213, 7, 50, 14, kDefButton},
    {IDC_FIND_OPTIONS_LABEL, u"STATIC", u"&ตัวเลือกการค้นหา:", 7, 28, 62, 11, kLabel},
    {IDC_FIND_OPTIONS, u"COMBOBOX", u"", 72, 27, 134, 80, kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
    {IDC_FIND_DIRECTION, u"BUTTON", u"ทิศทางการค้นหา", 7, 46, 199, 30, kGroupBox},
    {IDC_FIND_UP, u"BUTTON", u"&ขึ้น", 16, 59, 80, 10, kFirstRadio},
    {IDC_FIND_DOWN, u"BUTTON", u"&ลง", 110, 59, 80, 10, kRadio},
    {IDC_FIND_CLEAR, u"BUTTON", u"ล้าง&ค่า", 213, 26, 50, 14, kButton | WS_GROUP},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 213, 45, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ปิด", 213, 64, 50, 14, kButton},
};

// The two lists move columns between them; both keep their selection visible and allow
// several selected items.
constexpr DWORD kColumnList = kChild | WS_TABSTOP | WS_BORDER | LVS_LIST | LVS_SHOWSELALWAYS;
// Laid out in columns 7 units apart: the left list ends at 7 + 110 = 117, the move buttons span
// 124 to 184, the right list 191 to 301, and the order buttons 308 to 358 in a template 365 wide.
// Widening one column means shifting those to its right and the template too. The two heading
// labels share IDC_STATIC, so they cannot be told apart by ID; a label whose text must change at
// run time needs an ID of its own.
constexpr DialogControl kDisplayItemConfigControls[] = {
    {IDC_STATIC, u"STATIC", u"&เลือกรายการ", 7, 6, 110, 11, kLabel},
    {IDC_COLUMNS_AVAILABLE, u"SysListView32", u"", 7, 18, 110, 128, kColumnList, WS_EX_CLIENTEDGE},
    {IDC_COLUMN_ADD, u"BUTTON", u"เ&พิ่ม >>", 124, 58, 60, 14, kButton},
    {IDC_COLUMN_REMOVE, u"BUTTON", u"<< &ลบ", 124, 80, 60, 14, kButton},
    {IDC_STATIC, u"STATIC", u"&รายการที่แสดง", 191, 6, 110, 11, kLabel},
    {IDC_COLUMNS_SHOWN, u"SysListView32", u"", 191, 18, 110, 128, kColumnList, WS_EX_CLIENTEDGE},
    {IDC_COLUMN_UP, u"BUTTON", u"&ขึ้น", 308, 58, 50, 14, kButton},
    {IDC_COLUMN_DOWN, u"BUTTON", u"เลื่อนล&ง", 308, 80, 50, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 137, 155, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 194, 155, 50, 14, kButton},
    {IDC_COLUMN_RESET, u"BUTTON", u"รีเ&ซ็ต", 251, 155, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 308, 155, 50, 14, kButton},
};

// The message is two adjacent literals that the compiler joins, split in the middle of a word, so
// no space may be added at the break. Its line breaks give three lines, 24 units at 8 per line,
// inside the 32 allowed. There is no Cancel button, but the caption's close box and Esc still send
// IDCANCEL, so the dialog's handler has to expect that command as well as IDOK.
constexpr DialogControl kConnectCautionControls[] = {
    {IDC_CAUTION_ICON, u"STATIC", u"", 10, 10, 21, 20, kChild | SS_ICON},
    {IDC_CAUTION_TEXT, u"STATIC",
     u"ไม่สามารถดึงข้อมูลที่อยู่จากเครื่องได้\nสายเคเบิลอาจหลุด หรือเครื่องอาจปิดอยู่\nจะแสดงเฉพา"
     u"ะสมุดที่อยู่ PC Fax",
     40, 9, 223, 32, kLabel},
    {IDC_CAUTION_DO_NOT_SHOW, u"BUTTON", u"&ไม่ต้องแสดงข้อความนี้อีก", 40, 46, 223, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 110, 64, 50, 14, kDefButton},
};

// The action button is wider than the other two, so this row of buttons uses gaps of 4 units
// instead of 7: 100 + 64 = 164, then 168 + 46 = 214, then 218 + 46 = 264, which leaves the usual
// margin in a template 271 wide. The file name edit draws its frame with WS_BORDER rather than the
// sunken edge.
constexpr DialogControl kExportFromControls[] = {
    {IDC_EXPORT_HEADING, u"STATIC", u"สมุดที่อยู่ที่จะส่งออก", 7, 7, 257, 12, kLabel},
    {IDC_EXPORT_TEXT, u"STATIC", u"ระบุข้อมูลที่จะส่งออกและชื่อไฟล์", 7, 22, 257, 11, kLabel},
    {IDC_EXPORT_SOURCE_BOX, u"BUTTON", u"เลือกแหล่งที่จะส่งออก", 7, 38, 257, 46, kGroupBox},
    {IDC_EXPORT_CONTACT, u"BUTTON", u"&ผู้ติดต่อ", 20, 52, 200, 10, kFirstRadio},
    {IDC_EXPORT_PCFAX, u"BUTTON", u"สมุดที่อยู่ &PC Fax", 20, 66, 200, 10, kRadio},
    {IDC_EXPORT_FILE_LABEL, u"STATIC", u"ชื่อ&ไฟล์:", 7, 94, 100, 11, kLabel},
    {IDC_EXPORT_FILE_NAME, u"EDIT", u"", 7, 106, 200, 14, kEdit | WS_BORDER},
    {IDC_EXPORT_BROWSE, u"BUTTON", u"เ&รียกดู...", 214, 106, 50, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"เริ่ม&ส่งออก", 100, 135, 64, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 168, 135, 46, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 218, 135, 46, 14, kButton},
};

// The three connection choices form one group, closed by WS_GROUP on IDC_CONNECT_SAVE. A further
// kind of connection belongs between the offline row and that check box, as a kRadio row; with
// kFirstRadio it would become a group of its own and could be selected together with another.
constexpr DialogControl kConnectionTypeControls[] = {
    {IDC_CONNECT_TEXT, u"STATIC",
     u"เลือกวิธีการเชื่อมต่อกับเครื่องของคุณ\nเลือก \"ออฟไลน์\" หากต้องการแก้ไขเฉพาะสมุดที่อยู่แฟ"
     u"กซ์โดยไม่เชื่อมต่อกับอุปกรณ์",
     7, 7, 266, 36, kLabel},
    {IDC_CONNECT_USB, u"BUTTON", u"เชื่อมต่อผ่านสาย &USB", 20, 50, 240, 10, kFirstRadio},
    {IDC_CONNECT_NETWORK, u"BUTTON", u"เชื่อมต่อผ่าน&เครือข่าย", 20, 66, 240, 10, kRadio},
    {IDC_CONNECT_OFFLINE, u"BUTTON", u"&ออฟไลน์ (แก้ไขได้เฉพาะสมุดที่อยู่ PC Fax)", 20, 82, 240, 10, kRadio},
    {IDC_CONNECT_SAVE, u"BUTTON", u"&บันทึกอุปกรณ์นี้และไม่ต้องแสดงกล่องโต้ตอบนี้อีก", 7, 104, 266, 10, kCheck | WS_GROUP},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 109, 125, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 166, 125, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 223, 125, 50, 14, kButton},
};

// LVS_SINGLESEL limits the list to one selected machine, while the list in kDistributionControls
// leaves it out and so allows several. The help button has its own ID, IDC_IP_HELP, and not the
// IDC_DLG_HELP found in many of the other dialogs, so a handler written for that one does not
// answer here.
constexpr DialogControl kIpAddressControls[] = {
    {IDC_IP_TEXT, u"STATIC", u"ในการเลือกเครื่อง ให้ป้อนที่อยู่ IP ของเครื่องหรือค้นหาจากเครือข่าย", 7, 7, 296, 18, kLabel},
    {IDC_IP_ADDRESS_LABEL, u"STATIC", u"ที่อยู่ &IP:", 7, 31, 60, 11, kLabel},
    {IDC_IP_ADDRESS, u"EDIT", u"", 70, 30, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_IP_SEARCH_ALL, u"BUTTON", u"&ค้นหาเครื่องทั้งหมดในเครือข่าย", 7, 52, 220, 10, kCheck},
    {IDC_IP_FOUND_LIST, u"SysListView32", u"", 7, 66, 296, 96,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
    {IDC_IP_SEARCH_AGAIN, u"BUTTON", u"ค้นหา&อีกครั้ง", 7, 167, 80, 14, kButton},
    {IDC_IP_SEARCH_CRITERIA, u"BUTTON", u"เ&งื่อนไขการค้นหา...", 92, 167, 80, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 139, 191, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 196, 191, 50, 14, kButton},
    {IDC_IP_HELP, u"BUTTON", u"&วิธีใช้", 253, 191, 50, 14, kButton},
};

// The machines to send the book to: found on the network or added by address, each
// with its tick, panel-lock password and the result of the last send.
constexpr DialogControl kDistributionControls[] = {
    {IDC_DIST_TEXT, u"STATIC",
     u"เพิ่มอุปกรณ์ที่จะรับสมุดที่อยู่ ทำเครื่องหมายที่อุปกรณ์ แล้วส่งข้อมูลไปยังอุปกรณ์ที่ทำเครื"
     u"่องหมายไว้",
     7, 7, 346, 18, kLabel},
    {IDC_DIST_SEARCH, u"BUTTON", u"ค้นหาและเพิ่มจาก&เครือข่าย", 7, 28, 130, 14, kButton},
    {IDC_DIST_ADD_ADDRESS, u"BUTTON", u"เพิ่มด้วย&ตนเองโดยใช้ที่อยู่ IP...", 142, 28, 130, 14, kButton},
    {IDC_DIST_LIST, u"SysListView32", u"", 7, 47, 346, 110,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
    {IDC_DIST_SETTINGS_GROUP, u"BUTTON", u"การตั้งค่า", 7, 161, 346, 44, kGroupBox},
    {IDC_DIST_TICK_SELECTED, u"BUTTON", u"ทำเครื่องหมายที่อุปกรณ์ที่เ&ลือก", 16, 174, 150, 10, kCheck},
    {IDC_DIST_PASSWORD_LABEL, u"STATIC", u"รหัสผ่านล็อก&แผงควบคุม:", 16, 188, 90, 11, kLabel},
    {IDC_DIST_PASSWORD, u"EDIT", u"", 108, 187, 50, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_DIST_APPLY, u"BUTTON", u"&นำไปใช้", 296, 187, 50, 14, kButton},
    {IDC_DIST_SEND, u"BUTTON", u"&ส่งข้อมูลไปยังอุปกรณ์ที่ทำเครื่องหมาย", 7, 211, 130, 14, kButton},
    {IDC_DIST_CRITERIA, u"BUTTON", u"เ&งื่อนไขการค้นหา...", 142, 211, 80, 14, kButton},
    {IDC_DIST_HELP, u"BUTTON", u"&วิธีใช้", 247, 211, 50, 14, kButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"&ปิด", 303, 211, 50, 14, kButton},
};

// The template's caption repeats the text of IDC_DIST_ADD_ADDRESS in kDistributionControls,
// without access key and dots, so a change of wording has to be made in both places.
constexpr DialogControl kDistAddAddressControls[] = {
    {IDC_DIST_NEW_ADDRESS_LABEL, u"STATIC", u"ที่อยู่ &IP:", 7, 8, 50, 11, kLabel},
    {IDC_DIST_NEW_ADDRESS, u"EDIT", u"", 60, 7, 150, 14, kEdit, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 103, 28, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 160, 28, 50, 14, kButton},
};

// The spin button follows its edit, which it takes as buddy.
constexpr DialogControl kSearchCriteriaControls[] = {
    {IDC_SUBNET_LABEL, u"STATIC", u"ที่อยู่&ซับเน็ต:", 7, 8, 76, 11, kLabel},
    {IDC_SUBNET, u"EDIT", u"", 86, 7, 140, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SEARCH_TIME_LABEL, u"STATIC", u"&เวลาค้นหา:", 7, 29, 76, 11, kLabel},
    {IDC_SEARCH_TIME, u"EDIT", u"", 86, 28, 30, 14, kEdit | ES_NUMBER | ES_RIGHT, WS_EX_CLIENTEDGE},
    {IDC_SEARCH_TIME_SPIN, u"msctls_updown32", u"", 116, 28, 11, 14,
     kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS},
    {IDC_SECONDS_LABEL, u"STATIC", u"วินาที", 131, 29, 60, 11, kLabel},
    {IDC_COMMUNITY_LABEL, u"STATIC", u"ชื่อ&คอมมูนิตี้:", 7, 50, 76, 11, kLabel},
    {IDC_COMMUNITY, u"EDIT", u"", 86, 49, 140, 14, kEdit, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 62, 74, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 119, 74, 50, 14, kButton},
    {IDC_CRITERIA_HELP, u"BUTTON", u"&วิธีใช้", 176, 74, 50, 14, kButton},
};

// Controls of the record editors.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
// ES_NUMBER only filters what is typed. Text can still arrive by pasting or from code, and an
// empty field is possible, so whoever reads the field must check that it is a number and within
// range.
constexpr DWORD kNumberEdit = kEdit | ES_NUMBER;
// ES_PASSWORD masks the display only: reading the control's text from the dialog still gives the
// characters as entered. The rows that confirm a password do no comparing; that is up to the
// dialog's code.
constexpr DWORD kPasswordEdit = kEdit | ES_PASSWORD;
// Built from kChild and not from kEdit, because ES_AUTOHSCROLL would turn off the wrapping of long
// lines. ES_WANTRETURN makes Enter start a new line here; without it Enter would press the
// dialog's default button and close the editor in mid-text.
constexpr DWORD kTextBox = kChild | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;

// Email Message Settings: the picture and its line, then subject and body.
constexpr DialogControl kEmailMessageControls[] = {
    {IDC_EMAIL_ICON, u"STATIC", u"", 7, 7, 20, 20, kChild | SS_ICON},
    {IDC_EMAIL_TEXT, u"STATIC", u"หัวเรื่องและเนื้อความเริ่มต้นของอีเมล", 34, 12, 194, 11, kLabel},
    {IDC_EMAIL_SUBJECT_LABEL, u"STATIC", u"&หัวเรื่อง:", 7, 33, 221, 11, kLabel},
    {IDC_EMAIL_SUBJECT, u"EDIT", u"", 7, 45, 221, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_EMAIL_BODY_LABEL, u"STATIC", u"&เนื้อความ:", 7, 64, 221, 11, kLabel},
    {IDC_EMAIL_BODY, u"EDIT", u"", 7, 76, 221, 66, kTextBox, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 64, 150, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 121, 150, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 178, 150, 50, 14, kButton},
};

// The membership chooser: the selectable entries on the left, the chosen ones on the
// right, the two move buttons between them. The labels' texts are set when it opens.
constexpr DialogControl kMembershipControls[] = {
    {IDC_MEMBERSHIP_SELECTABLE_LABEL, u"STATIC", u"", 7, 6, 175, 11, kLabel},
    {IDC_MEMBERSHIP_SELECTABLE, u"SysListView32", u"รายการ1", 7, 18, 175, 150, kList},
    {IDC_MEMBERSHIP_ADD, u"BUTTON", u"เ&พิ่ม >>", 190, 68, 60, 14, kButton},
    {IDC_MEMBERSHIP_DELETE, u"BUTTON", u"<< &ลบ", 190, 88, 60, 14, kButton},
    {IDC_MEMBERSHIP_CHOSEN_LABEL, u"STATIC", u"", 258, 6, 175, 11, kLabel},
    {IDC_MEMBERSHIP_CHOSEN, u"SysListView32", u"รายการ2", 258, 18, 175, 150, kList},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 269, 177, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 326, 177, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 383, 177, 50, 14, kButton},
};

// The server destination editor; the caption is set when it opens.
constexpr DialogControl kServerMemberControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"&ID ที่อยู่:", 7, 8, 100, 11, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 110, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"ระบุ&หมายเลขที่อยู่", 160, 9, 163, 10, kCheck},
    {IDC_SERVER_NAME_LABEL, u"STATIC", u"&ชื่อ:", 7, 29, 100, 11, kLabel},
    {IDC_SERVER_NAME, u"EDIT", u"", 110, 28, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_TYPE_LABEL, u"STATIC", u"ช&นิดเซิร์ฟเวอร์:", 7, 50, 100, 11, kLabel},
    {IDC_SERVER_SMB, u"BUTTON", u"&คอมพิวเตอร์ (SMB)", 110, 51, 100, 10, kFirstRadio},
    {IDC_SERVER_FTP, u"BUTTON", u"เ&ซิร์ฟเวอร์ (FTP)", 215, 51, 100, 10, kRadio},
    {IDC_SERVER_WIZARD, u"BUTTON", u"&ตัวช่วยตั้งค่าคอมพิวเตอร์...", 110, 66, 130, 14, kButton | WS_GROUP},
    {IDC_SERVER_HOST_LABEL, u"STATIC", u"ชื่อเซิร์ฟเวอร์ / ที่อยู่ I&P:", 7, 90, 100, 11, kLabel},
    {IDC_SERVER_HOST, u"EDIT", u"", 110, 89, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_SHARE_LABEL, u"STATIC", u"ชื่อที่ใช้&ร่วมกัน:", 7, 111, 100, 11, kLabel},
    {IDC_SERVER_SHARE, u"EDIT", u"", 110, 110, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PATH_LABEL, u"STATIC", u"พา&ธ:", 7, 132, 100, 11, kLabel},
    {IDC_SERVER_PATH, u"EDIT", u"", 110, 131, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_LOGIN_LABEL, u"STATIC", u"ชื่อ&ล็อกอิน:", 7, 153, 100, 11, kLabel},
    {IDC_SERVER_LOGIN, u"EDIT", u"", 110, 152, 213, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PASSWORD_LABEL, u"STATIC", u"รหัส&ผ่านล็อกอิน:", 7, 174, 100, 11, kLabel},
    {IDC_SERVER_PASSWORD, u"EDIT", u"", 110, 173, 213, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_CONFIRM_LABEL, u"STATIC", u"&ยืนยันรหัสผ่านล็อกอิน:", 7, 195, 100, 11, kLabel},
    {IDC_SERVER_CONFIRM, u"EDIT", u"", 110, 194, 213, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_PORT_LABEL, u"STATIC", u"หมายเลข&พอร์ต:", 7, 216, 100, 11, kLabel},
    {IDC_SERVER_PORT, u"EDIT", u"", 110, 215, 50, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SERVER_DEFAULT_PORT, u"BUTTON", u"&ใช้หมายเลขพอร์ตเริ่มต้น", 170, 217, 153, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 159, 250, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 216, 250, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 273, 250, 50, 14, kButton},
};

// The PC-Fax entry editor; the caption is set when it opens.
constexpr DialogControl kPcFaxMemberControls[] = {
    {IDC_PCFAX_NAME_LABEL, u"STATIC", u"&ชื่อ:", 7, 8, 70, 11, kLabel},
    {IDC_PCFAX_NAME, u"EDIT", u"", 80, 7, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_FAX_LABEL, u"STATIC", u"หมายเลข&แฟกซ์:", 7, 29, 70, 11, kLabel},
    {IDC_PCFAX_FAX, u"EDIT", u"", 80, 28, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_COMPANY_LABEL, u"STATIC", u"ชื่อ&บริษัท:", 7, 50, 70, 11, kLabel},
    {IDC_PCFAX_COMPANY, u"EDIT", u"", 80, 49, 244, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_NOTE_LABEL, u"STATIC", u"&หมายเหตุ:", 7, 71, 70, 11, kLabel},
    {IDC_PCFAX_NOTE, u"EDIT", u"", 80, 70, 244, 50, kTextBox, WS_EX_CLIENTEDGE},
    {IDC_PCFAX_GROUPS_LABEL, u"STATIC", u"รายการนี้เป็นสมาชิก&ของ:", 7, 128, 200, 11, kLabel},
    {IDC_PCFAX_GROUPS, u"SysListView32", u"", 7, 140, 317, 72, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"กลุ่มที่เป็น&สมาชิก...", 7, 217, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 160, 239, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 217, 239, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 274, 239, 50, 14, kButton},
};

// The PC-Fax group editor; the caption is set when it opens.
constexpr DialogControl kPcFaxGroupControls[] = {
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"&ชื่อกลุ่ม:", 7, 8, 70, 11, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 7, 243, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"สมาชิกใน&กลุ่ม:", 7, 27, 150, 11, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 39, 316, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"&สมาชิกกลุ่ม...", 7, 144, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 159, 162, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 216, 162, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 273, 162, 50, 14, kButton},
};

// The member confirmation: the information icon, the two lines and the members.
constexpr DialogControl kGroupConfirmControls[] = {
    {IDC_CONFIRM_ICON, u"STATIC", u"", 7, 7, 20, 20, kChild | SS_ICON},
    {IDC_CONFIRM_TEXT, u"STATIC", u"", 34, 7, 279, 18, kLabel},
    {IDC_CONFIRM_COUNT, u"STATIC", u"", 34, 26, 279, 11, kLabel},
    {IDC_CONFIRM_LIST, u"SysListView32", u"รายการ1", 7, 40, 306, 140, kList},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 149, 188, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 206, 188, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 263, 188, 50, 14, kButton},
};

// The machine fax and e-mail group editors, alike but for a label; the caption is set
// when they open.
constexpr DialogControl kFaxGroupControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"&ID กลุ่ม:", 7, 8, 70, 11, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 80, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"&ระบุหมายเลขที่อยู่", 130, 9, 133, 10, kCheck},
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"&ชื่อกลุ่ม:", 7, 29, 70, 11, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 28, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"คีย์&ดัชนี:", 7, 50, 70, 11, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"รายการ&โปรด", 80, 68, 100, 10, kCheck},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"สมาชิกใน&กลุ่ม:", 7, 85, 150, 11, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 97, 256, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"&สมาชิกกลุ่ม...", 7, 202, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 99, 224, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 156, 224, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 213, 224, 50, 14, kButton},
};
// The rows have the same IDs, styles and rectangles as those of kFaxGroupControls, so code that
// goes by control ID can work with either dialog. The differing label is IDC_INDEX_KEY_LABEL,
// which has no colon here. Make a change of layout in both arrays, and in both template rows,
// which are 270 by 245.
constexpr DialogControl kEmailGroupControls[] = {
    {IDC_NUMBER_LABEL, u"STATIC", u"&ID กลุ่ม:", 7, 8, 70, 11, kLabel},
    {IDC_NUMBER, u"EDIT", u"", 80, 7, 40, 14, kNumberEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"&ระบุหมายเลขที่อยู่", 130, 9, 133, 10, kCheck},
    {IDC_GROUP_NAME_LABEL, u"STATIC", u"&ชื่อกลุ่ม:", 7, 29, 70, 11, kLabel},
    {IDC_GROUP_NAME, u"EDIT", u"", 80, 28, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"คีย์&ดัชนี", 7, 50, 70, 11, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 183, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"รายการ&โปรด", 80, 68, 100, 10, kCheck},
    {IDC_GROUP_MEMBERS_LABEL, u"STATIC", u"สมาชิกใน&กลุ่ม:", 7, 85, 150, 11, kLabel},
    {IDC_GROUP_MEMBERS, u"SysListView32", u"", 7, 97, 256, 100, kList},
    {IDC_GROUP_MEMBERSHIP, u"BUTTON", u"&สมาชิกกลุ่ม...", 7, 202, 90, 14, kButton},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 99, 224, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 156, 224, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 213, 224, 50, 14, kButton},
};

// The contact editor; the caption is set when it opens.
constexpr DialogControl kContactMemberControls[] = {
    {IDC_CONTACT_ID_LABEL, u"STATIC", u"&ID:", 7, 8, 70, 11, kLabel},
    {IDC_CONTACT_ID, u"EDIT", u"", 80, 7, 40, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SPECIFY_NUMBER, u"BUTTON", u"ระบุ&หมายเลขที่อยู่", 130, 9, 123, 10, kCheck},
    {IDC_CONTACT_NAME_LABEL, u"STATIC", u"&ชื่อ:", 7, 29, 70, 11, kLabel},
    {IDC_CONTACT_NAME, u"EDIT", u"", 80, 28, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_INDEX_KEY_LABEL, u"STATIC", u"คีย์&ดัชนี:", 7, 50, 70, 11, kLabel},
    {IDC_INDEX_KEY, u"EDIT", u"", 80, 49, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_CONTACT_EMAIL_LABEL, u"STATIC", u"&ที่อยู่อีเมล:", 7, 71, 70, 11, kLabel},
    {IDC_CONTACT_EMAIL, u"EDIT", u"", 80, 70, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_CONTACT_FAX_LABEL, u"STATIC", u"หมายเลข&แฟกซ์:", 7, 92, 70, 11, kLabel},
    {IDC_CONTACT_FAX, u"EDIT", u"", 80, 91, 173, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_FAVORITE, u"BUTTON", u"รายการ&โปรด", 80, 112, 100, 10, kCheck},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 89, 135, 50, 14, kDefButton},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 146, 135, 50, 14, kButton},
    {IDC_DLG_HELP, u"BUTTON", u"&วิธีใช้", 203, 135, 50, 14, kButton},
};

// The scan-folder wizard's pages; the wizard shows each page's title and subtitle above it.
constexpr DWORD kPage = WS_CHILD | DS_CONTROL;
// Like the other wizard pages it has no OK, Cancel or help row, since a page is a child window
// inside the wizard's frame. DS_CONTROL in kPage makes the page's controls part of the parent's
// tab order, so the keyboard can move between page and frame. The rows reach 255 + 50 = 305,
// leaving a margin of 7 in the width of 312 that the pages share.
constexpr DialogControl kScanFolderControls[] = {
    {IDC_STATIC, u"STATIC", u"โฟลเดอร์ที่&บันทึก:", 7, 8, 80, 11, kLabel},
    {IDC_SCAN_SAVE_IN, u"EDIT", u"", 90, 7, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SCAN_BROWSE_SAVE_IN, u"BUTTON", u"เ&รียกดู...", 255, 7, 50, 14, kButton},
    {IDC_SCAN_USE_SHARED, u"BUTTON", u"&ใช้โฟลเดอร์ที่แชร์บนเครือข่ายเป็นโฟลเดอร์ที่บันทึก", 7, 30, 298, 10, kCheck},
    {IDC_STATIC, u"STATIC", u"โฟลเดอร์ที่แ&ชร์:", 7, 49, 80, 11, kLabel},
    {IDC_SCAN_SHARED_FOLDER, u"EDIT", u"", 90, 48, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_SCAN_BROWSE_SHARED, u"BUTTON", u"เรียก&ดู...", 255, 48, 50, 14, kButton},
    {IDC_SCAN_AUTO_SHARE, u"BUTTON", u"แชร์&อัตโนมัติ:", 7, 71, 80, 10, kCheck},
    {IDC_STATIC, u"STATIC", u"ชื่อที่ใช้ร่วม&กัน:", 7, 90, 80, 11, kLabel},
    {IDC_SCAN_SHARE_NAME, u"EDIT", u"", 90, 89, 160, 14, kEdit, WS_EX_CLIENTEDGE},
};
// The login, password and confirmation rows match those of kScanAccountControls in ID and
// position. This page adds IDC_SCAN_ENABLE_EDIT, so code shared by the two must not count on that
// check box being there.
constexpr DialogControl kScanNewAccountControls[] = {
    {IDC_STATIC, u"STATIC", u"ชื่อ&ล็อกอิน:", 7, 8, 100, 11, kLabel},
    {IDC_SCAN_LOGIN, u"EDIT", u"", 110, 7, 150, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"&รหัสผ่านล็อกอิน:", 7, 29, 100, 11, kLabel},
    {IDC_SCAN_PASSWORD, u"EDIT", u"", 110, 28, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"ยื&นยันรหัสผ่านล็อกอิน:", 7, 50, 100, 11, kLabel},
    {IDC_SCAN_CONFIRM_PASSWORD, u"EDIT", u"", 110, 49, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_SCAN_ENABLE_EDIT, u"BUTTON", u"เปิดใช้การ&แก้ไข", 110, 70, 150, 10, kCheck},
};
// A lookup of IDC_SCAN_ENABLE_EDIT on this page finds no window.
constexpr DialogControl kScanAccountControls[] = {
    {IDC_STATIC, u"STATIC", u"ชื่อ&ล็อกอิน:", 7, 8, 100, 11, kLabel},
    {IDC_SCAN_LOGIN, u"EDIT", u"", 110, 7, 150, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"&รหัสผ่านล็อกอิน:", 7, 29, 100, 11, kLabel},
    {IDC_SCAN_PASSWORD, u"EDIT", u"", 110, 28, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
    {IDC_STATIC, u"STATIC", u"ยื&นยันรหัสผ่านล็อกอิน:", 7, 50, 100, 11, kLabel},
    {IDC_SCAN_CONFIRM_PASSWORD, u"EDIT", u"", 110, 49, 150, 14, kPasswordEdit, WS_EX_CLIENTEDGE},
};
// The list fills the page down to its margin: 18 + 110 = 128 of 135 units. Its columns are not
// part of the template, and in report view a list without columns shows no rows, so they have to
// be added before the items are of use.
constexpr DialogControl kScanConfirmControls[] = {
    {IDC_SCAN_SETTINGS_LABEL, u"STATIC", u"การตั้งค่า:", 7, 6, 100, 11, kLabel},
    {IDC_SCAN_SETTINGS, u"SysListView32", u"", 7, 18, 298, 110, kList},
};

// A row gives the ID, caption, position, size, style, extended style, font, point size and control
// array. The size is kept by hand and must grow with the controls; for IDD_CONTACT_MEMBER the last
// button ends at 203 + 50 = 253 and 135 + 14 = 149, and a margin of 7 makes 260 by 156. The search
// bar and the four wizard pages are child windows and must not take kDialog, whose popup frame
// would detach them from their parent. An empty caption belongs to the bar, which has no title, or
// to an editor that sets it on opening.
constexpr DialogTemplate kDialogs[] = {
    {IDD_ABOUTBOX, u"เกี่ยวกับ", 0, 0, 222, 199, kDialog, 0, kFont, kPoints, kAboutControls},
    {IDD_SEARCH_BAR, u"", 0, 0, 184, 16, WS_CHILD | DS_CONTROL, 0, kFont, kPoints, kSearchBarControls},
    {IDD_CONFIGURATION, u"การตั้งค่าสภาพแวดล้อม", 0, 0, 270, 162, kDialog, 0, kFont, kPoints, kConfigurationControls},
    {IDD_SEARCH, u"ค้นหา", 0, 0, 270, 85, kDialog, 0, kFont, kPoints, kSearchControls},
    {IDD_DISPLAY_ITEM_CONFIG, u"กำหนดมุมมอง", 0, 0, 365, 176, kDialog, 0, kFont, kPoints, kDisplayItemConfigControls},
    {IDD_EMAIL_MESSAGE, u"การตั้งค่าข้อความอีเมล", 0, 0, 235, 171, kDialog, 0, kFont, kPoints, kEmailMessageControls},
    {IDD_MEMBERSHIP, u"สมาชิกกลุ่ม", 0, 0, 440, 198, kDialog, 0, kFont, kPoints, kMembershipControls},
    {IDD_SERVER_MEMBER, u"", 0, 0, 330, 271, kDialog, 0, kFont, kPoints, kServerMemberControls},
    {IDD_PCFAX_MEMBER, u"", 0, 0, 331, 260, kDialog, 0, kFont, kPoints, kPcFaxMemberControls},
    {IDD_PCFAX_GROUP, u"", 0, 0, 330, 183, kDialog, 0, kFont, kPoints, kPcFaxGroupControls},
    {IDD_CONNECT_CAUTION, u"ไม่สามารถเชื่อมต่อกับเครื่องได้", 0, 0, 270, 85, kDialog, 0, kFont, kPoints,
     kConnectCautionControls},
    {IDD_GROUP_CONFIRM, u"ยืนยัน", 0, 0, 320, 209, kDialog, 0, kFont, kPoints, kGroupConfirmControls},
    {IDD_FAX_GROUP, u"", 0, 0, 270, 245, kDialog, 0, kFont, kPoints, kFaxGroupControls},
    {IDD_EMAIL_GROUP, u"", 0, 0, 270, 245, kDialog, 0, kFont, kPoints, kEmailGroupControls},
    {IDD_EXPORT_FROM, u"สมุดที่อยู่ที่จะส่งออก", 0, 0, 271, 156, kDialog, 0, kFont, kPoints, kExportFromControls},
    {IDD_CONNECTION_TYPE, u"กำลังเริ่ม Quillmate", 0, 0, 280, 146, kDialog, 0, kFont, kPoints, kConnectionTypeControls},
    {IDD_DISTRIBUTION, u"กระจายสมุดที่อยู่", 0, 0, 360, 232, kDialog, 0, kFont, kPoints, kDistributionControls},
    {IDD_DIST_ADD_ADDRESS, u"เพิ่มด้วยตนเองโดยใช้ที่อยู่ IP", 0, 0, 217, 49, kDialog, 0, kFont, kPoints,
     kDistAddAddressControls},
    {IDD_CONTACT_MEMBER, u"", 0, 0, 260, 156, kDialog, 0, kFont, kPoints, kContactMemberControls},
    {IDD_IP_ADDRESS, u"การตั้งค่าที่อยู่ IP", 0, 0, 310, 212, kDialog, 0, kFont, kPoints, kIpAddressControls},
    {IDD_SCAN_FOLDER, u"ตัวช่วยตั้งค่าที่อยู่", 0, 0, 312, 135, kPage, 0, kFont, kPoints, kScanFolderControls},
    {IDD_SCAN_NEW_ACCOUNT, u"ตัวช่วยตั้งค่าที่อยู่", 0, 0, 312, 135, kPage, 0, kFont, kPoints, kScanNewAccountControls},
    {IDD_SCAN_CONFIRM, u"ตัวช่วยตั้งค่าที่อยู่", 0, 0, 312, 135, kPage, 0, kFont, kPoints, kScanConfirmControls},
    {IDD_SCAN_ACCOUNT, u"ตัวช่วยตั้งค่าที่อยู่", 0, 0, 312, 135, kPage, 0, kFont, kPoints, kScanAccountControls},
    {IDD_SEARCH_CRITERIA, u"เงื่อนไขการค้นหา", 0, 0, 233, 95, kDialog, 0, kFont, kPoints, kSearchCriteriaControls},
};

// Only the language and the dialogs are named; the other members keep their defaults, since the
// menus are supplied by a table of their own. A new template reaches the program only once its row
// is in kDialogs.
constexpr LanguageTables kTables{.language = kLangThai, .dialogs = kDialogs};

}  // namespace

// The reference is to a constant with static storage, so it stays valid for the whole run and the
// caller must not free it. The data is built at compile time, which makes the call usable even
// while other global objects are still being initialized.
const LanguageTables& QuillmateThaiDialogs() { return kTables; }
