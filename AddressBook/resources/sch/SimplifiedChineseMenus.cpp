// Simplified Chinese menus and accelerators of the main program.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/sch/SimplifiedChineseTables.h"
#include "IFDLL/resources/LibraryResources.h"

namespace {

using namespace qm::res;

// One shared value for all dividing lines; MF_SEPARATOR makes Windows ignore the text, which is
// null here.
constexpr MenuItem kSeparator{0, nullptr, MF_SEPARATOR};

// The menu bar.

constexpr MenuItem kFileSave[] = {
    {ID_FILE_SAVE_ALL, u"全部保存(&A)\tCtrl+S", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"保存 PC 传真地址簿(&P)", MF_STRING},
    {ID_FILE_SAVE_PCFAX_AS, u"PC 传真地址簿另存为(&S)...", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"保存本机地址簿(&M)", MF_STRING},
};

// Each label ends in its mnemonic in parentheses, since the Chinese text has no letter to
// underline. In 保存(&S) the S opens the popup kFileSave, where S is used again for Save As. That is
// allowed, because mnemonics are matched only within the popup that is open.
constexpr MenuItem kFile[] = {
    {ID_FILE_NEW_PCFAX, u"新建 PC 传真地址簿文件(&N)...\tCtrl+N", MF_STRING},
    {ID_FILE_OPEN_PCFAX, u"打开 PC 传真地址簿文件(&O)...\tCtrl+O", MF_STRING},
    kSeparator,
    {0, u"保存(&S)", MF_POPUP, kFileSave},
    kSeparator,
    {ID_FILE_IMPORT, u"导入(&I)...", MF_STRING},
    {ID_FILE_EXPORT, u"导出(&E)...", MF_STRING},
    kSeparator,
    {ID_FILE_BACKUP, u"备份本机地址簿(&B)...", MF_STRING},
    {ID_FILE_RESTORE, u"还原本机地址簿(&R)...", MF_STRING},
    kSeparator,
    {ID_FILE_CHECK_UPDATE, u"检查最新信息(&C)", MF_STRING},
    {ID_FILE_CONNECT_ANOTHER, u"连接到其他设备(&T)...", MF_STRING},
    {ID_FILE_DISTRIBUTE, u"分发地址簿(&U)...", MF_STRING},
    kSeparator,
    {ID_FILE_ENVIRONMENT, u"环境设置(&V)...", MF_STRING},
    kSeparator,
    {ID_APP_EXIT, u"退出(&X)", MF_STRING},
};

// The part after \t repeats what kMainAccelerators binds. If a key changes there and not here, the
// menu shows the wrong shortcut.
constexpr MenuItem kEdit[] = {
    {ID_EDIT_UNDO, u"撤消(&U)\tCtrl+Z", MF_STRING},
    {ID_EDIT_REDO, u"恢复(&R)\tCtrl+Y", MF_STRING},
    kSeparator,
    {ID_EDIT_COPY, u"复制(&C)\tCtrl+C", MF_STRING},
    {ID_EDIT_PASTE, u"粘贴(&P)\tCtrl+V", MF_STRING},
    {ID_EDIT_DELETE, u"删除(&D)\tDelete", MF_STRING},
    kSeparator,
    {ID_EDIT_SELECT_ALL, u"全选(&A)\tCtrl+A", MF_STRING},
    {ID_EDIT_FIND, u"搜索(&S)...\tCtrl+F", MF_STRING},
};

// Search uses E here because S already belongs to Standard; in the Edit menu, where S is free,
// Search uses S.
constexpr MenuItem kViewToolbar[] = {
    {ID_VIEW_STANDARD_TOOLBAR, u"标准(&S)", MF_STRING},
    {ID_VIEW_SEARCH_BAR, u"搜索(&E)", MF_STRING},
};

// One command per list column, titled like the column, in the columns' default order.
constexpr MenuItem kViewSort[] = {
    {ID_VIEW_SORT_TYPE, u"类型", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP, u"条目 / 组", MF_STRING},
    {ID_VIEW_SORT_ID, u"编号", MF_STRING},
    {ID_VIEW_SORT_NAME, u"名称", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP_INFO, u"条目 / 组信息", MF_STRING},
    {ID_VIEW_SORT_INDEX_KEY, u"索引键", MF_STRING},
    {ID_VIEW_SORT_FAVORITE, u"常用", MF_STRING},
    {ID_VIEW_SORT_UPDATED_ON, u"更新日期", MF_STRING},
    {ID_VIEW_SORT_FAX_NUMBER, u"传真号码", MF_STRING},
    {ID_VIEW_SORT_EMAIL_ADDRESS, u"电子邮件地址", MF_STRING},
    {ID_VIEW_SORT_SERVER_TYPE, u"服务器类型", MF_STRING},
    {ID_VIEW_SORT_SERVER_NAME, u"服务器名称 / IP 地址", MF_STRING},
    {ID_VIEW_SORT_SHARE_NAME, u"共享名称", MF_STRING},
    {ID_VIEW_SORT_PATH, u"路径", MF_STRING},
    {ID_VIEW_SORT_LOGIN_NAME, u"登录名", MF_STRING},
    {ID_VIEW_SORT_PORT_NUMBER, u"端口号", MF_STRING},
    {ID_VIEW_SORT_COMPANY, u"公司名称", MF_STRING},
    {ID_VIEW_SORT_NOTE, u"备注", MF_STRING},
};

// Written two or three entries to a row, but the array is flat: the separator at the end of the
// first row stands between Status Bar and Sort.
constexpr MenuItem kView[] = {
    {0, u"工具栏(&T)", MF_POPUP, kViewToolbar}, {ID_VIEW_STATUS_BAR, u"状态栏(&B)", MF_STRING},       kSeparator,
    {0, u"排序(&O)", MF_POPUP, kViewSort},      {ID_VIEW_CUSTOMIZE, u"自定义视图(&C)...", MF_STRING},
};

constexpr MenuItem kToolNewGroup[] = {
    {ID_NEW_FAX_GROUP, u"传真(&F)...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"电子邮件(&E)...", MF_STRING},
};

// The toolbar's kNewMachineItems repeats these commands, so the two lists have to be kept in step.
constexpr MenuItem kToolNewMachine[] = {
    {ID_NEW_CONTACT, u"联系人(&C)...", MF_STRING},
    {0, u"组(&G)", MF_POPUP, kToolNewGroup},
    {ID_NEW_SERVER, u"服务器(&S)...", MF_STRING},
};

// Pairs with kNewPcFaxItems in the same way; only the mnemonics differ.
constexpr MenuItem kToolNewPcFax[] = {
    {ID_NEW_PCFAX_ENTRY, u"新建条目(&E)...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"新建组(&G)...", MF_STRING},
};

// The address book names stand in full-width parentheses, which belong to the Chinese text, while
// the mnemonics use the ASCII ones. Keep the & inside the ASCII pair, directly before its letter.
constexpr MenuItem kTool[] = {
    {0, u"新建（本机地址簿）(&M)", MF_POPUP, kToolNewMachine},
    {0, u"新建（PC 传真地址簿）(&P)", MF_POPUP, kToolNewPcFax},
    kSeparator,
    {ID_TOOL_EDIT, u"编辑(&E)...", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"电子邮件设置(&S)...", MF_STRING},
};

constexpr MenuItem kHelp[] = {
    {ID_HELP, u"帮助主题(&H)\tF1", MF_STRING},
    kSeparator,
    {ID_APP_ABOUT, u"关于(&A)", MF_STRING},
};

// Goes into kMenus as it is, because a menu bar needs its popups side by side at the top level.
// Adding a top-level menu means adding its list above and a popup entry here.
constexpr MenuItem kMenuBar[] = {
    {0, u"文件(&F)", MF_POPUP, kFile}, {0, u"编辑(&E)", MF_POPUP, kEdit}, {0, u"视图(&V)", MF_POPUP, kView},
    {0, u"工具(&T)", MF_POPUP, kTool}, {0, u"帮助(&H)", MF_POPUP, kHelp},
};

// Drop-down menus of the toolbar.

constexpr MenuItem kSaveItems[] = {
    {ID_FILE_SAVE_ALL, u"全部保存", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"保存 PC 传真地址簿", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"保存本机地址簿", MF_STRING},
};

// Reached only through the Group popup of kNewMachineItems, and so shown in both menus that use
// that list.
constexpr MenuItem kNewGroupItems[] = {
    {ID_NEW_FAX_GROUP, u"传真(&F)...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"电子邮件(&E)...", MF_STRING},
};

// Group has ID 0 and a child list, while its neighbours send commands. The labels have no
// mnemonics, unlike those of the Group submenu.
constexpr MenuItem kNewMachineItems[] = {
    {ID_NEW_CONTACT, u"联系人...", MF_STRING},
    {0, u"组", MF_POPUP, kNewGroupItems},
    {ID_NEW_SERVER, u"服务器...", MF_STRING},
};

constexpr MenuItem kNewPcFaxItems[] = {
    {ID_NEW_PCFAX_ENTRY, u"新建条目...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"新建组...", MF_STRING},
};

// Context menus of the list and the tree; the New entries of the selected node go in
// place of the placeholder.

constexpr MenuItem kListEmptyItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING}, kSeparator, {ID_EDIT_SELECT_ALL, u"全选", MF_STRING},
    {ID_EDIT_FIND, u"搜索...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"粘贴", MF_STRING},
};

// Offers no Paste: that command is in the list's other context menu, while this one acts on rows
// with Edit, Copy and Delete.
constexpr MenuItem kListRowsItems[] = {
    {ID_TOOL_EDIT, u"编辑...", MF_STRING}, kSeparator, {ID_EDIT_SELECT_ALL, u"全选", MF_STRING},
    {ID_EDIT_FIND, u"搜索...", MF_STRING}, kSeparator, {ID_EDIT_COPY, u"复制", MF_STRING},
    {ID_EDIT_DELETE, u"删除", MF_STRING},
};

// The smallest menu with a placeholder: New entries, a separator, then Paste.
constexpr MenuItem kTreeItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"粘贴", MF_STRING},
};

// Two separators keep three sections apart: the New entries, the email settings, and Paste.
constexpr MenuItem kTreeContactItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"电子邮件设置...", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"粘贴", MF_STRING},
};

// Pieces from which the New entries of a node are put together.

constexpr MenuItem kPlaceholder[] = {{ID_MENU_PLACEHOLDER, u"", MF_STRING}};
// The placeholder sits inside the popup and not at the top of the menu as in kTreeItems, so its
// replacements appear in a submenu.
constexpr MenuItem kNewPopup[] = {{0, u"新建", MF_POPUP, kPlaceholder}};
// Reuses the toolbar's list as a submenu, so the commands are defined once and only the title is
// added here.
constexpr MenuItem kNewMachinePopup[] = {{0, u"新建（本机地址簿）", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxPopup[] = {{0, u"新建（PC 传真地址簿）", MF_POPUP, kNewPcFaxItems}};
// Paste comes with this piece, so a menu that already has its own Paste would show it twice if the
// whole piece were inserted.
constexpr MenuItem kNewServerItems[] = {
    {ID_NEW_SERVER, u"新建...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"粘贴", MF_STRING}};
constexpr MenuItem kNewContactItems[] = {{ID_NEW_CONTACT, u"新建...", MF_STRING}};
// Shares its label with the contact and email group pieces; only the command ID decides which
// dialog is asked for.
constexpr MenuItem kNewFaxGroupItems[] = {{ID_NEW_FAX_GROUP, u"新建...", MF_STRING}};
constexpr MenuItem kNewEmailGroupItems[] = {{ID_NEW_EMAIL_GROUP, u"新建...", MF_STRING}};

// Every menu but the menu bar is one unnamed popup holding its items.
constexpr MenuItem kSaveMenu[] = {{0, u"", MF_POPUP, kSaveItems}};
// The single unnamed popup is at position 0, which is the index to pass to GetSubMenu to get
// something that can be shown at the pointer.
constexpr MenuItem kNewMachineMenu[] = {{0, u"", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxMenu[] = {{0, u"", MF_POPUP, kNewPcFaxItems}};
constexpr MenuItem kListEmptyMenu[] = {{0, u"", MF_POPUP, kListEmptyItems}};
constexpr MenuItem kListRowsMenu[] = {{0, u"", MF_POPUP, kListRowsItems}};
constexpr MenuItem kNewMachineSubmenu[] = {{0, u"", MF_POPUP, kNewMachinePopup}};
// From the outside in: the unnamed popup, the 新建 popup, then the placeholder. Code that looks for
// the placeholder has to go down both levels.
constexpr MenuItem kNewSubmenu[] = {{0, u"", MF_POPUP, kNewPopup}};
constexpr MenuItem kTreeMenu[] = {{0, u"", MF_POPUP, kTreeItems}};
constexpr MenuItem kTreeContactMenu[] = {{0, u"", MF_POPUP, kTreeContactItems}};
constexpr MenuItem kNewServerMenu[] = {{0, u"", MF_POPUP, kNewServerItems}};
constexpr MenuItem kNewPcFaxSubmenu[] = {{0, u"", MF_POPUP, kNewPcFaxPopup}};
constexpr MenuItem kNewContactMenu[] = {{0, u"", MF_POPUP, kNewContactItems}};
constexpr MenuItem kNewFaxGroupMenu[] = {{0, u"", MF_POPUP, kNewFaxGroupItems}};
constexpr MenuItem kNewEmailGroupMenu[] = {{0, u"", MF_POPUP, kNewEmailGroupItems}};

// Binds the IDs to the lists, in the same order as the other languages do. Only the IDs matter to
// a lookup, but the equal order makes it easy to compare the files.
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

// FVIRTKEY must be part of each modifier constant, because FCONTROL and FSHIFT take effect only
// for virtual keys.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;

// Letters are given as uppercase characters because those equal their virtual-key codes: 'S' is
// 0x53, the code of the S key. The entries without kCtrl or kShift still carry FVIRTKEY, since
// Delete, Enter and F1 are named by key code too.
constexpr Accelerator kMainAccelerators[] = {
    {kCtrl, 'N', ID_FILE_NEW_PCFAX},     {kCtrl, 'O', ID_FILE_OPEN_PCFAX},
    {kCtrl, 'S', ID_FILE_SAVE_ALL},      {kCtrl, 'Z', ID_EDIT_UNDO},
    {kCtrl, 'Y', ID_EDIT_REDO},          {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, VK_INSERT, ID_EDIT_COPY},    {kCtrl, 'V', ID_EDIT_PASTE},
    {kShift, VK_INSERT, ID_EDIT_PASTE},  {FVIRTKEY, VK_DELETE, ID_EDIT_DELETE},
    {kCtrl, 'A', ID_EDIT_SELECT_ALL},    {kCtrl, 'F', ID_EDIT_FIND},
    {FVIRTKEY, VK_RETURN, ID_TOOL_EDIT}, {FVIRTKEY, VK_F1, ID_HELP},
};

// The ID equals that of the menu bar, but accelerators are kept in a table of their own, so the
// two cannot be confused.
constexpr AcceleratorTable kAccelerators[] = {{IDR_MAINFRAME, kMainAccelerators}};

// Names its members in declaration order, as C++ requires of designated initializers, and leaves
// the rest at their defaults.
constexpr LanguageTables kTables{.language = kLangChineseSimplified, .menus = kMenus, .accelerators = kAccelerators};

}  // namespace

// The only name in this file with external linkage; everything it refers to lives as long as the
// program.
const LanguageTables& QuillmateSimplifiedChineseMenus() { return kTables; }
