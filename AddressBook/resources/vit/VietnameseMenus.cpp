// Vietnamese menus and accelerators of the main program.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/vit/VietnameseTables.h"
#include "IFDLL/resources/LibraryResources.h"

namespace {

using namespace qm::res;

constexpr MenuItem kSeparator{0, nullptr, MF_SEPARATOR};

// The menu bar.

constexpr MenuItem kFileSave[] = {
    {ID_FILE_SAVE_ALL, u"Lưu &tất cả\tCtrl+S", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"Lưu Sổ địa chỉ &PC Fax", MF_STRING},
    {ID_FILE_SAVE_PCFAX_AS, u"Lưu Sổ địa chỉ PC Fax t&hành...", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"Lưu Sổ địa chỉ của &máy", MF_STRING},
};

constexpr MenuItem kFile[] = {
    {ID_FILE_NEW_PCFAX, u"&Tạo tệp Sổ địa chỉ PC Fax mới...\tCtrl+N", MF_STRING},
    {ID_FILE_OPEN_PCFAX, u"&Mở tệp Sổ địa chỉ PC Fax...\tCtrl+O", MF_STRING},
    kSeparator,
    {0, u"&Lưu", MF_POPUP, kFileSave},
    kSeparator,
    {ID_FILE_IMPORT, u"&Nhập...", MF_STRING},
    {ID_FILE_EXPORT, u"&Xuất...", MF_STRING},
    kSeparator,
    {ID_FILE_BACKUP, u"&Sao lưu Sổ địa chỉ của máy...", MF_STRING},
    {ID_FILE_RESTORE, u"&Khôi phục Sổ địa chỉ của máy...", MF_STRING},
    kSeparator,
    {ID_FILE_CHECK_UPDATE, u"Kiểm tra thông tin &cập nhật", MF_STRING},
    {ID_FILE_CONNECT_ANOTHER, u"Kết nối với thiết &bị khác...", MF_STRING},
    {ID_FILE_DISTRIBUTE, u"&Phân phối sổ địa chỉ...", MF_STRING},
    kSeparator,
    {ID_FILE_ENVIRONMENT, u"Thiết lập môi t&rường...", MF_STRING},
    kSeparator,
    {ID_APP_EXIT, u"T&hoát", MF_STRING},
};

constexpr MenuItem kEdit[] = {
    {ID_EDIT_UNDO, u"&Hoàn tác\tCtrl+Z", MF_STRING},
    {ID_EDIT_REDO, u"&Làm lại\tCtrl+Y", MF_STRING},
    kSeparator,
    {ID_EDIT_COPY, u"Sao &chép\tCtrl+C", MF_STRING},
    {ID_EDIT_PASTE, u"&Dán\tCtrl+V", MF_STRING},
    {ID_EDIT_DELETE, u"&Xóa\tDelete", MF_STRING},
    kSeparator,
    {ID_EDIT_SELECT_ALL, u"Chọn &tất cả\tCtrl+A", MF_STRING},
    {ID_EDIT_FIND, u"Tìm &kiếm...\tCtrl+F", MF_STRING},
};

constexpr MenuItem kViewToolbar[] = {
    {ID_VIEW_STANDARD_TOOLBAR, u"&Chuẩn", MF_STRING},
    {ID_VIEW_SEARCH_BAR, u"&Tìm kiếm", MF_STRING},
};

// One command per list column, titled like the column, in the columns' default order.
constexpr MenuItem kViewSort[] = {
    {ID_VIEW_SORT_TYPE, u"Loại", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP, u"Mục / Nhóm", MF_STRING},
    {ID_VIEW_SORT_ID, u"Mã số", MF_STRING},
    {ID_VIEW_SORT_NAME, u"Tên", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP_INFO, u"Thông tin mục / nhóm", MF_STRING},
    {ID_VIEW_SORT_INDEX_KEY, u"Khóa chỉ mục", MF_STRING},
    {ID_VIEW_SORT_FAVORITE, u"Yêu thích", MF_STRING},
    {ID_VIEW_SORT_UPDATED_ON, u"Ngày cập nhật", MF_STRING},
    {ID_VIEW_SORT_FAX_NUMBER, u"Số fax", MF_STRING},
    {ID_VIEW_SORT_EMAIL_ADDRESS, u"Địa chỉ email", MF_STRING},
    {ID_VIEW_SORT_SERVER_TYPE, u"Loại máy chủ", MF_STRING},
    {ID_VIEW_SORT_SERVER_NAME, u"Tên máy chủ / Địa chỉ IP", MF_STRING},
    {ID_VIEW_SORT_SHARE_NAME, u"Tên chia sẻ", MF_STRING},
    {ID_VIEW_SORT_PATH, u"Đường dẫn", MF_STRING},
    {ID_VIEW_SORT_LOGIN_NAME, u"Tên đăng nhập", MF_STRING},
    {ID_VIEW_SORT_PORT_NUMBER, u"Số cổng", MF_STRING},
    {ID_VIEW_SORT_COMPANY, u"Tên công ty", MF_STRING},
    {ID_VIEW_SORT_NOTE, u"Ghi chú", MF_STRING},
};

constexpr MenuItem kView[] = {
    {0, u"Thanh &công cụ", MF_POPUP, kViewToolbar},
    {ID_VIEW_STATUS_BAR, u"Thanh &trạng thái", MF_STRING},
    kSeparator,
    {0, u"&Sắp xếp", MF_POPUP, kViewSort},
    {ID_VIEW_CUSTOMIZE, u"Tùy chỉnh &dạng xem...", MF_STRING},
};

constexpr MenuItem kToolNewGroup[] = {
    {ID_NEW_FAX_GROUP, u"Nhóm &fax...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"Nhóm &email...", MF_STRING},
};

constexpr MenuItem kToolNewMachine[] = {
    {ID_NEW_CONTACT, u"&Liên hệ...", MF_STRING},
    {0, u"&Nhóm", MF_POPUP, kToolNewGroup},
    {ID_NEW_SERVER, u"&Máy chủ...", MF_STRING},
};

constexpr MenuItem kToolNewPcFax[] = {
    {ID_NEW_PCFAX_ENTRY, u"&Mục mới...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"&Nhóm mới...", MF_STRING},
};

constexpr MenuItem kTool[] = {
    {0, u"Mới (Sổ địa chỉ của &máy)", MF_POPUP, kToolNewMachine},
    {0, u"Mới (Sổ địa chỉ &PC Fax)", MF_POPUP, kToolNewPcFax},
    kSeparator,
    {ID_TOOL_EDIT, u"&Sửa...", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"Thiết lập thư &email...", MF_STRING},
};

constexpr MenuItem kHelp[] = {
    {ID_HELP, u"&Chủ đề trợ giúp\tF1", MF_STRING},
    kSeparator,
    {ID_APP_ABOUT, u"&Giới thiệu", MF_STRING},
};

constexpr MenuItem kMenuBar[] = {
    {0, u"&Tệp", MF_POPUP, kFile},     {0, u"&Sửa", MF_POPUP, kEdit},      {0, u"&Xem", MF_POPUP, kView},
    {0, u"&Công cụ", MF_POPUP, kTool}, {0, u"T&rợ giúp", MF_POPUP, kHelp},
};

// Drop-down menus of the toolbar.

constexpr MenuItem kSaveItems[] = {
    {ID_FILE_SAVE_ALL, u"Lưu tất cả", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"Lưu Sổ địa chỉ PC Fax", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"Lưu Sổ địa chỉ của máy", MF_STRING},
};

constexpr MenuItem kNewGroupItems[] = {
    {ID_NEW_FAX_GROUP, u"Nhóm &fax...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"Nhóm &email...", MF_STRING},
};

constexpr MenuItem kNewMachineItems[] = {
    {ID_NEW_CONTACT, u"Liên hệ...", MF_STRING},
    {0, u"Nhóm", MF_POPUP, kNewGroupItems},
    {ID_NEW_SERVER, u"Máy chủ...", MF_STRING},
};

constexpr MenuItem kNewPcFaxItems[] = {
    {ID_NEW_PCFAX_ENTRY, u"Mục mới...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"Nhóm mới...", MF_STRING},
};

// Context menus of the list and the tree; the New entries of the selected node go in
// place of the placeholder.

constexpr MenuItem kListEmptyItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},     kSeparator, {ID_EDIT_SELECT_ALL, u"Chọn tất cả", MF_STRING},
    {ID_EDIT_FIND, u"Tìm kiếm...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"Dán", MF_STRING},
};

constexpr MenuItem kListRowsItems[] = {
    {ID_TOOL_EDIT, u"Sửa...", MF_STRING},      kSeparator, {ID_EDIT_SELECT_ALL, u"Chọn tất cả", MF_STRING},
    {ID_EDIT_FIND, u"Tìm kiếm...", MF_STRING}, kSeparator, {ID_EDIT_COPY, u"Sao chép", MF_STRING},
    {ID_EDIT_DELETE, u"Xóa", MF_STRING},
};

constexpr MenuItem kTreeItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"Dán", MF_STRING},
};

constexpr MenuItem kTreeContactItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"Thiết lập thư email...", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"Dán", MF_STRING},
};

// Pieces from which the New entries of a node are put together.

constexpr MenuItem kPlaceholder[] = {{ID_MENU_PLACEHOLDER, u"", MF_STRING}};
constexpr MenuItem kNewPopup[] = {{0, u"Mới", MF_POPUP, kPlaceholder}};
constexpr MenuItem kNewMachinePopup[] = {{0, u"Mới (Sổ địa chỉ của máy)", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxPopup[] = {{0, u"Mới (Sổ địa chỉ PC Fax)", MF_POPUP, kNewPcFaxItems}};
constexpr MenuItem kNewServerItems[] = {
    {ID_NEW_SERVER, u"Mới...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"Dán", MF_STRING}};
constexpr MenuItem kNewContactItems[] = {{ID_NEW_CONTACT, u"Mới...", MF_STRING}};
constexpr MenuItem kNewFaxGroupItems[] = {{ID_NEW_FAX_GROUP, u"Mới...", MF_STRING}};
constexpr MenuItem kNewEmailGroupItems[] = {{ID_NEW_EMAIL_GROUP, u"Mới...", MF_STRING}};

// Every menu but the menu bar is one unnamed popup holding its items.
constexpr MenuItem kSaveMenu[] = {{0, u"", MF_POPUP, kSaveItems}};
constexpr MenuItem kNewMachineMenu[] = {{0, u"", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxMenu[] = {{0, u"", MF_POPUP, kNewPcFaxItems}};
constexpr MenuItem kListEmptyMenu[] = {{0, u"", MF_POPUP, kListEmptyItems}};
constexpr MenuItem kListRowsMenu[] = {{0, u"", MF_POPUP, kListRowsItems}};
constexpr MenuItem kNewMachineSubmenu[] = {{0, u"", MF_POPUP, kNewMachinePopup}};
constexpr MenuItem kNewSubmenu[] = {{0, u"", MF_POPUP, kNewPopup}};
constexpr MenuItem kTreeMenu[] = {{0, u"", MF_POPUP, kTreeItems}};
constexpr MenuItem kTreeContactMenu[] = {{0, u"", MF_POPUP, kTreeContactItems}};
constexpr MenuItem kNewServerMenu[] = {{0, u"", MF_POPUP, kNewServerItems}};
constexpr MenuItem kNewPcFaxSubmenu[] = {{0, u"", MF_POPUP, kNewPcFaxPopup}};
constexpr MenuItem kNewContactMenu[] = {{0, u"", MF_POPUP, kNewContactItems}};
constexpr MenuItem kNewFaxGroupMenu[] = {{0, u"", MF_POPUP, kNewFaxGroupItems}};
constexpr MenuItem kNewEmailGroupMenu[] = {{0, u"", MF_POPUP, kNewEmailGroupItems}};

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

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;

constexpr Accelerator kMainAccelerators[] = {
    {kCtrl, 'N', ID_FILE_NEW_PCFAX},     {kCtrl, 'O', ID_FILE_OPEN_PCFAX},
    {kCtrl, 'S', ID_FILE_SAVE_ALL},      {kCtrl, 'Z', ID_EDIT_UNDO},
    {kCtrl, 'Y', ID_EDIT_REDO},          {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, VK_INSERT, ID_EDIT_COPY},    {kCtrl, 'V', ID_EDIT_PASTE},
    {kShift, VK_INSERT, ID_EDIT_PASTE},  {FVIRTKEY, VK_DELETE, ID_EDIT_DELETE},
    {kCtrl, 'A', ID_EDIT_SELECT_ALL},    {kCtrl, 'F', ID_EDIT_FIND},
    {FVIRTKEY, VK_RETURN, ID_TOOL_EDIT}, {FVIRTKEY, VK_F1, ID_HELP},
};

constexpr AcceleratorTable kAccelerators[] = {{IDR_MAINFRAME, kMainAccelerators}};

constexpr LanguageTables kTables{.language = kLangVietnamese, .menus = kMenus, .accelerators = kAccelerators};

}  // namespace

const LanguageTables& QuillmateVietnameseMenus() { return kTables; }
