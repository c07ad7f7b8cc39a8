// English resources built into the main program.
#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/resources/Resource.h"

namespace {

// Mixes text for the user with names and formats used by the program, so not every entry can be
// reworded freely. The %s and %d markers must keep their number, type and order: IDS_ID_RANGE
// takes the lower bound first, then the upper. IDS_BACKUP_FILTER is a list of label and pattern
// pairs split by | and closed by ||, here two pairs, and its *.qbk pattern has to agree with
// IDS_BACKUP_EXTENSION. The column titles, from IDS_TYPE to IDS_FAVORITE, read the same as the
// Sort commands in kViewSort.
constexpr qm::res::StringEntry kStrings[] = {
    {IDS_ACCOUNT_STORE_FILE, u"Data.dat"},
    {IDS_ACCOUNT_STORE_VERSION, u"Ver1.0.0"},
    {IDS_SHARE_DELETE_QUESTION,
     u"%s is shared as %s. File(s) in this folder may be in use. Deleting the data will cancel folder sharing. Do you "
     u"still want to disable folder sharing?"},
    {IDS_ACCOUNT_STORE_KEY, u"RunTock"},
    {IDS_SUBJECT_LINE, u"Subject Line"},
    {IDS_MESSAGE_BODY, u"Message Body"},
    {IDS_PROFILE_DEST_TYPE, u"DestType"},
    {IDS_PROFILE_DEVICE_URI, u"DeviceURI"},
    {IDS_PROFILE_SUBNET, u"Subnet"},
    {IDS_ACCOUNT_STORE_DAMAGED,
     u"Update New file. SMB Quick Setting file has defect.  \n Browse for Help about this constraint."},
    {IDS_PROFILE_COMMUNITY_NAME, u"CommunityName"},
    {IDS_PROFILE_DISCOVERY_TIMEOUT, u"DiscoveryTimeOut"},
    {IDS_PROFILE_CON_TYPE_SAVE, u"ConTypeSave"},
    {IDS_APP_TITLE, u"Quillmate"},
    {IDS_REGISTRY_KEY, u"Tessaril\\Ovalyne QX21x w"},
    {IDS_PROFILE_WINDOW_POSITION, u"WindowPosition"},
    {IDS_PROFILE_COLUMN_DATA, u"ColumnData"},
    {IDS_TYPE, u"Type"},
    {IDS_REGISTER_GROUP, u"Register / Group"},
    {IDS_ID, u"ID"},
    {IDS_NAME, u"Name"},
    {IDS_REGISTER_GROUP_INFO, u"Register / Group Information"},
    {IDS_UPDATED_ON, u"Updated On"},
    {IDS_FAX_NUMBER, u"Fax Number"},
    {IDS_EMAIL_ADDRESS, u"Email Address"},
    {IDS_SERVER_TYPE, u"Server Type"},
    {IDS_SERVER_NAME, u"Server Name / IP Address"},
    {IDS_SHARE_NAME, u"Share Name"},
    {IDS_PATH, u"Path"},
    {IDS_LOGIN_NAME, u"Login Name"},
    {IDS_PORT_NUMBER, u"Port Number"},
    {IDS_COMPANY, u"Company"},
    {IDS_NOTE, u"Note"},
    {IDS_PROFILE_CONFIG, u"Config"},
    {IDS_MEMBER_COUNT, u"(%d)"},
    {IDS_DEFAULT_BOOK_NAME, u"default"},
    {IDS_PCFAX_BOOK_EXTENSION, u"qad"},
    {IDS_SERVERTYPE_SMB, u"Computer (SMB)"},
    {IDS_SERVERTYPE_FTP, u"Server (FTP)"},
    {IDS_PROFILE_LAST_FILE_NAME, u"LastFileName"},
    {IDS_INVALID_CHARS, u"Invalid characters in %s."},
    {IDS_RULE_PRINTABLE, u"You can only use alphanumeric(a-z A-Z 0-9) characters and symbols."},
    {IDS_RULE_EMAIL,
     u"You can only use alphanumeric characters(a-z A-Z 0-9) and symbols(@ . ! # $ % & ' * + - / = ? ^ _ ` { | } ~)."},
    {IDS_RULE_SERVER_NAME, u"You can only use alphanumeric characters and symbols(- . :)."},
    {IDS_BACKUP_FILTER, u"Backup File for QV MF(*.qbk)|*.qbk|All Files (*.*)|*.*||"},
    {IDS_BACKUP_EXTENSION, u"qbk"},
    {IDS_LOGIN_PASSWORD, u"Login Password"},
    {IDS_RULE_FAX_NUMBER, u"You can only use numeric characters(0-9) and symbols(* # : = -)."},
    {IDS_ID_RANGE, u"Specify the number within the range from %d to %d."},
    {IDS_INVALID_VALUE, u"The value of %s is invalid."},
    {IDS_INDEX_KEY, u"Index Key"},
    {IDS_FAVORITE, u"Favorite"},
};

// An array even for one element, because the function below returns a span. Only the strings are
// set in this element; its other members keep their defaults.
constexpr qm::res::LanguageTables kEnglish[] = {
    {.language = qm::res::LANG_ENGLISH_US, .strings = kStrings},
};

}  // namespace

// The span is just a pointer and a length over the static array, so nothing is copied and it stays
// valid for the whole run. Its length follows the array if elements are added.
std::span<const qm::res::LanguageTables> QuillmateBuiltinResources() { return kEnglish; }
