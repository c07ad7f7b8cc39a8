/*
 * Serves the fax group and the e-mail group editors with one set of functions, steered by an
 * AioGroupKind. The kind decides which book lookup is used, which numbers are valid and which
 * title is shown. Contacts are offered by asking the book for each number in turn. The functions
 * taking a CAdrGroup change only the group passed in; the book is only read.
 */
#include "AddressBook/dialogs/rules/AioEditGroupChecks.h"

#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/InputValidation.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"

// Values follow the field order of AioGroupKind: kind, highest number, most members, title, icon,
// help context, chooser kind.
const AioGroupKind kAioFaxGroupKind{ADRKIND_AIOFAXGROUP,    ADR_MAX_AIOFAXGROUP, ADR_CAP_AIOFAXGROUP_MEMBERS,
                                    IDS_FAX_GROUP_TITLE,    IDI_NODE_FAX,        1001,
                                    MEMBERSHIP_GROUP_AIOFAX};
const AioGroupKind kAioEmailGroupKind{ADRKIND_AIOEMAILGROUP,    ADR_MAX_AIOEMAILGROUP, ADR_CAP_AIOEMAILGROUP_MEMBERS,
                                      IDS_EMAIL_GROUP_TITLE,    IDI_NODE_EMAIL,        1003,
                                      MEMBERSHIP_GROUP_AIOEMAIL};

namespace {

// One body for both group classes, so that the two public overloads cannot drift apart. Unlike
// StoreServerInput, it goes on after a refused number and still writes the other fields.
template <class Group>
void StoreInto(const AioGroupInput& input, Group& group) {
  try {
    group.SetId(static_cast<WORD>(ParseEntryNumber(input.idText)));
  } catch (int) {
    // A number out of range was refused before; the group keeps its own.
  }
  group.m_name = input.name;
  group.m_indexKey = input.indexKey;
  group.m_favorite = input.favorite ? 1 : 0;
}

// Whether the book holds a group of the kind under `number`; its members into `members`.
bool FindBookGroup(const CAdrData& book, const AioGroupKind& kind, WORD number, CAdrGroup::MemberSet* members) {
  // Any kind other than the fax group is treated as the e-mail group, here and in
  // FindOfferedContact.
  if (kind.kind == ADRKIND_AIOFAXGROUP) {
    CAdrGroupAioFax group;
    if (book.GetAioFaxGroup(number, &group) != ADR_OK) return false;
    if (members) *members = group.m_memberSet;
    return true;
  }
  CAdrGroupAioEmail group;
  if (book.GetAioEmailGroup(number, &group) != ADR_OK) return false;
  if (members) *members = group.m_memberSet;
  return true;
}

}  // namespace

bool FindOfferedContact(const CAdrData& book, const AioGroupKind& kind, WORD number, std::u16string* name) {
  if (kind.kind == ADRKIND_AIOFAXGROUP) {
    CAdrMemberAioFax fax;
    if (book.GetAioFax(&fax, number) != ADR_OK) return false;
    if (name) *name = fax.GetName();
    return true;
  }
  CAdrMemberAioEmail email;
  if (book.GetAioEmail(&email, number) != ADR_OK) return false;
  if (name) *name = email.GetName();
  return true;
}

IdMemberList OfferedContacts(const CAdrData& book, const AioGroupKind& kind) {
  IdMemberList contacts;
  for (WORD number = 1; number <= ADR_MAX_AIOCONTACT; ++number) {
    std::u16string name;
    // Numbers the book does not return for this kind leave no gap: with only contacts 2 and 5
    // eligible, the list has two entries.
    if (FindOfferedContact(book, kind, number, &name)) contacts.push_back({number, name});
  }
  return contacts;
}

IdMemberList OfferedMembers(const CAdrData& book, const AioGroupKind& kind, const CAdrGroup& group) {
  IdMemberList members;
  for (const auto& [number, member] : group.m_memberSet) {
    std::u16string name;
    // Zero entries of the set are skipped, as are members the book no longer offers for this kind.
    // The group itself keeps them, since only the returned list is filtered.
    if (member != 0 && FindOfferedContact(book, kind, number, &name)) members.push_back({number, name});
  }
  return members;
}

EditorCheck CheckAioGroupByteLimits(const AioGroupInput& input) {
  return CheckFieldLimits({{input.name, kGroupNameBytes, IDC_GROUP_NAME, true},
                           {input.indexKey, kGroupIndexKeyBytes, IDC_INDEX_KEY, true}});
}

EditorCheck CheckAioGroupInput(const AioGroupInput& input, const AioGroupKind& kind) {
  std::vector<UINT> missing;
  if (input.idText.empty()) missing.push_back(IDS_GROUP_ID);
  if (input.name.empty()) missing.push_back(IDS_GROUP_NAME);
  if (input.indexKey.empty()) missing.push_back(IDS_INDEX_KEY);
  if (ShowMissingFields(missing)) return EditorCheck::Fail();
  const int number = ParseEntryNumber(input.idText);
  // The upper bound comes from the kind, so the same typed number can pass for one kind and fail
  // for the other.
  if (number < 1 || number > kind.maxId) {
    ShowIdRangeMessage(kind.maxId);
    return EditorCheck::Fail(IDC_NUMBER);
  }
  return EditorCheck::Pass();
}

void StoreAioGroupInput(const AioGroupInput& input, CAdrGroupAioFax& group) { StoreInto(input, group); }
void StoreAioGroupInput(const AioGroupInput& input, CAdrGroupAioEmail& group) { StoreInto(input, group); }

bool ConfirmAioGroupNumber(const CAdrData& book, const AioGroupKind& kind, WORD number, WORD startingNumber) {
  // The comparison comes first, so an unchanged number needs no lookup. The null pointer asks for
  // existence only, without copying members.
  if (number == startingNumber || !FindBookGroup(book, kind, number, nullptr)) return true;
  return ConfirmOverwriteId();
}

bool LoadEditedGroupMembers(const CAdrData& book, const AioGroupKind& kind, WORD startingNumber, CAdrGroup& group) {
  // The members go into a local set first, so a failed lookup leaves the group's own set
  // untouched.
  CAdrGroup::MemberSet members;
  if (!FindBookGroup(book, kind, startingNumber, &members)) return false;
  group.m_memberSet = std::move(members);
  return true;
}

// With a maximum of 3 and 5, 2, 9, 7 chosen, the group gets 5, 2 and 9, and the same three are
// returned for display.
IdMemberList ApplyChosenMembers(const IdMemberList& chosen, int maximum, CAdrGroup& group) {
  IdMemberList kept = FirstEntries(chosen, maximum);
  // Clearing first makes this a replacement; otherwise members dropped in the chooser would stay
  // in the group.
  group.m_memberSet.clear();
  for (const IdMember& member : kept) group.AddMember(member.number);
  return kept;
}

std::u16string AioGroupTitle(const AioGroupKind& kind, std::u16string_view idText, std::u16string_view name) {
  return qm::Format(LoadAppString(kind.titleId), ParseEntryNumber(idText), name);
}
