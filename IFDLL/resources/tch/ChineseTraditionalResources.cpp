// Traditional Chinese resources of the library: its messages and the templates of its dialogs and
// property pages. A template keeps the English layout unless its texts need more room.
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Texts are looked up by id rather than position, and the constant tables flow one way: controls
// into kDialogs, then kDialogs and kStrings into the bundle returned at the end. A message added
// for Simplified Chinese needs an entry here as well to exist in both languages. Keep the number,
// type and order of placeholders: IDS_LDAP_INVALID_CHARS takes one %s, IDS_LDAP_SKIPPED one %d.
// The patterns and the closing || of the file filters are syntax, not text. Shortcuts use a Latin
// letter in brackets, as in (&N), since a Chinese character cannot serve as an Alt key.
constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"檔案將被覆寫。是否確定？"},
    {IDS_INVALID_PASSWORD, u"密碼無效。請重新輸入。"},
    {IDS_PASSWORD_MAY_BE_SET, u"可以為檔案設定密碼。\n請視需要設定密碼。"},
    {IDS_PASSWORD_REQUIRED, u"此檔案已設定密碼。\n請輸入密碼。"},
    {IDS_INVALID_PASSCODE, u"密碼無效。請重新輸入。"},
    {IDS_CONFIRM_MACHINE_OVERWRITE, u"本機中的資料將被覆寫。是否確定？"},
    {IDS_RETRIEVING_STATUS, u"正在取得狀態..."},
    {IDS_AUTHENTICATING, u"正在進行密碼驗證..."},
    {IDS_READING, u"正在讀取..."},
    {IDS_UPDATING, u"正在更新..."},
    {IDS_CANCELING, u"正在取消..."},
    {IDS_PROGRESS_PERCENT, u"%d%%"},
    {IDS_PROGRESS_TIME_LEFT, u"預估剩餘時間：%d 秒"},
    {IDS_PANEL_LOCK_PROMPT, u"裝置已設定面板鎖定密碼。\n請輸入密碼。"},
    {IDS_SCANFAX_LOCK_PROMPT, u"裝置已設定掃描/傳真鎖定密碼。\n請輸入密碼。"},
    {IDS_ENTER_4_DIGITS, u"請輸入 4 位數字。"},
    {IDS_WARNING, u"警告"},
    {IDS_INFORMATION, u"資訊"},
    {IDS_WIZARD_BACK, u"< 上一步(&B)"},
    {IDS_WIZARD_NEXT, u"下一步(&N) >"},
    {IDS_WIZARD_FINISH, u"完成"},
    {IDS_SHEET_OK, u"確定"},
    {IDS_SHEET_CANCEL, u"取消"},
    {IDS_SHEET_HELP, u"說明"},
    {IDS_IMP_ASSIGN, u"指定"},
    {IDS_IMP_UNASSIGN, u"取消"},
    {IDS_IMP_PCFAX_NAME, u"名稱"},
    {IDS_IMP_PCFAX_NAME_LABEL, u"名稱(&A):"},
    {IDS_IMP_PCFAX_FAX, u"傳真號碼"},
    {IDS_IMP_PCFAX_FAX_LABEL, u"傳真號碼(&X):"},
    {IDS_IMP_PCFAX_COMPANY, u"公司名稱"},
    {IDS_IMP_PCFAX_COMPANY_LABEL, u"公司名稱(&C):"},
    {IDS_IMP_PCFAX_NOTE, u"附註"},
    {IDS_IMP_PCFAX_NOTE_LABEL, u"附註(&O):"},
    {IDS_IMP_FAXONLY_NAME, u"名稱"},
    {IDS_IMP_FAXONLY_FAX, u"傳真號碼"},
    {IDS_IMP_MAILONLY_NAME, u"名稱"},
    {IDS_IMP_MAILONLY_MAIL, u"電子郵件地址"},
    {IDS_IMP_FAX_NAME, u"名稱"},
    {IDS_IMP_FAX_NAME_LABEL, u"名稱(&A):"},
    {IDS_IMP_FAX_FAX, u"傳真號碼"},
    {IDS_IMP_FAX_FAX_LABEL, u"傳真號碼(&X):"},
    {IDS_IMP_SOURCE_LDAP, u"LDAP 伺服器"},
    {IDS_LDAP_SETUP, u"LDAP 設定"},
    {IDS_IMP_ITEM_COUNT, u"將匯入 %d 個項目。"},
    {IDS_LDAP_CONFIGURE_NOW, u"必須先設定 LDAP 伺服器，才能匯入 LDAP 通訊錄。要立即設定伺服器嗎？"},
    {IDS_ADDR_SELECT, u"選取"},
    {IDS_ADDR_CAPTION, u"匯入至通訊錄"},
    {IDS_ADDR_WELLS, u"要匯入的地址"},
    {IDS_IMP_SOURCE_CSV, u"CSV 檔案"},
    {IDS_IMP_SOURCE_WAB, u"WAB 檔案"},
    {IDS_IMP_SOURCE_MAPI, u"使用 MAPI"},
    {IDS_IMP_CSV_FILTER, u"CSV 檔案 (*.csv)|*.csv|所有檔案 (*.*)|*.*||"},
    {IDS_IMP_WAB_FILTER, u"WAB 檔案 (*.wab)|*.wab|所有檔案 (*.*)|*.*||"},
    {IDS_IMP_CSV_EXT, u"csv"},
    {IDS_IMP_WAB_EXT, u"wab"},
    {IDS_IMP_FILE_NOT_FOUND, u"找不到指定的檔案。"},
    {IDS_IMP_LIMIT, u"最多可匯入 %d 個項目。"},
    {IDS_IMP_LIMIT_DROPPED, u"最多可匯入 %d 個項目。超出上限的項目已取消。"},
    {IDS_IMP_CSV_UNREADABLE, u"無法讀取 CSV 檔案。"},
    {IDS_IMP_FAILED, u"無法匯入。"},
    {IDS_IMP_TITLE_PCFAX, u"指定項目（PC 傳真通訊錄）"},
    {IDS_IMP_TITLE_FAX, u"指定項目（傳真）"},
    {IDS_IMP_ASSIGN_FOR, u"請指定下列項目：\n\n"},
    {IDS_IMP_ASSIGN_ITEM, u"%s\n"},
    {IDS_IMP_CONFIRM_DELETE, u"確定要刪除選取的資料嗎？"},
    {IDS_FILL_IN, u"請填寫下列項目：\n\n"},
    {IDS_LDAP_ATTR_NAME, u"名稱的屬性名稱"},
    {IDS_LDAP_ATTR_FAX, u"傳真號碼的屬性名稱"},
    {IDS_LDAP_ATTR_MAIL, u"電子郵件地址的屬性名稱"},
    {IDS_LDAP_ATTR_COMPANY, u"公司名稱的屬性名稱"},
    {IDS_LDAP_ATTR_MEMO, u"備忘的屬性名稱"},
    {IDS_LDAP_INVALID_CHARS, u"%s 中含有無效的字元。"},
    {IDS_LDAP_ALLOWED_CHARS, u"只能使用英數字元 (a-z A-Z 0-9) 和符號。"},
    {IDS_LDAP_SERVER_NAME, u"伺服器名稱"},
    {IDS_LDAP_USER_NAME, u"使用者名稱"},
    {IDS_LDAP_PASSWORD, u"密碼"},
    {IDS_LDAP_CONNECTED, u"已成功連線到伺服器。"},
    {IDS_LDAP_SERVER_DOWN, u"無法連線到伺服器。請檢查伺服器名稱和連接埠號碼是否正確。"},
    {IDS_LDAP_AUTH_FAILED, u"驗證失敗。請檢查驗證資訊是否正確。"},
    {IDS_LDAP_CONNECT_FAILED, u"無法連線到伺服器。"},
    {IDS_LDAP_BASE_DN, u"基礎 DN"},
    {IDS_LDAP_SECONDS_RANGE, u"請在 5 - 120 的範圍內指定時間 (秒)。"},
    {IDS_LDAP_MAX_RESULTS_RANGE, u"請在 1 - 999 的範圍內指定從伺服器擷取的搜尋結果數目上限。"},
    {IDS_LDAP_PORT_RANGE, u"請將連接埠號碼指定為 389、636、3268、3269，或 5000 - 65535 範圍內的值。"},
    {IDS_LDAP_FOUND, u"找到下列通訊錄資料。\n收件者 %d 筆，公司 %d 筆，備忘 %d 筆"},
    {IDS_LDAP_NO_ENTRIES, u"沒有符合搜尋準則的項目。"},
    {IDS_LDAP_SKIPPED, u"有 %d 個項目的收件者資料無法匯入。無法匯入的收件者不會顯示在清單中。"},
    {IDS_LDAP_SEARCH_ERROR, u"發生搜尋錯誤。"},
    {IDS_IMP_CONTACT_NAME_LABEL, u"名稱(&A):"},
    {IDS_IMP_CONTACT_INDEX_LABEL, u"索引鍵(&D):"},
    {IDS_IMP_CONTACT_FAX_LABEL, u"傳真號碼(&X):"},
    {IDS_IMP_CONTACT_MAIL_LABEL, u"電子郵件地址(&E):"},
    {IDS_IMP_TITLE_CONTACT, u"指定項目（連絡人）"},
    {IDS_IMP_CONTACT_NAME, u"名稱"},
    {IDS_IMP_CONTACT_INDEX, u"索引鍵"},
    {IDS_IMP_CONTACT_FAX, u"傳真號碼"},
    {IDS_IMP_CONTACT_MAIL, u"電子郵件地址"},
    {IDS_LDAP_BAD_FILTER, u"搜尋格式無效。請輸入正確的格式。"},
    {IDS_LDAP_DUPLICATE_ATTR, u"屬性值重複。請選取不重複的屬性值。"},
    {IDS_LDAP_PASSWORD_NOT_SEALED, u"無法儲存密碼：無法讀取或建立為此使用者保護密碼的金鑰。"},
    {IDS_IMP_CONTACT_FAVORITE, u"常用"},
    {IDS_IMP_CONTACT_FAVORITE_LABEL, u"常用(&V):"},
};

// Included in every control style of this file. WS_CHILD ties the control to its dialog, so it
// moves and is destroyed with it.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Plain wrapping text without a tab stop. An & in such a label is drawn as a shortcut underline,
// not as a character; a literal one has to be written &&.
constexpr DWORD kLabel = kChild | SS_LEFT;
// Single-line, scrolling and reachable with Tab. Uses add ES_PASSWORD to mask input, ES_NUMBER for
// digits or ES_READONLY for display, and these combine freely.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// Takes its own tab stop, since check boxes are independent of one another, unlike the radio
// buttons below.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// Carries no tab stop because arrow keys move within a radio group. Each group's first button adds
// WS_GROUP and WS_TABSTOP where it is used.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// Also the base for default buttons: OR-ing BS_DEFPUSHBUTTON works because the plain push button
// type is zero.
constexpr DWORD kButton = kChild | WS_TABSTOP;
// Has the BUTTON class but is neither clickable nor focusable. In the tables it comes before the
// controls it frames.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// WS_VSCROLL lets the opened list scroll when it has more entries than fit, and CBS_AUTOHSCROLL
// does for the text part what ES_AUTOHSCROLL does for edits.
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// Without LBS_NOTIFY the parent would hear nothing when the selection changes. The exact height
// matters because other controls are placed right below the list, as on the file type page.
constexpr DWORD kListBox = kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// Multiple selection stays possible because LVS_SINGLESEL is absent. The columns of the report
// view are not part of a template and have to be added at run time.
constexpr DWORD kListView = kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// DS_CENTER makes the system place the window in the middle of the work area, whatever x and y the
// template gives.
constexpr DWORD kCenteredDialog = kDialog | DS_CENTER;
// The property sheet is the parent window, so the page has neither WS_POPUP nor a system menu.
// Buttons such as Next, Finish or OK belong to the sheet, whose texts are among the strings above.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_CONTROL;
// Edits that take dropped files carry this extended style, as on Windows.
constexpr DWORD kAcceptFiles = 0x00000010;

// One constant for the four wizard pages, so a change of wording reaches all of them at once.
constexpr const char16_t* kWizardCaption = u"匯入精靈";

// The order of the entries is also the Tab order: edit, OK, cancel, help. A label's shortcut goes
// to the next control that can take focus, so the label has to come right before its edit. The
// bottom edge is 62 + 14 = 76, 7 units above the end of the 83 high dialog.
constexpr DialogControl kPasswordControls[] = {
    {IDC_STATIC, u"STATIC", u"", 7, 7, 21, 20, kChild | SS_ICON},
    {IDC_PASSWORD_PROMPT, u"STATIC", u"", 35, 7, 188, 20, kLabel},
    {IDC_PASSWORD_LABEL, u"STATIC", u"密碼(&P):", 35, 36, 50, 10, kLabel},
    {IDC_PASSWORD, u"EDIT", u"", 90, 35, 133, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"確定", 59, 62, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 116, 62, 50, 14, kButton},
    {IDC_PASSWORD_HELP, u"BUTTON", u"說明(&H)", 173, 62, 50, 14, kButton},
};

// The three text lines start empty and have to be filled while work goes on; IDS_PROGRESS_PERCENT
// and IDS_PROGRESS_TIME_LEFT hold matching formats. There is no IDOK button, so the user can only
// cancel. The bar spans 7 to 180, leaving the same margin of 7 on both sides of the 187 wide
// dialog.
constexpr DialogControl kProgressControls[] = {
    {IDC_PROGRESS_STATUS, u"STATIC", u"", 7, 6, 173, 10, kLabel},
    {IDC_PROGRESS_BAR, u"msctls_progress32", u"", 7, 21, 173, 14, kChild | WS_BORDER},
    {IDC_PROGRESS_PERCENT, u"STATIC", u"", 7, 39, 173, 10, kChild | SS_CENTER},
    {IDC_PROGRESS_TIME_LEFT, u"STATIC", u"", 7, 51, 173, 10, kChild | SS_CENTER},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 68, 64, 50, 14, kButton},
};

// Digits are masked by ES_PASSWORD and limited to numbers by ES_NUMBER, which filters typing but
// not pasted text. The prompt is 24 high, enough for the two-line lock messages. The lower edge is
// 74 + 14 = 88 in a height of 95.
constexpr DialogControl kPasscodeControls[] = {
    {IDC_STATIC, u"STATIC", u"", 5, 10, 20, 20, kChild | SS_ICON},
    {IDC_PASSCODE_PROMPT, u"STATIC", u"", 35, 10, 160, 24, kLabel},
    {IDC_PASSCODE_LABEL, u"STATIC", u"密碼(&P):", 10, 48, 47, 10, kLabel},
    {IDC_PASSCODE, u"EDIT", u"", 60, 44, 70, 14, kEdit | ES_NUMBER | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"確定", 37, 74, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 91, 74, 50, 14, kButton},
    {IDC_PASSCODE_HELP, u"BUTTON", u"說明(&H)", 145, 74, 50, 14, kButton},
};

// Everything below the line at y 38 belongs to this page; above it stand the title and an
// explanation that quotes the Next button, so that text must match IDS_WIZARD_NEXT. The path edit
// ends at 241 and the browse button runs from 246 to 306, inside the 317 wide page. A longer path
// scrolls in the edit.
constexpr DialogControl kFileTypeControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"選取要匯入的檔案", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"請選取檔案類型並指定要匯入的檔案，然後按一下 [下一步]。", 7, 14, 300, 24,
     kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_FT_TYPE_LABEL, u"STATIC", u"檔案類型(&T):", 21, 47, 120, 10, kLabel},
    {IDC_FT_TYPES, u"LISTBOX", u"", 21, 59, 150, 50, kListBox | WS_BORDER},
    {IDC_FT_DEFAULT_WAB, u"BUTTON", u"使用預設 WAB 檔案(&W)", 21, 115, 200, 10, kCheck},
    {IDC_FT_FILE_LABEL, u"STATIC", u"檔案(&F):", 21, 130, 120, 10, kLabel},
    {IDC_FT_PATH, u"EDIT", u"", 21, 142, 220, 14, kEdit, WS_EX_CLIENTEDGE | kAcceptFiles},
    {IDC_FT_BROWSE, u"BUTTON", u"瀏覽(&R)...", 246, 142, 60, 14, kButton},
    {IDC_FT_LDAP_SETUP, u"BUTTON", u"LDAP 伺服器設定(&L)...", 21, 164, 100, 14, kButton},
};

// Both radio buttons form one group, opened by WS_GROUP on the contact button. The frame is a
// separate control listed before them and covers y 50 to 110, around buttons at 66 and 86. The
// explanation breaks at \n and has room for three lines of 8 units.
constexpr DialogControl kSelectControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"選取目的地", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"請選取檔案要匯入的目的地。\n選取本機通訊錄時，請確認電腦已連接到本機。", 7, 14,
     300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_SEL_GROUP, u"BUTTON", u"選取目的地", 21, 50, 200, 60, kChild | BS_GROUPBOX},
    {IDC_SEL_CONTACT, u"BUTTON", u"連絡人(&C)", 35, 66, 170, 10, kRadio | WS_TABSTOP | WS_GROUP},
    {IDC_SEL_PCFAX, u"BUTTON", u"PC 傳真通訊錄(&P)", 35, 86, 170, 10, kRadio | WS_TABSTOP},
};

// Label, button and edit repeat five times with ids counted up from a base, so IDC_CSV_ROW_EDIT0 +
// 3 is the fourth edit, at y 67 + 3 * 28 = 151. The ids must be consecutive for code to reach a
// row by index. The PC fax labels in kStrings number four and the contact labels five, so the
// layout covers the longer set. The title starts empty because there is a separate title string
// for each destination. The first-row check box is two lines high and ends at 121, just left of
// the rows at 125.
constexpr DialogControl kCsvControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"請為每個項目指定對應的欄位，然後按一下 [下一步]。", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_CSV_COLUMNS_LABEL, u"STATIC", u"選取要匯入的項目(&I):", 7, 43, 110, 10, kLabel},
    {IDC_CSV_COLUMNS, u"LISTBOX", u"", 7, 55, 110, 110, kListBox | WS_BORDER},
    {IDC_CSV_ROW_LABEL0, u"STATIC", u"", 125, 56, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0, u"BUTTON", u"指定", 125, 67, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0, u"EDIT", u"", 168, 67, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 1, u"STATIC", u"", 125, 84, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 1, u"BUTTON", u"指定", 125, 95, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 1, u"EDIT", u"", 168, 95, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 2, u"STATIC", u"", 125, 112, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 2, u"BUTTON", u"指定", 125, 123, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 2, u"EDIT", u"", 168, 123, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 3, u"STATIC", u"", 125, 140, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 3, u"BUTTON", u"指定", 125, 151, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 3, u"EDIT", u"", 168, 151, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 4, u"STATIC", u"", 125, 168, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 4, u"BUTTON", u"指定", 125, 179, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 4, u"EDIT", u"", 168, 179, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_FIRST_ROW_TITLE, u"BUTTON", u"將第一列視為標題(&F)", 7, 172, 114, 18, kCheck | BS_MULTILINE},
};

// The text tells the user that the Finish button starts the import, so it must keep the word used
// in IDS_WIZARD_FINISH. The list takes WS_BORDER, a thin frame, instead of the sunken
// WS_EX_CLIENTEDGE used by the lists of the selection dialogs. The reselect button ends at 178 +
// 14 = 192, 1 unit above the page end.
constexpr DialogControl kResultControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"確認要匯入的資料", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"請確認要匯入的資料。按一下 [完成] 開始匯入。", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_RES_COUNT, u"STATIC", u"", 7, 45, 200, 10, kLabel},
    {IDC_RES_LIST, u"SysListView32", u"", 7, 58, 303, 116,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
    {IDC_RES_RESELECT, u"BUTTON", u"重新選取記錄...", 230, 178, 80, 14, kButton},
};

// Data moves from the left list to the right one, and the table order makes Tab follow that path:
// source, add, delete, import list, then the dialog buttons. The bottom row ends at 186 + 14 =
// 200, 7 units above the edge of the 207 high dialog.
constexpr DialogControl kSelLineControls[] = {
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"選取要匯入的資料(&S):", 7, 6, 170, 10, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"新增(&A) >>", 184, 74, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"<< 刪除(&D)", 184, 94, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"要匯入的資料(&I):", 241, 6, 170, 10, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"確定", 249, 186, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 305, 186, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"說明(&H)", 361, 186, 50, 14, kButton},
};

// A keyword row comes first in both position and Tab order, since the source list is searched for
// before it is picked from. The other controls keep the ids of kSelLineControls. The button row
// moves only from 186 to 188, because the lists lose 20 units of height.
constexpr DialogControl kLdapSelLineControls[] = {
    {IDC_LDAP_KEYWORD_LABEL, u"STATIC", u"搜尋關鍵字(&K)", 7, 8, 70, 10, kLabel},
    {IDC_LDAP_KEYWORD, u"EDIT", u"", 80, 7, 200, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAP_SEARCH, u"BUTTON", u"搜尋(&E)", 287, 7, 50, 14, kButton},
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"選取要匯入的資料(&S):", 7, 27, 170, 10, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"新增(&A) >>", 184, 90, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"刪除(&D)", 184, 110, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"要匯入的資料(&I):", 241, 27, 170, 10, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"確定", 249, 188, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 305, 188, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"說明(&H)", 361, 188, 50, 14, kButton},
};

// User name, password and the secure option are drawn inside the frame, but they belong to it only
// visually; enabling or disabling them with the authentication check box is up to code. The port
// edit is 40 wide, enough for the five digits of 65535.
constexpr DialogControl kServerControls[] = {
    {IDC_LDAPS_SERVER_LABEL, u"STATIC", u"伺服器名稱(&S):", 7, 9, 68, 10, kLabel},
    {IDC_LDAPS_SERVER, u"EDIT", u"", 78, 7, 167, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PORT_LABEL, u"STATIC", u"連接埠號碼(&O):", 7, 28, 68, 10, kLabel},
    {IDC_LDAPS_PORT, u"EDIT", u"", 78, 26, 40, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SSL, u"BUTTON", u"使用 SSL 連線(&U)", 128, 28, 117, 10, kCheck},
    {IDC_LDAPS_AUTH_GROUP, u"BUTTON", u"驗證資訊", 7, 46, 238, 100, kGroup},
    {IDC_LDAPS_AUTH, u"BUTTON", u"此伺服器需要驗證(&T)", 14, 60, 224, 10, kCheck},
    {IDC_LDAPS_USER_LABEL, u"STATIC", u"使用者名稱(&N):", 14, 79, 60, 10, kLabel},
    {IDC_LDAPS_USER, u"EDIT", u"", 78, 77, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PASSWORD_LABEL, u"STATIC", u"密碼(&P):", 14, 100, 60, 10, kLabel},
    {IDC_LDAPS_PASSWORD, u"EDIT", u"", 78, 98, 160, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SECURE, u"BUTTON", u"使用安全密碼驗證(&E)", 14, 124, 224, 10, kCheck},
    {IDC_LDAPS_REFERRALS, u"BUTTON", u"啟用參照(&R)", 7, 156, 160, 10, kCheck},
    {IDC_LDAPS_TEST, u"BUTTON", u"連線測試(&C)", 165, 180, 80, 14, kButton},
};

// Two radio groups share one page, and each starts with a button that has WS_GROUP.
// IDC_LDAPL_SECONDS has it too, so arrow keys in the timeout group stop before the edit. If a
// range changes, the labels (1 - 999) and (5 - 120) and the two range messages in kStrings have to
// change with it. IDC_LDAPS_TEST also appears on the server page with another text, so a handler
// has to know which page sent it.
constexpr DialogControl kLookupControls[] = {
    {IDC_LDAPL_BASE_DN_LABEL, u"STATIC", u"搜尋基礎 DN(&B):", 7, 6, 238, 10, kLabel},
    {IDC_LDAPL_BASE_DN, u"EDIT", u"", 7, 18, 238, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_MAX_LABEL, u"STATIC", u"從伺服器擷取的搜尋結果數目上限(&M):", 7, 39, 238, 10, kLabel},
    {IDC_LDAPL_MAX_RESULTS, u"EDIT", u"", 7, 51, 36, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_RANGE_LABEL, u"STATIC", u"(1 - 999)", 48, 53, 60, 10, kLabel},
    {IDC_LDAPL_SCOPE_GROUP, u"BUTTON", u"搜尋範圍", 7, 72, 238, 28, kGroup},
    {IDC_LDAPL_LEVEL1, u"BUTTON", u"一層(&1)", 14, 84, 90, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_SUBTREE, u"BUTTON", u"子樹狀結構(&S)", 120, 84, 90, 10, kRadio},
    {IDC_LDAPL_TIMEOUT_GROUP, u"BUTTON", u"搜尋逾時", 7, 106, 238, 50, kGroup},
    {IDC_LDAPL_SERVER_TIMEOUT, u"BUTTON", u"與伺服器逾時相同(&E)", 14, 118, 224, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_OWN_TIMEOUT, u"BUTTON", u"指定時間 (秒)(&P)", 14, 136, 110, 10, kRadio},
    {IDC_LDAPL_SECONDS, u"EDIT", u"", 126, 134, 30, 14, kEdit | ES_NUMBER | WS_GROUP, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_SECONDS_LABEL, u"STATIC", u"秒 (5 - 120)", 160, 136, 80, 10, kLabel},
    {IDC_LDAPL_ATTRIBUTES, u"BUTTON", u"屬性(&A)...", 7, 180, 80, 14, kButton},
    {IDC_LDAPS_TEST, u"BUTTON", u"搜尋測試(&T)", 165, 180, 80, 14, kButton},
};

// Each combo pairs with the label before it, whose shortcut leads to it. The fields are the same
// five that the IDS_LDAP_ATTR_ names in kStrings cover, so a new attribute needs a row here and a
// name there. The last row starts at 83, and a sixth at 102 would run into the buttons at 108.
constexpr DialogControl kAttributeControls[] = {
    {IDC_ATTR_NAME_LABEL, u"STATIC", u"名稱(&N):", 7, 9, 70, 10, kLabel},
    {IDC_ATTR_NAME, u"COMBOBOX", u"", 80, 7, 140, 60, kCombo},
    {IDC_ATTR_FAX_LABEL, u"STATIC", u"傳真號碼(&F):", 7, 28, 70, 10, kLabel},
    {IDC_ATTR_FAX, u"COMBOBOX", u"", 80, 26, 140, 60, kCombo},
    {IDC_ATTR_MAIL_LABEL, u"STATIC", u"電子郵件地址(&E):", 7, 47, 70, 10, kLabel},
    {IDC_ATTR_MAIL, u"COMBOBOX", u"", 80, 45, 140, 60, kCombo},
    {IDC_ATTR_COMPANY_LABEL, u"STATIC", u"公司名稱(&C):", 7, 66, 70, 10, kLabel},
    {IDC_ATTR_COMPANY, u"COMBOBOX", u"", 80, 64, 140, 60, kCombo},
    {IDC_ATTR_MEMO_LABEL, u"STATIC", u"備忘(&M):", 7, 85, 70, 10, kLabel},
    {IDC_ATTR_MEMO, u"COMBOBOX", u"", 80, 83, 140, 60, kCombo},
    {qm::ui::IDOK, u"BUTTON", u"確定", 116, 108, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"取消", 170, 108, 50, 14, kButton},
};

// The only place where a control table meets its dialog size, so a control moved outward may need
// a new width or height here. For example, kServerControls reaches 245 and 194, which leaves 7
// units in 252 by 201. Progress and passcode use 9 point type, the rest 8, and since dialog units
// follow the font, their boxes grow with it.
constexpr DialogTemplate kDialogs[] = {
    {IDD_PASSWORD, u"輸入密碼", 0, 0, 230, 83, kCenteredDialog, 0, u"MS Shell Dlg", 8, kPasswordControls},
    {IDD_PROGRESS, u"請稍候...", 0, 0, 187, 85, kDialog, 0, u"MS Shell Dlg", 9, kProgressControls},
    {IDD_PASSCODE, u"輸入密碼", 0, 0, 202, 95, kDialog, 0, u"MS Shell Dlg", 9, kPasscodeControls},
    {IDD_IMPORT_FILETYPE, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kFileTypeControls},
    {IDD_IMPORT_SELECT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kSelectControls},
    {IDD_IMPORT_CSV, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kCsvControls},
    {IDD_IMPORT_RESULT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kResultControls},
    {IDD_IMPORT_SELLINE, u"選取要匯入的資料", 0, 0, 418, 207, kDialog, 0, u"MS Shell Dlg", 8, kSelLineControls},
    {IDD_LDAP_SELLINE, u"選取要匯入的資料", 0, 0, 418, 209, kDialog, 0, u"MS Shell Dlg", 8, kLdapSelLineControls},
    {IDD_LDAP_SERVER, u"伺服器設定", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kServerControls},
    {IDD_LDAP_LOOKUP, u"搜尋準則", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kLookupControls},
    {IDD_LDAP_ATTRIBUTES, u"屬性", 0, 0, 227, 129, kCenteredDialog, 0, u"MS Shell Dlg", 8, kAttributeControls},
};

// The tag must match the texts, since nothing in the tables themselves names a language. All the
// data is constant and built at compile time, so no initialisation order has to be observed.
constexpr LanguageTables kChineseTraditional{
    .language = kLangChineseTraditional, .strings = kStrings, .dialogs = kDialogs};

}  // namespace

// Returns the same read-only object on each call and allocates nothing. Table names such as
// kStrings repeat those of the Simplified Chinese file without a clash, because the unnamed
// namespace gives them internal linkage; this function is the way in from outside.
const LanguageTables& TolvexaChineseTraditionalResources() { return kChineseTraditional; }
