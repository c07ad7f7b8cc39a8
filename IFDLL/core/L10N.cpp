/*
 * Looks up the library's strings and dialogs by language and shows its message boxes. Lookups go
 * through the one resource module, unless the caller passes another. The language is kept per
 * thread: L10NSetLangId changes it for the calling thread, and the message box functions read it
 * from there.
 */
#include "IFDLL/core/L10N.h"

#include <algorithm>

#include "IFDLL/core/LangId.h"
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"

using namespace qm::ui;

const qm::res::ResourceModule& L10NResources() {
  // Built once, on the first call, and kept for the rest of the program, so the returned reference
  // stays valid.
  static const qm::res::LanguageTables languages[] = {
      // Every English table before the other languages: a language the library does not
      // carry gets English throughout, as the last step of the rule takes the first found.
      TolvexaEnglishResources(),
      TolvexaEnglishImportStrings(),
      TolvexaEnglishImportWizardDialogs(),
      TolvexaEnglishImportSelectDialogs(),
      TolvexaEnglishLdapDialogs(),
      TolvexaChineseTraditionalResources(),
      TolvexaChineseSimplifiedResources(),
      TolvexaKoreanResources(),
      TolvexaThaiResources(),
      TolvexaVietnameseResources(),
  };
  static const qm::res::ResourceModule module(languages);
  return module;
}

LANGID L10NGetLangId() { return CLangId::ForThisThread().m_wLangId; }

void L10NSetLangId(LANGID langId) { CLangId::ForThisThread().m_wLangId = langId; }

int L10NLoadString(const qm::res::ResourceModule& module, UINT id, std::span<char16_t> buffer, LANGID langId) {
  // An empty buffer has no room even for the terminator, and the subtraction below would wrap
  // around.
  if (buffer.empty()) return 0;
  const qm::res::StringEntry* entry = module.FindString(id, langId);
  std::u16string_view text = entry && entry->text ? std::u16string_view(entry->text) : std::u16string_view();
  // Long text is cut to leave room for the terminator: 25 units into a buffer of 10 copy 9 and
  // return 9. A missing string gives an empty one and 0.
  const std::size_t length = std::min({text.size(), kL10NMaxStringLength, buffer.size() - 1});
  std::copy_n(text.begin(), length, buffer.begin());
  buffer[length] = u'\0';
  return static_cast<int>(length);
}

int L10NLoadString(UINT id, std::span<char16_t> buffer, LANGID langId) {
  return L10NLoadString(L10NResources(), id, buffer, langId);
}

std::u16string L10NString(const qm::res::ResourceModule& module, UINT id, LANGID langId) {
  // The fixed buffer bounds the result, and an unknown id gives an empty string.
  char16_t buffer[kL10NStringBufferSize];
  const int length = L10NLoadString(module, id, buffer, langId);
  return std::u16string(buffer, static_cast<std::size_t>(length));
}

std::u16string L10NString(UINT id, LANGID langId) { return L10NString(L10NResources(), id, langId); }

const qm::res::DialogTemplate* L10NFindDialog(UINT id, LANGID langId) { return L10NResources().FindDialog(id, langId); }

const qm::res::DialogInit* L10NFindDialogInit(UINT id, LANGID langId) {
  return L10NResources().FindDialogInit(id, langId);
}

int L10NMessageBoxText(std::u16string_view text, UINT style, UINT /*helpContext*/) {
  const LANGID langId = L10NGetLangId();
  // Hebrew and Arabic boxes are laid out right to left with right-aligned text.
  if (langId == kLangHebrew || langId == kLangArabic) style |= MB_RTLREADING | MB_RIGHT;
  // Only the information icon selects the information caption. A Yes/No box without an icon
  // therefore gets the warning caption and, below, the question icon.
  const UINT captionId = (style & MB_ICONMASK) == MB_ICONINFORMATION ? IDS_INFORMATION : IDS_WARNING;
  const std::u16string caption = L10NString(captionId, langId);
  // A box that names no icon gets the one its buttons suggest.
  if ((style & MB_ICONMASK) == 0) {
    switch (style & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL:
        style |= MB_ICONWARNING;
        break;
      case MB_YESNO:
      case MB_YESNOCANCEL:
        style |= MB_ICONQUESTION;
        break;
      // Other button sets, such as Retry/Cancel, stay without an icon.
      default:
        break;
    }
  }
  return Services().MessageBox(text, caption, style);
}

int L10NMessageBox(UINT id, UINT style) {
  // Text and caption both use the calling thread's language.
  return L10NMessageBoxText(L10NString(id, L10NGetLangId()), style, kL10NNoHelpContext);
}
