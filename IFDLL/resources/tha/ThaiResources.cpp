// Thai resources of the library: its messages and the templates of its dialogs and
// property pages. A template keeps the English layout unless its texts need more room.
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Pairs a string id with its UTF-16 text. Placeholders are printf style, so their kind, number and
// order must survive rewording: IDS_PROGRESS_PERCENT with 45 reads 45%, because %% prints one
// percent sign, and IDS_LDAP_FOUND takes recipients, companies and memos in that order. In labels
// and buttons & makes the next letter the keyboard mnemonic; in IDS_WIZARD_NEXT it follows a
// leading vowel so that the consonant is picked. File filters are description and pattern pairs
// split by | and closed by ||, so translate the descriptions and keep the patterns.
constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"ไฟล์จะถูกเขียนทับ คุณแน่ใจหรือไม่?"},
    {IDS_INVALID_PASSWORD, u"รหัสผ่านไม่ถูกต้อง โปรดป้อนใหม่อีกครั้ง"},
    {IDS_PASSWORD_MAY_BE_SET, u"สามารถตั้งรหัสผ่านให้กับไฟล์ได้\nตั้งรหัสผ่านตามความจำเป็น"},
    {IDS_PASSWORD_REQUIRED, u"ไฟล์นี้มีการตั้งรหัสผ่านไว้\nโปรดป้อนรหัสผ่าน"},
    {IDS_INVALID_PASSCODE, u"รหัสผ่านไม่ถูกต้อง โปรดป้อนใหม่อีกครั้ง"},
    {IDS_CONFIRM_MACHINE_OVERWRITE, u"ข้อมูลในเครื่องจะถูกเขียนทับ คุณแน่ใจหรือไม่?"},
    {IDS_RETRIEVING_STATUS, u"กำลังดึงสถานะ..."},
    {IDS_AUTHENTICATING, u"กำลังตรวจสอบรหัสผ่าน..."},
    {IDS_READING, u"กำลังอ่าน..."},
    {IDS_UPDATING, u"กำลังอัปเดต..."},
    {IDS_CANCELING, u"กำลังยกเลิก..."},
    {IDS_PROGRESS_PERCENT, u"%d%%"},
    {IDS_PROGRESS_TIME_LEFT, u"เวลาที่เหลือโดยประมาณ: %d วินาที"},
    {IDS_PANEL_LOCK_PROMPT, u"มีการตั้งรหัสผ่านล็อกแผงควบคุมไว้ในอุปกรณ์\nโปรดป้อนรหัสผ่าน"},
    {IDS_SCANFAX_LOCK_PROMPT, u"มีการตั้งรหัสผ่านล็อกการสแกน/แฟกซ์ไว้ในอุปกรณ์\nโปรดป้อนรหัสผ่าน"},
    {IDS_ENTER_4_DIGITS, u"โปรดป้อนตัวเลข 4 หลัก"},
    {IDS_WARNING, u"คำเตือน"},
    {IDS_INFORMATION, u"ข้อมูล"},
    {IDS_WIZARD_BACK, u"< &ย้อนกลับ"},
    {IDS_WIZARD_NEXT, u"ถัดไ&ป >"},
    {IDS_WIZARD_FINISH, u"เสร็จสิ้น"},
    {IDS_SHEET_OK, u"ตกลง"},
    {IDS_SHEET_CANCEL, u"ยกเลิก"},
    {IDS_SHEET_HELP, u"วิธีใช้"},
    {IDS_IMP_ASSIGN, u"กำหนด"},
    {IDS_IMP_UNASSIGN, u"ยกเลิก"},
    {IDS_IMP_PCFAX_NAME, u"ชื่อ"},
    {IDS_IMP_PCFAX_NAME_LABEL, u"&ชื่อ:"},
    {IDS_IMP_PCFAX_FAX, u"หมายเลขแฟกซ์"},
    {IDS_IMP_PCFAX_FAX_LABEL, u"หมายเลข&แฟกซ์:"},
    {IDS_IMP_PCFAX_COMPANY, u"ชื่อบริษัท"},
    {IDS_IMP_PCFAX_COMPANY_LABEL, u"ชื่อ&บริษัท:"},
    {IDS_IMP_PCFAX_NOTE, u"หมายเหตุ"},
    {IDS_IMP_PCFAX_NOTE_LABEL, u"&หมายเหตุ:"},
    {IDS_IMP_FAXONLY_NAME, u"ชื่อ"},
    {IDS_IMP_FAXONLY_FAX, u"หมายเลขแฟกซ์"},
    {IDS_IMP_MAILONLY_NAME, u"ชื่อ"},
    {IDS_IMP_MAILONLY_MAIL, u"ที่อยู่อีเมล"},
    {IDS_IMP_FAX_NAME, u"ชื่อ"},
    {IDS_IMP_FAX_NAME_LABEL, u"&ชื่อ:"},
    {IDS_IMP_FAX_FAX, u"หมายเลขแฟกซ์"},
    {IDS_IMP_FAX_FAX_LABEL, u"หมายเลข&แฟกซ์:"},
    {IDS_IMP_SOURCE_LDAP, u"เซิร์ฟเวอร์ LDAP"},
    {IDS_LDAP_SETUP, u"ตั้งค่า LDAP"},
    {IDS_IMP_ITEM_COUNT, u"จะนำเข้า %d รายการ"},
    {IDS_LDAP_CONFIGURE_NOW, u"ต้องกำหนดค่าเซิร์ฟเวอร์ LDAP ก่อนจึงจะนำเข้าสมุดที่อยู่ LDAP ได้ คุณต้องการกำหนดค่าเซิร์ฟเวอร์ตอนนี้หรือไม่?"},
    {IDS_ADDR_SELECT, u"เลือก"},
    {IDS_ADDR_CAPTION, u"นำเข้าไปยังสมุดที่อยู่"},
    {IDS_ADDR_WELLS, u"ที่อยู่ที่จะนำเข้า"},
    {IDS_IMP_SOURCE_CSV, u"ไฟล์ CSV"},
    {IDS_IMP_SOURCE_WAB, u"ไฟล์ WAB"},
    {IDS_IMP_SOURCE_MAPI, u"ใช้ MAPI"},
    {IDS_IMP_CSV_FILTER, u"ไฟล์ CSV (*.csv)|*.csv|ไฟล์ทั้งหมด (*.*)|*.*||"},
    {IDS_IMP_WAB_FILTER, u"ไฟล์ WAB (*.wab)|*.wab|ไฟล์ทั้งหมด (*.*)|*.*||"},
    {IDS_IMP_CSV_EXT, u"csv"},
    {IDS_IMP_WAB_EXT, u"wab"},
    {IDS_IMP_FILE_NOT_FOUND, u"ไม่พบไฟล์ที่ระบุ"},
    {IDS_IMP_LIMIT, u"จำนวนรายการสูงสุดที่นำเข้าได้คือ %d รายการ"},
    {IDS_IMP_LIMIT_DROPPED, u"จำนวนรายการสูงสุดที่นำเข้าได้คือ %d รายการ รายการที่เกินขีดจำกัดถูกยกเลิกแล้ว"},
    {IDS_IMP_CSV_UNREADABLE, u"ไม่สามารถอ่านไฟล์ CSV ได้"},
    {IDS_IMP_FAILED, u"ไม่สามารถนำเข้าได้"},
    {IDS_IMP_TITLE_PCFAX, u"กำหนดรายการ (สมุดที่อยู่ PC Fax)"},
    {IDS_IMP_TITLE_FAX, u"กำหนดรายการ (แฟกซ์)"},
    {IDS_IMP_ASSIGN_FOR, u"โปรดกำหนดรายการต่อไปนี้\n\n"},
    {IDS_IMP_ASSIGN_ITEM, u"%s\n"},
    {IDS_IMP_CONFIRM_DELETE, u"คุณแน่ใจหรือไม่ว่าต้องการลบข้อมูลที่เลือก?"},
    {IDS_FILL_IN, u"โปรดกรอกข้อมูลต่อไปนี้\n\n"},
    {IDS_LDAP_ATTR_NAME, u"ชื่อแอตทริบิวต์ของชื่อ"},
    {IDS_LDAP_ATTR_FAX, u"ชื่อแอตทริบิวต์ของหมายเลขแฟกซ์"},
    {IDS_LDAP_ATTR_MAIL, u"ชื่อแอตทริบิวต์ของที่อยู่อีเมล"},
    {IDS_LDAP_ATTR_COMPANY, u"ชื่อแอตทริบิวต์ของชื่อบริษัท"},
    {IDS_LDAP_ATTR_MEMO, u"ชื่อแอตทริบิวต์ของบันทึกช่วยจำ"},
    {IDS_LDAP_INVALID_CHARS, u"มีอักขระที่ไม่ถูกต้องใน %s"},
    {IDS_LDAP_ALLOWED_CHARS, u"ใช้ได้เฉพาะตัวอักษรและตัวเลข (a-z A-Z 0-9) และสัญลักษณ์เท่านั้น"},
    {IDS_LDAP_SERVER_NAME, u"ชื่อเซิร์ฟเวอร์"},
    {IDS_LDAP_USER_NAME, u"ชื่อผู้ใช้"},
    {IDS_LDAP_PASSWORD, u"รหัสผ่าน"},
    {IDS_LDAP_CONNECTED, u"เชื่อมต่อกับเซิร์ฟเวอร์สำเร็จแล้ว"},
    {IDS_LDAP_SERVER_DOWN, u"ไม่สามารถเชื่อมต่อกับเซิร์ฟเวอร์ได้ ตรวจสอบว่าชื่อเซิร์ฟเวอร์และหมายเลขพอร์ตถูกต้อง"},
    {IDS_LDAP_AUTH_FAILED, u"การรับรองความถูกต้องล้มเหลว ตรวจสอบว่ารายละเอียดการรับรองความถูกต้องถูกต้อง"},
    {IDS_LDAP_CONNECT_FAILED, u"ไม่สามารถเชื่อมต่อกับเซิร์ฟเวอร์ได้"},
    {IDS_LDAP_BASE_DN, u"DN พื้นฐาน"},
    {IDS_LDAP_SECONDS_RANGE, u"ระบุเวลาเป็นวินาทีในช่วง 5 - 120"},
    {IDS_LDAP_MAX_RESULTS_RANGE, u"ระบุจำนวนผลการค้นหาสูงสุดที่จะดึงจากเซิร์ฟเวอร์ในช่วง 1 - 999"},
    {IDS_LDAP_PORT_RANGE, u"ระบุหมายเลขพอร์ตเป็น 389, 636, 3268, 3269 หรือค่าในช่วง 5000 - 65535"},
    {IDS_LDAP_FOUND, u"พบข้อมูลสมุดที่อยู่ต่อไปนี้\nผู้รับ %d รายการ, บริษัท %d รายการ, บันทึกช่วยจำ %d รายการ"},
    {IDS_LDAP_NO_ENTRIES, u"ไม่มีรายการที่ตรงกับเงื่อนไขการค้นหา"},
    {IDS_LDAP_SKIPPED, u"มี %d รายการที่ไม่สามารถนำเข้าข้อมูลผู้รับได้ ผู้รับที่นำเข้าไม่ได้จะไม่แสดงในรายการ"},
    {IDS_LDAP_SEARCH_ERROR, u"เกิดข้อผิดพลาดในการค้นหา"},
    {IDS_IMP_CONTACT_NAME_LABEL, u"&ชื่อ:"},
    {IDS_IMP_CONTACT_INDEX_LABEL, u"คีย์&ดัชนี:"},
    {IDS_IMP_CONTACT_FAX_LABEL, u"หมายเลข&แฟกซ์:"},
    {IDS_IMP_CONTACT_MAIL_LABEL, u"&ที่อยู่อีเมล:"},
    {IDS_IMP_TITLE_CONTACT, u"กำหนดรายการ (ผู้ติดต่อ)"},
    {IDS_IMP_CONTACT_NAME, u"ชื่อ"},
    {IDS_IMP_CONTACT_INDEX, u"คีย์ดัชนี"},
    {IDS_IMP_CONTACT_FAX, u"หมายเลขแฟกซ์"},
    {IDS_IMP_CONTACT_MAIL, u"ที่อยู่อีเมล"},
    {IDS_LDAP_BAD_FILTER, u"รูปแบบการค้นหาไม่ถูกต้อง โปรดป้อนรูปแบบที่ถูกต้อง"},
    {IDS_LDAP_DUPLICATE_ATTR, u"ค่าแอตทริบิวต์ซ้ำกัน โปรดเลือกค่าแอตทริบิวต์ที่ไม่ซ้ำกัน"},
    {IDS_LDAP_PASSWORD_NOT_SEALED,
     u"ไม่สามารถจัดเก็บรหัสผ่านได้ ไม่สามารถอ่านหรือสร้างคีย์ที่ใช้ป้องกันรหัสผ่านสำหรับผู้ใช้นี้ได้"},
    {IDS_IMP_CONTACT_FAVORITE, u"รายการโปรด"},
    {IDS_IMP_CONTACT_FAVORITE_LABEL, u"&รายการโปรด:"},
};

// Base of the control styles below. A control in a dialog template has to be a child window, and
// without WS_VISIBLE it would stay hidden until code showed it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// SS_LEFT is zero, so this equals kChild and the name just states the intent. A left-aligned
// static wraps at its width, which the tall explanation boxes rely on.
constexpr DWORD kLabel = kChild | SS_LEFT;
// ES_AUTOHSCROLL lets text run past the right edge; without it typing stops when the box is full.
// The frame is not part of this style: edits get it from WS_EX_CLIENTEDGE in their own row.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// The auto variant flips its own check mark on a click, so no handler is needed for the toggle
// itself.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// Checking an auto radio button clears the others in its group. A group starts at a control with
// WS_GROUP, so that flag and the tab stop are added per button where the table needs them.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// The push button type is zero and needs no flag here. OK rows add BS_DEFPUSHBUTTON, which makes
// Enter press them.
constexpr DWORD kButton = kChild | WS_TABSTOP;
// A group box is just a frame with a title and takes no focus, hence no WS_TABSTOP. It does not
// group radio buttons either; WS_GROUP does that.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// CBS_DROPDOWN gives an editable field with a list, so a value missing from the list can still be
// typed. The height in a template row covers the opened list as well as the field.
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// LBS_NOTIFY reports selection changes and double clicks to the dialog. LBS_NOINTEGRALHEIGHT keeps
// the exact height from the template instead of shrinking the box to whole rows.
constexpr DWORD kListBox = kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// LVS_SHOWSELALWAYS keeps the selected rows marked when the focus moves away, for example to the
// Add or Delete button beside the list.
constexpr DWORD kListView = kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
// Frame of the stand-alone dialogs. WS_SYSMENU is what puts the close box in the caption, and it
// needs WS_CAPTION to have any effect.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// DS_CENTER makes the system centre the dialog, so the 0, 0 position in its template does not
// decide where it appears.
constexpr DWORD kCenteredDialog = kDialog | DS_CENTER;
// Style of a dialog hosted inside a property sheet or wizard. DS_CONTROL lets Tab and the
// mnemonics move between the page and the sheet around it. The caption is not drawn as a window
// title; the sheet reads its text from the template.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_CONTROL;
// Edits that take dropped files carry this extended style, as on Windows.
constexpr DWORD kAcceptFiles = 0x00000010;

// Shared by the four import wizard pages in kDialogs, so the title does not change from page to
// page.
constexpr const char16_t* kWizardCaption = u"ตัวช่วยสร้างการนำเข้า";

// A row gives id, window class, text, x, y, width, height, style and, where needed, an extended
// style. Sizes are dialog units, which grow with the font. Row order is tab order, and a label
// must come just before its edit because its mnemonic moves the focus to the next control. Labels
// are 11 units tall to leave room for Thai vowel and tone marks. The buttons end at 173 + 50 =
// 223, which leaves a margin of 7 in the width of 230.
constexpr DialogControl kPasswordControls[] = {
    {IDC_STATIC, u"STATIC", u"", 7, 7, 21, 20, kChild | SS_ICON},
    {IDC_PASSWORD_PROMPT, u"STATIC", u"", 35, 6, 188, 22, kLabel},
    {IDC_PASSWORD_LABEL, u"STATIC", u"&รหัสผ่าน:", 35, 35, 50, 11, kLabel},
    {IDC_PASSWORD, u"EDIT", u"", 90, 35, 133, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 59, 62, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 116, 62, 50, 14, kButton},
    {IDC_PASSWORD_HELP, u"BUTTON", u"&วิธีใช้", 173, 62, 50, 14, kButton},
};

// The status, percent and time texts start empty and show nothing until they are set. The rows are
// packed closely: percent covers 38 to 49, time left 50 to 61, and Cancel starts at 64, so a
// taller line would need a taller dialog. The bar is a common control, whose class must be
// registered before the dialog is created.
constexpr DialogControl kProgressControls[] = {
    {IDC_PROGRESS_STATUS, u"STATIC", u"", 7, 5, 173, 11, kLabel},
    {IDC_PROGRESS_BAR, u"msctls_progress32", u"", 7, 21, 173, 14, kChild | WS_BORDER},
    {IDC_PROGRESS_PERCENT, u"STATIC", u"", 7, 38, 173, 11, kChild | SS_CENTER},
    {IDC_PROGRESS_TIME_LEFT, u"STATIC", u"", 7, 50, 173, 11, kChild | SS_CENTER},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 68, 64, 50, 14, kButton},
};

// ES_NUMBER refuses typed characters other than digits and ES_PASSWORD masks what is entered. The
// template itself sets no length; the four digit rule appears in the text of IDS_ENTER_4_DIGITS.
// Buttons stand 4 apart, 37 to 87, 91 to 141 and 145 to 195, leaving 7 at the right of the 202
// wide dialog.
constexpr DialogControl kPasscodeControls[] = {
    {IDC_STATIC, u"STATIC", u"", 5, 10, 20, 20, kChild | SS_ICON},
    {IDC_PASSCODE_PROMPT, u"STATIC", u"", 35, 10, 160, 24, kLabel},
    {IDC_PASSCODE_LABEL, u"STATIC", u"&รหัสผ่าน:", 10, 47, 47, 11, kLabel},
    {IDC_PASSCODE, u"EDIT", u"", 60, 44, 70, 14, kEdit | ES_NUMBER | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 37, 74, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 91, 74, 50, 14, kButton},
    {IDC_PASSCODE_HELP, u"BUTTON", u"&วิธีใช้", 145, 74, 50, 14, kButton},
};

// The title, the explanation and the etched line at y 38 form a header that the other wizard pages
// repeat in the same places, so it stays still when the page changes. The line is 317 wide, the
// full page. The explanation quotes the Next button, so its wording must follow IDS_WIZARD_NEXT.
// The path edit adds kAcceptFiles to its client edge, which allows a file to be dropped on it as
// well as typed or browsed for.
constexpr DialogControl kFileTypeControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"เลือกไฟล์ที่จะนำเข้า", 7, 3, 300, 11, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"เลือกชนิดไฟล์และระบุไฟล์ที่จะนำเข้า จากนั้นคลิก \"ถัดไป\"", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_FT_TYPE_LABEL, u"STATIC", u"&ชนิดไฟล์:", 21, 46, 120, 11, kLabel},
    {IDC_FT_TYPES, u"LISTBOX", u"", 21, 59, 150, 50, kListBox | WS_BORDER},
    {IDC_FT_DEFAULT_WAB, u"BUTTON", u"ใช้ไฟล์ &WAB เริ่มต้น", 21, 115, 200, 10, kCheck},
    {IDC_FT_FILE_LABEL, u"STATIC", u"&ไฟล์:", 21, 129, 120, 11, kLabel},
    {IDC_FT_PATH, u"EDIT", u"", 21, 142, 220, 14, kEdit, WS_EX_CLIENTEDGE | kAcceptFiles},
    {IDC_FT_BROWSE, u"BUTTON", u"เ&รียกดู...", 246, 142, 60, 14, kButton},
    {IDC_FT_LDAP_SETUP, u"BUTTON", u"ตั้งค่าเซิร์ฟเวอร์ &LDAP...", 21, 164, 100, 14, kButton},
};

// WS_GROUP on the first radio button opens the group and the second one joins it by leaving the
// flag out, so choosing one clears the other. The group box around them, 50 to 110, is only the
// visible frame. A control added after the last row should carry WS_GROUP, or it becomes part of
// the radio group. The explanation has a line break and uses both lines of its 24 units.
constexpr DialogControl kSelectControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"เลือกปลายทาง", 7, 3, 300, 11, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"เลือกปลายทางที่จะนำเข้าไฟล์\nเมื่อเลือกสมุดที่อยู่ของเครื่อง ตรวจสอบให้แน่ใจว่าพีซีเชื่อมต่อกับเครื่องแล้ว",
     7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_SEL_GROUP, u"BUTTON", u"เลือกปลายทาง", 21, 50, 200, 60, kChild | BS_GROUPBOX},
    {IDC_SEL_CONTACT, u"BUTTON", u"&ผู้ติดต่อ", 35, 66, 170, 10, kRadio | WS_TABSTOP | WS_GROUP},
    {IDC_SEL_PCFAX, u"BUTTON", u"สมุดที่อยู่ &PC Fax", 35, 86, 170, 10, kRadio | WS_TABSTOP},
};

// Holds the source columns on the left and five assignment rows on the right. Row n uses the base
// ids plus n and lies 28 units lower than the one before: label at 55 + 28n, button and edit at 67
// + 28n. Row 4 has its button at 179, ending at 193, exactly the page height, so a sixth row does
// not fit. Five is also the number of contact field labels in kStrings. The edits are read-only,
// so the user can't type an assignment there. BS_MULTILINE lets the check box text wrap in its 18
// units.
constexpr DialogControl kCsvControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"", 7, 3, 300, 11, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"กำหนดรายการให้กับแต่ละช่อง จากนั้นคลิก \"ถัดไป\"", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_CSV_COLUMNS_LABEL, u"STATIC", u"เลือกรายการที่จะ&นำเข้า:", 7, 42, 110, 11, kLabel},
    {IDC_CSV_COLUMNS, u"LISTBOX", u"", 7, 55, 110, 110, kListBox | WS_BORDER},
    {IDC_CSV_ROW_LABEL0, u"STATIC", u"", 125, 55, 70, 11, kLabel},
    {IDC_CSV_ROW_BUTTON0, u"BUTTON", u"กำหนด", 125, 67, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0, u"EDIT", u"", 168, 67, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 1, u"STATIC", u"", 125, 83, 70, 11, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 1, u"BUTTON", u"กำหนด", 125, 95, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 1, u"EDIT", u"", 168, 95, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 2, u"STATIC", u"", 125, 111, 70, 11, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 2, u"BUTTON", u"กำหนด", 125, 123, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 2, u"EDIT", u"", 168, 123, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 3, u"STATIC", u"", 125, 139, 70, 11, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 3, u"BUTTON", u"กำหนด", 125, 151, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 3, u"EDIT", u"", 168, 151, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 4, u"STATIC", u"", 125, 167, 70, 11, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 4, u"BUTTON", u"กำหนด", 125, 179, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 4, u"EDIT", u"", 168, 179, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_FIRST_ROW_TITLE, u"BUTTON", u"&ถือว่าแถวแรกเป็นหัวเรื่อง", 7, 172, 114, 18, kCheck | BS_MULTILINE},
};

// The list spells out its style because it takes WS_BORDER in place of the client edge that goes
// with kListView elsewhere. It ends at 58 + 116 = 174, and the button below covers 178 to 192 of
// the 193 unit page. The explanation quotes the Finish button and must match IDS_WIZARD_FINISH.
constexpr DialogControl kResultControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"ยืนยันข้อมูลที่จะนำเข้า", 7, 3, 300, 11, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"ยืนยันข้อมูลที่จะนำเข้า คลิก \"เสร็จสิ้น\" เพื่อเริ่มนำเข้า", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_RES_COUNT, u"STATIC", u"", 7, 44, 200, 11, kLabel},
    {IDC_RES_LIST, u"SysListView32", u"", 7, 58, 303, 116,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
    {IDC_RES_RESELECT, u"BUTTON", u"เลือกเรกคอร์ดใหม่...", 230, 178, 80, 14, kButton},
};

// Source list on the left, import list on the right, with the move buttons between them. The gap
// runs from 177 to 241, and a 50 wide button at 184 leaves 7 on both sides. The right list and the
// Help button both end at 411, so a change in width has to move both rows.
constexpr DialogControl kSelLineControls[] = {
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"&เลือกข้อมูลที่จะนำเข้า:", 7, 5, 170, 11, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"เ&พิ่ม >>", 184, 74, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"<< &ลบ", 184, 94, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"ข้อมูลที่จะ&นำเข้า:", 241, 5, 170, 11, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 249, 186, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 305, 186, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"&วิธีใช้", 361, 186, 50, 14, kButton},
};

// Same arrangement as kSelLineControls and the same ids for the shared controls, with a search row
// on top. To make room the lists start at 39 instead of 18 and are 140 tall instead of 160. They
// end at 179, and the bottom buttons move down by 2 to 188.
constexpr DialogControl kLdapSelLineControls[] = {
    {IDC_LDAP_KEYWORD_LABEL, u"STATIC", u"คำ&สำคัญที่จะค้นหา", 7, 7, 70, 11, kLabel},
    {IDC_LDAP_KEYWORD, u"EDIT", u"", 80, 7, 200, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAP_SEARCH, u"BUTTON", u"&ค้นหา", 287, 7, 50, 14, kButton},
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"&เลือกข้อมูลที่จะนำเข้า:", 7, 26, 170, 11, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"เ&พิ่ม >>", 184, 90, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"&ลบ", 184, 110, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"ข้อมูลที่จะ&นำเข้า:", 241, 26, 170, 11, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 249, 188, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 305, 188, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"&วิธีใช้", 361, 188, 50, 14, kButton},
};

// Server page of the LDAP settings. The port edit accepts digits, but the permitted values are
// listed in IDS_LDAP_PORT_RANGE and not in the template. The group box covers 46 to 146 and has to
// enclose the rows down to the secure password check box at 124. The widest items end at 245, for
// example 78 + 167, leaving 7 in the 252 wide page.
constexpr DialogControl kServerControls[] = {
    {IDC_LDAPS_SERVER_LABEL, u"STATIC", u"ชื่อ&เซิร์ฟเวอร์:", 7, 8, 68, 11, kLabel},
    {IDC_LDAPS_SERVER, u"EDIT", u"", 78, 7, 167, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PORT_LABEL, u"STATIC", u"หมายเลข&พอร์ต:", 7, 27, 68, 11, kLabel},
    {IDC_LDAPS_PORT, u"EDIT", u"", 78, 26, 40, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SSL, u"BUTTON", u"&ใช้การเชื่อมต่อ SSL", 128, 28, 117, 10, kCheck},
    {IDC_LDAPS_AUTH_GROUP, u"BUTTON", u"รายละเอียดการรับรองความถูกต้อง", 7, 46, 238, 100, kGroup},
    {IDC_LDAPS_AUTH, u"BUTTON", u"เซิร์ฟเวอร์นี้&ต้องมีการรับรองความถูกต้อง", 14, 60, 224, 10, kCheck},
    {IDC_LDAPS_USER_LABEL, u"STATIC", u"&ชื่อผู้ใช้:", 14, 78, 60, 11, kLabel},
    {IDC_LDAPS_USER, u"EDIT", u"", 78, 77, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PASSWORD_LABEL, u"STATIC", u"&รหัสผ่าน:", 14, 99, 60, 11, kLabel},
    {IDC_LDAPS_PASSWORD, u"EDIT", u"", 78, 98, 160, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SECURE, u"BUTTON", u"ใช้รหัสผ่าน&แบบปลอดภัยในการรับรองความถูกต้อง", 14, 124, 224, 10, kCheck},
    {IDC_LDAPS_REFERRALS, u"BUTTON", u"เปิดใช้&การอ้างอิง", 7, 156, 160, 10, kCheck},
    {IDC_LDAPS_TEST, u"BUTTON", u"&ทดสอบการเชื่อมต่อ", 165, 180, 80, 14, kButton},
};

// Two separate radio choices share this page. WS_GROUP on the server timeout button ends the scope
// group, without which choosing a timeout would clear the search scope. WS_GROUP on the seconds
// edit closes the second group, so the arrow keys stay on the two timeout buttons. The limits 1 -
// 999 and 5 - 120 also appear in two messages in kStrings and must be changed together with these
// labels.
constexpr DialogControl kLookupControls[] = {
    {IDC_LDAPL_BASE_DN_LABEL, u"STATIC", u"DN พื้นฐานที่ใช้&ค้นหา:", 7, 5, 238, 11, kLabel},
    {IDC_LDAPL_BASE_DN, u"EDIT", u"", 7, 18, 238, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_MAX_LABEL, u"STATIC", u"จำนวนผลการค้นหา&สูงสุดที่ดึงจากเซิร์ฟเวอร์:", 7, 38, 238, 11, kLabel},
    {IDC_LDAPL_MAX_RESULTS, u"EDIT", u"", 7, 51, 36, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_RANGE_LABEL, u"STATIC", u"(1 - 999)", 48, 52, 60, 11, kLabel},
    {IDC_LDAPL_SCOPE_GROUP, u"BUTTON", u"ขอบเขตการค้นหา", 7, 72, 238, 28, kGroup},
    {IDC_LDAPL_LEVEL1, u"BUTTON", u"ระดับ &1", 14, 84, 90, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_SUBTREE, u"BUTTON", u"ทรี&ย่อย", 120, 84, 90, 10, kRadio},
    {IDC_LDAPL_TIMEOUT_GROUP, u"BUTTON", u"การหมดเวลาการค้นหา", 7, 106, 238, 50, kGroup},
    {IDC_LDAPL_SERVER_TIMEOUT, u"BUTTON", u"เหมือนกับการหมดเวลาของ&เซิร์ฟเวอร์", 14, 118, 224, 10,
     kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_OWN_TIMEOUT, u"BUTTON", u"&ระบุเวลาเป็นวินาที", 14, 136, 110, 10, kRadio},
    {IDC_LDAPL_SECONDS, u"EDIT", u"", 126, 134, 30, 14, kEdit | ES_NUMBER | WS_GROUP, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_SECONDS_LABEL, u"STATIC", u"วินาที (5 - 120)", 160, 135, 80, 11, kLabel},
    {IDC_LDAPL_ATTRIBUTES, u"BUTTON", u"&แอตทริบิวต์...", 7, 180, 80, 14, kButton},
    {IDC_LDAPS_TEST, u"BUTTON", u"&ทดสอบการค้นหา", 165, 180, 80, 14, kButton},
};

// Five label and combo pairs, 19 units apart, from 7 to 83. The combo height of 60 is the space
// for the opened list, which may overlap the next rows and even pass the bottom of the 129 unit
// dialog. The user may type an attribute name that is not in the list.
constexpr DialogControl kAttributeControls[] = {
    {IDC_ATTR_NAME_LABEL, u"STATIC", u"&ชื่อ:", 7, 8, 70, 11, kLabel},
    {IDC_ATTR_NAME, u"COMBOBOX", u"", 80, 7, 140, 60, kCombo},
    {IDC_ATTR_FAX_LABEL, u"STATIC", u"หมายเลข&แฟกซ์:", 7, 27, 70, 11, kLabel},
    {IDC_ATTR_FAX, u"COMBOBOX", u"", 80, 26, 140, 60, kCombo},
    {IDC_ATTR_MAIL_LABEL, u"STATIC", u"ที่อยู่&อีเมล:", 7, 46, 70, 11, kLabel},
    {IDC_ATTR_MAIL, u"COMBOBOX", u"", 80, 45, 140, 60, kCombo},
    {IDC_ATTR_COMPANY_LABEL, u"STATIC", u"ชื่อ&บริษัท:", 7, 65, 70, 11, kLabel},
    {IDC_ATTR_COMPANY, u"COMBOBOX", u"", 80, 64, 140, 60, kCombo},
    {IDC_ATTR_MEMO_LABEL, u"STATIC", u"บันทึกช่วย&จำ:", 7, 84, 70, 11, kLabel},
    {IDC_ATTR_MEMO, u"COMBOBOX", u"", 80, 83, 140, 60, kCombo},
    {qm::ui::IDOK, u"BUTTON", u"ตกลง", 116, 108, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"ยกเลิก", 170, 108, 50, 14, kButton},
};

// Joins an id and caption with position, size, style, font and control table, so the control
// tables must be declared above. The four wizard pages are all 317 by 193 and the two LDAP pages
// 252 by 201, because pages of one sheet share its area. Two dialogs use 9 point type, which makes
// their dialog units larger on screen than those of the 8 point ones. MS Shell Dlg is a logical
// name that Windows maps to a real font.
constexpr DialogTemplate kDialogs[] = {
    {IDD_PASSWORD, u"ป้อนรหัสผ่าน", 0, 0, 230, 83, kCenteredDialog, 0, u"MS Shell Dlg", 8, kPasswordControls},
    {IDD_PROGRESS, u"โปรดรอสักครู่...", 0, 0, 187, 85, kDialog, 0, u"MS Shell Dlg", 9, kProgressControls},
    {IDD_PASSCODE, u"ป้อนรหัสผ่าน", 0, 0, 202, 95, kDialog, 0, u"MS Shell Dlg", 9, kPasscodeControls},
    {IDD_IMPORT_FILETYPE, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kFileTypeControls},
    {IDD_IMPORT_SELECT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kSelectControls},
    {IDD_IMPORT_CSV, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kCsvControls},
    {IDD_IMPORT_RESULT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kResultControls},
    {IDD_IMPORT_SELLINE, u"เลือกข้อมูลที่จะนำเข้า", 0, 0, 418, 207, kDialog, 0, u"MS Shell Dlg", 8, kSelLineControls},
    {IDD_LDAP_SELLINE, u"เลือกข้อมูลที่จะนำเข้า", 0, 0, 418, 209, kDialog, 0, u"MS Shell Dlg", 8, kLdapSelLineControls},
    {IDD_LDAP_SERVER, u"ตั้งค่าเซิร์ฟเวอร์", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kServerControls},
    {IDD_LDAP_LOOKUP, u"เงื่อนไขการค้นหา", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kLookupControls},
    {IDD_LDAP_ATTRIBUTES, u"แอตทริบิวต์", 0, 0, 227, 129, kCenteredDialog, 0, u"MS Shell Dlg", 8, kAttributeControls},
};

// Ties the language id to both tables. It is built at compile time, so it is ready even for code
// that runs during static initialization.
constexpr LanguageTables kThai{.language = kLangThai, .strings = kStrings, .dialogs = kDialogs};

}  // namespace

// The one name here that is visible outside; the unnamed namespace keeps the rest private, which
// lets another language reuse names such as kStrings. The reference points to a constant with
// static storage, so it stays valid for the whole run and the caller must not free it.
const LanguageTables& TolvexaThaiResources() { return kThai; }
