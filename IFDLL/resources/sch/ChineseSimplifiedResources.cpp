// Simplified Chinese resources of the library: its messages and the templates of its dialogs and
// property pages. A template keeps the English layout unless its texts need more room.
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Messages and dialog layouts are held as constant tables: control tables feed kDialogs, which
// joins kStrings in one language bundle that the accessor at the end hands out. Messages are keyed
// by resource id, so ids must stay as they are while texts may change. Placeholders are part of
// the contract: IDS_LDAP_FOUND takes three %d values in the order recipients, companies, memos,
// and %d%% turns 45 into 45%. File filters pair a description with a pattern, split by | and ended
// by ||, so only the descriptions are translated. The letter after & is the keyboard shortcut.
constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"文件将被覆盖。是否确定？"},
    {IDS_INVALID_PASSWORD, u"密码无效。请重新输入。"},
    {IDS_PASSWORD_MAY_BE_SET, u"可以为文件设置密码。\n请根据需要设置密码。"},
    {IDS_PASSWORD_REQUIRED, u"已为文件设置密码。\n请输入密码。"},
    {IDS_INVALID_PASSCODE, u"密码无效。请重新输入。"},
    {IDS_CONFIRM_MACHINE_OVERWRITE, u"本机中的数据将被覆盖。是否确定？"},
    {IDS_RETRIEVING_STATUS, u"正在获取状态..."},
    {IDS_AUTHENTICATING, u"正在进行密码验证..."},
    {IDS_READING, u"正在读取..."},
    {IDS_UPDATING, u"正在更新..."},
    {IDS_CANCELING, u"正在取消..."},
    {IDS_PROGRESS_PERCENT, u"%d%%"},
    {IDS_PROGRESS_TIME_LEFT, u"预计剩余时间：%d 秒"},
    {IDS_PANEL_LOCK_PROMPT, u"设备已设置面板锁定密码。\n请输入密码。"},
    {IDS_SCANFAX_LOCK_PROMPT, u"设备已设置扫描/传真锁定密码。\n请输入密码。"},
    {IDS_ENTER_4_DIGITS, u"请输入 4 位数字。"},
    {IDS_WARNING, u"警告"},
    {IDS_INFORMATION, u"信息"},
    {IDS_WIZARD_BACK, u"< 上一步(&B)"},
    {IDS_WIZARD_NEXT, u"下一步(&N) >"},
    {IDS_WIZARD_FINISH, u"完成"},
    {IDS_SHEET_OK, u"确定"},
    {IDS_SHEET_CANCEL, u"取消"},
    {IDS_SHEET_HELP, u"帮助"},
    {IDS_IMP_ASSIGN, u"分配"},
    {IDS_IMP_UNASSIGN, u"取消"},
    {IDS_IMP_PCFAX_NAME, u"名称"},
    {IDS_IMP_PCFAX_NAME_LABEL, u"名称(&A):"},
    {IDS_IMP_PCFAX_FAX, u"传真号码"},
    {IDS_IMP_PCFAX_FAX_LABEL, u"传真号码(&X):"},
    {IDS_IMP_PCFAX_COMPANY, u"公司名称"},
    {IDS_IMP_PCFAX_COMPANY_LABEL, u"公司名称(&C):"},
    {IDS_IMP_PCFAX_NOTE, u"备注"},
    {IDS_IMP_PCFAX_NOTE_LABEL, u"备注(&O):"},
    {IDS_IMP_FAXONLY_NAME, u"名称"},
    {IDS_IMP_FAXONLY_FAX, u"传真号码"},
    {IDS_IMP_MAILONLY_NAME, u"名称"},
    {IDS_IMP_MAILONLY_MAIL, u"电子邮件地址"},
    {IDS_IMP_FAX_NAME, u"名称"},
    {IDS_IMP_FAX_NAME_LABEL, u"名称(&A):"},
    {IDS_IMP_FAX_FAX, u"传真号码"},
    {IDS_IMP_FAX_FAX_LABEL, u"传真号码(&X):"},
    {IDS_IMP_SOURCE_LDAP, u"LDAP 服务器"},
    {IDS_LDAP_SETUP, u"LDAP 设置"},
    {IDS_IMP_ITEM_COUNT, u"将导入 %d 项。"},
    {IDS_LDAP_CONFIGURE_NOW, u"必须先配置 LDAP 服务器，才能导入 LDAP 地址簿。是否现在配置服务器？"},
    {IDS_ADDR_SELECT, u"选择"},
    {IDS_ADDR_CAPTION, u"导入到地址簿"},
    {IDS_ADDR_WELLS, u"要导入的地址"},
    {IDS_IMP_SOURCE_CSV, u"CSV 文件"},
    {IDS_IMP_SOURCE_WAB, u"WAB 文件"},
    {IDS_IMP_SOURCE_MAPI, u"使用 MAPI"},
    {IDS_IMP_CSV_FILTER, u"CSV 文件 (*.csv)|*.csv|所有文件 (*.*)|*.*||"},
    {IDS_IMP_WAB_FILTER, u"WAB 文件 (*.wab)|*.wab|所有文件 (*.*)|*.*||"},
    {IDS_IMP_CSV_EXT, u"csv"},
    {IDS_IMP_WAB_EXT, u"wab"},
    {IDS_IMP_FILE_NOT_FOUND, u"找不到指定的文件。"},
    {IDS_IMP_LIMIT, u"最多可导入 %d 项。"},
    {IDS_IMP_LIMIT_DROPPED, u"最多可导入 %d 项。超出限制的项已被取消。"},
    {IDS_IMP_CSV_UNREADABLE, u"无法读取 CSV 文件。"},
    {IDS_IMP_FAILED, u"无法导入。"},
    {IDS_IMP_TITLE_PCFAX, u"分配项目（PC 传真地址簿）"},
    {IDS_IMP_TITLE_FAX, u"分配项目（传真）"},
    {IDS_IMP_ASSIGN_FOR, u"请分配以下项目：\n\n"},
    {IDS_IMP_ASSIGN_ITEM, u"%s\n"},
    {IDS_IMP_CONFIRM_DELETE, u"确实要删除所选数据吗？"},
    {IDS_FILL_IN, u"请填写以下项目：\n\n"},
    {IDS_LDAP_ATTR_NAME, u"名称的属性名"},
    {IDS_LDAP_ATTR_FAX, u"传真号码的属性名"},
    {IDS_LDAP_ATTR_MAIL, u"电子邮件地址的属性名"},
    {IDS_LDAP_ATTR_COMPANY, u"公司名称的属性名"},
    {IDS_LDAP_ATTR_MEMO, u"备忘的属性名"},
    {IDS_LDAP_INVALID_CHARS, u"%s 中含有无效字符。"},
    {IDS_LDAP_ALLOWED_CHARS, u"只能使用字母数字字符 (a-z A-Z 0-9) 和符号。"},
    {IDS_LDAP_SERVER_NAME, u"服务器名称"},
    {IDS_LDAP_USER_NAME, u"用户名"},
    {IDS_LDAP_PASSWORD, u"密码"},
    {IDS_LDAP_CONNECTED, u"已成功连接到服务器。"},
    {IDS_LDAP_SERVER_DOWN, u"无法连接到服务器。请检查服务器名称和端口号是否正确。"},
    {IDS_LDAP_AUTH_FAILED, u"身份验证失败。请检查身份验证信息是否正确。"},
    {IDS_LDAP_CONNECT_FAILED, u"无法连接到服务器。"},
    {IDS_LDAP_BASE_DN, u"基本 DN"},
    {IDS_LDAP_SECONDS_RANGE, u"请在 5 - 120 的范围内指定时间（秒）。"},
    {IDS_LDAP_MAX_RESULTS_RANGE, u"请在 1 - 999 的范围内指定从服务器检索的最大搜索结果数。"},
    {IDS_LDAP_PORT_RANGE, u"请将端口号指定为 389、636、3268、3269，或 5000 - 65535 范围内的值。"},
    {IDS_LDAP_FOUND, u"找到以下地址簿数据。\n收件人 %d 项，公司 %d 项，备忘 %d 项"},
    {IDS_LDAP_NO_ENTRIES, u"没有与搜索条件匹配的条目。"},
    {IDS_LDAP_SKIPPED, u"有 %d 个条目的收件人数据无法导入。无法导入的收件人不会显示在列表中。"},
    {IDS_LDAP_SEARCH_ERROR, u"发生搜索错误。"},
    {IDS_IMP_CONTACT_NAME_LABEL, u"名称(&A):"},
    {IDS_IMP_CONTACT_INDEX_LABEL, u"索引键(&D):"},
    {IDS_IMP_CONTACT_FAX_LABEL, u"传真号码(&X):"},
    {IDS_IMP_CONTACT_MAIL_LABEL, u"电子邮件地址(&E):"},
    {IDS_IMP_TITLE_CONTACT, u"分配项目（联系人）"},
    {IDS_IMP_CONTACT_NAME, u"名称"},
    {IDS_IMP_CONTACT_INDEX, u"索引键"},
    {IDS_IMP_CONTACT_FAX, u"传真号码"},
    {IDS_IMP_CONTACT_MAIL, u"电子邮件地址"},
    {IDS_LDAP_BAD_FILTER, u"搜索格式无效。请输入正确的格式。"},
    {IDS_LDAP_DUPLICATE_ATTR, u"属性值重复。请选择唯一的属性值。"},
    {IDS_LDAP_PASSWORD_NOT_SEALED, u"无法保存密码：无法读取或创建为此用户保护密码的密钥。"},
    {IDS_IMP_CONTACT_FAVORITE, u"常用"},
    {IDS_IMP_CONTACT_FAVORITE_LABEL, u"常用(&V):"},
};

// Base of every control style here, used directly or through the constants below. Without
// WS_VISIBLE a control would be created but stay hidden until code showed it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// SS_LEFT is zero, so this equals kChild and mainly states intent. Left-aligned statics wrap at
// word breaks and honour \n, which is why prompts get a height for several lines.
constexpr DWORD kLabel = kChild | SS_LEFT;
// ES_AUTOHSCROLL lets typing go on past the right edge. Without it a single-line edit accepts only
// the text that fits its width, which would cut long paths and distinguished names.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// The auto variant flips its own check mark on a click, so the dialog code only has to read or set
// the state.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// Leaves out WS_TABSTOP and WS_GROUP on purpose of grouping: each use adds them where needed. An
// auto radio button clears the others in its group, and a group runs from one WS_GROUP control up
// to the next.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// A push button has the style value zero, so no BS_ flag is needed. OK buttons add
// BS_DEFPUSHBUTTON to become the one that Enter presses.
constexpr DWORD kButton = kChild | WS_TABSTOP;
// A group box only draws a frame and a title, so it takes no tab stop. It does not group radio
// buttons either; WS_GROUP does that.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// CBS_DROPDOWN keeps the text part editable, so a value missing from the list can still be typed.
// CBS_DROPDOWNLIST would limit the user to the listed values.
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// LBS_NOTIFY makes the list report selection changes and double clicks to its parent.
// LBS_NOINTEGRALHEIGHT keeps the exact height of the template instead of shrinking the box to
// whole rows.
constexpr DWORD kListBox = kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// Report view gives the list columns. LVS_SHOWSELALWAYS keeps the selected rows marked after focus
// moves away, for instance to the add and delete buttons beside the list.
constexpr DWORD kListView = kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Adds centring to the plain dialog style. The password and attribute dialogs use it, so their 0,
// 0 position in kDialogs does not decide where they open.
constexpr DWORD kCenteredDialog = kDialog | DS_CENTER;
// Style for pages hosted inside a property sheet or wizard, hence WS_CHILD instead of WS_POPUP.
// DS_CONTROL lets the Tab key move between the sheet and the controls of the page. The caption
// supplies the page title, and the pages carry no OK or Cancel of their own.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_CONTROL;
// Edits that take dropped files carry this extended style, as on Windows.
constexpr DWORD kAcceptFiles = 0x00000010;

// Shared by the four import pages in kDialogs, so the title stays the same as the user moves
// through the wizard.
constexpr const char16_t* kWizardCaption = u"导入向导";

// Positions are x, y, width and height in dialog units. The right edge is 173 + 50 = 223, which
// leaves 7 units in the 230 wide dialog. The prompt starts empty and is 20 high, enough for a
// two-line message. The label must stay directly before the edit, because its Alt+P shortcut moves
// focus to the next control that accepts it.
constexpr DialogControl kPasswordControls[] = {
    {IDC_STATIC, u"STATIC", u"", 7, 7, 21, 20, kChild | SS_ICON},
    {IDC_PASSWORD_PROMPT, u"STATIC", u"", 35, 7, 188, 20, kLabel},
    {IDC_PASSWORD_LABEL, u"STATIC", u"密码(&P):", 35, 36, 50, 10, kLabel},
    {IDC_PASSWORD, u"EDIT", u"", 90, 35, 133, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"确定", 59, 62, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 116, 62, 50, 14, kButton},
    {IDC_PASSWORD_HELP, u"BUTTON", u"帮助(&H)", 173, 62, 50, 14, kButton},
};

// Only the cancel button can take focus; the status, percentage and time texts start empty and are
// display only. The button is centred: 68 + 25 = 93, half of the 187 wide dialog. The bar depends
// on the common controls class msctls_progress32 being registered before the dialog is created.
constexpr DialogControl kProgressControls[] = {
    {IDC_PROGRESS_STATUS, u"STATIC", u"", 7, 6, 173, 10, kLabel},
    {IDC_PROGRESS_BAR, u"msctls_progress32", u"", 7, 21, 173, 14, kChild | WS_BORDER},
    {IDC_PROGRESS_PERCENT, u"STATIC", u"", 7, 39, 173, 10, kChild | SS_CENTER},
    {IDC_PROGRESS_TIME_LEFT, u"STATIC", u"", 7, 51, 173, 10, kChild | SS_CENTER},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 68, 64, 50, 14, kButton},
};

// ES_NUMBER rejects typed characters other than digits but sets no length, so the template alone
// does not hold the four-digit rule worded in IDS_ENTER_4_DIGITS. The buttons step by 54 units, 50
// for the button and 4 for the gap, and end at 195 in a width of 202.
constexpr DialogControl kPasscodeControls[] = {
    {IDC_STATIC, u"STATIC", u"", 5, 10, 20, 20, kChild | SS_ICON},
    {IDC_PASSCODE_PROMPT, u"STATIC", u"", 35, 10, 160, 24, kLabel},
    {IDC_PASSCODE_LABEL, u"STATIC", u"密码(&P):", 10, 48, 47, 10, kLabel},
    {IDC_PASSCODE, u"EDIT", u"", 60, 44, 70, 14, kEdit | ES_NUMBER | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"确定", 37, 74, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 91, 74, 50, 14, kButton},
    {IDC_PASSCODE_HELP, u"BUTTON", u"帮助(&H)", 145, 74, 50, 14, kButton},
};

// Title and explanation fill the band down to the etched line at y 38 (14 + 24), a header that the
// other import pages repeat. The explanation quotes the Next button, so its wording has to follow
// IDS_WIZARD_NEXT. The path edit adds kAcceptFiles, so a file can be dropped on it as well as
// typed or browsed for.
constexpr DialogControl kFileTypeControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"选择要导入的文件", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"选择文件类型并指定要导入的文件，然后单击“下一步”。", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_FT_TYPE_LABEL, u"STATIC", u"文件类型(&T):", 21, 47, 120, 10, kLabel},
    {IDC_FT_TYPES, u"LISTBOX", u"", 21, 59, 150, 50, kListBox | WS_BORDER},
    {IDC_FT_DEFAULT_WAB, u"BUTTON", u"使用默认 WAB 文件(&W)", 21, 115, 200, 10, kCheck},
    {IDC_FT_FILE_LABEL, u"STATIC", u"文件(&F):", 21, 130, 120, 10, kLabel},
    {IDC_FT_PATH, u"EDIT", u"", 21, 142, 220, 14, kEdit, WS_EX_CLIENTEDGE | kAcceptFiles},
    {IDC_FT_BROWSE, u"BUTTON", u"浏览(&R)...", 246, 142, 60, 14, kButton},
    {IDC_FT_LDAP_SETUP, u"BUTTON", u"LDAP 服务器设置(&L)...", 21, 164, 100, 14, kButton},
};

// WS_GROUP on the first radio button opens the group, and with no later WS_GROUP both buttons
// exclude each other. A control added after them needs its own WS_GROUP if it is not part of this
// choice.
constexpr DialogControl kSelectControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"选择目标", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"选择文件的导入目标。\n选择本机地址簿时，请确保计算机已连接到本机。", 7, 14, 300,
     24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_SEL_GROUP, u"BUTTON", u"选择目标", 21, 50, 200, 60, kChild | BS_GROUPBOX},
    {IDC_SEL_CONTACT, u"BUTTON", u"联系人(&C)", 35, 66, 170, 10, kRadio | WS_TABSTOP | WS_GROUP},
    {IDC_SEL_PCFAX, u"BUTTON", u"PC 传真地址簿(&P)", 35, 86, 170, 10, kRadio | WS_TABSTOP},
};

// Five assignment rows follow one pattern: row n uses the base ids plus n, with its label at y 56
// + 28n and its button and edit at 67 + 28n. Row 4 therefore sits at 168 and 179 and ends at 193,
// the page height, so a sixth row does not fit. The four ids after each base must stay reserved.
// Five rows match the five contact labels in kStrings. The button text repeats IDS_IMP_ASSIGN, and
// the edits are read-only, so users cannot type into them.
constexpr DialogControl kCsvControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"为每个条目分配一个项目，然后单击“下一步”。", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_CSV_COLUMNS_LABEL, u"STATIC", u"选择要导入的项目(&I):", 7, 43, 110, 10, kLabel},
    {IDC_CSV_COLUMNS, u"LISTBOX", u"", 7, 55, 110, 110, kListBox | WS_BORDER},
    {IDC_CSV_ROW_LABEL0, u"STATIC", u"", 125, 56, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0, u"BUTTON", u"分配", 125, 67, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0, u"EDIT", u"", 168, 67, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 1, u"STATIC", u"", 125, 84, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 1, u"BUTTON", u"分配", 125, 95, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 1, u"EDIT", u"", 168, 95, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 2, u"STATIC", u"", 125, 112, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 2, u"BUTTON", u"分配", 125, 123, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 2, u"EDIT", u"", 168, 123, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 3, u"STATIC", u"", 125, 140, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 3, u"BUTTON", u"分配", 125, 151, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 3, u"EDIT", u"", 168, 151, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 4, u"STATIC", u"", 125, 168, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 4, u"BUTTON", u"分配", 125, 179, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 4, u"EDIT", u"", 168, 179, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_FIRST_ROW_TITLE, u"BUTTON", u"将第一行视为标题(&F)", 7, 172, 114, 18, kCheck | BS_MULTILINE},
};

// The explanation quotes the Finish button and must follow IDS_WIZARD_FINISH. The list spells out
// the bits of kListView plus WS_BORDER, so a change to kListView does not reach it. List and
// reselect button share the right edge 310 (7 + 303 and 230 + 80).
constexpr DialogControl kResultControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"确认要导入的数据", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"请确认要导入的数据。单击“完成”开始导入。", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_RES_COUNT, u"STATIC", u"", 7, 45, 200, 10, kLabel},
    {IDC_RES_LIST, u"SysListView32", u"", 7, 58, 303, 116,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
    {IDC_RES_RESELECT, u"BUTTON", u"重新选择记录...", 230, 178, 80, 14, kButton},
};

// Two equal lists stand either side of the add and delete buttons, with gaps of 7: 7 to 177, 184
// to 234 and 241 to 411. The list and button ids are the same as in the LDAP variant below, so
// code can address both dialogs alike.
constexpr DialogControl kSelLineControls[] = {
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"选择要导入的数据(&S):", 7, 6, 170, 10, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"添加(&A) >>", 184, 74, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"<< 删除(&D)", 184, 94, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"要导入的数据(&I):", 241, 6, 170, 10, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"确定", 249, 186, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 305, 186, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"帮助(&H)", 361, 186, 50, 14, kButton},
};

// Same layout as kSelLineControls with a search row on top. The lists start 21 units lower, at 39,
// and are 140 high instead of 160, so the dialog grows by only 2 units, from 207 to 209.
constexpr DialogControl kLdapSelLineControls[] = {
    {IDC_LDAP_KEYWORD_LABEL, u"STATIC", u"搜索关键字(&K)", 7, 8, 70, 10, kLabel},
    {IDC_LDAP_KEYWORD, u"EDIT", u"", 80, 7, 200, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAP_SEARCH, u"BUTTON", u"搜索(&E)", 287, 7, 50, 14, kButton},
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"选择要导入的数据(&S):", 7, 27, 170, 10, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"添加(&A) >>", 184, 90, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"删除(&D)", 184, 110, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"要导入的数据(&I):", 241, 27, 170, 10, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"确定", 249, 188, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 305, 188, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"帮助(&H)", 361, 188, 50, 14, kButton},
};

// The controls at y 60 to 134 lie inside the authentication frame, which spans 46 to 146. The port
// edit takes typed digits only; the permitted ports named in IDS_LDAP_PORT_RANGE are not enforced
// by the template.
constexpr DialogControl kServerControls[] = {
    {IDC_LDAPS_SERVER_LABEL, u"STATIC", u"服务器名称(&S):", 7, 9, 68, 10, kLabel},
    {IDC_LDAPS_SERVER, u"EDIT", u"", 78, 7, 167, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PORT_LABEL, u"STATIC", u"端口号(&O):", 7, 28, 68, 10, kLabel},
    {IDC_LDAPS_PORT, u"EDIT", u"", 78, 26, 40, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SSL, u"BUTTON", u"使用 SSL 连接(&U)", 128, 28, 117, 10, kCheck},
    {IDC_LDAPS_AUTH_GROUP, u"BUTTON", u"身份验证信息", 7, 46, 238, 100, kGroup},
    {IDC_LDAPS_AUTH, u"BUTTON", u"此服务器要求身份验证(&T)", 14, 60, 224, 10, kCheck},
    {IDC_LDAPS_USER_LABEL, u"STATIC", u"用户名(&N):", 14, 79, 60, 10, kLabel},
    {IDC_LDAPS_USER, u"EDIT", u"", 78, 77, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PASSWORD_LABEL, u"STATIC", u"密码(&P):", 14, 100, 60, 10, kLabel},
    {IDC_LDAPS_PASSWORD, u"EDIT", u"", 78, 98, 160, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SECURE, u"BUTTON", u"使用安全密码进行身份验证(&E)", 14, 124, 224, 10, kCheck},
    {IDC_LDAPS_REFERRALS, u"BUTTON", u"启用引用(&R)", 7, 156, 160, 10, kCheck},
    {IDC_LDAPS_TEST, u"BUTTON", u"连接测试(&C)", 165, 180, 80, 14, kButton},
};

// WS_GROUP separates two radio choices: the search scope starts at IDC_LDAPL_LEVEL1 and the
// timeout at IDC_LDAPL_SERVER_TIMEOUT. Without the second flag, picking a timeout would clear the
// scope. WS_GROUP on the seconds edit closes the second group. The printed ranges 1 - 999 and 5 -
// 120 repeat those in the range messages of kStrings, so they change together. The test button
// shares its id with the server page.
constexpr DialogControl kLookupControls[] = {
    {IDC_LDAPL_BASE_DN_LABEL, u"STATIC", u"搜索基本 DN(&B):", 7, 6, 238, 10, kLabel},
    {IDC_LDAPL_BASE_DN, u"EDIT", u"", 7, 18, 238, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_MAX_LABEL, u"STATIC", u"从服务器检索的最大搜索结果数(&M):", 7, 39, 238, 10, kLabel},
    {IDC_LDAPL_MAX_RESULTS, u"EDIT", u"", 7, 51, 36, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_RANGE_LABEL, u"STATIC", u"(1 - 999)", 48, 53, 60, 10, kLabel},
    {IDC_LDAPL_SCOPE_GROUP, u"BUTTON", u"搜索范围", 7, 72, 238, 28, kGroup},
    {IDC_LDAPL_LEVEL1, u"BUTTON", u"一级(&1)", 14, 84, 90, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_SUBTREE, u"BUTTON", u"子树(&S)", 120, 84, 90, 10, kRadio},
    {IDC_LDAPL_TIMEOUT_GROUP, u"BUTTON", u"搜索超时", 7, 106, 238, 50, kGroup},
    {IDC_LDAPL_SERVER_TIMEOUT, u"BUTTON", u"与服务器超时相同(&E)", 14, 118, 224, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_OWN_TIMEOUT, u"BUTTON", u"指定时间（秒）(&P)", 14, 136, 110, 10, kRadio},
    {IDC_LDAPL_SECONDS, u"EDIT", u"", 126, 134, 30, 14, kEdit | ES_NUMBER | WS_GROUP, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_SECONDS_LABEL, u"STATIC", u"秒 (5 - 120)", 160, 136, 80, 10, kLabel},
    {IDC_LDAPL_ATTRIBUTES, u"BUTTON", u"属性(&A)...", 7, 180, 80, 14, kButton},
    {IDC_LDAPS_TEST, u"BUTTON", u"搜索测试(&T)", 165, 180, 80, 14, kButton},
};

// Rows are 19 units apart, combos at 7, 26, 45, 64 and 83 with labels 2 units lower. The height of
// 60 covers the opened list, not just the closed box, so overlapping the rows below is expected.
constexpr DialogControl kAttributeControls[] = {
    {IDC_ATTR_NAME_LABEL, u"STATIC", u"名称(&N):", 7, 9, 70, 10, kLabel},
    {IDC_ATTR_NAME, u"COMBOBOX", u"", 80, 7, 140, 60, kCombo},
    {IDC_ATTR_FAX_LABEL, u"STATIC", u"传真号码(&F):", 7, 28, 70, 10, kLabel},
    {IDC_ATTR_FAX, u"COMBOBOX", u"", 80, 26, 140, 60, kCombo},
    {IDC_ATTR_MAIL_LABEL, u"STATIC", u"电子邮件地址(&E):", 7, 47, 70, 10, kLabel},
    {IDC_ATTR_MAIL, u"COMBOBOX", u"", 80, 45, 140, 60, kCombo},
    {IDC_ATTR_COMPANY_LABEL, u"STATIC", u"公司名称(&C):", 7, 66, 70, 10, kLabel},
    {IDC_ATTR_COMPANY, u"COMBOBOX", u"", 80, 64, 140, 60, kCombo},
    {IDC_ATTR_MEMO_LABEL, u"STATIC", u"备忘(&M):", 7, 85, 70, 10, kLabel},
    {IDC_ATTR_MEMO, u"COMBOBOX", u"", 80, 83, 140, 60, kCombo},
    {qm::ui::IDOK, u"BUTTON", u"确定", 116, 108, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 170, 108, 50, 14, kButton},
};

// Ties each dialog id to its caption, size, style, font and control table. Sizes are in dialog
// units, which scale with the font, so the two 9 point dialogs come out larger per unit than the 8
// point ones. The four wizard pages share 317 by 193 and the two LDAP pages 252 by 201, so each
// set fits one frame. MS Shell Dlg is a logical font name that Windows maps to a real font and
// must not be translated.
constexpr DialogTemplate kDialogs[] = {
    {IDD_PASSWORD, u"输入密码", 0, 0, 230, 83, kCenteredDialog, 0, u"MS Shell Dlg", 8, kPasswordControls},
    {IDD_PROGRESS, u"请稍候...", 0, 0, 187, 85, kDialog, 0, u"MS Shell Dlg", 9, kProgressControls},
    {IDD_PASSCODE, u"输入密码", 0, 0, 202, 95, kDialog, 0, u"MS Shell Dlg", 9, kPasscodeControls},
    {IDD_IMPORT_FILETYPE, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kFileTypeControls},
    {IDD_IMPORT_SELECT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kSelectControls},
    {IDD_IMPORT_CSV, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kCsvControls},
    {IDD_IMPORT_RESULT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kResultControls},
    {IDD_IMPORT_SELLINE, u"选择要导入的数据", 0, 0, 418, 207, kDialog, 0, u"MS Shell Dlg", 8, kSelLineControls},
    {IDD_LDAP_SELLINE, u"选择要导入的数据", 0, 0, 418, 209, kDialog, 0, u"MS Shell Dlg", 8, kLdapSelLineControls},
    {IDD_LDAP_SERVER, u"服务器设置", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kServerControls},
    {IDD_LDAP_LOOKUP, u"搜索条件", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kLookupControls},
    {IDD_LDAP_ATTRIBUTES, u"属性", 0, 0, 227, 129, kCenteredDialog, 0, u"MS Shell Dlg", 8, kAttributeControls},
};

// Pairs the language tag with its two tables. Designated initialisers must keep the member order
// of the struct, and constexpr means the bundle is ready before any start-up code runs.
constexpr LanguageTables kChineseSimplified{
    .language = kLangChineseSimplified, .strings = kStrings, .dialogs = kDialogs};

}  // namespace

// The one name with external linkage; the tables stay private to the unnamed namespace. The
// reference points to a constant with static storage, so it stays valid for the whole run and
// callers must not free it.
const LanguageTables& TolvexaChineseSimplifiedResources() { return kChineseSimplified; }
