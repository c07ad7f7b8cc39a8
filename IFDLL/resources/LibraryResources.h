// The library's resource tables, one set per language it carries.
#pragma once

#include "platform/res/Resources.h"

inline constexpr LANGID kLangEnglish = 1033;
inline constexpr LANGID kLangChineseSimplified = 2052;
inline constexpr LANGID kLangChineseTraditional = 1028;
inline constexpr LANGID kLangKorean = 1042;
inline constexpr LANGID kLangThai = 1054;
inline constexpr LANGID kLangVietnamese = 1066;

const qm::res::LanguageTables& TolvexaEnglishResources();
const qm::res::LanguageTables& TolvexaChineseSimplifiedResources();
const qm::res::LanguageTables& TolvexaChineseTraditionalResources();
const qm::res::LanguageTables& TolvexaKoreanResources();
const qm::res::LanguageTables& TolvexaThaiResources();
const qm::res::LanguageTables& TolvexaVietnameseResources();

// English tables of the import windows, kept apart from the English base tables above;
// each other language carries these texts in its one table.
const qm::res::LanguageTables& TolvexaEnglishImportStrings();
const qm::res::LanguageTables& TolvexaEnglishImportWizardDialogs();
const qm::res::LanguageTables& TolvexaEnglishImportSelectDialogs();
const qm::res::LanguageTables& TolvexaEnglishLdapDialogs();
