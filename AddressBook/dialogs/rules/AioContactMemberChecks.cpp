/*
 * Validates what was typed into the contact editor and copies it into a contact. CheckContactInput
 * stops at the first failure, so the user sees one problem at a time; the checks that need only
 * the input come before the two questions that search the book. StoreContactInput repeats none of
 * these checks and relies on them having passed.
 */
#include "AddressBook/dialogs/rules/AioContactMemberChecks.h"

#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/InputValidation.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace {

bool ShowContactMissingFields(const ContactInput& input) {
  std::vector<UINT> missing;
  if (input.idText.empty()) missing.push_back(IDS_ID);
  if (input.name.empty()) missing.push_back(IDS_NAME);
  if (input.indexKey.empty()) missing.push_back(IDS_INDEX_KEY);
  // Either address satisfies the rule.
  if (input.email.empty() && input.fax.empty()) {
    // Both names are listed because filling in either field is enough to clear the complaint.
    missing.push_back(IDS_EMAIL_ADDRESS);
    missing.push_back(IDS_FAX_NUMBER);
  }
  return ShowMissingFields(missing);
}

// An empty address passes, since a contact may have a fax number alone. The at sign is tested
// first because it has its own message; other violations get the general one with the e-mail rule.
EditorCheck CheckEmail(std::u16string_view email) {
  if (email.empty()) return EditorCheck::Pass();
  if (!CheckEmailAtSign(email)) {
    AppMessageBox(LoadAppString(IDS_EMAIL_FORMAT_INCORRECT), qm::ui::MB_OK);
    return EditorCheck::Fail(IDC_CONTACT_EMAIL);
  }
  if (!IsValidEmailAddress(email)) {
    ShowInvalidCharsMessage(IDS_EMAIL_ADDRESS, IDS_RULE_EMAIL);
    return EditorCheck::Fail(IDC_CONTACT_EMAIL);
  }
  return EditorCheck::Pass();
}

// The first other contact with the same name, e-mail address and fax number asks
// whether to save anyway.
bool ConfirmSameData(const ContactInput& input, WORD startingNumber, const CAdrData& book) {
  for (WORD number = 1; number <= ADR_MAX_AIOCONTACT; ++number) {
    // The contact being edited is skipped, or saving it unchanged would report it as its own
    // duplicate.
    if (number == startingNumber) continue;
    CAdrMemberAioContact other;
    if (book.GetAioContact(number, &other) != ADR_OK) continue;
    if (other.GetName() == input.name && other.m_emailAddress == input.email && other.m_faxNumber == input.fax) {
      // The search ends at the first match, so several duplicates still cause only one question.
      return AppMessageBox(LoadAppString(IDS_SAME_CONTACT_EXISTS), qm::ui::MB_YESNO) == qm::ui::IDYES;
    }
  }
  return true;
}

}  // namespace

EditorCheck CheckContactByteLimits(const ContactInput& input) {
  return CheckFieldLimits({{input.name, kContactNameBytes, IDC_CONTACT_NAME, true},
                           {input.indexKey, kContactIndexKeyBytes, IDC_INDEX_KEY, true},
                           {input.email, kContactEmailBytes, IDC_CONTACT_EMAIL, true},
                           {input.fax, kContactFaxBytes, IDC_CONTACT_FAX, true}});
}

EditorCheck CheckContactInput(const ContactInput& input, WORD startingNumber, const CAdrData& book) {
  if (ShowContactMissingFields(input)) return EditorCheck::Fail();
  const int number = ParseEntryNumber(input.idText);
  if (number < 1 || number > ADR_MAX_AIOCONTACT) {
    ShowIdRangeMessage(ADR_MAX_AIOCONTACT);
    return EditorCheck::Fail(IDC_CONTACT_ID);
  }
  // A failed result is passed on whole, so it keeps the control it names.
  if (const EditorCheck email = CheckEmail(input.email); !email.ok) return email;
  if (!input.fax.empty() && !IsValidChars(input.fax, CHARCLASS_DIGIT, kFaxNumberSymbols)) {
    ShowInvalidCharsMessage(IDS_FAX_NUMBER, IDS_RULE_FAX_NUMBER);
    return EditorCheck::Fail(IDC_CONTACT_FAX);
  }
  CAdrMemberAioContact held;
  // Keeping the starting number never asks. Opened as 5 and typed 7, the question appears only if
  // the book holds a contact 7.
  if (number != startingNumber && book.GetAioContact(static_cast<WORD>(number), &held) == ADR_OK &&
      !ConfirmOverwriteId()) {
    return EditorCheck::Fail();
  }
  if (!ConfirmSameData(input, startingNumber, book)) return EditorCheck::Fail();
  return EditorCheck::Pass();
}

void StoreContactInput(const ContactInput& input, CAdrMemberAioContact& contact) {
  // The cast does not check the range: 65537 would wrap to 1, hence the need for CheckContactInput
  // beforehand.
  contact.SetId(static_cast<WORD>(ParseEntryNumber(input.idText)));
  contact.SetName(input.name);
  contact.m_indexKey = input.indexKey;
  contact.m_favorite = input.favorite ? 1 : 0;
  contact.m_emailAddress = input.email;
  contact.m_faxNumber = input.fax;
}

// The caption carries the number from the opening of the editor, not the one being typed; without
// a format string it is empty.
std::u16string ContactTitle(WORD startingNumber, std::u16string_view name) {
  const std::u16string format = LoadAppString(IDS_CONTACT_TITLE);
  if (format.empty()) return {};
  return qm::Format(format, static_cast<int>(startingNumber), name);
}
