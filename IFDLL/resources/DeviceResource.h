// Resource ids of the library's device windows and messages: the progress window, the
// passcode dialog and the texts of the device operations.
#pragma once

#include "platform/base/WinTypes.h"

// Strings.
inline constexpr UINT IDS_INVALID_PASSCODE = 3;
inline constexpr UINT IDS_CONFIRM_MACHINE_OVERWRITE = 4;
inline constexpr UINT IDS_RETRIEVING_STATUS = 5;
inline constexpr UINT IDS_AUTHENTICATING = 6;
inline constexpr UINT IDS_READING = 7;
inline constexpr UINT IDS_UPDATING = 8;
inline constexpr UINT IDS_CANCELING = 9;
inline constexpr UINT IDS_PROGRESS_PERCENT = 10;
inline constexpr UINT IDS_PROGRESS_TIME_LEFT = 11;
inline constexpr UINT IDS_PANEL_LOCK_PROMPT = 14;
inline constexpr UINT IDS_SCANFAX_LOCK_PROMPT = 15;
inline constexpr UINT IDS_ENTER_4_DIGITS = 52;

// The progress window.
inline constexpr UINT IDD_PROGRESS = 101;
inline constexpr UINT IDC_PROGRESS_BAR = 1001;
inline constexpr UINT IDC_PROGRESS_STATUS = 1003;
inline constexpr UINT IDC_PROGRESS_PERCENT = 1005;
inline constexpr UINT IDC_PROGRESS_TIME_LEFT = 1006;

// The passcode dialog.
inline constexpr UINT IDD_PASSCODE = 103;
inline constexpr UINT IDI_PASSCODE = 203;
inline constexpr UINT IDC_PASSCODE = 1000;
inline constexpr UINT IDC_PASSCODE_PROMPT = 1017;
inline constexpr UINT IDC_PASSCODE_HELP = 1018;
inline constexpr UINT IDC_PASSCODE_LABEL = 1034;
