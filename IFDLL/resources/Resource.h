// Resource ids of the library's own resources.
#pragma once

#include "platform/base/WinTypes.h"

// Strings.
inline constexpr UINT IDS_CONFIRM_OVERWRITE = 1;
inline constexpr UINT IDS_INVALID_PASSWORD = 2;
inline constexpr UINT IDS_PASSWORD_MAY_BE_SET = 12;
inline constexpr UINT IDS_PASSWORD_REQUIRED = 13;
inline constexpr UINT IDS_WARNING = 70;
inline constexpr UINT IDS_INFORMATION = 98;
// Texts of the buttons that the toolkit makes for the library's wizard and property
// sheets, which would otherwise follow the language of the process.
inline constexpr UINT IDS_WIZARD_BACK = 700;
inline constexpr UINT IDS_WIZARD_NEXT = 701;
inline constexpr UINT IDS_WIZARD_FINISH = 702;
inline constexpr UINT IDS_SHEET_OK = 703;
inline constexpr UINT IDS_SHEET_CANCEL = 704;
inline constexpr UINT IDS_SHEET_HELP = 705;

// The backup password dialog.
inline constexpr UINT IDD_PASSWORD = 102;
inline constexpr UINT IDI_PASSWORD = 203;
inline constexpr UINT IDC_PASSWORD = 1000;
inline constexpr UINT IDC_PASSWORD_PROMPT = 1017;
inline constexpr UINT IDC_PASSWORD_HELP = 1018;
inline constexpr UINT IDC_PASSWORD_LABEL = 1035;
