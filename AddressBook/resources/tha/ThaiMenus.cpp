// Thai menus and accelerators of the main program.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/tha/ThaiTables.h"
#include "IFDLL/resources/LibraryResources.h"

namespace {

using namespace qm::res;

// Defines the Thai menus and keyboard shortcuts as nested constant arrays: an item with MF_POPUP
// has ID 0 and points to the array of its submenu, so inner arrays must be defined before the
// outer ones. kMenus and kMainAccelerators tie the results to resource IDs, and QuillmateThaiMenus
// hands both out in one table. The same command IDs recur in the menu bar, the drop-downs, the
// context menus and the accelerators, so one command handler serves them all.
constexpr MenuItem kSeparator{0, nullptr, MF_SEPARATOR};

// The menu bar.

constexpr MenuItem kFileSave[] = {
    {ID_FILE_SAVE_ALL, u"บันทึก&ทั้งหมด\tCtrl+S", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"บันทึกสมุดที่อยู่ &PC Fax", MF_STRING},
    {ID_FILE_SAVE_PCFAX_AS, u"บันทึกสมุดที่อยู่ PC Fax เป็&นไฟล์ใหม่...", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"บันทึกสมุดที่อยู่ของ&เครื่อง", MF_STRING},
};

// The text after the tab is only shown at the right of the item. The key itself works through
// kMainAccelerators, so a changed shortcut has to be changed there as well as here.
constexpr MenuItem kFile[] = {
    {ID_FILE_NEW_PCFAX, u"ไฟล์สมุดที่อยู่ PC Fax &ใหม่...\tCtrl+N", MF_STRING},
    {ID_FILE_OPEN_PCFAX, u"เ&ปิดไฟล์สมุดที่อยู่ PC Fax...\tCtrl+O", MF_STRING},
    kSeparator,
    {0, u"&บันทึก", MF_POPUP, kFileSave},
    kSeparator,
    {ID_FILE_IMPORT, u"&นำเข้า...", MF_STRING},
    {ID_FILE_EXPORT, u"ส่ง&ออก...", MF_STRING},
    kSeparator,
    {ID_FILE_BACKUP, u"&สำรองสมุดที่อยู่ของเครื่อง...", MF_STRING},
    {ID_FILE_RESTORE, u"&คืนค่าสมุดที่อยู่ของเครื่อง...", MF_STRING},
    kSeparator,
    {ID_FILE_CHECK_UPDATE, u"&ตรวจสอบข้อมูลล่าสุด", MF_STRING},
    {ID_FILE_CONNECT_ANOTHER, u"เ&ชื่อมต่อกับอุปกรณ์อื่น...", MF_STRING},
    {ID_FILE_DISTRIBUTE, u"&กระจายสมุดที่อยู่...", MF_STRING},
    kSeparator,
    {ID_FILE_ENVIRONMENT, u"การตั้งค่าสภาพแ&วดล้อม...", MF_STRING},
    kSeparator,
    {ID_APP_EXIT, u"ออก&จากโปรแกรม", MF_STRING},
};

// Copy and paste also answer to Ctrl+Insert and Shift+Insert in kMainAccelerators, which the menu
// text does not show.
constexpr MenuItem kEdit[] = {
    {ID_EDIT_UNDO, u"&เลิกทำ\tCtrl+Z", MF_STRING},
    {ID_EDIT_REDO, u"&ทำซ้ำ\tCtrl+Y", MF_STRING},
    kSeparator,
    {ID_EDIT_COPY, u"&คัดลอก\tCtrl+C", MF_STRING},
    {ID_EDIT_PASTE, u"&วาง\tCtrl+V", MF_STRING},
    {ID_EDIT_DELETE, u"&ลบ\tDelete", MF_STRING},
    kSeparator,
    {ID_EDIT_SELECT_ALL, u"เลือกทั้ง&หมด\tCtrl+A", MF_STRING},
    {ID_EDIT_FIND, u"ค้&นหา...\tCtrl+F", MF_STRING},
};

constexpr MenuItem kViewToolbar[] = {
    {ID_VIEW_STANDARD_TOOLBAR, u"&มาตรฐาน", MF_STRING},
    {ID_VIEW_SEARCH_BAR, u"&ค้นหา", MF_STRING},
};

// One command per list column, titled like the column, in the columns' default order.
constexpr MenuItem kViewSort[] = {
    {ID_VIEW_SORT_TYPE, u"ชนิด", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP, u"รายการเดี่ยว / กลุ่ม", MF_STRING},
    {ID_VIEW_SORT_ID, u"หมายเลข", MF_STRING},
    {ID_VIEW_SORT_NAME, u"ชื่อ", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP_INFO, u"ข้อมูลรายการเดี่ยว / กลุ่ม", MF_STRING},
    {ID_VIEW_SORT_INDEX_KEY, u"คีย์ดัชนี", MF_STRING},
    {ID_VIEW_SORT_FAVORITE, u"รายการโปรด", MF_STRING},
    {ID_VIEW_SORT_UPDATED_ON, u"วันที่อัปเดต", MF_STRING},
    {ID_VIEW_SORT_FAX_NUMBER, u"หมายเลขแฟกซ์", MF_STRING},
    {ID_VIEW_SORT_EMAIL_ADDRESS, u"ที่อยู่อีเมล", MF_STRING},
    {ID_VIEW_SORT_SERVER_TYPE, u"ชนิดเซิร์ฟเวอร์", MF_STRING},
    {ID_VIEW_SORT_SERVER_NAME, u"ชื่อเซิร์ฟเวอร์ / ที่อยู่ IP", MF_STRING},
    {ID_VIEW_SORT_SHARE_NAME, u"ชื่อที่ใช้ร่วมกัน", MF_STRING},
    {ID_VIEW_SORT_PATH, u"พาธ", MF_STRING},
    {ID_VIEW_SORT_LOGIN_NAME, u"ชื่อล็อกอิน", MF_STRING},
    {ID_VIEW_SORT_PORT_NUMBER, u"หมายเลขพอร์ต", MF_STRING},
    {ID_VIEW_SORT_COMPANY, u"ชื่อบริษัท", MF_STRING},
    {ID_VIEW_SORT_NOTE, u"หมายเหตุ", MF_STRING},
};

// Several items share a source line, so read them from left to right: toolbars, status bar,
// separator, sorting, customizing.
constexpr MenuItem kView[] = {
    {0, u"แถบเครื่อง&มือ", MF_POPUP, kViewToolbar}, {ID_VIEW_STATUS_BAR, u"แถบ&สถานะ", MF_STRING},     kSeparator,
    {0, u"เ&รียงลำดับ", MF_POPUP, kViewSort},      {ID_VIEW_CUSTOMIZE, u"&กำหนดมุมมอง...", MF_STRING},
};

constexpr MenuItem kToolNewGroup[] = {
    {ID_NEW_FAX_GROUP, u"&แฟกซ์...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"&อีเมล...", MF_STRING},
};

// Has the same commands as kNewMachineItems, but with access keys; a new kind of entry has to be
// added to both.
constexpr MenuItem kToolNewMachine[] = {
    {ID_NEW_CONTACT, u"&ผู้ติดต่อ...", MF_STRING},
    {0, u"&กลุ่ม", MF_POPUP, kToolNewGroup},
    {ID_NEW_SERVER, u"เ&ซิร์ฟเวอร์...", MF_STRING},
};

constexpr MenuItem kToolNewPcFax[] = {
    {ID_NEW_PCFAX_ENTRY, u"&รายการใหม่...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"&กลุ่มใหม่...", MF_STRING},
};

// ID_TOOL_EDIT is also reached with Enter through kMainAccelerators, though its text names no key.
constexpr MenuItem kTool[] = {
    {0, u"ใหม่ (สมุดที่อยู่ของ&เครื่อง)", MF_POPUP, kToolNewMachine},
    {0, u"ใหม่ (สมุดที่อยู่ &PC Fax)", MF_POPUP, kToolNewPcFax},
    kSeparator,
    {ID_TOOL_EDIT, u"แ&ก้ไข...", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"การตั้งค่า&ข้อความอีเมล...", MF_STRING},
};

constexpr MenuItem kHelp[] = {
    {ID_HELP, u"&หัวข้อวิธีใช้\tF1", MF_STRING},
    kSeparator,
    {ID_APP_ABOUT, u"เ&กี่ยวกับ", MF_STRING},
};

// The access keys must differ within the bar, or Alt with that key would only step between the
// items sharing it. Where a word begins with a vowel sign written before its consonant, the mark
// can sit behind that sign, as in the second title, so that the consonant is the key.
constexpr MenuItem kMenuBar[] = {
    {0, u"&ไฟล์", MF_POPUP, kFile},     {0, u"แ&ก้ไข", MF_POPUP, kEdit}, {0, u"&มุมมอง", MF_POPUP, kView},
    {0, u"เ&ครื่องมือ", MF_POPUP, kTool}, {0, u"&วิธีใช้", MF_POPUP, kHelp},
};

// Drop-down menus of the toolbar.

constexpr MenuItem kSaveItems[] = {
    {ID_FILE_SAVE_ALL, u"บันทึกทั้งหมด", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"บันทึกสมุดที่อยู่ PC Fax", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"บันทึกสมุดที่อยู่ของเครื่อง", MF_STRING},
};

constexpr MenuItem kNewGroupItems[] = {
    {ID_NEW_FAX_GROUP, u"&แฟกซ์...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"&อีเมล...", MF_STRING},
};

// Used twice: directly under the unnamed popup of kNewMachineMenu, and one level deeper under the
// titled popup of kNewMachinePopup. A change here shows in both.
constexpr MenuItem kNewMachineItems[] = {
    {ID_NEW_CONTACT, u"ผู้ติดต่อ...", MF_STRING},
    {0, u"กลุ่ม", MF_POPUP, kNewGroupItems},
    {ID_NEW_SERVER, u"เซิร์ฟเวอร์...", MF_STRING},
};

constexpr MenuItem kNewPcFaxItems[] = {
    {ID_NEW_PCFAX_ENTRY, u"รายการใหม่...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"กลุ่มใหม่...", MF_STRING},
};

// Context menus of the list and the tree; the New entries of the selected node go in
// place of the placeholder.

constexpr MenuItem kListEmptyItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING}, kSeparator, {ID_EDIT_SELECT_ALL, u"เลือกทั้งหมด", MF_STRING},
    {ID_EDIT_FIND, u"ค้นหา...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"วาง", MF_STRING},
};

// Has no placeholder, so no New entries can be put in here; editing, copying and deleting take the
// place of the Paste row that kListEmptyItems has.
constexpr MenuItem kListRowsItems[] = {
    {ID_TOOL_EDIT, u"แก้ไข...", MF_STRING}, kSeparator, {ID_EDIT_SELECT_ALL, u"เลือกทั้งหมด", MF_STRING},
    {ID_EDIT_FIND, u"ค้นหา...", MF_STRING}, kSeparator, {ID_EDIT_COPY, u"คัดลอก", MF_STRING},
    {ID_EDIT_DELETE, u"ลบ", MF_STRING},
};

constexpr MenuItem kTreeItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"วาง", MF_STRING},
};

// Differs from kTreeItems by the e-mail settings row and its separator.
constexpr MenuItem kTreeContactItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"การตั้งค่าข้อความอีเมล...", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"วาง", MF_STRING},
};

// Pieces from which the New entries of a node are put together.

constexpr MenuItem kPlaceholder[] = {{ID_MENU_PLACEHOLDER, u"", MF_STRING}};
// Its submenu holds only a placeholder, so the entries must be filled in before it is shown;
// otherwise the user would see a single blank item.
constexpr MenuItem kNewPopup[] = {{0, u"ใหม่", MF_POPUP, kPlaceholder}};
constexpr MenuItem kNewMachinePopup[] = {{0, u"ใหม่ (สมุดที่อยู่ของเครื่อง)", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxPopup[] = {{0, u"ใหม่ (สมุดที่อยู่ PC Fax)", MF_POPUP, kNewPcFaxItems}};
// Brings its own separator and Paste row, unlike the single-command arrays that follow.
constexpr MenuItem kNewServerItems[] = {
    {ID_NEW_SERVER, u"ใหม่...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"วาง", MF_STRING}};
constexpr MenuItem kNewContactItems[] = {{ID_NEW_CONTACT, u"ใหม่...", MF_STRING}};
constexpr MenuItem kNewFaxGroupItems[] = {{ID_NEW_FAX_GROUP, u"ใหม่...", MF_STRING}};
constexpr MenuItem kNewEmailGroupItems[] = {{ID_NEW_EMAIL_GROUP, u"ใหม่...", MF_STRING}};

// Every menu but the menu bar is one unnamed popup holding its items.
constexpr MenuItem kSaveMenu[] = {{0, u"", MF_POPUP, kSaveItems}};
// The outer popup is needed because a loaded menu is a bar, while a context or drop-down menu has
// to be a popup: the program takes the submenu at position 0 and shows that. Its empty title is
// never seen.
constexpr MenuItem kNewMachineMenu[] = {{0, u"", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxMenu[] = {{0, u"", MF_POPUP, kNewPcFaxItems}};
constexpr MenuItem kListEmptyMenu[] = {{0, u"", MF_POPUP, kListEmptyItems}};
constexpr MenuItem kListRowsMenu[] = {{0, u"", MF_POPUP, kListRowsItems}};
// One level deeper than kNewMachineMenu: the popup at position 0 holds a single titled item, and
// the commands open from that.
constexpr MenuItem kNewMachineSubmenu[] = {{0, u"", MF_POPUP, kNewMachinePopup}};
constexpr MenuItem kNewSubmenu[] = {{0, u"", MF_POPUP, kNewPopup}};
constexpr MenuItem kTreeMenu[] = {{0, u"", MF_POPUP, kTreeItems}};
constexpr MenuItem kTreeContactMenu[] = {{0, u"", MF_POPUP, kTreeContactItems}};
constexpr MenuItem kNewServerMenu[] = {{0, u"", MF_POPUP, kNewServerItems}};
constexpr MenuItem kNewPcFaxSubmenu[] = {{0, u"", MF_POPUP, kNewPcFaxPopup}};
constexpr MenuItem kNewContactMenu[] = {{0, u"", MF_POPUP, kNewContactItems}};
constexpr MenuItem kNewFaxGroupMenu[] = {{0, u"", MF_POPUP, kNewFaxGroupItems}};
constexpr MenuItem kNewEmailGroupMenu[] = {{0, u"", MF_POPUP, kNewEmailGroupItems}};

// IDR_MAINFRAME is the one entry whose array is used as a bar; taking position 0 of it would give
// the File menu.
constexpr Menu kMenus[] = {
    {IDR_MAINFRAME, kMenuBar},
    {IDR_SAVE_MENU, kSaveMenu},
    {IDR_NEW_MACHINE_MENU, kNewMachineMenu},
    {IDR_NEW_PCFAX_MENU, kNewPcFaxMenu},
    {IDR_LIST_MENU_EMPTY, kListEmptyMenu},
    {IDR_LIST_MENU_ROWS, kListRowsMenu},
    {IDR_NEW_MACHINE_SUBMENU, kNewMachineSubmenu},
    {IDR_NEW_SUBMENU, kNewSubmenu},
    {IDR_TREE_MENU, kTreeMenu},
    {IDR_TREE_MENU_CONTACT, kTreeContactMenu},
    {IDR_NEW_SERVER_MENU, kNewServerMenu},
    {IDR_NEW_PCFAX_SUBMENU, kNewPcFaxSubmenu},
    {IDR_NEW_CONTACT_MENU, kNewContactMenu},
    {IDR_NEW_FAX_GROUP_MENU, kNewFaxGroupMenu},
    {IDR_NEW_EMAIL_GROUP_MENU, kNewEmailGroupMenu},
};

// FVIRTKEY makes the key a virtual-key code and not a typed character, so letters must be
// capitals: 'N' is 0x4E, the N key, while 'n' would be 0x6E, which is the decimal key of the
// number pad.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;

// The modifiers must match exactly, so Ctrl+Shift+S does not save. Delete, Enter and F1 stand here
// without a modifier: wherever this table is translated first, they become commands and the
// focused control does not receive them.
constexpr Accelerator kMainAccelerators[] = {
    {kCtrl, 'N', ID_FILE_NEW_PCFAX},     {kCtrl, 'O', ID_FILE_OPEN_PCFAX},
    {kCtrl, 'S', ID_FILE_SAVE_ALL},      {kCtrl, 'Z', ID_EDIT_UNDO},
    {kCtrl, 'Y', ID_EDIT_REDO},          {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, VK_INSERT, ID_EDIT_COPY},    {kCtrl, 'V', ID_EDIT_PASTE},
    {kShift, VK_INSERT, ID_EDIT_PASTE},  {FVIRTKEY, VK_DELETE, ID_EDIT_DELETE},
    {kCtrl, 'A', ID_EDIT_SELECT_ALL},    {kCtrl, 'F', ID_EDIT_FIND},
    {FVIRTKEY, VK_RETURN, ID_TOOL_EDIT}, {FVIRTKEY, VK_F1, ID_HELP},
};

// Shares its ID with the menu bar; the two do not clash, as menus and accelerators are separate
// kinds of resource.
constexpr AcceleratorTable kAccelerators[] = {{IDR_MAINFRAME, kMainAccelerators}};

constexpr LanguageTables kTables{.language = kLangThai, .menus = kMenus, .accelerators = kAccelerators};

}  // namespace

// The unnamed namespace keeps this kTables apart from the equally named constant behind the Thai
// dialogs, so the two accessors return different tables for the same language.
const LanguageTables& QuillmateThaiMenus() { return kTables; }
