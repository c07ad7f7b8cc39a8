/*
 * Checks an address in two stages: first the number and place of its at-signs, then the dots and
 * characters of each part.
 */
#include "common/EmailAddress.h"

#include "common/CharClass.h"

namespace {

bool HasDotProblem(std::u16string_view part) {
  return part.find(u"..") != std::u16string_view::npos || part.starts_with(u'.') || part.ends_with(u'.');
}

}  // namespace

BOOL CheckEmailAtSign(std::u16string_view address) {
  if (address.empty()) return FALSE;
  const auto at = address.find(u'@');
  if (at == std::u16string_view::npos) return TRUE;
  if (at == 0 || at == address.size() - 1) return FALSE;
  return address.find(u'@', at + 1) == std::u16string_view::npos ? TRUE : FALSE;
}

BOOL IsValidEmailAddress(std::u16string_view address) {
  if (address.empty()) return FALSE;
  const auto at = address.find(u'@');
  std::u16string_view local = address;
  std::u16string_view domain;
  if (at != std::u16string_view::npos) {
    // Past this check both parts are non-empty and the first at-sign is the only one; "a@b@c" ends
    // here.
    if (!CheckEmailAtSign(address)) return FALSE;
    local = address.substr(0, at);
    domain = address.substr(at + 1);
  }
  if (HasDotProblem(local) || !IsValidChars(local, CHARCLASS_ALNUM, kEmailLocalSymbols)) return FALSE;
  // Empty only without an at-sign, as one in last place was refused above.
  if (domain.empty()) return TRUE;
  if (HasDotProblem(domain)) return FALSE;
  return IsValidChars(domain, CHARCLASS_ALNUM, kEmailDomainSymbols);
}
