// What the record editors share in checking what the user typed: the outcome of a check,
// the number typed in an entry number field, the "Fill in" message of empty required
// fields, the character limit of a field and the question before a number in use is
// taken over.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

// Symbols a fax number may hold besides digits.
inline constexpr std::u16string_view kFaxNumberSymbols = u"*#:=-";

// The outcome of an editor's check. A failed check has shown its message; `focus` names
// the control that then gets the focus with its whole text selected (0: the focus stays).
struct EditorCheck {
  bool ok = true;
  UINT focus = 0;

  static EditorCheck Pass() { return {}; }
  static EditorCheck Fail(UINT focus = 0) { return {false, focus}; }
};

// The value of a typed number as the C library's atoi reads it: leading blanks skipped,
// an optional sign, then the leading digits; 0 without digits. Values beyond the int
// range are held at its ends.
int ParseEntryNumber(std::u16string_view text);

// Shows one message, "Fill in" and a line per label (string ids, in order), when any
// label is listed; true when it was shown.
bool ShowMissingFields(const std::vector<UINT>& labels);

// The length limit of a text field: a text of more than `maxChars` UTF-16 units shows
// "Please enter no more than <maxChars> characters." and fails.
bool CheckTextLimit(std::u16string_view text, std::size_t maxChars);
// The same for a length measured otherwise.
bool CheckLengthLimit(std::size_t length, std::size_t maxChars);

// "The specified ID already exists. Do you want to overwrite?" with OK and Cancel; true
// for OK.
bool ConfirmOverwriteId();
