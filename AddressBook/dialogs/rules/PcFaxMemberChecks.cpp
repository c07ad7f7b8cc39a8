/*
 * Takes the typed fields of a PC-Fax entry through limits, content checks and storing, and finds
 * the groups the entry is in. Storing repeats none of the checks, so they have to run before it.
 * Each check stops at its first failure, and a failure tied to one field carries that field's
 * control id. The searches walk the book by number and skip numbers it holds nothing for.
 */
#include "AddressBook/dialogs/rules/PcFaxMemberChecks.h"

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/InputValidation.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace {

// The first other entry with the same name and fax number asks whether to save anyway.
bool ConfirmSameNameAndFax(const PcFaxInput& input, const CAdrData& book, WORD ownNumber) {
  for (WORD number = 1; number <= ADR_MAX_PCFAX; ++number) {
    // The entry's own stored copy would otherwise match whenever name and number are unchanged.
    if (number == ownNumber) continue;
    CAdrMemberPcFax other;
    if (book.GetPcFax(number, &other) != ADR_OK) continue;
    if (other.GetName() == input.name && other.m_faxNumber == input.faxNumber) {
      // Only the first match asks, and its answer decides, so several duplicates still give one
      // question. Any answer but Yes refuses.
      return AppMessageBox(LoadAppString(IDS_SAME_NAME_FAX_EXISTS), qm::ui::MB_YESNO) == qm::ui::IDYES;
    }
  }
  return true;
}

}  // namespace

EditorCheck CheckPcFaxTextLimits(const PcFaxInput& input) {
  if (!CheckByteLimit(input.name, kPcFaxNameBytes)) return EditorCheck::Fail(IDC_PCFAX_NAME);
  if (!CheckTextLimit(input.faxNumber, kPcFaxFaxChars)) return EditorCheck::Fail(IDC_PCFAX_FAX);
  if (!CheckTextLimit(input.company, kPcFaxCompanyChars)) return EditorCheck::Fail(IDC_PCFAX_COMPANY);
  // Counted as the note's edit counts while typing.
  if (!CheckLengthLimit(MultilineLength(input.note, kPcFaxNoteLineBreakChars), kPcFaxNoteChars)) {
    return EditorCheck::Fail(IDC_PCFAX_NOTE);
  }
  return EditorCheck::Pass();
}

EditorCheck CheckPcFaxInput(const PcFaxInput& input, const CAdrData& book, WORD ownNumber) {
  // Both required fields are gathered before the message, so one message can list the two
  // together. This failure names no control.
  std::vector<UINT> missing;
  if (input.name.empty()) missing.push_back(IDS_NAME);
  if (input.faxNumber.empty()) missing.push_back(IDS_FAX_NUMBER);
  if (ShowMissingFields(missing)) return EditorCheck::Fail();
  if (!IsValidChars(input.faxNumber, CHARCLASS_DIGIT, kFaxNumberSymbols)) {
    ShowInvalidCharsMessage(IDS_FAX_NUMBER, IDS_RULE_FAX_NUMBER);
    return EditorCheck::Fail(IDC_PCFAX_FAX);
  }
  // Asked last, so the user is not questioned about input that would be refused anyway.
  if (!ConfirmSameNameAndFax(input, book, ownNumber)) return EditorCheck::Fail();
  return EditorCheck::Pass();
}

bool StorePcFaxInput(const PcFaxInput& input, std::int64_t now, CAdrMemberPcFax& entry) {
  try {
    // Built whole first, so that a refused value leaves the entry untouched.
    CAdrMemberPcFax edited;
    // The number is taken over from the entry, so storing never moves it to another one.
    edited.SetId(entry.GetId());
    edited.SetName(input.name);
    edited.m_faxNumber = input.faxNumber;
    edited.m_company = input.company;
    edited.m_note = input.note;
    edited.m_commMode = 0;
    edited.m_updateTime = now;
    // Carried over because `edited` starts as a new object and does not have the entry's value.
    edited.m_modified = entry.m_modified;
    // The caller's entry is first written here, after every value has been accepted.
    entry.CopyFrom(&edited);
    return true;
  } catch (int) {
    // A refused value arrives as a thrown int; exceptions of other types pass on to the caller.
    ShowIdRangeMessage(ADR_MAX_PCFAX);
    return false;
  }
}

std::vector<WORD> GroupsHoldingEntry(const CAdrData& book, const CAdrMemberPcFax& entry) {
  std::vector<WORD> groups;
  for (WORD number = 1; number <= ADR_MAX_PCFAXGROUP; ++number) {
    CAdrGroupPcFax group;
    if (book.GetPcFaxGroup(number, &group) != ADR_OK) continue;
    for (const auto& [member, value] : group.m_memberSet) {
      CAdrMemberPcFax held;
      if (value == 0 || book.GetPcFax(member, &held) != ADR_OK) continue;
      // The number alone is not enough: if entry 7 is being edited as "Ann" but the book holds
      // "Bob" under 7, groups containing 7 are not reported.
      if (held.GetName() == entry.GetName() && held.GetId() == entry.GetId()) {
        groups.push_back(number);
        // One match settles the group, so its number is added once.
        break;
      }
    }
  }
  return groups;
}

IdMemberList PcFaxGroupList(const CAdrData& book) {
  IdMemberList groups;
  for (WORD number = 1; number <= ADR_MAX_PCFAXGROUP; ++number) {
    CAdrGroupPcFax group;
    if (book.GetPcFaxGroup(number, &group) == ADR_OK) groups.push_back({number, group.GetName()});
  }
  return groups;
}

// Follows the order of `numbers` and keeps repeats; numbers the book has no group for drop out.
IdMemberList PcFaxGroupsOf(const CAdrData& book, const std::vector<WORD>& numbers) {
  IdMemberList groups;
  for (const WORD number : numbers) {
    CAdrGroupPcFax group;
    if (book.GetPcFaxGroup(number, &group) == ADR_OK) groups.push_back({number, group.GetName()});
  }
  return groups;
}

std::u16string PcFaxMemberTitle(std::u16string_view name) {
  return qm::Format(LoadAppString(IDS_PCFAX_ENTRY_TITLE), name);
}
