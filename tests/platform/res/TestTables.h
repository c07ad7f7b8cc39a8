// Resource tables of a small module in four languages, used by the resource tests.
#pragma once

#include <span>

#include "platform/res/Resources.h"

namespace qm::res::test {

inline constexpr UINT IDS_HELLO = 1;
inline constexpr UINT IDS_ENGLISH_ONLY = 2;
inline constexpr UINT IDS_COLOUR = 3;
inline constexpr UINT IDS_EMPTY = 4;
inline constexpr UINT IDD_ABOUT = 100;
inline constexpr UINT IDC_NAME = 1001;
inline constexpr UINT IDC_KIND = 1002;
inline constexpr UINT IDR_MAIN = 200;
inline constexpr UINT ID_FILE_OPEN = 0xE101;
inline constexpr UINT ID_APP_EXIT = 0xE141;
inline constexpr UINT IDI_APP = 1;
inline constexpr UINT VS_VERSION_INFO = 1;

// English (1033), British English (2057), Traditional Chinese (1028), Korean (1042).
std::span<const LanguageTables> TestLanguages();

}  // namespace qm::res::test
