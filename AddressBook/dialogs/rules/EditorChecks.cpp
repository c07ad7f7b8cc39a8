/*
 * Checks what was typed in an editor and tells the user what is wrong. The limit checks all end in
 * CheckLengthLimit, which shows the message itself; callers only pass the failure on, with the
 * control to focus, and need not show another.
 */
#include "AddressBook/dialogs/rules/EditorChecks.h"

#include <climits>
#include <cstdint>

#include "AddressBook/dialogs/rules/EditBoxByteLimitRules.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

}  // namespace

int ParseEntryNumber(std::u16string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  // One sign at most is taken, so "+-5" stops at the second sign and gives 0.
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  std::int64_t value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    value = value * 10 + (text[at] - u'0');
    // Leaving at once keeps the 64-bit value from overflowing on long input. "-2147483648" also
    // leaves here, and INT_MIN is its exact value.
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

bool ShowMissingFields(const std::vector<UINT>& labels) {
  if (labels.empty()) return false;
  std::u16string text = LoadAppString(IDS_FILL_IN) + u"\n\n";
  for (const UINT label : labels) text += LoadAppString(label) + u"\n";
  AppMessageBox(text, qm::ui::MB_OK);
  return true;
}

bool CheckTextLimit(std::u16string_view text, std::size_t maxChars) { return CheckLengthLimit(text.size(), maxChars); }

bool CheckLengthLimit(std::size_t length, std::size_t maxChars) {
  if (length <= maxChars) return true;
  std::u16string message = LoadAppString(IDS_TEXT_TOO_LONG);
  const std::string count = std::to_string(maxChars);
  // Only the first "%1" is replaced; a message without one is shown unchanged.
  if (const std::size_t at = message.find(u"%1"); at != std::u16string::npos) {
    message.replace(at, 2, std::u16string(count.begin(), count.end()));
  }
  AppMessageBox(message, qm::ui::MB_OK | qm::ui::MB_ICONWARNING);
  return false;
}

bool CheckByteLimit(std::u16string_view text, std::size_t maxBytes) {
  return CheckLengthLimit(Utf8Size(text), maxBytes);
}

EditorCheck CheckFieldLimits(std::initializer_list<FieldLimit> fields) {
  // Stops at the first failure, so the user sees one message at a time.
  for (const FieldLimit& field : fields) {
    if (!(field.utf8Bytes ? CheckByteLimit(field.text, field.limit) : CheckTextLimit(field.text, field.limit))) {
      return EditorCheck::Fail(field.control);
    }
  }
  return EditorCheck::Pass();
}

std::size_t MultilineLength(std::u16string_view text, std::size_t lineBreakChars) {
  // The limit of 0 has no effect, because MeasuredSize reads only the unit and the line break
  // size.
  return MeasuredSize(text, {TextBudget::Unit::Utf16Unit, 0, lineBreakChars});
}

bool ConfirmOverwriteId() {
  return AppMessageBox(LoadAppString(IDS_ID_EXISTS_OVERWRITE), qm::ui::MB_OKCANCEL) == qm::ui::IDOK;
}
