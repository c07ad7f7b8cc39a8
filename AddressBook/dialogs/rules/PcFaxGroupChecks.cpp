/*
 * Moves PC-Fax group membership between the book, the group being edited and the chooser's number
 * and name lists. Names are looked up in the book by number, because the group's member set holds
 * numbers without them. A chosen list is cut to the limit before it replaces the set, so the list
 * returned for display matches what was put into the group.
 */
#include "AddressBook/dialogs/rules/PcFaxGroupChecks.h"

#include "AddressBook/dialogs/rules/EditorChecks.h"
#include "AddressBook/dialogs/rules/PcFaxMemberChecks.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/GroupOps.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"

IdMemberList PcFaxEntryList(const CAdrData& book) {
  IdMemberList entries;
  for (WORD number = 1; number <= ADR_MAX_PCFAX; ++number) {
    CAdrMemberPcFax entry;
    if (book.GetPcFax(number, &entry) == ADR_OK) entries.push_back({number, entry.GetName()});
  }
  return entries;
}

IdMemberList PcFaxGroupMembers(const CAdrData& book, const CAdrGroupPcFax& group) {
  IdMemberList members;
  // A number mapped to 0 does not count as a member, and numbers without an entry in the book are
  // skipped.
  for (const auto& [number, value] : group.m_memberSet) {
    CAdrMemberPcFax entry;
    if (value != 0 && book.GetPcFax(number, &entry) == ADR_OK) members.push_back({number, entry.GetName()});
  }
  return members;
}

bool LoadPcFaxGroupFromBook(const CAdrData& book, CAdrGroupPcFax& group) {
  // Read into a separate group first, so a failed lookup leaves the caller's group as it was.
  CAdrGroupPcFax held;
  if (book.GetPcFaxGroup(group.GetId(), &held) != ADR_OK) return false;
  CopyPcFaxGroup(&group, &held);
  return true;
}

IdMemberList ApplyChosenPcFaxMembers(const IdMemberList& chosen, CAdrGroupPcFax& group) {
  IdMemberList kept = FirstEntries(chosen, kPcFaxGroupMembers);
  // Cleared first, since adding alone would keep members the user has taken out.
  group.m_memberSet.clear();
  for (const IdMember& member : kept) group.AddMember(member.number);
  return kept;
}

EditorCheck CheckPcFaxGroupNameLimit(std::u16string_view name) {
  return CheckFieldLimits({{name, kPcFaxGroupNameBytes, IDC_GROUP_NAME, true}});
}

// The message is reached only for an empty name; any other name passes at once.
bool CheckPcFaxGroupName(std::u16string_view name) { return !(name.empty() && ShowMissingFields({IDS_GROUP_NAME})); }

void StorePcFaxGroupName(std::u16string_view name, std::int64_t now, CAdrGroupPcFax& group) {
  group.m_name = name;
  group.m_updateTime = now;
}

std::u16string PcFaxGroupTitle(std::u16string_view name) {
  return qm::Format(LoadAppString(IDS_PCFAX_GROUP_TITLE), name);
}
