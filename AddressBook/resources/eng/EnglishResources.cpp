// English resources built into the main program.
#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/resources/Resource.h"

namespace {

constexpr qm::res::StringEntry kStrings[] = {
    {IDS_SHARE_DELETE_QUESTION,
     u"%s is shared as %s. File(s) in this folder may be in use. Deleting the data will cancel folder sharing. Do you "
     u"still want to disable folder sharing?"},
    {IDS_SUBJECT_LINE, u"Subject Line"},
    {IDS_MESSAGE_BODY, u"Message Body"},
    {IDS_APP_TITLE, u"Quillmate"},
    {IDS_ID, u"ID"},
    {IDS_FAX_NUMBER, u"Fax Number"},
    {IDS_EMAIL_ADDRESS, u"Email Address"},
    {IDS_SERVER_NAME, u"Server Name / IP Address"},
    {IDS_SHARE_NAME, u"Share Name"},
    {IDS_PATH, u"Path"},
    {IDS_LOGIN_NAME, u"Login Name"},
    {IDS_MEMBER_COUNT, u"(%d)"},
    {IDS_DEFAULT_BOOK_NAME, u"default"},
    {IDS_PCFAX_BOOK_EXTENSION, u"qad"},
    {IDS_SERVERTYPE_SMB, u"Computer (SMB)"},
    {IDS_SERVERTYPE_FTP, u"Server (FTP)"},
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
};

constexpr qm::res::LanguageTables kEnglish[] = {
    {.language = qm::res::LANG_ENGLISH_US, .strings = kStrings},
};

}  // namespace

std::span<const qm::res::LanguageTables> QuillmateBuiltinResources() { return kEnglish; }
