// Strings and message boxes of the library, in the language of the calling thread.
// Resources are looked up by the library's rule: the exact language, then the primary
// language's default sublanguage ((L & 0x3FF) | 0x400), then any language it carries.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/Text.h"
#include "platform/res/Resources.h"
#include "platform/ui/UiServices.h"

// Message box style for right-aligned text, with the value of the Windows message box.
inline constexpr UINT MB_RIGHT = 0x00080000;

// L10NLoadString fills a buffer of this many units and keeps at most one less.
inline constexpr std::size_t kL10NStringBufferSize = 1024;
inline constexpr std::size_t kL10NMaxStringLength = kL10NStringBufferSize - 1;

// The help context of message boxes shown by string number.
inline constexpr UINT kL10NNoHelpContext = 0xFFFFFFFF;

// Languages whose message boxes read right to left.
inline constexpr LANGID kLangArabic = 1025;
inline constexpr LANGID kLangHebrew = 1037;

// The library's own resources in the six languages it carries, English first, so that
// English is what the last step of the rule finds.
const qm::res::ResourceModule& L10NResources();

// The calling thread's language (0 when it was never set).
LANGID L10NGetLangId();
void L10NSetLangId(LANGID langId);

// Copies string `id` in `langId` into `buffer`, cut to kL10NMaxStringLength units and
// to what the buffer holds, NUL-terminated; returns the number of units copied. A
// missing string gives an empty buffer and 0.
int L10NLoadString(UINT id, std::span<char16_t> buffer, LANGID langId);
int L10NLoadString(const qm::res::ResourceModule& module, UINT id, std::span<char16_t> buffer, LANGID langId);
// The same text as L10NLoadString, as a string.
std::u16string L10NString(UINT id, LANGID langId);
std::u16string L10NString(const qm::res::ResourceModule& module, UINT id, LANGID langId);

// The library's dialog template and initialisation data in `langId`; nullptr when none.
const qm::res::DialogTemplate* L10NFindDialog(UINT id, LANGID langId);
const qm::res::DialogInit* L10NFindDialogInit(UINT id, LANGID langId);

// Shows `text` in a message box captioned, in the thread's language, "Information"
// (string 98) when the style has the information icon and "Warning" (string 70)
// otherwise. A style without an icon gets the exclamation icon for OK and OK/Cancel
// boxes and the question icon for Yes/No boxes; Arabic and Hebrew threads get
// right-to-left boxes. Returns the button pressed. The boxes have no help button, so
// `helpContext` is not shown.
int L10NMessageBoxText(std::u16string_view text, UINT style, UINT helpContext);
// Shows string `id` in the thread's language.
int L10NMessageBox(UINT id, UINT style);
// Shows string `id` in the thread's language used as a printf-style format.
template <typename... Args>
int L10NMessageBoxFormat(UINT style, UINT helpContext, UINT id, const Args&... args) {
  const std::u16string format = L10NString(id, L10NGetLangId());
  return L10NMessageBoxText(qm::FormatString(format, {qm::detail::ToFormatArg(args)...}), style, helpContext);
}
