// What the record editors share in checking what the user typed: the outcome of a check,
// the number typed in an entry number field, the "Fill in" message of empty required
// fields, the character limit of a field and the question before a number in use is
// taken over.
#pragma once

#include <cstddef>
#include <initializer_list>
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
// The byte limit of a field whose edit keeps its text within `maxBytes` of UTF-8: a longer
// text (one that got past the edit) shows the same message with `maxBytes` and fails.
bool CheckByteLimit(std::u16string_view text, std::size_t maxBytes);
// One field's length limit as OK checks it: in UTF-16 units, or in bytes of UTF-8 for a
// field whose edit counts bytes.
struct FieldLimit {
  std::u16string_view text;
  std::size_t limit = 0;
  UINT control = 0;
  bool utf8Bytes = false;
};
// The first field over its limit shows its message; the check then names its control.
EditorCheck CheckFieldLimits(std::initializer_list<FieldLimit> fields);
// Multi-line text as its edit's limit counts it: UTF-16 units, each line break (CR LF,
// a lone LF or a lone CR) counting `lineBreakChars`, or its own units when 0.
std::size_t MultilineLength(std::u16string_view text, std::size_t lineBreakChars);

// "The specified ID already exists. Do you want to overwrite?" with OK and Cancel; true
// for OK.
bool ConfirmOverwriteId();
