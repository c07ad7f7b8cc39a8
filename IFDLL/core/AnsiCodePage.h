// The Windows code page that stands for the system's "ANSI" code page wherever the
// library converts text the way a Windows program would (CSV in ANSI mode, backup
// password keys). Chosen by the setting "AnsiCodePage": the library INI first, then the
// machine registry, else the default of the installed language.
#pragma once

#include <string_view>

#include "platform/base/WinTypes.h"

// Library INI: section "Settings", key "AnsiCodePage" (decimal).
inline constexpr std::string_view kAnsiCodePageSection = "Settings";
inline constexpr std::string_view kAnsiCodePageKey = "AnsiCodePage";
// Machine registry: a DWORD value beside the program's machine-wide defaults.
inline constexpr std::u16string_view kAnsiCodePageRegKey = u"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate";
inline constexpr std::u16string_view kAnsiCodePageRegValue = u"AnsiCodePage";
// The installed language: a code of at most three letters ("eng", "sch"...).
inline constexpr std::u16string_view kInstalledLanguageRegKey = u"Software\\Tessaril\\Quillmate";
inline constexpr std::u16string_view kInstalledLanguageRegValue = u"QMTLANG_QX210/212 w";

inline constexpr UINT kDefaultAnsiCodePage = 1252;

// The code page of a language code (compared case-insensitively): eng 1252, sch 936,
// tch 950, kor 949, tha 874, vit 1258; any other code gives 1252.
UINT AnsiCodePageOfLanguage(std::u16string_view languageCode);

// The setting in use, read at each call. A configured page, or the installed language's,
// that the text conversion does not support is passed over like a missing one. Callers
// that convert with the result still check the conversion: the default page may lack a
// converter too, and then the conversion fails with a clear status.
UINT GetAnsiCodePage();
