// Korean resources of the library: its messages and the templates of its dialogs and
// property pages. A template keeps the English layout unless its texts need more room.
#include "IFDLL/resources/DeviceResource.h"
#include "IFDLL/resources/ImportResource.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

using namespace qm::res;

// Holds the Korean texts of the whole library in one table: the messages, and twelve dialog
// templates built from the control arrays below. Style constants are shared by all templates, and
// the accessor at the end returns the finished table. Format marks must match the arguments that
// code passes, in kind and order: IDS_LDAP_FOUND takes the counts of recipients, companies and
// memos in that order, and swapping two marks' words would mislabel the numbers. Mnemonics stand
// in brackets after the Korean word, as in 암호(&P), because a Hangul syllable cannot serve as an
// Alt key.
constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"파일을 덮어씁니다. 계속하시겠습니까?"},
    {IDS_INVALID_PASSWORD, u"암호가 잘못되었습니다. 다시 입력하십시오."},
    {IDS_PASSWORD_MAY_BE_SET, u"파일에 암호를 설정할 수 있습니다.\n필요하면 암호를 설정하십시오."},
    {IDS_PASSWORD_REQUIRED, u"파일에 암호가 설정되어 있습니다.\n암호를 입력하십시오."},
    {IDS_INVALID_PASSCODE, u"암호가 잘못되었습니다. 다시 입력하십시오."},
    {IDS_CONFIRM_MACHINE_OVERWRITE, u"기기의 데이터를 덮어씁니다. 계속하시겠습니까?"},
    {IDS_RETRIEVING_STATUS, u"상태를 가져오는 중..."},
    {IDS_AUTHENTICATING, u"암호 인증 중..."},
    {IDS_READING, u"읽는 중..."},
    {IDS_UPDATING, u"업데이트하는 중..."},
    {IDS_CANCELING, u"취소하는 중..."},
    {IDS_PROGRESS_PERCENT, u"%d%%"},
    {IDS_PROGRESS_TIME_LEFT, u"예상 남은 시간: %d초"},
    {IDS_PANEL_LOCK_PROMPT, u"장치에 패널 잠금 암호가 설정되어 있습니다.\n암호를 입력하십시오."},
    {IDS_SCANFAX_LOCK_PROMPT, u"장치에 스캔/팩스 잠금 암호가 설정되어 있습니다.\n암호를 입력하십시오."},
    {IDS_ENTER_4_DIGITS, u"4자리 숫자를 입력하십시오."},
    {IDS_WARNING, u"경고"},
    {IDS_INFORMATION, u"정보"},
    {IDS_WIZARD_BACK, u"< 뒤로(&B)"},
    {IDS_WIZARD_NEXT, u"다음(&N) >"},
    {IDS_WIZARD_FINISH, u"마침"},
    {IDS_SHEET_OK, u"확인"},
    {IDS_SHEET_CANCEL, u"취소"},
    {IDS_SHEET_HELP, u"도움말"},
    {IDS_IMP_ASSIGN, u"할당"},
    {IDS_IMP_UNASSIGN, u"취소"},
    {IDS_IMP_PCFAX_NAME, u"이름"},
    {IDS_IMP_PCFAX_NAME_LABEL, u"이름(&A):"},
    {IDS_IMP_PCFAX_FAX, u"팩스 번호"},
    {IDS_IMP_PCFAX_FAX_LABEL, u"팩스 번호(&X):"},
    {IDS_IMP_PCFAX_COMPANY, u"회사 이름"},
    {IDS_IMP_PCFAX_COMPANY_LABEL, u"회사 이름(&C):"},
    {IDS_IMP_PCFAX_NOTE, u"비고"},
    {IDS_IMP_PCFAX_NOTE_LABEL, u"비고(&O):"},
    {IDS_IMP_FAXONLY_NAME, u"이름"},
    {IDS_IMP_FAXONLY_FAX, u"팩스 번호"},
    {IDS_IMP_MAILONLY_NAME, u"이름"},
    {IDS_IMP_MAILONLY_MAIL, u"전자 메일 주소"},
    {IDS_IMP_FAX_NAME, u"이름"},
    {IDS_IMP_FAX_NAME_LABEL, u"이름(&A):"},
    {IDS_IMP_FAX_FAX, u"팩스 번호"},
    {IDS_IMP_FAX_FAX_LABEL, u"팩스 번호(&X):"},
    {IDS_IMP_SOURCE_LDAP, u"LDAP 서버"},
    {IDS_LDAP_SETUP, u"LDAP 설정"},
    {IDS_IMP_ITEM_COUNT, u"%d개 항목을 가져옵니다."},
    {IDS_LDAP_CONFIGURE_NOW, u"LDAP 주소록을 가져오려면 LDAP 서버를 구성해야 합니다. 지금 서버를 구성하시겠습니까?"},
    {IDS_ADDR_SELECT, u"선택"},
    {IDS_ADDR_CAPTION, u"주소록으로 가져오기"},
    {IDS_ADDR_WELLS, u"가져올 주소"},
    {IDS_IMP_SOURCE_CSV, u"CSV 파일"},
    {IDS_IMP_SOURCE_WAB, u"WAB 파일"},
    {IDS_IMP_SOURCE_MAPI, u"MAPI 사용"},
    {IDS_IMP_CSV_FILTER, u"CSV 파일 (*.csv)|*.csv|모든 파일 (*.*)|*.*||"},
    {IDS_IMP_WAB_FILTER, u"WAB 파일 (*.wab)|*.wab|모든 파일 (*.*)|*.*||"},
    {IDS_IMP_CSV_EXT, u"csv"},
    {IDS_IMP_WAB_EXT, u"wab"},
    {IDS_IMP_FILE_NOT_FOUND, u"지정한 파일을 찾을 수 없습니다."},
    {IDS_IMP_LIMIT, u"가져올 수 있는 최대 항목 수는 %d개입니다."},
    {IDS_IMP_LIMIT_DROPPED, u"가져올 수 있는 최대 항목 수는 %d개입니다. 한도를 초과한 항목은 취소되었습니다."},
    {IDS_IMP_CSV_UNREADABLE, u"CSV 파일을 읽을 수 없습니다."},
    {IDS_IMP_FAILED, u"가져올 수 없습니다."},
    {IDS_IMP_TITLE_PCFAX, u"항목 할당(PC 팩스 주소록)"},
    {IDS_IMP_TITLE_FAX, u"항목 할당(팩스)"},
    {IDS_IMP_ASSIGN_FOR, u"다음 항목을 할당하십시오.\n\n"},
    {IDS_IMP_ASSIGN_ITEM, u"%s\n"},
    {IDS_IMP_CONFIRM_DELETE, u"선택한 데이터를 삭제하시겠습니까?"},
    {IDS_FILL_IN, u"다음 항목을 입력하십시오.\n\n"},
    {IDS_LDAP_ATTR_NAME, u"이름의 특성 이름"},
    {IDS_LDAP_ATTR_FAX, u"팩스 번호의 특성 이름"},
    {IDS_LDAP_ATTR_MAIL, u"전자 메일 주소의 특성 이름"},
    {IDS_LDAP_ATTR_COMPANY, u"회사 이름의 특성 이름"},
    {IDS_LDAP_ATTR_MEMO, u"메모의 특성 이름"},
    {IDS_LDAP_INVALID_CHARS, u"%s에 잘못된 문자가 있습니다."},
    {IDS_LDAP_ALLOWED_CHARS, u"영숫자(a-z A-Z 0-9)와 기호만 사용할 수 있습니다."},
    {IDS_LDAP_SERVER_NAME, u"서버 이름"},
    {IDS_LDAP_USER_NAME, u"사용자 이름"},
    {IDS_LDAP_PASSWORD, u"암호"},
    {IDS_LDAP_CONNECTED, u"서버에 연결되었습니다."},
    {IDS_LDAP_SERVER_DOWN, u"서버에 연결할 수 없습니다. 서버 이름과 포트 번호가 올바른지 확인하십시오."},
    {IDS_LDAP_AUTH_FAILED, u"인증하지 못했습니다. 인증 정보가 올바른지 확인하십시오."},
    {IDS_LDAP_CONNECT_FAILED, u"서버에 연결할 수 없습니다."},
    {IDS_LDAP_BASE_DN, u"기본 DN"},
    {IDS_LDAP_SECONDS_RANGE, u"시간(초)을 5 - 120 범위에서 지정하십시오."},
    {IDS_LDAP_MAX_RESULTS_RANGE, u"서버에서 가져올 최대 검색 결과 수를 1 - 999 범위에서 지정하십시오."},
    {IDS_LDAP_PORT_RANGE, u"포트 번호를 389, 636, 3268, 3269 또는 5000 - 65535 범위의 값으로 지정하십시오."},
    {IDS_LDAP_FOUND, u"다음 주소록 데이터를 찾았습니다.\n받는 사람 %d개, 회사 %d개, 메모 %d개"},
    {IDS_LDAP_NO_ENTRIES, u"검색 조건과 일치하는 항목이 없습니다."},
    {IDS_LDAP_SKIPPED,
     u"받는 사람 데이터를 가져올 수 없는 항목이 %d개 있습니다. 가져올 수 없는 받는 사람은 목록에 표시되지 않습니다."},
    {IDS_LDAP_SEARCH_ERROR, u"검색 오류가 발생했습니다."},
    {IDS_IMP_CONTACT_NAME_LABEL, u"이름(&A):"},
    {IDS_IMP_CONTACT_INDEX_LABEL, u"색인 키(&D):"},
    {IDS_IMP_CONTACT_FAX_LABEL, u"팩스 번호(&X):"},
    {IDS_IMP_CONTACT_MAIL_LABEL, u"전자 메일 주소(&E):"},
    {IDS_IMP_TITLE_CONTACT, u"항목 할당(연락처)"},
    {IDS_IMP_CONTACT_NAME, u"이름"},
    {IDS_IMP_CONTACT_INDEX, u"색인 키"},
    {IDS_IMP_CONTACT_FAX, u"팩스 번호"},
    {IDS_IMP_CONTACT_MAIL, u"전자 메일 주소"},
    {IDS_LDAP_BAD_FILTER, u"검색 형식이 잘못되었습니다. 올바른 형식을 입력하십시오."},
    {IDS_LDAP_DUPLICATE_ATTR, u"특성 값이 중복됩니다. 고유한 특성 값을 선택하십시오."},
    {IDS_LDAP_PASSWORD_NOT_SEALED, u"암호를 저장할 수 없습니다. 이 사용자의 암호를 보호하는 키를 읽거나 만들 수 없습니다."},
    {IDS_IMP_CONTACT_FAVORITE, u"즐겨찾기"},
    {IDS_IMP_CONTACT_FAVORITE_LABEL, u"즐겨찾기(&V):"},
};

// Base of the control styles; a control without WS_VISIBLE would exist but not show.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Plain left-aligned text. A long text wraps at the control's width, so the height decides how
// many lines can be seen.
constexpr DWORD kLabel = kChild | SS_LEFT;
// Lets text scroll sideways past the edit's width. Uses that need more add it on the spot, such as
// ES_PASSWORD, ES_NUMBER or ES_READONLY.
constexpr DWORD kEdit = kChild | WS_TABSTOP | ES_AUTOHSCROLL;
// The automatic style makes the box toggle itself on a click, so code only has to read its state.
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
// Has no WS_TABSTOP because its users differ: both buttons of the destination page add it, while
// on the search page only the first button of each group does.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// Without a button type a BUTTON is a push button, since BS_PUSHBUTTON is 0. This also lets the OK
// buttons add BS_DEFPUSHBUTTON, which makes Enter press them.
constexpr DWORD kButton = kChild | WS_TABSTOP;
// A group box only draws a frame and a title. It does not group the radio buttons inside it;
// WS_GROUP does that.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// The field can be typed in as well as chosen from, and the scroll bar shows once the list
// outgrows its opened height.
constexpr DWORD kCombo = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
// Selection changes are reported to the page through LBS_NOTIFY, and the list keeps its template
// height even if the last row is cut.
constexpr DWORD kListBox = kChild | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// Report view shows columns. The selection stays visible while the focus is on another control, so
// the user can see which rows Add or Delete will act on.
constexpr DWORD kListView = kChild | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
// A popup window with a title bar and a close box, for dialogs that open on their own and not
// inside a sheet.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Used by the password and attribute dialogs, the same two that carry DS_CENTER in English.
constexpr DWORD kCenteredDialog = kDialog | DS_CENTER;
// For templates that a wizard or property sheet hosts. WS_CHILD places the page inside the sheet,
// and DS_CONTROL joins its controls to the sheet's keyboard navigation.
constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_CONTROL;
// Edits that take dropped files carry this extended style, as on Windows.
constexpr DWORD kAcceptFiles = 0x00000010;

// Shared by the four wizard pages, so the title does not change from page to page.
constexpr const char16_t* kWizardCaption = u"가져오기 마법사";

// Single-line labels are 10 units high where English has 8, and start one unit higher to keep
// their centre. The password label goes from 37 with height 8 to 36 with height 10, and its middle
// stays at 41. The prompt keeps 20 units, room for the two lines that the password messages split
// with a line break.
constexpr DialogControl kPasswordControls[] = {
    {IDC_STATIC, u"STATIC", u"", 7, 7, 21, 20, kChild | SS_ICON},
    {IDC_PASSWORD_PROMPT, u"STATIC", u"", 35, 7, 188, 20, kLabel},
    {IDC_PASSWORD_LABEL, u"STATIC", u"암호(&P):", 35, 36, 50, 10, kLabel},
    {IDC_PASSWORD, u"EDIT", u"", 90, 35, 133, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"확인", 59, 62, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"취소", 116, 62, 50, 14, kButton},
    {IDC_PASSWORD_HELP, u"BUTTON", u"도움말(&H)", 173, 62, 50, 14, kButton},
};

// The taller texts still clear each other: percent runs from 39 to 49, time left from 51 to 61,
// and Cancel begins at 64. Another unit or two of height would need the rows moved apart. The bar
// between them keeps its English place.
constexpr DialogControl kProgressControls[] = {
    {IDC_PROGRESS_STATUS, u"STATIC", u"", 7, 6, 173, 10, kLabel},
    {IDC_PROGRESS_BAR, u"msctls_progress32", u"", 7, 21, 173, 14, kChild | WS_BORDER},
    {IDC_PROGRESS_PERCENT, u"STATIC", u"", 7, 39, 173, 10, kChild | SS_CENTER},
    {IDC_PROGRESS_TIME_LEFT, u"STATIC", u"", 7, 51, 173, 10, kChild | SS_CENTER},
    {qm::ui::IDCANCEL, u"BUTTON", u"취소", 68, 64, 50, 14, kButton},
};

// The edit combines ES_NUMBER and ES_PASSWORD, so it takes digits and shows them masked. The
// number of digits is not limited by the template. The three buttons lie 4 units apart and end at
// 145 + 50 = 195, which leaves 7 of the dialog's 202 units free.
constexpr DialogControl kPasscodeControls[] = {
    {IDC_STATIC, u"STATIC", u"", 5, 10, 20, 20, kChild | SS_ICON},
    {IDC_PASSCODE_PROMPT, u"STATIC", u"", 35, 10, 160, 24, kLabel},
    {IDC_PASSCODE_LABEL, u"STATIC", u"암호(&P):", 10, 48, 47, 10, kLabel},
    {IDC_PASSCODE, u"EDIT", u"", 60, 44, 70, 14, kEdit | ES_NUMBER | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"확인", 37, 74, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"취소", 91, 74, 50, 14, kButton},
    {IDC_PASSCODE_HELP, u"BUTTON", u"도움말(&H)", 145, 74, 50, 14, kButton},
};

// The explanation starts at 14, right below the title, and is 24 high, so two lines fit and end at
// the etched line at 38. English gets by with 18 units on this page. The explanation quotes the
// Next button as [다음], which has to match IDS_WIZARD_NEXT. The file filters in the string table
// are pairs of shown text and pattern, divided by bars and closed by two bars; only the shown text
// may be translated, since *.csv and *.wab do the matching.
constexpr DialogControl kFileTypeControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"가져올 파일 선택", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"파일 형식을 선택하고 가져올 파일을 지정한 다음 [다음]을 클릭하십시오.", 7, 14,
     300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_FT_TYPE_LABEL, u"STATIC", u"파일 형식(&T):", 21, 47, 120, 10, kLabel},
    {IDC_FT_TYPES, u"LISTBOX", u"", 21, 59, 150, 50, kListBox | WS_BORDER},
    {IDC_FT_DEFAULT_WAB, u"BUTTON", u"기본 WAB 파일 사용(&W)", 21, 115, 200, 10, kCheck},
    {IDC_FT_FILE_LABEL, u"STATIC", u"파일(&F):", 21, 130, 120, 10, kLabel},
    {IDC_FT_PATH, u"EDIT", u"", 21, 142, 220, 14, kEdit, WS_EX_CLIENTEDGE | kAcceptFiles},
    {IDC_FT_BROWSE, u"BUTTON", u"찾아보기(&R)...", 246, 142, 60, 14, kButton},
    {IDC_FT_LDAP_SETUP, u"BUTTON", u"LDAP 서버 설정(&L)...", 21, 164, 100, 14, kButton},
};

// WS_GROUP on the first radio button starts the group, and with no later WS_GROUP it runs to the
// end of the page, so the two choices exclude each other. The group box comes before them and has
// their frame's size, 21 to 221 across and 50 to 110 down; a third choice at the same step of 20
// units would start at 106 and cross its lower edge.
constexpr DialogControl kSelectControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"대상 선택", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC",
     u"파일을 가져올 대상을 선택하십시오.\n기기 주소록을 선택한 경우 PC가 기기에 연결되어 있는지 확인하십시오.", 7, 14,
     300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_SEL_GROUP, u"BUTTON", u"대상 선택", 21, 50, 200, 60, kChild | BS_GROUPBOX},
    {IDC_SEL_CONTACT, u"BUTTON", u"연락처(&C)", 35, 66, 170, 10, kRadio | WS_TABSTOP | WS_GROUP},
    {IDC_SEL_PCFAX, u"BUTTON", u"PC 팩스 주소록(&P)", 35, 86, 170, 10, kRadio | WS_TABSTOP},
};

constexpr DialogControl kCsvControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"각 항목에 열을 할당한 다음 [다음]을 클릭하십시오.", 7, 14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_CSV_COLUMNS_LABEL, u"STATIC", u"가져올 항목 선택(&I):", 7, 43, 110, 10, kLabel},
    {IDC_CSV_COLUMNS, u"LISTBOX", u"", 7, 55, 110, 110, kListBox | WS_BORDER},
    {IDC_CSV_ROW_LABEL0, u"STATIC", u"", 125, 56, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0, u"BUTTON", u"할당", 125, 67, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0, u"EDIT", u"", 168, 67, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 1, u"STATIC", u"", 125, 84, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 1, u"BUTTON", u"할당", 125, 95, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 1, u"EDIT", u"", 168, 95, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 2, u"STATIC", u"", 125, 112, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 2, u"BUTTON", u"할당", 125, 123, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 2, u"EDIT", u"", 168, 123, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 3, u"STATIC", u"", 125, 140, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 3, u"BUTTON", u"할당", 125, 151, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 3, u"EDIT", u"", 168, 151, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_ROW_LABEL0 + 4, u"STATIC", u"", 125, 168, 70, 10, kLabel},
    {IDC_CSV_ROW_BUTTON0 + 4, u"BUTTON", u"할당", 125, 179, 40, 14, kButton},
    {IDC_CSV_ROW_EDIT0 + 4, u"EDIT", u"", 168, 179, 140, 14, kEdit | ES_READONLY, WS_EX_CLIENTEDGE},
    {IDC_CSV_FIRST_ROW_TITLE, u"BUTTON", u"첫 번째 행을 제목으로 사용(&F)", 7, 172, 114, 18, kCheck | BS_MULTILINE},
};

// The count text is empty in the template; IDS_IMP_ITEM_COUNT has the matching form and with 12
// reads "12개 항목을 가져옵니다." The explanation quotes the Finish button as [마침], the exact text of
// IDS_WIZARD_FINISH. The list and the reselect button share the right edge 7 + 303 = 230 + 80 =
// 310.
constexpr DialogControl kResultControls[] = {
    {IDC_IMP_TITLE, u"STATIC", u"가져올 데이터 확인", 7, 4, 300, 10, kLabel},
    {IDC_IMP_EXPLANATION, u"STATIC", u"가져올 데이터를 확인하십시오. 가져오기를 시작하려면 [마침]을 클릭하십시오.", 7,
     14, 300, 24, kLabel},
    {IDC_STATIC, u"STATIC", u"", 0, 38, 317, 1, kChild | SS_ETCHEDHORZ},
    {IDC_RES_COUNT, u"STATIC", u"", 7, 45, 200, 10, kLabel},
    {IDC_RES_LIST, u"SysListView32", u"", 7, 58, 303, 116,
     kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS},
    {IDC_RES_RESELECT, u"BUTTON", u"레코드 다시 선택...", 230, 178, 80, 14, kButton},
};

constexpr DialogControl kSelLineControls[] = {
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"가져올 데이터 선택(&S):", 7, 6, 170, 10, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"추가(&A) >>", 184, 74, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"<< 삭제(&D)", 184, 94, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"가져올 데이터(&I):", 241, 6, 170, 10, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 18, 170, 160, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"확인", 249, 186, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"취소", 305, 186, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"도움말(&H)", 361, 186, 50, 14, kButton},
};

constexpr DialogControl kLdapSelLineControls[] = {
    {IDC_LDAP_KEYWORD_LABEL, u"STATIC", u"검색할 키워드(&K)", 7, 8, 70, 10, kLabel},
    {IDC_LDAP_KEYWORD, u"EDIT", u"", 80, 7, 200, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAP_SEARCH, u"BUTTON", u"검색(&E)", 287, 7, 50, 14, kButton},
    {IDC_IMP_SOURCE_LABEL, u"STATIC", u"가져올 데이터 선택(&S):", 7, 27, 170, 10, kLabel},
    {IDC_IMP_SOURCE_LIST, u"SysListView32", u"", 7, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {IDC_IMP_ADD, u"BUTTON", u"추가(&A) >>", 184, 90, 50, 14, kButton},
    {IDC_IMP_DELETE, u"BUTTON", u"삭제(&D)", 184, 110, 50, 14, kButton},
    {IDC_IMP_IMPORT_LABEL, u"STATIC", u"가져올 데이터(&I):", 241, 27, 170, 10, kLabel},
    {IDC_IMP_IMPORT_LIST, u"SysListView32", u"", 241, 39, 170, 140, kListView, WS_EX_CLIENTEDGE},
    {qm::ui::IDOK, u"BUTTON", u"확인", 249, 188, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"취소", 305, 188, 50, 14, kButton},
    {IDC_IMP_HELP, u"BUTTON", u"도움말(&H)", 361, 188, 50, 14, kButton},
};

// The field names also exist as strings without mnemonics, for use inside messages:
// IDS_LDAP_INVALID_CHARS with 서버 이름 reads "서버 이름에 잘못된 문자가 있습니다." The particle 에 has one form
// whatever sound comes before it, so the message fits each name put in. ES_NUMBER stops letters in
// the port but not a port outside the values that IDS_LDAP_PORT_RANGE lists.
constexpr DialogControl kServerControls[] = {
    {IDC_LDAPS_SERVER_LABEL, u"STATIC", u"서버 이름(&S):", 7, 9, 68, 10, kLabel},
    {IDC_LDAPS_SERVER, u"EDIT", u"", 78, 7, 167, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PORT_LABEL, u"STATIC", u"포트 번호(&O):", 7, 28, 68, 10, kLabel},
    {IDC_LDAPS_PORT, u"EDIT", u"", 78, 26, 40, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SSL, u"BUTTON", u"SSL 연결 사용(&U)", 128, 28, 117, 10, kCheck},
    {IDC_LDAPS_AUTH_GROUP, u"BUTTON", u"인증 정보", 7, 46, 238, 100, kGroup},
    {IDC_LDAPS_AUTH, u"BUTTON", u"이 서버는 인증이 필요함(&T)", 14, 60, 224, 10, kCheck},
    {IDC_LDAPS_USER_LABEL, u"STATIC", u"사용자 이름(&N):", 14, 79, 60, 10, kLabel},
    {IDC_LDAPS_USER, u"EDIT", u"", 78, 77, 160, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_PASSWORD_LABEL, u"STATIC", u"암호(&P):", 14, 100, 60, 10, kLabel},
    {IDC_LDAPS_PASSWORD, u"EDIT", u"", 78, 98, 160, 14, kEdit | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {IDC_LDAPS_SECURE, u"BUTTON", u"인증에 보안 암호 사용(&E)", 14, 124, 224, 10, kCheck},
    {IDC_LDAPS_REFERRALS, u"BUTTON", u"참조 사용(&R)", 7, 156, 160, 10, kCheck},
    {IDC_LDAPS_TEST, u"BUTTON", u"연결 테스트(&C)", 165, 180, 80, 14, kButton},
};

// The ranges 1 - 999 and 5 - 120 stand in the labels here and again in IDS_LDAP_MAX_RESULTS_RANGE
// and IDS_LDAP_SECONDS_RANGE, so new limits have to be written in both places. The scope and the
// time-out choices are separate radio groups, each opened by WS_GROUP on its first button, and the
// seconds edit opens a new group to close the last one. The test button reuses the server page's
// id with another text.
constexpr DialogControl kLookupControls[] = {
    {IDC_LDAPL_BASE_DN_LABEL, u"STATIC", u"검색 기본 DN(&B):", 7, 6, 238, 10, kLabel},
    {IDC_LDAPL_BASE_DN, u"EDIT", u"", 7, 18, 238, 14, kEdit, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_MAX_LABEL, u"STATIC", u"서버에서 가져올 최대 검색 결과 수(&M):", 7, 39, 238, 10, kLabel},
    {IDC_LDAPL_MAX_RESULTS, u"EDIT", u"", 7, 51, 36, 14, kEdit | ES_NUMBER, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_RANGE_LABEL, u"STATIC", u"(1 - 999)", 48, 53, 60, 10, kLabel},
    {IDC_LDAPL_SCOPE_GROUP, u"BUTTON", u"검색 범위", 7, 72, 238, 28, kGroup},
    {IDC_LDAPL_LEVEL1, u"BUTTON", u"수준 1(&1)", 14, 84, 90, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_SUBTREE, u"BUTTON", u"하위 트리(&S)", 120, 84, 90, 10, kRadio},
    {IDC_LDAPL_TIMEOUT_GROUP, u"BUTTON", u"검색 시간 제한", 7, 106, 238, 50, kGroup},
    {IDC_LDAPL_SERVER_TIMEOUT, u"BUTTON", u"서버 시간 제한과 같음(&E)", 14, 118, 224, 10,
     kRadio | WS_GROUP | WS_TABSTOP},
    {IDC_LDAPL_OWN_TIMEOUT, u"BUTTON", u"시간(초) 지정(&P)", 14, 136, 110, 10, kRadio},
    {IDC_LDAPL_SECONDS, u"EDIT", u"", 126, 134, 30, 14, kEdit | ES_NUMBER | WS_GROUP, WS_EX_CLIENTEDGE},
    {IDC_LDAPL_SECONDS_LABEL, u"STATIC", u"초(5 - 120)", 160, 136, 80, 10, kLabel},
    {IDC_LDAPL_ATTRIBUTES, u"BUTTON", u"특성(&A)...", 7, 180, 80, 14, kButton},
    {IDC_LDAPS_TEST, u"BUTTON", u"검색 테스트(&T)", 165, 180, 80, 14, kButton},
};

// The combo height of 60 covers the opened list, so rows 19 units apart do not collide while the
// lists are closed. The five fields are the ones that the IDS_LDAP_ATTR strings name, so a field
// added here needs a string of its own as well. Each label stays directly ahead of its combo box
// for the mnemonic to work.
constexpr DialogControl kAttributeControls[] = {
    {IDC_ATTR_NAME_LABEL, u"STATIC", u"이름(&N):", 7, 9, 70, 10, kLabel},
    {IDC_ATTR_NAME, u"COMBOBOX", u"", 80, 7, 140, 60, kCombo},
    {IDC_ATTR_FAX_LABEL, u"STATIC", u"팩스 번호(&F):", 7, 28, 70, 10, kLabel},
    {IDC_ATTR_FAX, u"COMBOBOX", u"", 80, 26, 140, 60, kCombo},
    {IDC_ATTR_MAIL_LABEL, u"STATIC", u"전자 메일 주소(&E):", 7, 47, 70, 10, kLabel},
    {IDC_ATTR_MAIL, u"COMBOBOX", u"", 80, 45, 140, 60, kCombo},
    {IDC_ATTR_COMPANY_LABEL, u"STATIC", u"회사 이름(&C):", 7, 66, 70, 10, kLabel},
    {IDC_ATTR_COMPANY, u"COMBOBOX", u"", 80, 64, 140, 60, kCombo},
    {IDC_ATTR_MEMO_LABEL, u"STATIC", u"메모(&M):", 7, 85, 70, 10, kLabel},
    {IDC_ATTR_MEMO, u"COMBOBOX", u"", 80, 83, 140, 60, kCombo},
    {qm::ui::IDOK, u"BUTTON", u"확인", 116, 108, 50, 14, kButton | BS_DEFPUSHBUTTON},
    {qm::ui::IDCANCEL, u"BUTTON", u"취소", 170, 108, 50, 14, kButton},
};

// The dialogs and pages keep their English sizes, so longer texts have to find room inside the
// control arrays. Templates of one sheet share a size, 317 by 193 in the wizard and 252 by 201 in
// the LDAP settings. "MS Shell Dlg" is a logical font name that Windows maps to a real font, and
// units follow that font: the two 9-point dialogs come out larger than their numbers suggest
// beside the 8-point ones.
constexpr DialogTemplate kDialogs[] = {
    {IDD_PASSWORD, u"암호 입력", 0, 0, 230, 83, kCenteredDialog, 0, u"MS Shell Dlg", 8, kPasswordControls},
    {IDD_PROGRESS, u"잠시 기다려 주십시오...", 0, 0, 187, 85, kDialog, 0, u"MS Shell Dlg", 9, kProgressControls},
    {IDD_PASSCODE, u"암호 입력", 0, 0, 202, 95, kDialog, 0, u"MS Shell Dlg", 9, kPasscodeControls},
    {IDD_IMPORT_FILETYPE, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kFileTypeControls},
    {IDD_IMPORT_SELECT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kSelectControls},
    {IDD_IMPORT_CSV, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kCsvControls},
    {IDD_IMPORT_RESULT, kWizardCaption, 0, 0, 317, 193, kPage, 0, u"MS Shell Dlg", 8, kResultControls},
    {IDD_IMPORT_SELLINE, u"가져올 데이터 선택", 0, 0, 418, 207, kDialog, 0, u"MS Shell Dlg", 8, kSelLineControls},
    {IDD_LDAP_SELLINE, u"가져올 데이터 선택", 0, 0, 418, 209, kDialog, 0, u"MS Shell Dlg", 8, kLdapSelLineControls},
    {IDD_LDAP_SERVER, u"서버 설정", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kServerControls},
    {IDD_LDAP_LOOKUP, u"검색 조건", 0, 0, 252, 201, kPage, 0, u"MS Shell Dlg", 8, kLookupControls},
    {IDD_LDAP_ATTRIBUTES, u"특성", 0, 0, 227, 129, kCenteredDialog, 0, u"MS Shell Dlg", 8, kAttributeControls},
};

// Sets strings and dialogs only. Icons and cursors keep their defaults, so this table supplies no
// images of its own.
constexpr LanguageTables kKorean{.language = kLangKorean, .strings = kStrings, .dialogs = kDialogs};

}  // namespace

// The table is constant data with static lifetime: callers may keep the reference and have nothing
// to release.
const LanguageTables& TolvexaKoreanResources() { return kKorean; }
