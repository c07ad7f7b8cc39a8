// Vietnamese resources of the library: its messages and the templates of its dialogs and
// property pages. A template keeps the English layout unless its texts need more room.
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Maps string ids to Vietnamese text. The %d and %s fields are filled by position, so a
// translation must keep them in the same order. IDS_IMP_ASSIGN_FOR ends with a blank line and
// IDS_IMP_ASSIGN_ITEM with a line break, so the heading and its items can be joined directly, one
// item per line. IDS_LDAP_SKIPPED is split into two literals that the compiler joins; the space
// after the last word of the first half is needed to keep the words apart. Next takes i as its
// mnemonic, which leaves T to the file label on the file type page.
constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"Tệp sẽ bị ghi đè. Bạn có chắc không?"},
    {IDS_INVALID_PASSWORD, u"Mật khẩu không hợp lệ. Vui lòng nhập lại."},
    {IDS_PASSWORD_MAY_BE_SET, u"Có thể đặt mật khẩu cho tệp.\nHãy đặt mật khẩu nếu cần."},
    {IDS_PASSWORD_REQUIRED, u"Tệp đã được đặt mật khẩu.\nHãy nhập mật khẩu."},
    {IDS_INVALID_PASSCODE, u"Mật khẩu không hợp lệ. Vui lòng nhập lại."},
    {IDS_CONFIRM_MACHINE_OVERWRITE, u"Dữ liệu trên máy sẽ bị ghi đè. Bạn có chắc không?"},
    {IDS_RETRIEVING_STATUS, u"Đang lấy trạng thái..."},
    {IDS_AUTHENTICATING, u"Đang xác thực mật khẩu..."},
    {IDS_READING, u"Đang đọc..."},
    {IDS_UPDATING, u"Đang cập nhật..."},
    {IDS_CANCELING, u"Đang hủy..."},
    {IDS_PROGRESS_PERCENT, u"%d%%"},
    {IDS_PROGRESS_TIME_LEFT, u"Thời gian còn lại ước tính: %d giây"},
    {IDS_PANEL_LOCK_PROMPT, u"Thiết bị đã được đặt Mật khẩu khóa bảng điều khiển.\nHãy nhập mật khẩu."},
    {IDS_SCANFAX_LOCK_PROMPT, u"Thiết bị đã được đặt Mật khẩu khóa quét/fax.\nHãy nhập mật khẩu."},
    {IDS_ENTER_4_DIGITS, u"Hãy nhập một số gồm 4 chữ số."},
    {IDS_WARNING, u"Cảnh báo"},
    {IDS_INFORMATION, u"Thông tin"},
    {IDS_WIZARD_BACK, u"< &Quay lại"},
    {IDS_WIZARD_NEXT, u"T&iếp >"},
    {IDS_WIZARD_FINISH, u"Hoàn tất"},
    {IDS_SHEET_OK, u"OK"},
    {IDS_SHEET_CANCEL, u"Hủy"},
    {IDS_SHEET_HELP, u"Trợ giúp"},
    {IDS_IMP_ASSIGN, u"Gán"},
    {IDS_IMP_UNASSIGN, u"Hủy"},
    {IDS_IMP_PCFAX_NAME, u"Tên"},
    {IDS_IMP_PCFAX_NAME_LABEL, u"&Tên:"},
    {IDS_IMP_PCFAX_FAX, u"Số fax"},
    {IDS_IMP_PCFAX_FAX_LABEL, u"Số &fax:"},
    {IDS_IMP_PCFAX_COMPANY, u"Tên công ty"},
    {IDS_IMP_PCFAX_COMPANY_LABEL, u"Tên &công ty:"},
    {IDS_IMP_PCFAX_NOTE, u"Ghi chú"},
    {IDS_IMP_PCFAX_NOTE_LABEL, u"&Ghi chú:"},
    {IDS_IMP_FAXONLY_NAME, u"Tên"},
    {IDS_IMP_FAXONLY_FAX, u"Số fax"},
    {IDS_IMP_MAILONLY_NAME, u"Tên"},
    {IDS_IMP_MAILONLY_MAIL, u"Địa chỉ email"},
    {IDS_IMP_FAX_NAME, u"Tên"},
    {IDS_IMP_FAX_NAME_LABEL, u"&Tên:"},
    {IDS_IMP_FAX_FAX, u"Số fax"},
    {IDS_IMP_FAX_FAX_LABEL, u"Số &fax:"},
    {IDS_IMP_SOURCE_LDAP, u"Máy chủ LDAP"},
    {IDS_LDAP_SETUP, u"Thiết lập LDAP"},
    {IDS_IMP_ITEM_COUNT, u"Sẽ nhập %d mục."},
    {IDS_LDAP_CONFIGURE_NOW,
     u"Cần cấu hình máy chủ LDAP để nhập Sổ địa chỉ LDAP. Bạn có muốn cấu hình máy chủ ngay bây giờ không?"},
    {IDS_ADDR_SELECT, u"Chọn"},
    {IDS_ADDR_CAPTION, u"Nhập vào Sổ địa chỉ"},
    {IDS_ADDR_WELLS, u"Địa chỉ cần nhập"},
    {IDS_IMP_SOURCE_CSV, u"Tệp CSV"},
    {IDS_IMP_SOURCE_WAB, u"Tệp WAB"},
    {IDS_IMP_SOURCE_MAPI, u"Dùng MAPI"},
    {IDS_IMP_CSV_FILTER, u"Tệp CSV (*.csv)|*.csv|Tất cả các tệp (*.*)|*.*||"},
    {IDS_IMP_WAB_FILTER, u"Tệp WAB (*.wab)|*.wab|Tất cả các tệp (*.*)|*.*||"},
    {IDS_IMP_CSV_EXT, u"csv"},
    {IDS_IMP_WAB_EXT, u"wab"},
    {IDS_IMP_FILE_NOT_FOUND, u"Không tìm thấy tệp đã chỉ định."},
    {IDS_IMP_LIMIT, u"Số mục tối đa bạn có thể nhập là %d."},
    {IDS_IMP_LIMIT_DROPPED, u"Số mục tối đa bạn có thể nhập là %d. Các mục vượt quá giới hạn đã bị hủy."},
    {IDS_IMP_CSV_UNREADABLE, u"Không thể đọc tệp CSV."},
    {IDS_IMP_FAILED, u"Không thể nhập."},
    {IDS_IMP_TITLE_PCFAX, u"Gán mục (Sổ địa chỉ PC Fax)"},
    {IDS_IMP_TITLE_FAX, u"Gán mục (Fax)"},
    {IDS_IMP_ASSIGN_FOR, u"Hãy gán các mục sau:\n\n"},
    {IDS_IMP_ASSIGN_ITEM, u"%s\n"},
    {IDS_IMP_CONFIRM_DELETE, u"Bạn có chắc muốn xóa dữ liệu đã chọn không?"},
    {IDS_FILL_IN, u"Hãy điền vào:\n\n"},
    {IDS_LDAP_ATTR_NAME, u"Tên thuộc tính của Tên"},
    {IDS_LDAP_ATTR_FAX, u"Tên thuộc tính của Số fax"},
    {IDS_LDAP_ATTR_MAIL, u"Tên thuộc tính của Địa chỉ email"},
    {IDS_LDAP_ATTR_COMPANY, u"Tên thuộc tính của Tên công ty"},
    {IDS_LDAP_ATTR_MEMO, u"Tên thuộc tính của Bản ghi nhớ"},
    {IDS_LDAP_INVALID_CHARS, u"Có ký tự không hợp lệ trong %s."},
    {IDS_LDAP_ALLOWED_CHARS, u"Bạn chỉ có thể dùng chữ cái, chữ số (a-z A-Z 0-9) và ký hiệu."},
    {IDS_LDAP_SERVER_NAME, u"Tên máy chủ"},
    {IDS_LDAP_USER_NAME, u"Tên người dùng"},
    {IDS_LDAP_PASSWORD, u"Mật khẩu"},
    {IDS_LDAP_CONNECTED, u"Đã kết nối thành công với máy chủ."},
    {IDS_LDAP_SERVER_DOWN, u"Không thể kết nối với máy chủ. Hãy kiểm tra xem Tên máy chủ và Số cổng có đúng không."},
    {IDS_LDAP_AUTH_FAILED, u"Xác thực không thành công. Hãy kiểm tra xem thông tin xác thực có đúng không."},
    {IDS_LDAP_CONNECT_FAILED, u"Không thể kết nối với máy chủ."},
    {IDS_LDAP_BASE_DN, u"DN cơ sở"},
    {IDS_LDAP_SECONDS_RANGE, u"Hãy chỉ định Thời gian tính bằng giây trong phạm vi 5 - 120."},
    {IDS_LDAP_MAX_RESULTS_RANGE, u"Hãy chỉ định Số kết quả tìm kiếm tối đa lấy từ Máy chủ trong phạm vi 1 - 999."},
    {IDS_LDAP_PORT_RANGE, u"Hãy chỉ định Số cổng là 389, 636, 3268, 3269 hoặc trong phạm vi 5000 - 65535."},
    {IDS_LDAP_FOUND, u"Đã tìm thấy dữ liệu Sổ địa chỉ sau.\nNgười nhận %d mục, Công ty %d mục, Bản ghi nhớ %d mục"},
    {IDS_LDAP_NO_ENTRIES, u"Không có mục nào khớp với tiêu chí tìm kiếm."},
    {IDS_LDAP_SKIPPED,
     u"Có %d mục không thể nhập dữ liệu người nhận. Những người nhận không thể nhập sẽ không hiển thị trong danh "
     u"sách."},
    {IDS_LDAP_SEARCH_ERROR, u"Đã xảy ra lỗi tìm kiếm."},
    {IDS_IMP_CONTACT_NAME_LABEL, u"&Tên:"},
    {IDS_IMP_CONTACT_INDEX_LABEL, u"&Khóa chỉ mục:"},
    {IDS_IMP_CONTACT_FAX_LABEL, u"Số &fax:"},
    {IDS_IMP_CONTACT_MAIL_LABEL, u"Địa chỉ &email:"},
    {IDS_IMP_TITLE_CONTACT, u"Gán mục (Liên hệ)"},
    {IDS_IMP_CONTACT_NAME, u"Tên"},
    {IDS_IMP_CONTACT_INDEX, u"Khóa chỉ mục"},
    {IDS_IMP_CONTACT_FAX, u"Số fax"},
    {IDS_IMP_CONTACT_MAIL, u"Địa chỉ email"},
    {IDS_LDAP_BAD_FILTER, u"Định dạng tìm kiếm không hợp lệ. Hãy nhập đúng định dạng."},
    {IDS_LDAP_DUPLICATE_ATTR, u"Giá trị thuộc tính bị trùng. Hãy chọn một giá trị thuộc tính duy nhất."},
    {IDS_LDAP_PASSWORD_NOT_SEALED,
     u"Không thể lưu mật khẩu: không thể đọc hoặc tạo khóa bảo vệ mật khẩu cho người dùng này."},
    {IDS_IMP_CONTACT_FAVORITE, u"Yêu thích"},
    {IDS_IMP_CONTACT_FAVORITE_LABEL, u"&Yêu thích:"},
};

// Bits that the control styles below have in common: the window belongs to its dialog and is shown
// together with it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Text is left aligned and breaks at the width of the box. SS_LEFT adds no bits, so a row that
// needs centring starts from kChild and adds SS_CENTER instead.
constexpr DWORD kLabel = kChild | SS_LEFT;
// Single-line edit reached with Tab. Long input scrolls sideways, which suits paths and server
// names wider than the box. Digits only, masking and read-only are added row by row.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// The button changes its own state when clicked, so code just has to read or set it.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// The button unchecks its neighbours up to the next WS_GROUP. The tab stop is left out because a
// group usually needs one entry point, with the arrow keys moving inside it.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// Plain push button, since BS_PUSHBUTTON is zero. A dialog should have one default button, so
// BS_DEFPUSHBUTTON is added to the OK row alone.
constexpr DWORD kButton = kChild | WS_TABSTOP;
// Frame and title without a tab stop. The controls drawn inside are not its children; they are
// placed there by their coordinates, so moving the box means moving them too.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// Combo with a text field that accepts free input. CBS_AUTOHSCROLL lets that input exceed the
// field width, and WS_VSCROLL gives the opened list a scroll bar when it has too many entries.
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// Without LBS_NOTIFY the dialog would not hear of a new selection. Without LBS_NOINTEGRALHEIGHT
// the bottom edge could move up to fit whole lines and no longer match the layout.
constexpr DWORD kListBox = kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// LVS_REPORT shows rows under column headers, and the columns must be added by code because a
// template can't hold them. The selection stays visible while another control has the focus.
constexpr DWORD kListView = kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
// A captioned pop-up window with a thin dialog frame that can't be resized, which is why fixed
// coordinates are enough for its controls.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// For the dialogs the system should centre on the screen; the others built on kDialog take their
// place from the template or from code.
constexpr DWORD kCenteredDialog = kDialog | DS_CENTER;
// A page is a child of its sheet, so it can't be a pop-up like the dialogs above. DS_CONTROL makes
// it act as part of the outer dialog for keyboard navigation.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_CONTROL;
// Edits that take dropped files carry this extended style, as on Windows.
constexpr DWORD kAcceptFiles = 0x00000010;

// Kept in one place because four rows of kDialogs use it; a new wording then reaches these pages
// together.
constexpr const char16_t* kWizardCaption = u"Trình hướng dẫn nhập";

// The label text is 8 units tall at y 37, beside an edit that covers 35 to 49. The prompt has no
// text of its own and offers 20 units, enough for the two lines of messages such as
// IDS_PASSWORD_REQUIRED. Prompt, edit and Help button share the right edge 223: 35 + 188, 90 + 133
// and 173 + 50. Help takes T as its mnemonic because the password label uses M.
constexpr DialogControl kPasswordControls[] = {
    {IDC_STATIC, u"STATIC", u"", 7, 7, 21, 20, kChild | SS_ICON},
    {IDC_PASSWORD_PROMPT, u"STATIC", u"", 35, 7, 188, 20, kLabel},
    {IDC_PASSWORD_LABEL, u"STATIC", u"&Mật khẩu:", 35, 37, 50, 8, kLabel},
    {IDC_PASSWORD, u"EDIT", u"", 90, 35, 133, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 59, 62, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 116, 62, 50, 14, kButton},
    {IDC_PASSWORD_HELP, u"BUTTON", u"&Trợ giúp", 173, 62, 50, 14, kButton},
};

// Cancel is the sole button, so Enter has no OK to press. It is centred: 68 + 25 = 93 against half
// of 187. Status, bar, percent and time lie at 7, 21, 40 and 52, and the button ends at 78,
// leaving 7 below. The bar takes WS_BORDER as a plain style, unlike the edits with their extended
// client edge.
constexpr DialogControl kProgressControls[] = {
    {IDC_PROGRESS_STATUS, u"STATIC", u"", 7, 7, 173, 8, kLabel},
    {IDC_PROGRESS_BAR, u"msctls_progress32", u"", 7, 21, 173, 14, kChild | WS_BORDER},
    {IDC_PROGRESS_PERCENT, u"STATIC", u"", 7, 40, 173, 8, kChild | SS_CENTER},
    {IDC_PROGRESS_TIME_LEFT, u"STATIC", u"", 7, 52, 173, 8, kChild | SS_CENTER},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 68, 64, 50, 14, kButton},
};

// The entry box is 70 wide, about half the one in kPasswordControls, as a short number is
// expected. ES_NUMBER works on typed keys, so the value still has to be checked when it is read.
// The icon row uses IDC_STATIC, the id for controls that need no lookup of their own.
constexpr DialogControl kPasscodeControls[] = {
    {IDC_STATIC, u"STATIC", u"", 5, 10, 20, 20, kChild | SS_ICON},
    {IDC_PASSCODE_PROMPT, u"STATIC", u"", 35, 10, 160, 24, kLabel},
    {IDC_PASSCODE_LABEL, u"STATIC", u"&Mật khẩu:", 10, 49, 47, 8, kLabel},
    {IDC_PASSCODE, u"EDIT", u"", 60, 44, 70, 14, kEdit | ES_NUMBER | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 37, 74, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 91, 74, 50, 14, kButton},
    {IDC_PASSCODE_HELP, u"BUTTON", u"&Trợ giúp", 145, 74, 50, 14, kButton},
};

// Tab moves through the type list, the WAB check box, the path, Browse and the LDAP button, in the
// order of the rows. Path and Browse share a line: 21 + 220 = 241, then a gap of 5, then 246 to
// 306. The explanation names the Next button without its arrow, so a new text for IDS_WIZARD_NEXT
// has to be copied here. The file label must stay right before the path edit for its mnemonic to
// reach it.
constexpr DialogControl kFileTypeControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"Chọn tệp cần nhập", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"Chọn loại tệp và chỉ định tệp cần nhập, sau đó bấm Tiếp.", 7, 14, 300, 24,
     kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_FT_TYPE_LABEL, u"STATIC", u"&Kiểu tệp:", 21, 48, 120, 8, kLabel},
    {IDC_FT_TYPES, u"LISTBOX", u"", 21, 59, 150, 50, kListBox | WS_BORDER},
    {IDC_FT_DEFAULT_WAB, u"BUTTON", u"Dùng tệp &WAB mặc định", 21, 115, 200, 10, kCheck},
    {IDC_FT_FILE_LABEL, u"STATIC", u"&Tệp:", 21, 131, 120, 8, kLabel},
    {IDC_FT_PATH, u"EDIT", u"", 21, 142, 220, 14, kEdit, WS_EX_CLIENTEDGE | kAcceptFiles},
    {IDC_FT_BROWSE, u"BUTTON", u"&Duyệt...", 246, 142, 60, 14, kButton},
    {IDC_FT_LDAP_SETUP, u"BUTTON", u"Thiết lập máy chủ &LDAP...", 21, 164, 100, 14, kButton},
};

// Both radio buttons have a tab stop, while WS_GROUP on the first one alone makes them a single
// choice. They sit at 66 and 86 inside the frame that runs from 50 to 110, and a third one at the
// same spacing of 20 would start at 106 and need a taller frame. The line break in the explanation
// separates the instruction from the note about connecting the machine.
constexpr DialogControl kSelectControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"Chọn đích", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC",
     u"Chọn đích để nhập tệp vào.\nKhi chọn Sổ địa chỉ của máy, hãy đảm bảo PC đã được kết nối với máy.", 7, 14, 300,
     24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_SEL_GROUP, u"BUTTON", u"Chọn đích", 21, 50, 200, 60, kChild | BS_GROUPBOX},
    {IDC_SEL_CONTACT, u"BUTTON", u"&Liên hệ", 35, 66, 170, 10, kRadio | WS_TABSTOP | WS_GROUP},
    {IDC_SEL_PCFAX, u"BUTTON", u"Sổ địa chỉ &PC Fax", 35, 86, 170, 10, kRadio | WS_TABSTOP},
};

// The title is empty because the page serves more than one destination; kStrings has titles for PC
// Fax, fax and contacts. Label, button and edit of a row share an offset from their base ids, so
// the three id ranges must keep five free values each. Rows are 28 apart: for offset 2 the label
// is at 57 + 56 = 113 and the button at 67 + 56 = 123. The button text repeats IDS_IMP_ASSIGN and
// should be changed together with it. The mnemonics n and d on this page are not used by the field
// labels in kStrings, which can share the page with them.
constexpr DialogControl kCsvControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"Gán một mục cho từng trường, sau đó bấm Tiếp.", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_CSV_COLUMNS_LABEL, u"STATIC", u"Chọn các mục cần &nhập:", 7, 44, 110, 8, kLabel},
    {IDC_CSV_COLUMNS, u"LISTBOX", u"", 7, 55, 110, 110, kListBox | WS_BORDER},
    {IDC_CSV_ROW_LABEL0, u"STATIC", u"", 125, 57, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0, u"BUTTON", u"Gán", 125, 67, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0, u"EDIT", u"", 168, 67, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 1, u"STATIC", u"", 125, 85, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 1, u"BUTTON", u"Gán", 125, 95, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 1, u"EDIT", u"", 168, 95, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 2, u"STATIC", u"", 125, 113, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 2, u"BUTTON", u"Gán", 125, 123, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 2, u"EDIT", u"", 168, 123, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 3, u"STATIC", u"", 125, 141, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 3, u"BUTTON", u"Gán", 125, 151, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 3, u"EDIT", u"", 168, 151, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 4, u"STATIC", u"", 125, 169, 70, 8, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 4, u"BUTTON", u"Gán", 125, 179, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 4, u"EDIT", u"", 168, 179, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_FIRST_ROW_TITLE, u"BUTTON", u"Coi &dòng đầu tiên là tiêu đề", 7, 172, 114, 18, kCheck | BS_MULTILINE},
};

// The count line starts empty; IDS_IMP_ITEM_COUNT has the matching text, where 12 gives a sentence
// about 12 items. List and button end at the same right edge, 7 + 303 and 230 + 80, both 310. The
// explanation names the Finish button, so it depends on the wording of IDS_WIZARD_FINISH.
constexpr DialogControl kResultControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"Xác nhận dữ liệu cần nhập", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"Xác nhận dữ liệu cần nhập.  Bấm Hoàn tất để bắt đầu nhập.", 7, 14, 300, 24,
     kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_RES_COUNT, u"STATIC", u"", 7, 46, 200, 8, kLabel},
    {IDC_RES_LIST, u"SysListView32", u"", 7, 58, 303, 116,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
    {IDC_RES_RESELECT, u"BUTTON", u"Chọn lại bản ghi...", 230, 178, 80, 14, kButton},
};

// Help takes r as its mnemonic here because T already belongs to the Add button; two controls with
// the same letter would make the key move between them instead of pressing one. The three bottom
// buttons are 6 apart, starting at 249, 305 and 361. They end at 200, which leaves 7 below in the
// height of 207.
constexpr DialogControl kSelLineControls[] = {
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"&Chọn dữ liệu cần nhập:", 7, 7, 170, 8, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"&Thêm >>", 184, 74, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"<< &Xóa", 184, 94, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"Dữ liệu cần &nhập:", 241, 7, 170, 8, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 249, 186, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 305, 186, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"T&rợ giúp", 361, 186, 50, 14, kButton},
};

// The search row comes first so that Tab reaches the keyword before the lists. Its three parts
// fill 7 to 77, 80 to 280 and 287 to 337. Search uses m and the keyword label k, which keeps both
// clear of the letters taken by the controls shared with kSelLineControls. The lists end at 39 +
// 140 = 179, and the buttons follow at 188.
constexpr DialogControl kLdapSelLineControls[] = {
    {IDC_LDAP_KEYWORD_LABEL, u"STATIC", u"Từ &khóa tìm kiếm", 7, 9, 70, 8, kLabel},
    {IDC_LDAP_KEYWORD, u"EDIT", u"", 80, 7, 200, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAP_SEARCH, u"BUTTON", u"Tì&m kiếm", 287, 7, 50, 14, kButton},
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"&Chọn dữ liệu cần nhập:", 7, 28, 170, 8, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"&Thêm >>", 184, 90, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"&Xóa", 184, 110, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"Dữ liệu cần &nhập:", 241, 28, 170, 8, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"OK", 249, 188, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 305, 188, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"T&rợ giúp", 361, 188, 50, 14, kButton},
};

// The authentication check box is the first row inside the frame, ahead of the user name and
// password that it concerns. Port and SSL share a line: the edit ends at 78 + 40 = 118 and the
// check box runs from 128 to 245. The password edit masks its text on screen. The referrals check
// box takes h as its mnemonic because T is used by the server label. The test button has the same
// id as the one on the lookup page, so code must tell them apart by page.
constexpr DialogControl kServerControls[] = {
    {IDC_LDAPS_SERVER_LABEL, u"STATIC", u"&Tên máy chủ:", 7, 10, 68, 8, kLabel},
    {IDC_LDAPS_SERVER, u"EDIT", u"", 78, 7, 167, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PORT_LABEL, u"STATIC", u"Số &cổng:", 7, 29, 68, 8, kLabel},
    {IDC_LDAPS_PORT, u"EDIT", u"", 78, 26, 40, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SSL, u"BUTTON", u"Dùng kết nối &SSL", 128, 28, 117, 10, kCheck},
    {IDC_LDAPS_AUTH_GROUP, u"BUTTON", u"Chi tiết xác thực", 7, 46, 238, 100, kGroup},
    {IDC_LDAPS_AUTH, u"BUTTON", u"Máy chủ này &yêu cầu xác thực", 14, 60, 224, 10, kCheck},
    {IDC_LDAPS_USER_LABEL, u"STATIC", u"Tên người &dùng:", 14, 80, 60, 8, kLabel},
    {IDC_LDAPS_USER, u"EDIT", u"", 78, 77, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PASSWORD_LABEL, u"STATIC", u"&Mật khẩu:", 14, 101, 60, 8, kLabel},
    {IDC_LDAPS_PASSWORD, u"EDIT", u"", 78, 98, 160, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SECURE, u"BUTTON", u"Dùng mật khẩu &an toàn để xác thực", 14, 124, 224, 10, kCheck},
    {IDC_LDAPS_REFERRALS, u"BUTTON", u"Bật t&ham chiếu", 7, 156, 160, 10, kCheck},
    {IDC_LDAPS_TEST, u"BUTTON", u"&Kiểm tra kết nối", 165, 180, 80, 14, kButton},
};

// In both radio pairs the first button carries WS_GROUP and WS_TABSTOP and the second carries
// neither, so Tab enters a pair once and the arrow keys switch within it. The scope group ends
// where the server timeout button sets WS_GROUP; the group box between them doesn't end it. The
// seconds edit sits on the line of its radio button, 126 to 156, with the permitted range in the
// label after it. ES_NUMBER keeps out signs and letters but not values such as 0 or 500.
constexpr DialogControl kLookupControls[] = {
    {IDC_LDAPL_BASE_DN_LABEL, u"STATIC", u"&DN cơ sở để tìm kiếm:", 7, 7, 238, 8, kLabel},
    {IDC_LDAPL_BASE_DN, u"EDIT", u"", 7, 18, 238, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_MAX_LABEL, u"STATIC", u"Số kết quả tìm kiếm tối đa lấy từ &máy chủ:", 7, 40, 238, 8, kLabel},
    {IDC_LDAPL_MAX_RESULTS, u"EDIT", u"", 7, 51, 36, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_RANGE_LABEL, u"STATIC", u"(1 - 999)", 48, 54, 60, 8, kLabel},
    {IDC_LDAPL_SCOPE_GROUP, u"BUTTON", u"Phạm vi tìm kiếm", 7, 72, 238, 28, kGroup},
    {IDC_LDAPL_LEVEL1, u"BUTTON", u"Cấp &1", 14, 84, 90, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_SUBTREE, u"BUTTON", u"Cây co&n", 120, 84, 90, 10, kRadio},
    {IDC_LDAPL_TIMEOUT_GROUP, u"BUTTON", u"Thời gian chờ tìm kiếm", 7, 106, 238, 50, kGroup},
    {IDC_LDAPL_SERVER_TIMEOUT, u"BUTTON", u"&Giống thời gian chờ của máy chủ", 14, 118, 224, 10,
     kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_OWN_TIMEOUT, u"BUTTON", u"&Chỉ định số giây", 14, 136, 110, 10, kRadio},
    {IDC_LDAPL_SECONDS, u"EDIT", u"", 126, 134, 30, 14, kEdit | ES_NUMBER | WS_GROUP, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_SECONDS_LABEL, u"STATIC", u"Giây (5 - 120)", 160, 137, 80, 8, kLabel},
    {IDC_LDAPL_ATTRIBUTES, u"BUTTON", u"&Thuộc tính...", 7, 180, 80, 14, kButton},
    {IDC_LDAPS_TEST, u"BUTTON", u"&Kiểm tra tìm kiếm", 165, 180, 80, 14, kButton},
};

// Labels lie 3 units below the top of their combo, for example 10 against 7, which lines the text
// up with the field. Each mnemonic letter is used once: T, f, e, c and B. The combos start empty
// and their choices must be added by code. OK and Cancel end at 220, the right edge of the combos,
// and at 122, which leaves 7 below.
constexpr DialogControl kAttributeControls[] = {
    {IDC_ATTR_NAME_LABEL, u"STATIC", u"&Tên:", 7, 10, 70, 8, kLabel},
    {IDC_ATTR_NAME, u"COMBOBOX", u"", 80, 7, 140, 60, kCombo},
    {IDC_ATTR_FAX_LABEL, u"STATIC", u"Số &fax:", 7, 29, 70, 8, kLabel},
    {IDC_ATTR_FAX, u"COMBOBOX", u"", 80, 26, 140, 60, kCombo},
    {IDC_ATTR_MAIL_LABEL, u"STATIC", u"Địa chỉ &email:", 7, 48, 70, 8, kLabel},
    {IDC_ATTR_MAIL, u"COMBOBOX", u"", 80, 45, 140, 60, kCombo},
    {IDC_ATTR_COMPANY_LABEL, u"STATIC", u"Tên &công ty:", 7, 67, 70, 8, kLabel},
    {IDC_ATTR_COMPANY, u"COMBOBOX", u"", 80, 64, 140, 60, kCombo},
    {IDC_ATTR_MEMO_LABEL, u"STATIC", u"&Bản ghi nhớ:", 7, 86, 70, 8, kLabel},
    {IDC_ATTR_MEMO, u"COMBOBOX", u"", 80, 83, 140, 60, kCombo},
    {qm::ui::IDOK, u"BUTTON", u"OK", 116, 108, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"Hủy", 170, 108, 50, 14, kButton},
};

// The size in a row has to hold the lowest and rightmost control of its table: 418 by 207 for the
// plain selection dialog and 209 high for the LDAP one, whose buttons lie 2 lower. Changing the
// point size rescales the whole dialog, since its units derive from the font. The style decides
// the use: kPage rows are hosted in a sheet, the kDialog and kCenteredDialog rows open as their
// own windows. Captions of the two LDAP pages name them within their sheet.
constexpr DialogTemplate kDialogs[] = {
    {IDD_PASSWORD, u"Nhập mật khẩu", 0, 0, 230, 83, kCenteredDialog, 0, u"MS Shell Dlg", 8, kPasswordControls},
    {IDD_PROGRESS, u"Vui lòng đợi...", 0, 0, 187, 85, kDialog, 0, u"MS Shell Dlg", 9, kProgressControls},
    {IDD_PASSCODE, u"Nhập mật khẩu", 0, 0, 202, 95, kDialog, 0, u"MS Shell Dlg", 9, kPasscodeControls},
    {IDD_IMPORT_FILETYPE, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kFileTypeControls},
    {IDD_IMPORT_SELECT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kSelectControls},
    {IDD_IMPORT_CSV, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kCsvControls},
    {IDD_IMPORT_RESULT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kResultControls},
    {IDD_IMPORT_SELLINE, u"Chọn dữ liệu cần nhập", 0, 0, 418, 207, kDialog, 0, u"MS Shell Dlg", 8, kSelLineControls},
    {IDD_LDAP_SELLINE, u"Chọn dữ liệu cần nhập", 0, 0, 418, 209, kDialog, 0, u"MS Shell Dlg", 8, kLdapSelLineControls},
    {IDD_LDAP_SERVER, u"Thiết lập máy chủ", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kServerControls},
    {IDD_LDAP_LOOKUP, u"Tiêu chí tìm kiếm", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kLookupControls},
    {IDD_LDAP_ATTRIBUTES, u"Thuộc tính", 0, 0, 227, 129, kCenteredDialog, 0, u"MS Shell Dlg", 8, kAttributeControls},
};

// The designated initializers show which table goes where and must follow the order of the
// members. Both tables are constants of this source, so nothing is loaded or allocated at run
// time.
constexpr LanguageTables kVietnamese{.language = kLangVietnamese, .strings = kStrings, .dialogs = kDialogs};

}  // namespace

// Gives other code its way to these tables, which have internal linkage. A call does no work
// beyond returning the reference, so it can be repeated, and the result may be kept for as long as
// the program runs.
const LanguageTables& TolvexaVietnameseResources() { return kVietnamese; }
