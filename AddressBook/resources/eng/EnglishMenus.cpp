// English menus and accelerators of the main program.
#include "AddressBook/resources/Resource.h"
#include "AddressBook/resources/eng/EnglishTables.h"

namespace {

using namespace qm::res;

// Copied by value into each list that needs a dividing line. It has no text and no command, so the
// ID is 0 and the text is null.
constexpr MenuItem kSeparator{0, nullptr, MF_SEPARATOR};

// The menu bar.

constexpr MenuItem kFileSave[] = {
    {ID_FILE_SAVE_ALL, u"Save &All\tCtrl+S", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"Save &PC Fax Address Book", MF_STRING},
    {ID_FILE_SAVE_PCFAX_AS, u"Save PC Fax Address &Book as...", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"Save &Machine Address Book", MF_STRING},
};

// In a label, & marks the letter that works as the keyboard mnemonic and \t starts the right-hand
// column with the shortcut. Save has ID 0 because a popup opens its children instead of sending a
// command. Its child list has to be defined above it, which is why the innermost lists come first
// throughout.
constexpr MenuItem kFile[] = {
    {ID_FILE_NEW_PCFAX, u"&New PC Fax Address Book File...\tCtrl+N", MF_STRING},
    {ID_FILE_OPEN_PCFAX, u"&Open PC Fax Address Book File...\tCtrl+O", MF_STRING},
    kSeparator,
    {0, u"&Save", MF_POPUP, kFileSave},
    kSeparator,
    {ID_FILE_IMPORT, u"&Import...", MF_STRING},
    {ID_FILE_EXPORT, u"&Export...", MF_STRING},
    kSeparator,
    {ID_FILE_BACKUP, u"&Backup Machine Address Book...", MF_STRING},
    {ID_FILE_RESTORE, u"&Restore Machine Address Book...", MF_STRING},
    kSeparator,
    {ID_FILE_CHECK_UPDATE, u"&Check for Updated Information", MF_STRING},
    {ID_FILE_CONNECT_ANOTHER, u"Connect to Ano&ther Device...", MF_STRING},
    {ID_FILE_DISTRIBUTE, u"Distrib&ute Address Book...", MF_STRING},
    kSeparator,
    {ID_FILE_ENVIRONMENT, u"En&vironmental Settings...", MF_STRING},
    kSeparator,
    {ID_APP_EXIT, u"E&xit", MF_STRING},
};

// The shortcut after \t is only text; the key itself works through kMainAccelerators. Changing a
// shortcut means changing both places. For example, "Ctrl+Y" here matches the {kCtrl, 'Y',
// ID_EDIT_REDO} entry there.
constexpr MenuItem kEdit[] = {
    {ID_EDIT_UNDO, u"&Undo\tCtrl+Z", MF_STRING},
    {ID_EDIT_REDO, u"&Redo\tCtrl+Y", MF_STRING},
    kSeparator,
    {ID_EDIT_COPY, u"&Copy\tCtrl+C", MF_STRING},
    {ID_EDIT_PASTE, u"&Paste\tCtrl+V", MF_STRING},
    {ID_EDIT_DELETE, u"&Delete\tDelete", MF_STRING},
    kSeparator,
    {ID_EDIT_SELECT_ALL, u"Select &All\tCtrl+A", MF_STRING},
    {ID_EDIT_FIND, u"&Search...\tCtrl+F", MF_STRING},
};

// A mnemonic has to be unique only within its own popup. Standard takes S here, so Search uses E,
// although Search uses S in the Edit menu.
constexpr MenuItem kViewToolbar[] = {
    {ID_VIEW_STANDARD_TOOLBAR, u"&Standard", MF_STRING},
    {ID_VIEW_SEARCH_BAR, u"S&earch", MF_STRING},
};

// One command per list column, titled like the column, in the columns' default order.
constexpr MenuItem kViewSort[] = {
    {ID_VIEW_SORT_TYPE, u"Type", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP, u"Register / Group", MF_STRING},
    {ID_VIEW_SORT_ID, u"ID", MF_STRING},
    {ID_VIEW_SORT_NAME, u"Name", MF_STRING},
    {ID_VIEW_SORT_REGISTER_GROUP_INFO, u"Register / Group Information", MF_STRING},
    {ID_VIEW_SORT_INDEX_KEY, u"Index Key", MF_STRING},
    {ID_VIEW_SORT_FAVORITE, u"Favorite", MF_STRING},
    {ID_VIEW_SORT_UPDATED_ON, u"Updated On", MF_STRING},
    {ID_VIEW_SORT_FAX_NUMBER, u"Fax Number", MF_STRING},
    {ID_VIEW_SORT_EMAIL_ADDRESS, u"Email Address", MF_STRING},
    {ID_VIEW_SORT_SERVER_TYPE, u"Server Type", MF_STRING},
    {ID_VIEW_SORT_SERVER_NAME, u"Server Name / IP Address", MF_STRING},
    {ID_VIEW_SORT_SHARE_NAME, u"Share Name", MF_STRING},
    {ID_VIEW_SORT_PATH, u"Path", MF_STRING},
    {ID_VIEW_SORT_LOGIN_NAME, u"Login Name", MF_STRING},
    {ID_VIEW_SORT_PORT_NUMBER, u"Port Number", MF_STRING},
    {ID_VIEW_SORT_COMPANY, u"Company", MF_STRING},
    {ID_VIEW_SORT_NOTE, u"Note", MF_STRING},
};

// The entries read row by row: Toolbar, Status Bar, a separator, Sort, Customize View. The order
// in the array is the order on screen.
constexpr MenuItem kView[] = {
    {0, u"&Toolbar", MF_POPUP, kViewToolbar}, {ID_VIEW_STATUS_BAR, u"Status &Bar", MF_STRING},       kSeparator,
    {0, u"S&ort", MF_POPUP, kViewSort},       {ID_VIEW_CUSTOMIZE, u"&Customize View...", MF_STRING},
};

constexpr MenuItem kToolNewGroup[] = {
    {ID_NEW_FAX_GROUP, u"&Fax...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"&Email...", MF_STRING},
};

// Offers the same commands in the same order as kNewMachineItems, but with mnemonics on every
// label. A command added to one list has to be added to the other to keep the menu bar and the
// drop-down alike.
constexpr MenuItem kToolNewMachine[] = {
    {ID_NEW_CONTACT, u"&Contact...", MF_STRING},
    {0, u"&Group", MF_POPUP, kToolNewGroup},
    {ID_NEW_SERVER, u"&Server...", MF_STRING},
};

// Menu bar counterpart of kNewPcFaxItems, which has the same two commands without mnemonics.
constexpr MenuItem kToolNewPcFax[] = {
    {ID_NEW_PCFAX_ENTRY, u"New &Entry...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"New &Group...", MF_STRING},
};

// The two New popups differ in which address book they add to, so their mnemonics are taken from
// the text in parentheses, M and P, and not from the shared word "New".
constexpr MenuItem kTool[] = {
    {0, u"New (&Machine Address Book)", MF_POPUP, kToolNewMachine},
    {0, u"New (&PC Fax Address Book)", MF_POPUP, kToolNewPcFax},
    kSeparator,
    {ID_TOOL_EDIT, u"&Edit...", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"Email Message &Settings...", MF_STRING},
};

constexpr MenuItem kHelp[] = {
    {ID_HELP, u"&Help Topics\tF1", MF_STRING},
    kSeparator,
    {ID_APP_ABOUT, u"&About", MF_STRING},
};

// The only item list that goes into kMenus without a wrapper: its popups are themselves the titles
// on the bar. The mnemonics F, E, V, T and H must stay distinct, since they open the menus
// together with Alt.
constexpr MenuItem kMenuBar[] = {
    {0, u"&File", MF_POPUP, kFile}, {0, u"&Edit", MF_POPUP, kEdit}, {0, u"&View", MF_POPUP, kView},
    {0, u"&Tool", MF_POPUP, kTool}, {0, u"&Help", MF_POPUP, kHelp},
};

// Drop-down menus of the toolbar.

constexpr MenuItem kSaveItems[] = {
    {ID_FILE_SAVE_ALL, u"Save All", MF_STRING},
    {ID_FILE_SAVE_PCFAX, u"Save PC Fax Address Book", MF_STRING},
    {ID_FILE_SAVE_MACHINE, u"Save Machine Address Book", MF_STRING},
};

constexpr MenuItem kNewGroupItems[] = {
    {ID_NEW_FAX_GROUP, u"&Fax...", MF_STRING},
    {ID_NEW_EMAIL_GROUP, u"&Email...", MF_STRING},
};

// Used twice, directly under kNewMachineMenu and one level deeper through kNewMachinePopup, so an
// edit here shows up in both menus.
constexpr MenuItem kNewMachineItems[] = {
    {ID_NEW_CONTACT, u"Contact...", MF_STRING},
    {0, u"Group", MF_POPUP, kNewGroupItems},
    {ID_NEW_SERVER, u"Server...", MF_STRING},
};

// Shared in the same way by kNewPcFaxMenu and kNewPcFaxPopup.
constexpr MenuItem kNewPcFaxItems[] = {
    {ID_NEW_PCFAX_ENTRY, u"New Entry...", MF_STRING},
    {ID_NEW_PCFAX_GROUP, u"New Group...", MF_STRING},
};

// Context menus of the list and the tree; the New entries of the selected node go in
// place of the placeholder.

constexpr MenuItem kListEmptyItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},   kSeparator, {ID_EDIT_SELECT_ALL, u"Select All", MF_STRING},
    {ID_EDIT_FIND, u"Search...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"Paste", MF_STRING},
};

// Has no placeholder, unlike the list's other context menu: it opens with Edit and offers Copy and
// Delete where that one offers Paste.
constexpr MenuItem kListRowsItems[] = {
    {ID_TOOL_EDIT, u"Edit...", MF_STRING},   kSeparator, {ID_EDIT_SELECT_ALL, u"Select All", MF_STRING},
    {ID_EDIT_FIND, u"Search...", MF_STRING}, kSeparator, {ID_EDIT_COPY, u"Copy", MF_STRING},
    {ID_EDIT_DELETE, u"Delete", MF_STRING},
};

constexpr MenuItem kTreeItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"Paste", MF_STRING},
};

// Same as kTreeItems with the email message settings added between the New entries and Paste, in a
// section of its own.
constexpr MenuItem kTreeContactItems[] = {
    {ID_MENU_PLACEHOLDER, u"", MF_STRING},
    kSeparator,
    {ID_TOOL_EMAIL_SETTINGS, u"Email Message Settings...", MF_STRING},
    kSeparator,
    {ID_EDIT_PASTE, u"Paste", MF_STRING},
};

// Pieces from which the New entries of a node are put together.

constexpr MenuItem kPlaceholder[] = {{ID_MENU_PLACEHOLDER, u"", MF_STRING}};
// The popup's only child is the placeholder, so the real entries end up one level down, inside
// New, and not beside it.
constexpr MenuItem kNewPopup[] = {{0, u"New", MF_POPUP, kPlaceholder}};
// The children are fixed here, so this popup and the PC fax one below need no placeholder.
constexpr MenuItem kNewMachinePopup[] = {{0, u"New (Machine Address Book)", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxPopup[] = {{0, u"New (PC Fax Address Book)", MF_POPUP, kNewPcFaxItems}};
// The only one of these pieces that brings its own Paste entry, set off by a separator.
constexpr MenuItem kNewServerItems[] = {
    {ID_NEW_SERVER, u"New...", MF_STRING}, kSeparator, {ID_EDIT_PASTE, u"Paste", MF_STRING}};
constexpr MenuItem kNewContactItems[] = {{ID_NEW_CONTACT, u"New...", MF_STRING}};
constexpr MenuItem kNewFaxGroupItems[] = {{ID_NEW_FAX_GROUP, u"New...", MF_STRING}};
constexpr MenuItem kNewEmailGroupItems[] = {{ID_NEW_EMAIL_GROUP, u"New...", MF_STRING}};

// Every menu but the menu bar is one unnamed popup holding its items.
constexpr MenuItem kSaveMenu[] = {{0, u"", MF_POPUP, kSaveItems}};
// Win32 shows a context or drop-down menu from a popup, not from a menu bar, so the items sit
// under the single popup at position 0.
constexpr MenuItem kNewMachineMenu[] = {{0, u"", MF_POPUP, kNewMachineItems}};
constexpr MenuItem kNewPcFaxMenu[] = {{0, u"", MF_POPUP, kNewPcFaxItems}};
constexpr MenuItem kListEmptyMenu[] = {{0, u"", MF_POPUP, kListEmptyItems}};
constexpr MenuItem kListRowsMenu[] = {{0, u"", MF_POPUP, kListRowsItems}};
// Three levels deep: the unnamed popup, then "New (Machine Address Book)", then Contact, Group and
// Server. kNewMachineMenu leaves out the middle level and shows those three at once.
constexpr MenuItem kNewMachineSubmenu[] = {{0, u"", MF_POPUP, kNewMachinePopup}};
constexpr MenuItem kNewSubmenu[] = {{0, u"", MF_POPUP, kNewPopup}};
constexpr MenuItem kTreeMenu[] = {{0, u"", MF_POPUP, kTreeItems}};
constexpr MenuItem kTreeContactMenu[] = {{0, u"", MF_POPUP, kTreeContactItems}};
constexpr MenuItem kNewServerMenu[] = {{0, u"", MF_POPUP, kNewServerItems}};
constexpr MenuItem kNewPcFaxSubmenu[] = {{0, u"", MF_POPUP, kNewPcFaxPopup}};
constexpr MenuItem kNewContactMenu[] = {{0, u"", MF_POPUP, kNewContactItems}};
constexpr MenuItem kNewFaxGroupMenu[] = {{0, u"", MF_POPUP, kNewFaxGroupItems}};
constexpr MenuItem kNewEmailGroupMenu[] = {{0, u"", MF_POPUP, kNewEmailGroupItems}};

// Maps each resource ID to its top-level item list. The lists above are reachable from outside
// this file only through this table, so a new menu needs an entry here as well as its wrapper.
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

// FVIRTKEY makes the key field a virtual-key code and not a character. The codes of the letter
// keys equal the uppercase letters, so 'N' is right, while 'n' would mean the decimal key of the
// number pad.
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;

// Windows compares the modifiers exactly, so the Delete entry does not fire while Ctrl or Shift is
// held. Copy and Paste have two keys each, the second being the older Insert combination. Enter
// runs the Edit command although its menu label shows no shortcut.
constexpr Accelerator kMainAccelerators[] = {
    {kCtrl, 'N', ID_FILE_NEW_PCFAX},     {kCtrl, 'O', ID_FILE_OPEN_PCFAX},
    {kCtrl, 'S', ID_FILE_SAVE_ALL},      {kCtrl, 'Z', ID_EDIT_UNDO},
    {kCtrl, 'Y', ID_EDIT_REDO},          {kCtrl, 'C', ID_EDIT_COPY},
    {kCtrl, VK_INSERT, ID_EDIT_COPY},    {kCtrl, 'V', ID_EDIT_PASTE},
    {kShift, VK_INSERT, ID_EDIT_PASTE},  {FVIRTKEY, VK_DELETE, ID_EDIT_DELETE},
    {kCtrl, 'A', ID_EDIT_SELECT_ALL},    {kCtrl, 'F', ID_EDIT_FIND},
    {FVIRTKEY, VK_RETURN, ID_TOOL_EDIT}, {FVIRTKEY, VK_F1, ID_HELP},
};

// Uses the same ID as the menu bar, the usual Windows pattern for a main window, whose menu and
// accelerators are then found under one number.
constexpr AcceleratorTable kAccelerators[] = {{IDR_MAINFRAME, kMainAccelerators}};

// Fills only the menu and accelerator parts; the other members keep their defaults.
constexpr LanguageTables kTables{.language = LANG_ENGLISH_US, .menus = kMenus, .accelerators = kAccelerators};

}  // namespace

// Gives other files access to kTables, which the unnamed namespace hides from them. That namespace
// also lets each language's file reuse the same constant names.
const LanguageTables& QuillmateEnglishMenus() { return kTables; }
