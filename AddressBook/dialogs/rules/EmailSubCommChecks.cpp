/*
 * Checks an e-mail's subject and body, first for permitted characters and, in a separate call, for
 * length. Each check shows its message before it fails and names the field at fault, the subject
 * being tested first.
 */
#include "AddressBook/dialogs/rules/EmailSubCommChecks.h"

#include <algorithm>

#include "AddressBook/model/InputValidation.h"
#include "AddressBook/resources/Resource.h"

std::u16string BodyWithoutCarriageReturns(std::u16string_view body) {
  std::u16string text(body);
  std::erase(text, u'\r');
  return text;
}

std::size_t BodyLength(std::u16string_view body) {
  const std::u16string text = BodyWithoutCarriageReturns(body);
  // Each line feed counts twice, whether or not a carriage return stood before it: "a", CR LF, "b"
  // gives 3 + 1 = 4.
  return text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\n'));
}

EditorCheck CheckSubCommInput(std::u16string_view subject, std::u16string_view body) {
  if (!IsValidChars(subject, CHARCLASS_PRINTABLE, u"")) {
    ShowInvalidCharsMessage(IDS_SUBJECT_LINE, IDS_RULE_PRINTABLE);
    return EditorCheck::Fail(IDC_EMAIL_SUBJECT);
  }
  // Carriage returns are removed first, so a CR LF is judged by its line feed alone.
  if (!IsValidChars(BodyWithoutCarriageReturns(body), CHARCLASS_PRINTABLE_LF, u"")) {
    ShowInvalidCharsMessage(IDS_MESSAGE_BODY, IDS_RULE_PRINTABLE);
    return EditorCheck::Fail(IDC_EMAIL_BODY);
  }
  return EditorCheck::Pass();
}

EditorCheck CheckSubCommLimits(std::u16string_view subject, std::u16string_view body) {
  if (!CheckTextLimit(subject, kSubjectChars)) return EditorCheck::Fail(IDC_EMAIL_SUBJECT);
  if (!CheckLengthLimit(BodyLength(body), kBodyChars)) return EditorCheck::Fail(IDC_EMAIL_BODY);
  return EditorCheck::Pass();
}
