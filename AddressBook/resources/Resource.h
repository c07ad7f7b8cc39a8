// Resource ids of the main program.
#pragma once

#include "platform/base/WinTypes.h"

// The main frame's menu bar, accelerators, toolbar, program icon and document string.
inline constexpr UINT IDR_MAINFRAME = 128;

// Strings.
inline constexpr UINT IDS_OLE_INIT_FAILED = 100;
// Strings form one number space, so two strings must not share an id. Menus, icons, bitmaps,
// cursors and dialogs are looked up by kind as well as number and may repeat one: 105 is both
// IDS_SCAN_USER_PREFIX and IDC_CURSOR_DROP.
inline constexpr UINT IDS_CONFIRM_DELETE = 101;
inline constexpr UINT IDS_SEARCH_FROM_BEGINNING = 102;
inline constexpr UINT IDS_MAKER_WEB_SITE = 103;
inline constexpr UINT IDS_SCAN_USER_PREFIX = 105;
inline constexpr UINT IDS_SAVE_IN_FOLDER = 106;
inline constexpr UINT IDS_ITEM = 107;
inline constexpr UINT IDS_SETTING = 108;
inline constexpr UINT IDS_USB = 109;
inline constexpr UINT IDS_ACCOUNT_STORE_FILE = 110;
inline constexpr UINT IDS_ACCOUNT_STORE_VERSION = 111;
inline constexpr UINT IDS_SHARE_DELETE_QUESTION = 112;
inline constexpr UINT IDS_ACCOUNT_STORE_LEGACY_KEY = 113;
inline constexpr UINT IDS_SHARE_NAME_EXISTS = 114;
inline constexpr UINT IDS_COMMUNICATION_FAILURE = 115;
inline constexpr UINT IDS_NO_MEMBERS_SELECTED = 116;
inline constexpr UINT IDS_OVERWRITE_MACHINE_QUESTION = 117;
inline constexpr UINT IDS_MEMBER_LIMIT_EXCEEDED = 118;
inline constexpr UINT IDS_DATA_LIMIT_EXCEEDED = 119;
// The same-name messages do not form a run: fax is 120, server is 122 and contact is 215.
inline constexpr UINT IDS_SAME_NAME_FAX_EXISTS = 120;
inline constexpr UINT IDS_SAME_NAME_SERVER_EXISTS = 122;
inline constexpr UINT IDS_FILL_IN = 123;
inline constexpr UINT IDS_ADDRESS_ID = 124;
inline constexpr UINT IDS_GROUP_ID = 126;
inline constexpr UINT IDS_CONNECTION_SUFFIX = 127;
// Defined through IDR_MAINFRAME, so a new frame id moves this string too. The new number must then
// be free among the strings as well as among the menus and icons; 127 and 129, on either side of
// it, are taken.
inline constexpr UINT IDS_DOCUMENT_STRING = IDR_MAINFRAME;
inline constexpr UINT IDS_DISCARD_PCFAX_FOR_NEW = 129;
inline constexpr UINT IDS_DISCARD_PCFAX_FOR_OPEN = 130;
inline constexpr UINT IDS_SUBJECT_LINE = 131;
inline constexpr UINT IDS_MESSAGE_BODY = 132;
inline constexpr UINT IDS_SAVE_IN_SERVER = 133;
inline constexpr UINT IDS_MACHINE_IN_USE = 135;
inline constexpr UINT IDS_MODEL_NAME = 137;
// The IDS_VALUE_ ids are scattered: 142, 144, 156, 198, 199 and 202 here, then 61211, 61212, 61245
// and 61268. Search by prefix to find them all.
inline constexpr UINT IDS_VALUE_DEST_TYPE = 142;
inline constexpr UINT IDS_VALUE_DEVICE_URI = 144;
inline constexpr UINT IDS_NO_RESPONSE = 147;
// The distribution strings reach from 150 to 166 with breaks: 151 is not assigned and 156 is
// IDS_VALUE_SUBNET. Name each one instead of counting up from the first.
inline constexpr UINT IDS_DIST_ADDRESS = 150;
inline constexpr UINT IDS_DIST_PASSWORD = 152;
inline constexpr UINT IDS_DIST_STATUS = 153;
inline constexpr UINT IDS_DIST_NAME = 154;
inline constexpr UINT IDS_DIST_CONFIRM_SEND = 155;
inline constexpr UINT IDS_DIST_SAME_ADDRESS = 157;
inline constexpr UINT IDS_DIST_SUCCESSFUL = 158;
inline constexpr UINT IDS_DIST_PASSWORD_ERROR = 159;
inline constexpr UINT IDS_DIST_DELAYED_FAX = 160;
inline constexpr UINT IDS_DIST_CANCELED = 161;
inline constexpr UINT IDS_DIST_CONNECTION_ERROR = 162;
inline constexpr UINT IDS_DIST_FAILED = 163;
inline constexpr UINT IDS_DIST_SENT = 164;
inline constexpr UINT IDS_DIST_SOME_FAILED = 165;
inline constexpr UINT IDS_DIST_SEND_CANCELED = 166;
// 148 and 149 stand after 166 in this list, and 156 after them. Compare the numbers, not the
// position in the list, before taking an id that looks free.
inline constexpr UINT IDS_RETRY_SAME_CONNECTION = 148;
inline constexpr UINT IDS_RETRY_NO_HINT = 149;
inline constexpr UINT IDS_VALUE_SUBNET = 156;
inline constexpr UINT IDS_ACCOUNT_STORE_DAMAGED = 191;
inline constexpr UINT IDS_DELAYED_FAX_NOT_SAVED = 192;
inline constexpr UINT IDS_DATA_CORRUPTED = 193;
inline constexpr UINT IDS_VALUE_COMMUNITY_NAME = 198;
inline constexpr UINT IDS_VALUE_DISCOVERY_TIMEOUT = 199;
inline constexpr UINT IDS_OFFLINE = 201;
inline constexpr UINT IDS_VALUE_CON_TYPE_SAVE = 202;
inline constexpr UINT IDS_ENTER_FOUR_DIGITS = 206;
inline constexpr UINT IDS_SAME_CONTACT_EXISTS = 215;
inline constexpr UINT IDS_FAX_OR_EMAIL = 216;
inline constexpr UINT IDS_DEVICE_NAME = 500;
inline constexpr UINT IDS_DEVICE_LOCATION = 501;
inline constexpr UINT IDS_DEVICE_ADDRESS = 503;
// Also the number of IDC_SECONDS_LABEL in the search criteria dialog. That does no harm, since a
// control is looked up inside its dialog and a string in the string table.
inline constexpr UINT IDS_INVALID_IP_ADDRESS = 522;
inline constexpr UINT IDS_SEARCH_TIME_RANGE = 524;
inline constexpr UINT IDS_CANNOT_CREATE_SCAN_USER = 11318;
inline constexpr UINT IDS_CANNOT_SHARE_FOLDER = 11319;
// The comment of every account and the remark of every share the program makes.
inline constexpr UINT IDS_SCAN_USER_COMMENT = 11501;
inline constexpr UINT IDS_SCAN_SHARE_REMARK = 11502;
inline constexpr UINT IDS_APP_TITLE = 57344;
// The tree's first six node names run from 61204 to 61209. Contact and Group are at 61369 and
// 61370, so a node's position does not give its string.
inline constexpr UINT IDS_NODE_ADDRESS_BOOKS = 61204;
inline constexpr UINT IDS_NODE_MACHINE = 61205;
inline constexpr UINT IDS_NODE_FAX = 61206;
inline constexpr UINT IDS_NODE_EMAIL = 61207;
inline constexpr UINT IDS_NODE_SERVER = 61208;
inline constexpr UINT IDS_NODE_PCFAX = 61209;
inline constexpr UINT IDS_REGISTRY_KEY = 61210;
inline constexpr UINT IDS_VALUE_WINDOW_POSITION = 61211;
inline constexpr UINT IDS_VALUE_COLUMN_DATA = 61212;
// The sixteen names from here to IDS_NOTE agree in order with the sort commands for the first five
// places: 61213 to 61217 go with 32789 to 32793. The sixth name is the update time but the sixth
// command is the company, so a fixed difference between command and name fails from there on.
inline constexpr UINT IDS_TYPE = 61213;
inline constexpr UINT IDS_REGISTER_GROUP = 61214;
inline constexpr UINT IDS_ID = 61215;
inline constexpr UINT IDS_NAME = 61216;
inline constexpr UINT IDS_REGISTER_GROUP_INFO = 61217;
inline constexpr UINT IDS_UPDATED_ON = 61218;
inline constexpr UINT IDS_FAX_NUMBER = 61219;
inline constexpr UINT IDS_EMAIL_ADDRESS = 61220;
inline constexpr UINT IDS_SERVER_TYPE = 61221;
inline constexpr UINT IDS_SERVER_NAME = 61222;
inline constexpr UINT IDS_SHARE_NAME = 61223;
inline constexpr UINT IDS_PATH = 61224;
inline constexpr UINT IDS_LOGIN_NAME = 61225;
inline constexpr UINT IDS_PORT_NUMBER = 61226;
inline constexpr UINT IDS_COMPANY = 61227;
inline constexpr UINT IDS_NOTE = 61228;
inline constexpr UINT IDS_PCFAX_ENTRY_TITLE = 61232;
inline constexpr UINT IDS_PCFAX_GROUP_TITLE = 61234;
inline constexpr UINT IDS_FAX_GROUP_TITLE = 61238;
inline constexpr UINT IDS_EMAIL_GROUP_TITLE = 61241;
inline constexpr UINT IDS_SERVER_TITLE = 61242;
inline constexpr UINT IDS_SAVE_CHANGES_QUESTION = 61243;
inline constexpr UINT IDS_VERSION_FORMAT = 61244;
inline constexpr UINT IDS_VALUE_CONFIG = 61245;
inline constexpr UINT IDS_MEMBER_COUNT = 61246;
inline constexpr UINT IDS_GROUP_NAME = 61247;
inline constexpr UINT IDS_DEFAULT_BOOK_NAME = 61248;
// The extension and the chooser filter of one file type are separate strings: 61249 and 61270 for
// the PC-Fax book, 61276 and 61274 for CSV, 61313 and 61312 for the backup. A change of extension
// has to reach both.
inline constexpr UINT IDS_PCFAX_BOOK_EXTENSION = 61249;
inline constexpr UINT IDS_MEMBER_OF = 61263;
inline constexpr UINT IDS_DETAIL_MEMBERS_IN_GROUP = 61264;
// SMB comes before FTP here, while the record conversion numbers FTP 0 and SMB 1. Adding the type
// to 61265 would therefore name an FTP server SMB; 61266 minus the type gives the right text.
inline constexpr UINT IDS_SERVERTYPE_SMB = 61265;
inline constexpr UINT IDS_SERVERTYPE_FTP = 61266;
inline constexpr UINT IDS_VALUE_LAST_FILE_NAME = 61268;
inline constexpr UINT IDS_CURRENT_MEMBERSHIP = 61269;
inline constexpr UINT IDS_PCFAX_BOOK_FILTER = 61270;
inline constexpr UINT IDS_STATUS_ENTRIES = 61271;
inline constexpr UINT IDS_STATUS_FILE_NAME = 61272;
inline constexpr UINT IDS_STATUS_NO_FILE = 61273;
inline constexpr UINT IDS_CSV_FILTER = 61274;
inline constexpr UINT IDS_CSV_EXTENSION = 61276;
inline constexpr UINT IDS_ENTRY_COUNT = 61278;
inline constexpr UINT IDS_CONFIRM_MEMBERS = 61279;
inline constexpr UINT IDS_COPY_NAME = 61280;
inline constexpr UINT IDS_COPY_NAME_NUMBERED = 61281;
inline constexpr UINT IDS_INVALID_CHARS = 61282;
inline constexpr UINT IDS_RULE_PRINTABLE = 61283;
inline constexpr UINT IDS_RULE_EMAIL = 61284;
inline constexpr UINT IDS_RULE_SERVER_NAME = 61285;
inline constexpr UINT IDS_DISCARD_MACHINE_CHANGES = 61286;
inline constexpr UINT IDS_SELECTABLE_REGISTERS = 61290;
inline constexpr UINT IDS_MEMBERS_IN_GROUP = 61291;
inline constexpr UINT IDS_SELECTABLE_GROUPS = 61292;
// The five match choices run from 61294 to 61298. 61299 is taken by IDS_INVALID_LOGIN_PASSWORD, so
// a sixth choice cannot continue the run.
inline constexpr UINT IDS_MATCH_ANY = 61294;
inline constexpr UINT IDS_MATCH_ALL = 61295;
inline constexpr UINT IDS_MATCH_NONE = 61296;
inline constexpr UINT IDS_MATCH_START = 61297;
inline constexpr UINT IDS_MATCH_END = 61298;
inline constexpr UINT IDS_INVALID_LOGIN_PASSWORD = 61299;
inline constexpr UINT IDS_ID_EXISTS_OVERWRITE = 61300;
inline constexpr UINT IDS_ENTRY_MEMBER_OF = 61301;
inline constexpr UINT IDS_STATUS_GROUPS = 61302;
// Each wizard page has a title and, one number higher, a subtitle. For pages 184 to 186 the title
// is 61303 plus twice the page's distance from 184, so 186 gives 61307. The existing-account page,
// 207, breaks the pattern: the sum gives 61349, which is IDS_CANNOT_CONNECT, while its title is
// 61356.
inline constexpr UINT IDS_WIZ_FOLDER_TITLE = 61303;
inline constexpr UINT IDS_WIZ_FOLDER_SUBTITLE = 61304;
inline constexpr UINT IDS_WIZ_NEW_ACCOUNT_TITLE = 61305;
inline constexpr UINT IDS_WIZ_NEW_ACCOUNT_SUBTITLE = 61306;
inline constexpr UINT IDS_WIZ_CONFIRM_TITLE = 61307;
inline constexpr UINT IDS_WIZ_CONFIRM_SUBTITLE = 61308;
inline constexpr UINT IDS_IMPORT_COMPLETED = 61309;
inline constexpr UINT IDS_BACKUP_FILTER = 61312;
inline constexpr UINT IDS_BACKUP_EXTENSION = 61313;
inline constexpr UINT IDS_CANNOT_READ_FILE = 61314;
inline constexpr UINT IDS_CANNOT_WRITE_FILE = 61315;
inline constexpr UINT IDS_BACKUP_COMPLETED = 61316;
inline constexpr UINT IDS_SHARED_FOLDER = 61318;
inline constexpr UINT IDS_LOGIN_PASSWORD = 61319;
inline constexpr UINT IDS_AUTO_SHARE = 61320;
inline constexpr UINT IDS_FOLDER_TO_SHARE = 61321;
inline constexpr UINT IDS_SCAN_SERVICE_USER = 61322;
inline constexpr UINT IDS_HIDDEN_PASSWORD = 61324;
// The "on" text has the lower number, here and at 61329 and 61330 for the scan user. Adding a 0 or
// 1 flag to the first id of a pair would pick the opposite text.
inline constexpr UINT IDS_AUTO_SHARE_ON = 61326;
inline constexpr UINT IDS_AUTO_SHARE_OFF = 61327;
inline constexpr UINT IDS_SCAN_USER_CREATE = 61328;
inline constexpr UINT IDS_SCAN_USER_ON = 61329;
inline constexpr UINT IDS_SCAN_USER_OFF = 61330;
inline constexpr UINT IDS_PASSWORDS_DIFFER = 61332;
inline constexpr UINT IDS_SHARE_NAME_TOO_LONG = 61333;
inline constexpr UINT IDS_RULE_FAX_NUMBER = 61341;
inline constexpr UINT IDS_ID_RANGE = 61342;
inline constexpr UINT IDS_INVALID_VALUE = 61343;
// SMB before FTP again, the reverse of the server type values, so choose the range message by
// comparing the type and not by adding it.
inline constexpr UINT IDS_SMB_PORT_RANGE = 61344;
inline constexpr UINT IDS_FTP_PORT_RANGE = 61345;
inline constexpr UINT IDS_EXPORT_COMPLETED = 61347;
inline constexpr UINT IDS_RESTORE_COMPLETED = 61348;
inline constexpr UINT IDS_CANNOT_CONNECT = 61349;
inline constexpr UINT IDS_GROUP_MARK = 61350;
inline constexpr UINT IDS_CELL_INDENT = 61351;
inline constexpr UINT IDS_WIZ_ACCOUNT_TITLE = 61356;
inline constexpr UINT IDS_WIZ_ACCOUNT_SUBTITLE = 61357;
inline constexpr UINT IDS_USE_EXISTING_ACCOUNT = 61358;
inline constexpr UINT IDS_REMARKS = 61359;
inline constexpr UINT IDS_REMARK_AUTO_SHARE = 61360;
inline constexpr UINT IDS_REMARK_USER_FOLDER = 61361;
inline constexpr UINT IDS_REMARK_USER_SHARE = 61362;
inline constexpr UINT IDS_REMARK_NEW_ACCOUNT = 61363;
inline constexpr UINT IDS_REMARK_SCANNER_ACCOUNT = 61364;
inline constexpr UINT IDS_REMARK_USER_ACCOUNT = 61365;
inline constexpr UINT IDS_CLEAR_SERVER_SETTINGS = 61366;
inline constexpr UINT IDS_EMAIL_FORMAT_INCORRECT = 61367;
inline constexpr UINT IDS_NODE_CONTACT = 61369;
inline constexpr UINT IDS_NODE_GROUP = 61370;
inline constexpr UINT IDS_CONTACT_TITLE = 61371;
inline constexpr UINT IDS_INDEX_KEY = 61372;
inline constexpr UINT IDS_FAVORITE = 61373;
// 61374 and 61375, just before this id, are the commands ID_VIEW_SORT_INDEX_KEY and
// ID_VIEW_SORT_FAVORITE. Menu commands have prompts under their own ids, so those two numbers are
// not free for other strings.
inline constexpr UINT IDS_MACHINE_BOOK_IN_USE = 61376;
inline constexpr UINT IDS_TEXT_TOO_LONG = 61716;
inline constexpr UINT IDS_MACHINE_WRITTEN_NOT_READ_BACK = 61730;
inline constexpr UINT IDS_MACHINE_NOT_READ_QUESTION = 61731;
inline constexpr UINT IDS_PATH_TOO_LONG = 61732;
inline constexpr UINT IDS_BACKUP_OF_UNSAVED_BOOK = 61733;
inline constexpr UINT IDS_RESTORED_BOOK_NOT_OPENED = 61734;
inline constexpr UINT IDS_PASSCODE_NOT_ACCEPTED = 61735;
inline constexpr UINT IDS_FILE_EXISTS_REPLACE = 61736;
// Why a PC-Fax book named at start-up could not be read.
inline constexpr UINT IDS_PCFAX_READ_NO_FILE = 61740;
inline constexpr UINT IDS_PCFAX_READ_DENIED = 61741;
inline constexpr UINT IDS_PCFAX_READ_NOT_A_BOOK = 61742;
inline constexpr UINT IDS_PCFAX_READ_CHECK_FAILED = 61743;
inline constexpr UINT IDS_PCFAX_READ_TOO_MANY = 61744;
inline constexpr UINT IDS_PCFAX_READ_OTHER = 61745;
// Not a read failure like the six ids before it, 61740 to 61745. It takes the next number, so a
// further reason needs an id from elsewhere.
inline constexpr UINT IDS_PCFAX_DEFAULT_OPENED = 61746;
// By number this follows IDS_FILE_EXISTS_REPLACE, 61736, and not the PC-Fax read messages above
// it.
inline constexpr UINT IDS_NOT_SAVED_WINDOW_STAYS_OPEN = 61737;
// Scan accounts the set-up helper would refuse, and what an existing account needs.
inline constexpr UINT IDS_SCAN_LOGIN_OWN_ACCOUNT = 61760;
inline constexpr UINT IDS_SCAN_LOGIN_SYSTEM_ACCOUNT = 61761;
inline constexpr UINT IDS_SCAN_EXISTING_ACCOUNT_PASSWORD = 61762;
// A folder the set-up helper would not share, and why.
inline constexpr UINT IDS_SCAN_FOLDER_REFUSED = 61763;
// The reasons for a refused folder are 61764 to 61767. The next number opens the share-name
// messages, so another folder reason cannot follow on directly.
inline constexpr UINT IDS_SCAN_FOLDER_NOT_FULL_PATH = 61764;
inline constexpr UINT IDS_SCAN_FOLDER_LINK = 61765;
inline constexpr UINT IDS_SCAN_FOLDER_NOT_OWNED = 61766;
inline constexpr UINT IDS_SCAN_FOLDER_UNSAFE_PARENT = 61767;
// A share name the set-up helper would refuse, and why.
inline constexpr UINT IDS_SCAN_SHARE_NAME_REFUSED = 61768;
// Five reasons for a refused share name, 61769 to 61773, follow the general message. 61774 already
// belongs to the login name.
inline constexpr UINT IDS_SCAN_SHARE_NAME_CHARS = 61769;
inline constexpr UINT IDS_SCAN_SHARE_NAME_BLANKS = 61770;
inline constexpr UINT IDS_SCAN_SHARE_NAME_RESERVED = 61771;
inline constexpr UINT IDS_SCAN_SHARE_NAME_TAKEN = 61772;
inline constexpr UINT IDS_SCAN_SHARE_NAME_LOGIN = 61773;
// A login name or a password the set-up helper would refuse for a new scan account.
inline constexpr UINT IDS_SCAN_LOGIN_NAME_FORM = 61774;
inline constexpr UINT IDS_SCAN_PASSWORD_EMPTY = 61775;
// Folder shares still to be made that a new read of the machine's book could not keep.
inline constexpr UINT IDS_SCAN_SHARE_REQUEST_DROPPED = 61776;
// The buttons that the toolkit makes: those of message boxes and of the scan-folder
// wizard, in the program's language.
inline constexpr UINT IDS_MSGBOX_OK = 61800;
// The order is OK, Cancel, Yes, No without gaps, unlike the Win32 button ids 1, 2, 6 and 7. Adding
// a button id to 61799 works for the first two, but for Yes it gives 61805, the wizard's Next
// button.
inline constexpr UINT IDS_MSGBOX_CANCEL = 61801;
inline constexpr UINT IDS_MSGBOX_YES = 61802;
inline constexpr UINT IDS_MSGBOX_NO = 61803;
inline constexpr UINT IDS_WIZ_BACK_BUTTON = 61804;
inline constexpr UINT IDS_WIZ_NEXT_BUTTON = 61805;
inline constexpr UINT IDS_WIZ_FINISH_BUTTON = 61806;
inline constexpr UINT IDS_WIZ_CANCEL_BUTTON = 61807;
inline constexpr UINT IDS_WIZ_HELP_BUTTON = 61808;
// Titles of the file choosers, as the system's choosers are titled: to open a file, to
// save one.
inline constexpr UINT IDS_FILE_OPEN_TITLE = 61809;
inline constexpr UINT IDS_FILE_SAVE_TITLE = 61810;
// Shown when a Help command or button finds no help viewer for the program's help book.
inline constexpr UINT IDS_NO_HELP_INSTALLED = 61750;
// Every command of the menus and the toolbar also has a string under its own id: the
// status-bar prompt, and for toolbar commands a line break and the tooltip.

// Commands.
inline constexpr UINT ID_FILE_CHECK_UPDATE = 32771;
// The commands start above the largest control id in this header, 11611, so a menu command and a
// dialog control cannot be mistaken for each other by number.
inline constexpr UINT ID_FILE_NEW_PCFAX = 32772;
inline constexpr UINT ID_FILE_OPEN_PCFAX = 32773;
inline constexpr UINT ID_FILE_IMPORT = 32774;
inline constexpr UINT ID_FILE_SAVE_ALL = 32777;
inline constexpr UINT ID_FILE_SAVE_PCFAX = 32778;
inline constexpr UINT ID_FILE_SAVE_MACHINE = 32779;
inline constexpr UINT ID_FILE_SAVE_PCFAX_AS = 32780;
inline constexpr UINT ID_FILE_ENVIRONMENT = 32781;
inline constexpr UINT ID_EDIT_DELETE = 32783;
inline constexpr UINT ID_VIEW_STANDARD_TOOLBAR = 32785;
inline constexpr UINT ID_VIEW_SEARCH_BAR = 32786;
inline constexpr UINT ID_VIEW_CUSTOMIZE = 32788;
// The sort commands run without a gap from here to 32804. Those for the index key and the
// favourite mark are 61374 and 61375, so a range test on this run misses them and they need a test
// of their own.
inline constexpr UINT ID_VIEW_SORT_TYPE = 32789;
inline constexpr UINT ID_VIEW_SORT_REGISTER_GROUP = 32790;
inline constexpr UINT ID_VIEW_SORT_ID = 32791;
inline constexpr UINT ID_VIEW_SORT_NAME = 32792;
inline constexpr UINT ID_VIEW_SORT_REGISTER_GROUP_INFO = 32793;
inline constexpr UINT ID_VIEW_SORT_COMPANY = 32794;
inline constexpr UINT ID_VIEW_SORT_NOTE = 32795;
inline constexpr UINT ID_VIEW_SORT_SERVER_TYPE = 32796;
inline constexpr UINT ID_VIEW_SORT_SHARE_NAME = 32797;
inline constexpr UINT ID_VIEW_SORT_UPDATED_ON = 32798;
inline constexpr UINT ID_VIEW_SORT_FAX_NUMBER = 32799;
inline constexpr UINT ID_VIEW_SORT_EMAIL_ADDRESS = 32800;
inline constexpr UINT ID_VIEW_SORT_SERVER_NAME = 32801;
inline constexpr UINT ID_VIEW_SORT_PATH = 32802;
inline constexpr UINT ID_VIEW_SORT_LOGIN_NAME = 32803;
inline constexpr UINT ID_VIEW_SORT_PORT_NUMBER = 32804;
inline constexpr UINT ID_TOOL_EDIT = 32806;
inline constexpr UINT ID_TOOL_EMAIL_SETTINGS = 32807;
// The commands for new records are not one range: 32808, 32809, 32810, 32813 and 32815 lie
// together, but ID_NEW_CONTACT is 32868. The number after 32815 is already a toolbar drop-down
// button.
inline constexpr UINT ID_NEW_SERVER = 32808;
inline constexpr UINT ID_NEW_PCFAX_ENTRY = 32809;
inline constexpr UINT ID_NEW_PCFAX_GROUP = 32810;
inline constexpr UINT ID_NEW_FAX_GROUP = 32813;
inline constexpr UINT ID_NEW_EMAIL_GROUP = 32815;
// The toolbar's two drop-down buttons; they only open their menus.
inline constexpr UINT ID_TOOLBAR_NEW_MACHINE = 32816;
inline constexpr UINT ID_TOOLBAR_NEW_PCFAX = 32817;
// Sent by nothing in the resources; the tree acts on them when they arrive.
inline constexpr UINT ID_TREE_NEW_ENTRY = 32825;
inline constexpr UINT ID_TREE_NEW_GROUP = 32826;
// Import commands that no menu shows; they run the same import.
inline constexpr UINT ID_FILE_IMPORT_CSV = 32845;
inline constexpr UINT ID_FILE_IMPORT_VCARD = 32846;
inline constexpr UINT ID_FILE_IMPORT_LDAP = 32847;
// Follows directly on the three import ids, 32845 to 32847, so a range test for imports must stop
// before it. ID_FILE_IMPORT itself is 32774 and lies outside that range.
inline constexpr UINT ID_FILE_EXPORT = 32848;
// The empty item of a context menu where the New entries go.
inline constexpr UINT ID_MENU_PLACEHOLDER = 32860;
inline constexpr UINT ID_FILE_BACKUP = 32861;
inline constexpr UINT ID_FILE_RESTORE = 32862;
inline constexpr UINT ID_FILE_CONNECT_ANOTHER = 32865;
inline constexpr UINT ID_FILE_DISTRIBUTE = 32867;
inline constexpr UINT ID_NEW_CONTACT = 32868;
// "Current Membership" items of the list's context menu: this id plus the group's position.
inline constexpr UINT ID_MEMBERSHIP_FIRST = 36001;
// The membership items count up from 36001 towards this block. A group at position 2 gets 36003;
// position 21343 would reach IDS_APP_TITLE at 57344, and position 21633 would be this Copy
// command.
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_FIND = 57636;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_SELECT_ALL = 57642;
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_EDIT_REDO = 57644;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_HELP = 57670;
inline constexpr UINT ID_VIEW_STATUS_BAR = 59393;
// This command and the next are each two above the string of their field: 61372 and 61374 for the
// index key, 61373 and 61375 for the favourite mark. The other sort commands have no such link to
// their names.
inline constexpr UINT ID_VIEW_SORT_INDEX_KEY = 61374;
inline constexpr UINT ID_VIEW_SORT_FAVORITE = 61375;

// Menus (IDR_MAINFRAME is the menu bar).
inline constexpr UINT IDR_SAVE_MENU = 138;
// The menu and the submenu with matching names are separate resources, 139 and 174 for the
// machine, 140 and 180 for PC-Fax. A new entry in one does not appear in the other.
inline constexpr UINT IDR_NEW_MACHINE_MENU = 139;
inline constexpr UINT IDR_NEW_PCFAX_MENU = 140;
inline constexpr UINT IDR_LIST_MENU_EMPTY = 171;
inline constexpr UINT IDR_LIST_MENU_ROWS = 172;
inline constexpr UINT IDR_NEW_MACHINE_SUBMENU = 174;
inline constexpr UINT IDR_NEW_SUBMENU = 175;
inline constexpr UINT IDR_TREE_MENU = 177;
inline constexpr UINT IDR_TREE_MENU_CONTACT = 178;
inline constexpr UINT IDR_NEW_SERVER_MENU = 179;
inline constexpr UINT IDR_NEW_PCFAX_SUBMENU = 180;
// The three menus from 212 to 214 follow the order contact, fax group, e-mail group. The server's
// counterpart is 179, outside that run.
inline constexpr UINT IDR_NEW_CONTACT_MENU = 212;
inline constexpr UINT IDR_NEW_FAX_GROUP_MENU = 213;
inline constexpr UINT IDR_NEW_EMAIL_GROUP_MENU = 214;

// Cursors of the list's drag.
inline constexpr UINT IDC_CURSOR_DROP = 105;
inline constexpr UINT IDC_CURSOR_NO_DROP = 106;

// Icons of the tree's nodes (IDR_MAINFRAME is the Address Books node), with the greyed
// ones shown while no machine data is available; also the list's row icons.
inline constexpr UINT IDI_NODE_PCFAX = 131;
inline constexpr UINT IDI_NODE_EMAIL = 132;
inline constexpr UINT IDI_NODE_FAX = 133;
inline constexpr UINT IDI_NODE_MACHINE = 134;
inline constexpr UINT IDI_NODE_SERVER = 135;
// No fixed distance leads from an icon to its greyed form: machine goes from 134 to 149, fax from
// 133 to 150, e-mail from 132 to 151 and server from 135 to 152. Keep the pairs in an explicit
// table. The PC-Fax icon has no greyed id here.
inline constexpr UINT IDI_NODE_MACHINE_OFF = 149;
inline constexpr UINT IDI_NODE_FAX_OFF = 150;
inline constexpr UINT IDI_NODE_EMAIL_OFF = 151;
inline constexpr UINT IDI_NODE_SERVER_OFF = 152;
inline constexpr UINT IDI_NODE_GROUP = 154;
inline constexpr UINT IDI_NODE_CONTACT = 209;
// The contact's greyed icon is the next number after 209, but the group's is 211 against a normal
// icon of 154.
inline constexpr UINT IDI_NODE_CONTACT_OFF = 210;
inline constexpr UINT IDI_NODE_GROUP_OFF = 211;
// The picture of the e-mail message settings.
inline constexpr UINT IDI_EMAIL_MESSAGE = 173;
// Sort arrows of list headers.
inline constexpr UINT IDI_SORT_DESCENDING = 181;
// Ascending is the higher number, so a flag that is 1 for ascending can be added to
// IDI_SORT_DESCENDING, and one that is 1 for descending cannot.
inline constexpr UINT IDI_SORT_ASCENDING = 182;

// Bitmaps: toolbar pictures (32 x 32, magenta transparent), the list's fixed header
// pictures and the About picture.
inline constexpr UINT IDB_TOOLBAR_EDIT = 153;
// The toolbar pictures 153 to 160 are consecutive, but the commands with matching names are not:
// Edit is 32806, Save All 32777 and Copy 57634. Each button needs its picture and its command
// named together.
inline constexpr UINT IDB_TOOLBAR_SAVE_ALL = 154;
inline constexpr UINT IDB_TOOLBAR_COPY = 155;
inline constexpr UINT IDB_TOOLBAR_PASTE = 156;
inline constexpr UINT IDB_TOOLBAR_DELETE = 157;
inline constexpr UINT IDB_TOOLBAR_UNDO = 158;
inline constexpr UINT IDB_TOOLBAR_REDO = 159;
inline constexpr UINT IDB_TOOLBAR_SEARCH = 160;
inline constexpr UINT IDB_HEADER_TYPE = 161;
inline constexpr UINT IDB_HEADER_GROUP = 162;
// The pictures of the two drop-down buttons are not next to the other toolbar pictures; 161 and
// 162 between them belong to the list header.
inline constexpr UINT IDB_TOOLBAR_NEW_MACHINE = 167;
inline constexpr UINT IDB_TOOLBAR_NEW_PCFAX = 168;
inline constexpr UINT IDB_ABOUT = 196;

// Version information.
inline constexpr UINT VS_VERSION_INFO = 1;

// Dialog templates and their controls.
inline constexpr UINT IDD_ABOUTBOX = 100;
// A control id has to be unique within its dialog, not across the program. 1013 to 1016 return in
// the Search dialog as IDC_FIND_UP to IDC_FIND_NEXT. Code that serves several dialogs must know
// which one it is handling, and one switch cannot hold two equal ids as case labels.
inline constexpr UINT IDC_ABOUT_ICON = 1013;
inline constexpr UINT IDC_ABOUT_MODEL = 1014;
inline constexpr UINT IDC_ABOUT_PRODUCT = 1015;
inline constexpr UINT IDC_ABOUT_SPARE = 1016;
inline constexpr UINT IDC_ABOUT_LEGAL = 1017;
inline constexpr UINT IDC_ABOUT_WEB_SITE = 1097;
inline constexpr UINT IDC_ABOUT_PICTURE = 1108;

// Equal to IDR_MAINFRAME but written as its own number, so a change of the frame's id leaves the
// search bar's template where it is.
inline constexpr UINT IDD_SEARCH_BAR = 128;
inline constexpr UINT IDC_SEARCH_LABEL = 1000;
inline constexpr UINT IDC_SEARCH_TEXT = 1001;

inline constexpr UINT IDD_CONFIGURATION = 130;
inline constexpr UINT IDC_SPEED_DIAL_SMALLEST = 1006;
inline constexpr UINT IDC_SPEED_DIAL_LARGEST = 1007;
inline constexpr UINT IDC_SEARCH_REAL_TIME = 1026;
inline constexpr UINT IDC_SEARCH_ON_ENTER = 1027;
inline constexpr UINT IDC_SPEED_DIAL_GROUP = 1045;
inline constexpr UINT IDC_SEARCH_SETUP_GROUP = 1046;
inline constexpr UINT IDC_RESET_DO_NOT_SHOW = 1088;
// Help button of the Environmental Settings and connection dialogs.
inline constexpr UINT IDC_DLG_HELP = 1080;

inline constexpr UINT IDD_SEARCH = 131;
inline constexpr UINT IDC_FIND_TEXT_LABEL = 1008;
inline constexpr UINT IDC_FIND_TEXT = 1009;
inline constexpr UINT IDC_FIND_OPTIONS_LABEL = 1010;
inline constexpr UINT IDC_FIND_OPTIONS = 1011;
inline constexpr UINT IDC_FIND_DIRECTION = 1012;
// Up is the lower number here, while in the column dialog Down is 1023 and Up is 1024. Code for
// one pair cannot be carried over to the other by offset.
inline constexpr UINT IDC_FIND_UP = 1013;
inline constexpr UINT IDC_FIND_DOWN = 1014;
inline constexpr UINT IDC_FIND_CLEAR = 1015;
inline constexpr UINT IDC_FIND_NEXT = 1016;

inline constexpr UINT IDD_DISPLAY_ITEM_CONFIG = 132;
inline constexpr UINT IDC_COLUMNS_AVAILABLE = 1019;
inline constexpr UINT IDC_COLUMNS_SHOWN = 1020;
inline constexpr UINT IDC_COLUMN_ADD = 1021;
inline constexpr UINT IDC_COLUMN_REMOVE = 1022;
inline constexpr UINT IDC_COLUMN_DOWN = 1023;
inline constexpr UINT IDC_COLUMN_UP = 1024;
inline constexpr UINT IDC_COLUMN_RESET = 1025;
// Controls that several record editors share: the entry number with its check box,
// the group name, members and membership button, the index key and the favourite mark.
inline constexpr UINT IDC_NUMBER_LABEL = 1030;
// An editor that uses these shared controls must not give 1030 to 1032, 1039, 1051 to 1054, 11605,
// 11606 or 11611 to a control of its own. The ids listed under the server and PC-Fax member
// editors keep clear of them.
inline constexpr UINT IDC_NUMBER = 1031;
inline constexpr UINT IDC_SPECIFY_NUMBER = 1032;
inline constexpr UINT IDC_GROUP_MEMBERSHIP = 1039;
inline constexpr UINT IDC_GROUP_NAME_LABEL = 1051;
inline constexpr UINT IDC_GROUP_NAME = 1052;
inline constexpr UINT IDC_GROUP_MEMBERS_LABEL = 1053;
inline constexpr UINT IDC_GROUP_MEMBERS = 1054;
inline constexpr UINT IDC_INDEX_KEY_LABEL = 11605;
inline constexpr UINT IDC_INDEX_KEY = 11606;
inline constexpr UINT IDC_FAVORITE = 11611;

inline constexpr UINT IDD_EMAIL_MESSAGE = 133;
inline constexpr UINT IDC_EMAIL_TEXT = 1025;
inline constexpr UINT IDC_EMAIL_SUBJECT_LABEL = 1026;
inline constexpr UINT IDC_EMAIL_SUBJECT = 1027;
inline constexpr UINT IDC_EMAIL_BODY_LABEL = 1028;
inline constexpr UINT IDC_EMAIL_BODY = 1029;
inline constexpr UINT IDC_EMAIL_ICON = 1043;

inline constexpr UINT IDD_MEMBERSHIP = 138;
inline constexpr UINT IDC_MEMBERSHIP_DELETE = 1022;
inline constexpr UINT IDC_MEMBERSHIP_CHOSEN = 1038;
inline constexpr UINT IDC_MEMBERSHIP_SELECTABLE_LABEL = 1044;
inline constexpr UINT IDC_MEMBERSHIP_SELECTABLE = 1045;
inline constexpr UINT IDC_MEMBERSHIP_ADD = 1046;
// The same number as the shared IDC_GROUP_MEMBERS_LABEL, so one dialog must not carry both. It
// labels the list 1038, whereas the other list's label, 1044, sits one below its list at 1045.
inline constexpr UINT IDC_MEMBERSHIP_CHOSEN_LABEL = 1053;

inline constexpr UINT IDD_SERVER_MEMBER = 140;
inline constexpr UINT IDC_SERVER_NAME_LABEL = 1033;
inline constexpr UINT IDC_SERVER_NAME = 1034;
inline constexpr UINT IDC_SERVER_TYPE_LABEL = 1059;
// SMB is the first of the two choices and FTP the second, opposite to the stored type values, 0
// for FTP and 1 for SMB. The distance from this id is therefore not the server type.
inline constexpr UINT IDC_SERVER_SMB = 1060;
inline constexpr UINT IDC_SERVER_FTP = 1061;
inline constexpr UINT IDC_SERVER_WIZARD = 1062;
inline constexpr UINT IDC_SERVER_HOST_LABEL = 1063;
inline constexpr UINT IDC_SERVER_SHARE_LABEL = 1064;
inline constexpr UINT IDC_SERVER_PATH_LABEL = 1065;
inline constexpr UINT IDC_SERVER_LOGIN_LABEL = 1066;
inline constexpr UINT IDC_SERVER_PASSWORD_LABEL = 1067;
inline constexpr UINT IDC_SERVER_CONFIRM_LABEL = 1068;
inline constexpr UINT IDC_SERVER_PORT_LABEL = 1069;
// Most fields lie seven above their labels: host is 1063 and 1070, port 1069 and 1076. Password
// and confirmation are crossed. The password label 1067 plus seven gives 1074, which is the
// confirmation field, while the password field is 1075. Pair labels and fields by name.
inline constexpr UINT IDC_SERVER_HOST = 1070;
inline constexpr UINT IDC_SERVER_SHARE = 1071;
inline constexpr UINT IDC_SERVER_PATH = 1072;
inline constexpr UINT IDC_SERVER_LOGIN = 1073;
inline constexpr UINT IDC_SERVER_CONFIRM = 1074;
inline constexpr UINT IDC_SERVER_PASSWORD = 1075;
inline constexpr UINT IDC_SERVER_PORT = 1076;
inline constexpr UINT IDC_SERVER_DEFAULT_PORT = 1077;

inline constexpr UINT IDD_PCFAX_MEMBER = 141;
inline constexpr UINT IDC_PCFAX_COMPANY_LABEL = 1007;
inline constexpr UINT IDC_PCFAX_COMPANY = 1008;
inline constexpr UINT IDC_PCFAX_NOTE_LABEL = 1009;
// The note's field is two above its label; the other fields of this editor are one above theirs.
// 1010 is not assigned in this dialog.
inline constexpr UINT IDC_PCFAX_NOTE = 1011;
inline constexpr UINT IDC_PCFAX_NAME_LABEL = 1033;
inline constexpr UINT IDC_PCFAX_NAME = 1034;
inline constexpr UINT IDC_PCFAX_FAX_LABEL = 1035;
inline constexpr UINT IDC_PCFAX_FAX = 1036;
inline constexpr UINT IDC_PCFAX_GROUPS_LABEL = 1037;
inline constexpr UINT IDC_PCFAX_GROUPS = 1038;

// No controls are listed under this dialog or under the fax and e-mail group dialogs, 166 and 167.
// The ids for a group's name and members are among the shared ones, 1051 to 1054.
inline constexpr UINT IDD_PCFAX_GROUP = 163;

inline constexpr UINT IDD_CONNECT_CAUTION = 164;
// 1030 and 1031 are also the shared entry-number label and field, which therefore cannot be added
// to this dialog without new numbers.
inline constexpr UINT IDC_CAUTION_ICON = 1030;
inline constexpr UINT IDC_CAUTION_DO_NOT_SHOW = 1031;
inline constexpr UINT IDC_CAUTION_TEXT = 1047;
// A help-topic command that only a language bundle's dialog 164 may carry.
inline constexpr UINT IDC_CAUTION_HELP_TOPIC = 1107;

inline constexpr UINT IDD_GROUP_CONFIRM = 165;
// Repeats the number of IDC_SPECIFY_NUMBER, and the list after it that of IDC_SERVER_NAME_LABEL,
// so a lookup by id needs this dialog's own window.
inline constexpr UINT IDC_CONFIRM_COUNT = 1032;
inline constexpr UINT IDC_CONFIRM_LIST = 1033;
inline constexpr UINT IDC_CONFIRM_ICON = 1041;
inline constexpr UINT IDC_CONFIRM_TEXT = 1042;

inline constexpr UINT IDD_FAX_GROUP = 166;
inline constexpr UINT IDD_EMAIL_GROUP = 167;

inline constexpr UINT IDD_EXPORT_FROM = 183;
inline constexpr UINT IDC_EXPORT_HEADING = 1098;
inline constexpr UINT IDC_EXPORT_TEXT = 1099;
inline constexpr UINT IDC_EXPORT_PCFAX = 1102;
inline constexpr UINT IDC_EXPORT_FILE_NAME = 1103;
inline constexpr UINT IDC_EXPORT_BROWSE = 1104;
inline constexpr UINT IDC_EXPORT_SOURCE_BOX = 1105;
inline constexpr UINT IDC_EXPORT_FILE_LABEL = 1106;
// The two export sources are 1102 and 1126. A range between them would also take in the file name,
// Browse, the box and the file label, 1103 to 1106, so set and read the two choices one by one.
inline constexpr UINT IDC_EXPORT_CONTACT = 1126;

inline constexpr UINT IDD_CONNECTION_TYPE = 197;
inline constexpr UINT IDC_CONNECT_TEXT = 1109;
// USB, network and offline are consecutive, 1110 to 1112, and can be handled as one range. The
// next number is the save option, which must stay outside it.
inline constexpr UINT IDC_CONNECT_USB = 1110;
inline constexpr UINT IDC_CONNECT_NETWORK = 1111;
inline constexpr UINT IDC_CONNECT_OFFLINE = 1112;
inline constexpr UINT IDC_CONNECT_SAVE = 1113;

inline constexpr UINT IDD_DISTRIBUTION = 203;
// This dialog repeats numbers of others: 1103 is also the export file name, 1107 the caution's
// help topic and 1113 the connection dialog's save option.
inline constexpr UINT IDC_DIST_PASSWORD = 1103;
inline constexpr UINT IDC_DIST_SEARCH = 1107;
inline constexpr UINT IDC_DIST_TICK_SELECTED = 1113;
inline constexpr UINT IDC_DIST_TEXT = 1114;
inline constexpr UINT IDC_DIST_ADD_ADDRESS = 1115;
inline constexpr UINT IDC_DIST_LIST = 1116;
inline constexpr UINT IDC_DIST_SETTINGS_GROUP = 1117;
inline constexpr UINT IDC_DIST_PASSWORD_LABEL = 1118;
inline constexpr UINT IDC_DIST_APPLY = 1119;
inline constexpr UINT IDC_DIST_CRITERIA = 1120;
inline constexpr UINT IDC_DIST_SEND = 1122;
// Taken from between the dialog numbers 203 and 205, away from this dialog's other controls, so a
// range over 1103 to 1122 does not include Help.
inline constexpr UINT IDC_DIST_HELP = 204;

inline constexpr UINT IDD_DIST_ADD_ADDRESS = 205;
inline constexpr UINT IDC_DIST_NEW_ADDRESS = 1124;
inline constexpr UINT IDC_DIST_NEW_ADDRESS_LABEL = 1123;

inline constexpr UINT IDD_CONTACT_MEMBER = 208;
// The numbers missing from this dialog's list, 11605 and 11606, are the shared index key label and
// field, and 11611 is the shared favourite mark. They must not be given to new contact controls.
inline constexpr UINT IDC_CONTACT_ID_LABEL = 11601;
inline constexpr UINT IDC_CONTACT_ID = 11602;
inline constexpr UINT IDC_CONTACT_NAME_LABEL = 11603;
inline constexpr UINT IDC_CONTACT_NAME = 11604;
inline constexpr UINT IDC_CONTACT_EMAIL_LABEL = 11607;
inline constexpr UINT IDC_CONTACT_EMAIL = 11608;
inline constexpr UINT IDC_CONTACT_FAX_LABEL = 11609;
inline constexpr UINT IDC_CONTACT_FAX = 11610;

inline constexpr UINT IDD_IP_ADDRESS = 505;
// The controls continue the numbers of the two dialogs, 505 and 506. This dialog has 507 to 513
// and the criteria dialog 514 to 522, so a new control here needs a number from outside the run,
// as IDC_IP_HELP has.
inline constexpr UINT IDC_IP_ADDRESS = 507;
inline constexpr UINT IDC_IP_TEXT = 508;
inline constexpr UINT IDC_IP_ADDRESS_LABEL = 509;
inline constexpr UINT IDC_IP_SEARCH_ALL = 510;
inline constexpr UINT IDC_IP_FOUND_LIST = 511;
inline constexpr UINT IDC_IP_SEARCH_AGAIN = 512;
inline constexpr UINT IDC_IP_SEARCH_CRITERIA = 513;
inline constexpr UINT IDC_IP_HELP = 1125;

inline constexpr UINT IDD_SEARCH_CRITERIA = 506;
inline constexpr UINT IDC_SUBNET = 514;
inline constexpr UINT IDC_SUBNET_LABEL = 515;
inline constexpr UINT IDC_SEARCH_TIME_LABEL = 516;
// The label, the field and its spin control are three consecutive ids, 516 to 518.
inline constexpr UINT IDC_SEARCH_TIME = 517;
inline constexpr UINT IDC_SEARCH_TIME_SPIN = 518;
inline constexpr UINT IDC_COMMUNITY_LABEL = 519;
inline constexpr UINT IDC_COMMUNITY = 520;
// Help buttons have no common id: this one is 521, the address dialog's is 1125, the distribution
// dialog's is 204 and two other dialogs share 1080. The Help command itself is 57670.
inline constexpr UINT IDC_CRITERIA_HELP = 521;
inline constexpr UINT IDC_SECONDS_LABEL = 522;

// The scan-folder wizard's pages: folder, new scan account, existing account, confirmation.
inline constexpr UINT IDD_SCAN_FOLDER = 184;
// The order of the page numbers is folder, new account, confirmation; the existing-account page is
// 207. Page order in the wizard cannot be taken from the numbers.
inline constexpr UINT IDD_SCAN_NEW_ACCOUNT = 185;
inline constexpr UINT IDD_SCAN_CONFIRM = 186;
inline constexpr UINT IDD_SCAN_ACCOUNT = 207;
// The four pages draw on one list in which no number occurs twice, so a control id also tells
// which control is meant across pages. 1052 to 1054 repeat the shared group ids, which the wizard
// must therefore not use.
inline constexpr UINT IDC_SCAN_SAVE_IN = 1052;
inline constexpr UINT IDC_SCAN_USE_SHARED = 1053;
inline constexpr UINT IDC_SCAN_SHARED_FOLDER = 1054;
inline constexpr UINT IDC_SCAN_BROWSE_SAVE_IN = 1055;
inline constexpr UINT IDC_SCAN_BROWSE_SHARED = 1056;
inline constexpr UINT IDC_SCAN_AUTO_SHARE = 1057;
inline constexpr UINT IDC_SCAN_SHARE_NAME = 1058;
inline constexpr UINT IDC_SCAN_ENABLE_EDIT = 1059;
inline constexpr UINT IDC_SCAN_SETTINGS = 1063;
// Login, confirmation and password have the same numbers as in the server editor, 1073 to 1075,
// and again the confirmation comes before the password. Reading them in numeric order would swap
// the two.
inline constexpr UINT IDC_SCAN_LOGIN = 1073;
inline constexpr UINT IDC_SCAN_CONFIRM_PASSWORD = 1074;
inline constexpr UINT IDC_SCAN_PASSWORD = 1075;
// Not next to the control it is named after, IDC_SCAN_SETTINGS at 1063, so neither can be found
// from the other by counting.
inline constexpr UINT IDC_SCAN_SETTINGS_LABEL = 1095;
