// Korean menus and accelerators of the main program.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/kor/KoreanTables.h"
#include "IFDLL/resources/LibraryResources.h"

namespace {

using namespace qm::res;

// Takes part in the lists by copy, so one definition serves every dividing line. Null text and ID
// 0 are fine because a separator is neither labelled nor chosen.
constexpr MenuItem kSeparator{0, nullptr, MF_SEPARATOR};

// The menu bar.

constexpr MenuItem kFileSave[] = {
    {ID_FILE_SAVE_ALL, u"모두 저장(&A)\tCtrl+S", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"PC 팩스 주소록 저장(&P)", MF_STRING},
    {ID_FILE_SAVE_PCFAX_AS, u"다른 이름으로 PC 팩스 주소록 저장(&B)...", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"기기 주소록 저장(&M)", MF_STRING},
};

// Hangul labels contain no Latin letter to underline, so the mnemonic follows in parentheses, as
// in 저장(&S), and comes before the dots and the tab. The letters match those of the English menu,
// so the same Alt sequences work in both languages.
constexpr MenuItem kFile[] = {
    {ID_FILE_NEW_PCFAX, u"새 PC 팩스 주소록 파일(&N)...\tCtrl+N", MF_STRING},
    {ID_FILE_OPEN_PCFAX, u"PC 팩스 주소록 파일 열기(&O)...\tCtrl+O", MF_STRING},
    kSeparator,
    {0, u"저장(&S)", MF_POPUP, kFileSave},
    kSeparator,
    {ID_FILE_IMPORT, u"가져오기(&I)...", MF_STRING},
    {ID_FILE_EXPORT, u"내보내기(&E)...", MF_STRING},
    kSeparator,
    {ID_FILE_BACKUP, u"기기 주소록 백업(&B)...", MF_STRING},
    {ID_FILE_RESTORE, u"기기 주소록 복원(&R)...", MF_STRING},
    kSeparator,
    {ID_FILE_CHECK_UPDATE, u"업데이트된 정보 확인(&C)", MF_STRING},
    {ID_FILE_CONNECT_ANOTHER, u"다른 장치에 연결(&T)...", MF_STRING},
    {ID_FILE_DISTRIBUTE, u"주소록 배포(&U)...", MF_STRING},
    kSeparator,
    {ID_FILE_ENVIRONMENT, u"환경 설정(&V)...", MF_STRING},
    kSeparator,
    {ID_APP_EXIT, u"끝내기(&X)", MF_STRING},
};

// The key names after \t stay in Latin letters, as they are printed on the keyboard. They only
// inform the user; kMainAccelerators below decides what the keys do, so the two must be changed
// together.
constexpr MenuItem kEdit[] = {
    {ID_EDIT_UNDO, u"실행 취소(&U)\tCtrl+Z", MF_STRING},
    {ID_EDIT_REDO, u"다시 실행(&R)\tCtrl+Y", MF_STRING},
    kSeparator,
    {ID_EDIT_COPY, u"복사(&C)\tCtrl+C", MF_STRING},
    {ID_EDIT_PASTE, u"붙여넣기(&P)\tCtrl+V", MF_STRING},
    {ID_EDIT_DELETE, u"삭제(&D)\tDelete", MF_STRING},
    kSeparator,
    {ID_EDIT_SELECT_ALL, u"모두 선택(&A)\tCtrl+A", MF_STRING},
    {ID_EDIT_FIND, u"검색(&S)...\tCtrl+F", MF_STRING},
};

// S and E are the mnemonics here, as in the English popup, although both were free to choose in a
// Korean label.
constexpr MenuItem kViewToolbar[] = {
    {ID_VIEW_STANDARD_TOOLBAR, u"표준(&S)", MF_STRING},
    {ID_VIEW_SEARCH_BAR, u"검색(&E)", MF_STRING},
};

// One command per list column, titled like the column, in the columns' default order.
constexpr MenuItem kViewSort[] = {
    {ID_VIEW_SORT_TYPE, u"종류", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP, u"등록 / 그룹", MF_STRING},
    {ID_VIEW_SORT_ID, u"번호", MF_STRING},
    {ID_VIEW_SORT_NAME, u"이름", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP_INFO, u"등록 / 그룹 정보", MF_STRING},
    {ID_VIEW_SORT_INDEX_KEY, u"색인 키", MF_STRING},
    {ID_VIEW_SORT_FAVORITE, u"즐겨찾기", MF_STRING},
    {ID_VIEW_SORT_UPDATED_ON, u"업데이트 날짜", MF_STRING},
    {ID_VIEW_SORT_FAX_NUMBER, u"팩스 번호", MF_STRING},
    {ID_VIEW_SORT_EMAIL_ADDRESS, u"전자 메일 주소", MF_STRING},
    {ID_VIEW_SORT_SERVER_TYPE, u"서버 종류", MF_STRING},
    {ID_VIEW_SORT_SERVER_NAME, u"서버 이름 / IP 주소", MF_STRING},
    {ID_VIEW_SORT_SHARE_NAME, u"공유 이름", MF_STRING},
    {ID_VIEW_SORT_PATH, u"경로", MF_STRING},
    {ID_VIEW_SORT_LOGIN_NAME, u"로그인 이름", MF_STRING},
    {ID_VIEW_SORT_PORT_NUMBER, u"포트 번호", MF_STRING},
    {ID_VIEW_SORT_COMPANY, u"회사 이름", MF_STRING},
    {ID_VIEW_SORT_NOTE, u"비고", MF_STRING},
};

// Both popups point to lists defined just above. Toolbar and Sort have ID 0 because choosing them
// only opens a submenu; Status Bar and Customize View send commands.
constexpr MenuItem kView[] = {
    {0, u"도구 모음(&T)", MF_POPUP, kViewToolbar},
    {ID_VIEW_STATUS_BAR, u"상태 표시줄(&B)", MF_STRING},
    kSeparator,
    {0, u"정렬(&O)", MF_POPUP, kViewSort},
    {ID_VIEW_CUSTOMIZE, u"보기 사용자 지정(&C)...", MF_STRING},
};

constexpr MenuItem kToolNewGroup[] = {
    {ID_NEW_FAX_GROUP, u"팩스(&F)...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"전자 메일(&E)...", MF_STRING},
};

// Must offer the same commands as kNewMachineItems further down, which is the toolbar's copy
// without mnemonics on its own labels.
constexpr MenuItem kToolNewMachine[] = {
    {ID_NEW_CONTACT, u"연락처(&C)...", MF_STRING},
    {0, u"그룹(&G)", MF_POPUP, kToolNewGroup},
    {ID_NEW_SERVER, u"서버(&S)...", MF_STRING},
};

// The mnemonics E and G follow the English words Entry and Group, not the Korean text.
constexpr MenuItem kToolNewPcFax[] = {
    {ID_NEW_PCFAX_ENTRY, u"새 항목(&E)...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"새 그룹(&G)...", MF_STRING},
};

// The labels carry two pairs of parentheses: the first names the address book, the second holds
// the mnemonic. Only the second contains &, so the first is shown as plain text.
constexpr MenuItem kTool[] = {
    {0, u"새로 만들기(기기 주소록)(&M)", MF_POPUP, kToolNewMachine},
    {0, u"새로 만들기(PC 팩스 주소록)(&P)", MF_POPUP, kToolNewPcFax},
    kSeparator,
    {ID_TOOL_EDIT, u"편집(&E)...", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"전자 메일 메시지 설정(&S)...", MF_STRING},
};

constexpr MenuItem kHelp[] = {
    {ID_HELP, u"도움말 항목(&H)\tF1", MF_STRING},
    kSeparator,
    {ID_APP_ABOUT, u"정보(&A)", MF_STRING},
};

// The Edit title and the Edit command in the Tool menu both read 편집(&E). They do not conflict,
// because one is on the bar and the other inside a popup.
constexpr MenuItem kMenuBar[] = {
    {0, u"파일(&F)", MF_POPUP, kFile}, {0, u"편집(&E)", MF_POPUP, kEdit},   {0, u"보기(&V)", MF_POPUP, kView},
    {0, u"도구(&T)", MF_POPUP, kTool}, {0, u"도움말(&H)", MF_POPUP, kHelp},
};

// Drop-down menus of the toolbar.

constexpr MenuItem kSaveItems[] = {
    {ID_FILE_SAVE_ALL, u"모두 저장", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"PC 팩스 주소록 저장", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"기기 주소록 저장", MF_STRING},
};

constexpr MenuItem kNewGroupItems[] = {
    {ID_NEW_FAX_GROUP, u"팩스(&F)...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"전자 메일(&E)...", MF_STRING},
};

// Two menus point to this list, the toolbar's kNewMachineMenu and the nested kNewMachinePopup, so
// both change with it.
constexpr MenuItem kNewMachineItems[] = {
    {ID_NEW_CONTACT, u"연락처...", MF_STRING},
    {0, u"그룹", MF_POPUP, kNewGroupItems},
    {ID_NEW_SERVER, u"서버...", MF_STRING},
};

// Likewise reached by two routes, kNewPcFaxMenu and kNewPcFaxPopup.
constexpr MenuItem kNewPcFaxItems[] = {
    {ID_NEW_PCFAX_ENTRY, u"새 항목...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"새 그룹...", MF_STRING},
};

// Context menus of the list and the tree; the New entries of the selected node go in
// place of the placeholder.

constexpr MenuItem kListEmptyItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING}, kSeparator, {ID_EDIT_SELECT_ALL, u"모두 선택", MF_STRING},
    {ID_EDIT_FIND, u"검색...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"붙여넣기", MF_STRING},
};

// For a list with rows the first entry is Edit and not the placeholder, so no New entries are put
// in here.
constexpr MenuItem kListRowsItems[] = {
    {ID_TOOL_EDIT, u"편집...", MF_STRING}, kSeparator, {ID_EDIT_SELECT_ALL, u"모두 선택", MF_STRING},
    {ID_EDIT_FIND, u"검색...", MF_STRING}, kSeparator, {ID_EDIT_COPY, u"복사", MF_STRING},
    {ID_EDIT_DELETE, u"삭제", MF_STRING},
};

// The separator belongs to the menu and not to the inserted entries, so whatever replaces the
// placeholder stays divided from Paste.
constexpr MenuItem kTreeItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"붙여넣기", MF_STRING},
};

// Differs from kTreeItems by the email settings command and the extra separator that goes with it.
constexpr MenuItem kTreeContactItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"전자 메일 메시지 설정...", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"붙여넣기", MF_STRING},
};

// Pieces from which the New entries of a node are put together.

constexpr MenuItem kPlaceholder[] = {{ID_MENU_PLACEHOLDER, u"", MF_STRING}};
// Wraps the placeholder in a New popup, so the entries that take its place open as a submenu.
constexpr MenuItem kNewPopup[] = {{0, u"새로 만들기", MF_POPUP, kPlaceholder}};
constexpr MenuItem kNewMachinePopup[] = {{0, u"새로 만들기(기기 주소록)", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxPopup[] = {{0, u"새로 만들기(PC 팩스 주소록)", MF_POPUP, kNewPcFaxItems}};
// Carries Paste as well as New, unlike the contact and group pieces below, which hold a single
// command.
constexpr MenuItem kNewServerItems[] = {
    {ID_NEW_SERVER, u"새로 만들기...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"붙여넣기", MF_STRING}};
// The label says only "New..." without naming a contact; the command ID is what tells this piece
// from the two group pieces below, whose text is identical.
constexpr MenuItem kNewContactItems[] = {{ID_NEW_CONTACT, u"새로 만들기...", MF_STRING}};
constexpr MenuItem kNewFaxGroupItems[] = {{ID_NEW_FAX_GROUP, u"새로 만들기...", MF_STRING}};
constexpr MenuItem kNewEmailGroupItems[] = {{ID_NEW_EMAIL_GROUP, u"새로 만들기...", MF_STRING}};

// Every menu but the menu bar is one unnamed popup holding its items.
constexpr MenuItem kSaveMenu[] = {{0, u"", MF_POPUP, kSaveItems}};
// The outer popup needs no text because its title is never on a bar: its children are what the
// user sees.
constexpr MenuItem kNewMachineMenu[] = {{0, u"", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxMenu[] = {{0, u"", MF_POPUP, kNewPcFaxItems}};
constexpr MenuItem kListEmptyMenu[] = {{0, u"", MF_POPUP, kListEmptyItems}};
constexpr MenuItem kListRowsMenu[] = {{0, u"", MF_POPUP, kListRowsItems}};
// The child here is itself a popup, so the user first sees one "New" line and opens it to reach
// the commands. The Menu variant above shows the commands directly.
constexpr MenuItem kNewMachineSubmenu[] = {{0, u"", MF_POPUP, kNewMachinePopup}};
constexpr MenuItem kNewSubmenu[] = {{0, u"", MF_POPUP, kNewPopup}};
constexpr MenuItem kTreeMenu[] = {{0, u"", MF_POPUP, kTreeItems}};
constexpr MenuItem kTreeContactMenu[] = {{0, u"", MF_POPUP, kTreeContactItems}};
constexpr MenuItem kNewServerMenu[] = {{0, u"", MF_POPUP, kNewServerItems}};
constexpr MenuItem kNewPcFaxSubmenu[] = {{0, u"", MF_POPUP, kNewPcFaxPopup}};
constexpr MenuItem kNewContactMenu[] = {{0, u"", MF_POPUP, kNewContactItems}};
constexpr MenuItem kNewFaxGroupMenu[] = {{0, u"", MF_POPUP, kNewFaxGroupItems}};
constexpr MenuItem kNewEmailGroupMenu[] = {{0, u"", MF_POPUP, kNewEmailGroupItems}};

// Lists the same IDs as the English table. Code asks for a menu by ID whatever the language, so a
// menu added to one language needs an entry with the same ID in the others.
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

// Combines two flag bits: FVIRTKEY is 1 and FCONTROL is 8, giving 9. Without the first bit the key
// would be taken as a character code, and VK_INSERT would no longer mean the Insert key.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;

// Holds the same keys and commands as the English table, since shortcuts do not depend on the
// language of the labels. Twelve commands have fourteen entries, because Copy answers to Ctrl+C
// and Ctrl+Insert, and Paste to Ctrl+V and Shift+Insert.
constexpr Accelerator kMainAccelerators[] = {
    {kCtrl, 'N', ID_FILE_NEW_PCFAX},     {kCtrl, 'O', ID_FILE_OPEN_PCFAX},
    {kCtrl, 'S', ID_FILE_SAVE_ALL},      {kCtrl, 'Z', ID_EDIT_UNDO},
    {kCtrl, 'Y', ID_EDIT_REDO},          {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, VK_INSERT, ID_EDIT_COPY},    {kCtrl, 'V', ID_EDIT_PASTE},
    {kShift, VK_INSERT, ID_EDIT_PASTE},  {FVIRTKEY, VK_DELETE, ID_EDIT_DELETE},
    {kCtrl, 'A', ID_EDIT_SELECT_ALL},    {kCtrl, 'F', ID_EDIT_FIND},
    {FVIRTKEY, VK_RETURN, ID_TOOL_EDIT}, {FVIRTKEY, VK_F1, ID_HELP},
};

// One table is enough for the main window; it shares its ID with the menu bar in kMenus.
constexpr AcceleratorTable kAccelerators[] = {{IDR_MAINFRAME, kMainAccelerators}};

// The language tag is what sets this set apart from the English one, as the IDs inside are the
// same.
constexpr LanguageTables kTables{.language = kLangKorean, .menus = kMenus, .accelerators = kAccelerators};

}  // namespace

// Returns the constant built at compile time, so it can be called at any point, even while other
// static objects are being set up.
const LanguageTables& QuillmateKoreanMenus() { return kTables; }
