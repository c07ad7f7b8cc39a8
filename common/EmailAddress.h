// Checks of an e-mail address as typed by the user or read from an import source.
#pragma once

#include <string_view>

#include "platform/base/WinTypes.h"

// Symbols allowed besides letters and digits in the part before and after the at-sign.
inline constexpr std::u16string_view kEmailLocalSymbols = u"!#$%&'*+-/=?^_`{|}~.";
inline constexpr std::u16string_view kEmailDomainSymbols = u"-.";

// 0 for an empty address and for one whose at-sign is first, last or followed by a
// second at-sign; 1 otherwise, also for an address without any at-sign.
BOOL CheckEmailAtSign(std::u16string_view address);

// 1 when the address is well formed: the at-sign rules above, then a local part and
// (when present) a domain without "..", without a leading or trailing dot, and made
// only of letters, digits and their allowed symbols. An address without an at-sign is
// a local part alone and passes when that part does.
BOOL IsValidEmailAddress(std::u16string_view address);
