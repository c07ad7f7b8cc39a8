// Resource ids of the main program.
#pragma once

#include "platform/base/WinTypes.h"

// Strings.
inline constexpr UINT IDS_ACCOUNT_STORE_FILE = 110;
inline constexpr UINT IDS_ACCOUNT_STORE_VERSION = 111;
inline constexpr UINT IDS_SHARE_DELETE_QUESTION = 112;
inline constexpr UINT IDS_ACCOUNT_STORE_KEY = 113;
inline constexpr UINT IDS_SUBJECT_LINE = 131;
inline constexpr UINT IDS_MESSAGE_BODY = 132;
inline constexpr UINT IDS_PROFILE_DEST_TYPE = 142;
inline constexpr UINT IDS_PROFILE_DEVICE_URI = 144;
inline constexpr UINT IDS_PROFILE_SUBNET = 156;
inline constexpr UINT IDS_ACCOUNT_STORE_DAMAGED = 191;
inline constexpr UINT IDS_PROFILE_COMMUNITY_NAME = 198;
inline constexpr UINT IDS_PROFILE_DISCOVERY_TIMEOUT = 199;
inline constexpr UINT IDS_PROFILE_CON_TYPE_SAVE = 202;
inline constexpr UINT IDS_APP_TITLE = 57344;
inline constexpr UINT IDS_REGISTRY_KEY = 61210;
inline constexpr UINT IDS_PROFILE_WINDOW_POSITION = 61211;
inline constexpr UINT IDS_PROFILE_COLUMN_DATA = 61212;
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
inline constexpr UINT IDS_PROFILE_CONFIG = 61245;
inline constexpr UINT IDS_MEMBER_COUNT = 61246;
inline constexpr UINT IDS_DEFAULT_BOOK_NAME = 61248;
inline constexpr UINT IDS_PCFAX_BOOK_EXTENSION = 61249;
inline constexpr UINT IDS_SERVERTYPE_SMB = 61265;
inline constexpr UINT IDS_SERVERTYPE_FTP = 61266;
inline constexpr UINT IDS_PROFILE_LAST_FILE_NAME = 61268;
inline constexpr UINT IDS_INVALID_CHARS = 61282;
inline constexpr UINT IDS_RULE_PRINTABLE = 61283;
inline constexpr UINT IDS_RULE_EMAIL = 61284;
inline constexpr UINT IDS_RULE_SERVER_NAME = 61285;
inline constexpr UINT IDS_BACKUP_FILTER = 61312;
inline constexpr UINT IDS_BACKUP_EXTENSION = 61313;
inline constexpr UINT IDS_LOGIN_PASSWORD = 61319;
inline constexpr UINT IDS_RULE_FAX_NUMBER = 61341;
inline constexpr UINT IDS_ID_RANGE = 61342;
inline constexpr UINT IDS_INVALID_VALUE = 61343;
inline constexpr UINT IDS_INDEX_KEY = 61372;
inline constexpr UINT IDS_FAVORITE = 61373;
