// Resource ids of the library's import windows: the import wizard and its pages, the
// record selection dialogs, the LDAP settings sheet and the attribute dialog.
#pragma once

#include "platform/base/WinTypes.h"

// Strings.
inline constexpr UINT IDS_IMP_ASSIGN = 16;
inline constexpr UINT IDS_IMP_UNASSIGN = 17;
// The PC-Fax items come in pairs: an even id for the item and the next odd id for its label. The
// label is therefore the item plus 1, for example 20 for the fax number and 21 for its label. Keep
// the pairs together when adding an item.
inline constexpr UINT IDS_IMP_PCFAX_NAME = 18;
inline constexpr UINT IDS_IMP_PCFAX_NAME_LABEL = 19;
inline constexpr UINT IDS_IMP_PCFAX_FAX = 20;
inline constexpr UINT IDS_IMP_PCFAX_FAX_LABEL = 21;
inline constexpr UINT IDS_IMP_PCFAX_COMPANY = 22;
inline constexpr UINT IDS_IMP_PCFAX_COMPANY_LABEL = 23;
inline constexpr UINT IDS_IMP_PCFAX_NOTE = 24;
inline constexpr UINT IDS_IMP_PCFAX_NOTE_LABEL = 25;
// The fax-only and mail-only items keep the step of two but have no label constant. Adding 1 to
// one of them, as in 28 + 1 = 29, gives an id that this header does not define.
inline constexpr UINT IDS_IMP_FAXONLY_NAME = 28;
inline constexpr UINT IDS_IMP_FAXONLY_FAX = 30;
inline constexpr UINT IDS_IMP_MAILONLY_NAME = 32;
inline constexpr UINT IDS_IMP_MAILONLY_MAIL = 34;
inline constexpr UINT IDS_IMP_FAX_NAME = 36;
inline constexpr UINT IDS_IMP_FAX_NAME_LABEL = 37;
inline constexpr UINT IDS_IMP_FAX_FAX = 38;
inline constexpr UINT IDS_IMP_FAX_FAX_LABEL = 39;
// The four source names are not in one run: LDAP is 40, while CSV, WAB and MAPI are 53 to 55. A
// source name therefore cannot be found by adding one index to a single base id.
inline constexpr UINT IDS_IMP_SOURCE_LDAP = 40;
inline constexpr UINT IDS_LDAP_SETUP = 41;
inline constexpr UINT IDS_IMP_ITEM_COUNT = 43;
inline constexpr UINT IDS_LDAP_CONFIGURE_NOW = 46;
inline constexpr UINT IDS_ADDR_SELECT = 47;
inline constexpr UINT IDS_ADDR_CAPTION = 48;
inline constexpr UINT IDS_ADDR_WELLS = 49;
// String 52 just below this run belongs to the passcode dialog in DeviceResource.h. String ids are
// shared out between the headers, so look in all of them before filling a gap.
inline constexpr UINT IDS_IMP_SOURCE_CSV = 53;
inline constexpr UINT IDS_IMP_SOURCE_WAB = 54;
inline constexpr UINT IDS_IMP_SOURCE_MAPI = 55;
inline constexpr UINT IDS_IMP_CSV_FILTER = 56;
inline constexpr UINT IDS_IMP_WAB_FILTER = 57;
inline constexpr UINT IDS_IMP_CSV_EXT = 58;
inline constexpr UINT IDS_IMP_WAB_EXT = 59;
inline constexpr UINT IDS_IMP_FILE_NOT_FOUND = 60;
inline constexpr UINT IDS_IMP_LIMIT = 61;
inline constexpr UINT IDS_IMP_LIMIT_DROPPED = 62;
inline constexpr UINT IDS_IMP_CSV_UNREADABLE = 63;
inline constexpr UINT IDS_IMP_FAILED = 64;
inline constexpr UINT IDS_IMP_TITLE_PCFAX = 65;
inline constexpr UINT IDS_IMP_TITLE_FAX = 66;
inline constexpr UINT IDS_IMP_ASSIGN_FOR = 68;
inline constexpr UINT IDS_IMP_ASSIGN_ITEM = 69;
// IDS_WARNING (70) and IDS_INFORMATION (98) are in Resource.h.
inline constexpr UINT IDS_IMP_CONFIRM_DELETE = 71;
inline constexpr UINT IDS_FILL_IN = 72;
// The order here is name, fax, mail, company, memo. The rows of the attribute dialog put company
// before mail, so one index cannot serve both: index 2 is mail here (75) but company there (1074).
inline constexpr UINT IDS_LDAP_ATTR_NAME = 73;
inline constexpr UINT IDS_LDAP_ATTR_FAX = 74;
inline constexpr UINT IDS_LDAP_ATTR_MAIL = 75;
inline constexpr UINT IDS_LDAP_ATTR_COMPANY = 76;
inline constexpr UINT IDS_LDAP_ATTR_MEMO = 77;
inline constexpr UINT IDS_LDAP_INVALID_CHARS = 81;
inline constexpr UINT IDS_LDAP_ALLOWED_CHARS = 82;
inline constexpr UINT IDS_LDAP_SERVER_NAME = 83;
inline constexpr UINT IDS_LDAP_USER_NAME = 84;
inline constexpr UINT IDS_LDAP_PASSWORD = 85;
inline constexpr UINT IDS_LDAP_CONNECTED = 86;
inline constexpr UINT IDS_LDAP_SERVER_DOWN = 87;
inline constexpr UINT IDS_LDAP_AUTH_FAILED = 88;
inline constexpr UINT IDS_LDAP_CONNECT_FAILED = 89;
inline constexpr UINT IDS_LDAP_BASE_DN = 90;
inline constexpr UINT IDS_LDAP_SECONDS_RANGE = 91;
inline constexpr UINT IDS_LDAP_MAX_RESULTS_RANGE = 92;
inline constexpr UINT IDS_LDAP_PORT_RANGE = 93;
inline constexpr UINT IDS_LDAP_FOUND = 94;
inline constexpr UINT IDS_LDAP_NO_ENTRIES = 95;
inline constexpr UINT IDS_LDAP_SKIPPED = 96;
inline constexpr UINT IDS_LDAP_SEARCH_ERROR = 97;
// The contact labels run in the same order as the contact items 118 to 121, so the item is the
// label plus 5, for example fax 115 and 120. The favourite pair does not follow this rule.
inline constexpr UINT IDS_IMP_CONTACT_NAME_LABEL = 113;
inline constexpr UINT IDS_IMP_CONTACT_INDEX_LABEL = 114;
inline constexpr UINT IDS_IMP_CONTACT_FAX_LABEL = 115;
inline constexpr UINT IDS_IMP_CONTACT_MAIL_LABEL = 116;
inline constexpr UINT IDS_IMP_TITLE_CONTACT = 117;
inline constexpr UINT IDS_IMP_CONTACT_NAME = 118;
inline constexpr UINT IDS_IMP_CONTACT_INDEX = 119;
inline constexpr UINT IDS_IMP_CONTACT_FAX = 120;
inline constexpr UINT IDS_IMP_CONTACT_MAIL = 121;
inline constexpr UINT IDS_LDAP_BAD_FILTER = 605;
inline constexpr UINT IDS_LDAP_DUPLICATE_ATTR = 606;
inline constexpr UINT IDS_LDAP_PASSWORD_NOT_SEALED = 607;
// Here the label follows its item directly (1092, then 1093), unlike the other contact strings,
// whose labels come five ids before their items.
inline constexpr UINT IDS_IMP_CONTACT_FAVORITE = 1092;
inline constexpr UINT IDS_IMP_CONTACT_FAVORITE_LABEL = 1093;

// Dialog templates.
inline constexpr UINT IDD_IMPORT_FILETYPE = 104;
inline constexpr UINT IDD_IMPORT_SELECT = 105;
inline constexpr UINT IDD_IMPORT_CSV = 107;
inline constexpr UINT IDD_IMPORT_RESULT = 109;
// This template and IDD_LDAP_SELLINE are the two record selection windows. They share the list,
// Add and Delete control ids, so a control renumbered in one must be renumbered in the other.
inline constexpr UINT IDD_IMPORT_SELLINE = 110;
inline constexpr UINT IDD_LDAP_SERVER = 601;
inline constexpr UINT IDD_LDAP_LOOKUP = 602;
inline constexpr UINT IDD_LDAP_SELLINE = 603;
inline constexpr UINT IDD_LDAP_ATTRIBUTES = 604;

// Icons and cursors.
inline constexpr UINT IDI_IMP_FAXONLY = 200;
inline constexpr UINT IDI_IMP_MAILONLY = 201;
inline constexpr UINT IDI_IMP_PCFAX = 202;
// Icon 203 is skipped because IDI_PASSCODE in DeviceResource.h holds it.
inline constexpr UINT IDI_SORT_ASCENDING = 204;
inline constexpr UINT IDI_SORT_DESCENDING = 205;
inline constexpr UINT IDI_IMP_CONTACT = 206;
// The IDC_ prefix means a cursor for this id and the next one, whereas elsewhere in this header it
// marks a dialog control.
inline constexpr UINT IDC_CURSOR_NODROP = 300;
inline constexpr UINT IDC_CURSOR_DROP = 302;

// Controls shared by several import windows.
inline constexpr UINT IDC_IMP_TITLE = 1039;
inline constexpr UINT IDC_IMP_EXPLANATION = 1040;
// The passcode dialog's Help button is 1018 as well. That does not clash, because a control id has
// to be unique only within its own window.
inline constexpr UINT IDC_IMP_HELP = 1018;
inline constexpr UINT IDC_IMP_DELETE = 1012;
// CSelectListDlg keeps this list as m_listImport and the next one, 1026, as m_listSource. Swapping
// the two numbers would reverse which list is offered and which is chosen.
inline constexpr UINT IDC_IMP_IMPORT_LIST = 1025;
inline constexpr UINT IDC_IMP_SOURCE_LIST = 1026;
inline constexpr UINT IDC_IMP_ADD = 1027;
inline constexpr UINT IDC_IMP_SOURCE_LABEL = 1028;
inline constexpr UINT IDC_IMP_IMPORT_LABEL = 1029;

// Source page (104).
inline constexpr UINT IDC_FT_DEFAULT_WAB = 1020;
inline constexpr UINT IDC_FT_PATH = 1021;
inline constexpr UINT IDC_FT_BROWSE = 1022;
inline constexpr UINT IDC_FT_FILE_LABEL = 1023;
inline constexpr UINT IDC_FT_TYPE_LABEL = 1031;
inline constexpr UINT IDC_FT_TYPES = 1037;
inline constexpr UINT IDC_FT_LDAP_SETUP = 1045;

// Destination page (105).
inline constexpr UINT IDC_SEL_GROUP = 1041;
inline constexpr UINT IDC_SEL_PCFAX = 1044;
inline constexpr UINT IDC_SEL_CONTACT = 1091;

// Column page (107): row i is label 506+i, button 501+i, edit 511+i.
inline constexpr UINT IDC_CSV_COLUMNS = 1004;
inline constexpr UINT IDC_CSV_FIRST_ROW_TITLE = 1007;
inline constexpr UINT IDC_CSV_COLUMNS_LABEL = 1030;
// The three bases are 5 apart, so there is room for rows 0 to 4 only. Row 4 uses button 505, label
// 510 and edit 515; a row 5 would give button 506, which is already the label of row 0.
inline constexpr UINT IDC_CSV_ROW_BUTTON0 = 501;
inline constexpr UINT IDC_CSV_ROW_LABEL0 = 506;
inline constexpr UINT IDC_CSV_ROW_EDIT0 = 511;

// Result page (109).
inline constexpr UINT IDC_RES_LIST = 1008;
inline constexpr UINT IDC_RES_COUNT = 1016;
inline constexpr UINT IDC_RES_RESELECT = 1038;

// LDAP search and selection dialog (603).
inline constexpr UINT IDC_LDAP_KEYWORD = 1078;
// 1078 and 1079 are also the memo label and memo edit of the attribute dialog. Code that handles
// these ids must know which window it is working on.
inline constexpr UINT IDC_LDAP_SEARCH = 1079;
inline constexpr UINT IDC_LDAP_KEYWORD_LABEL = 1080;

// LDAP server page (601).
inline constexpr UINT IDC_LDAPS_SERVER = 1046;
inline constexpr UINT IDC_LDAPS_PORT = 1047;
inline constexpr UINT IDC_LDAPS_SSL = 1048;
inline constexpr UINT IDC_LDAPS_AUTH = 1049;
inline constexpr UINT IDC_LDAPS_USER = 1050;
inline constexpr UINT IDC_LDAPS_PASSWORD = 1051;
inline constexpr UINT IDC_LDAPS_SECURE = 1052;
inline constexpr UINT IDC_LDAPS_REFERRALS = 1053;
// The lookup page uses this id too, so a new number has to go into both page templates.
inline constexpr UINT IDC_LDAPS_TEST = 1054;
inline constexpr UINT IDC_LDAPS_SERVER_LABEL = 1055;
inline constexpr UINT IDC_LDAPS_PORT_LABEL = 1056;
inline constexpr UINT IDC_LDAPS_USER_LABEL = 1057;
inline constexpr UINT IDC_LDAPS_PASSWORD_LABEL = 1058;
inline constexpr UINT IDC_LDAPS_AUTH_GROUP = 1082;

// LDAP lookup page (602); its Search Test button is 1054 as on the server page.
inline constexpr UINT IDC_LDAPL_SCOPE_GROUP = 111;
inline constexpr UINT IDC_LDAPL_BASE_DN = 1059;
inline constexpr UINT IDC_LDAPL_MAX_RESULTS = 1060;
inline constexpr UINT IDC_LDAPL_LEVEL1 = 1061;
inline constexpr UINT IDC_LDAPL_SUBTREE = 1062;
inline constexpr UINT IDC_LDAPL_SERVER_TIMEOUT = 1063;
inline constexpr UINT IDC_LDAPL_OWN_TIMEOUT = 1064;
inline constexpr UINT IDC_LDAPL_SECONDS = 1065;
inline constexpr UINT IDC_LDAPL_BASE_DN_LABEL = 1066;
inline constexpr UINT IDC_LDAPL_MAX_LABEL = 1067;
inline constexpr UINT IDC_LDAPL_RANGE_LABEL = 1068;
inline constexpr UINT IDC_LDAPL_SECONDS_LABEL = 1069;
inline constexpr UINT IDC_LDAPL_ATTRIBUTES = 1081;
inline constexpr UINT IDC_LDAPL_TIMEOUT_GROUP = 1083;

// Attribute dialog (604).
inline constexpr UINT IDC_ATTR_NAME_LABEL = 1070;
// Each attribute row takes two ids, the label at 1070 + 2i and its edit at 1071 + 2i. Company is
// row 2, which gives 1074 and 1075.
inline constexpr UINT IDC_ATTR_NAME = 1071;
inline constexpr UINT IDC_ATTR_FAX_LABEL = 1072;
inline constexpr UINT IDC_ATTR_FAX = 1073;
inline constexpr UINT IDC_ATTR_COMPANY_LABEL = 1074;
inline constexpr UINT IDC_ATTR_COMPANY = 1075;
inline constexpr UINT IDC_ATTR_MAIL_LABEL = 1076;
inline constexpr UINT IDC_ATTR_MAIL = 1077;
inline constexpr UINT IDC_ATTR_MEMO_LABEL = 1078;
inline constexpr UINT IDC_ATTR_MEMO = 1079;
