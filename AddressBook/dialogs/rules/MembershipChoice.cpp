/*
 * Decides what the membership chooser offers, accepts and returns, working only on the values
 * passed in. The list it opens with is the selectable entries minus those already chosen. An
 * addition is then tested against the maximum, for which the groups mode loads the selected groups
 * from the book and counts their members. The result can finally be cut to a maximum.
 */
#include "AddressBook/dialogs/rules/MembershipChoice.h"

#include <algorithm>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"

namespace {

// The member count of group `number` of the kind, or -1 when the book holds none.
int GroupMemberCount(const CAdrData& book, WORD kind, WORD number) {
  switch (kind) {
    case MEMBERSHIP_GROUP_AIOFAX: {
      CAdrGroupAioFax group;
      return book.GetAioFaxGroup(number, &group) == ADR_OK ? group.GetMemberCount() : -1;
    }
    case MEMBERSHIP_GROUP_AIOEMAIL: {
      CAdrGroupAioEmail group;
      return book.GetAioEmailGroup(number, &group) == ADR_OK ? group.GetMemberCount() : -1;
    }
    case MEMBERSHIP_GROUP_PCFAX: {
      CAdrGroupPcFax group;
      return book.GetPcFaxGroup(number, &group) == ADR_OK ? group.GetMemberCount() : -1;
    }
    default:
      return -1;
  }
}

// In members mode the rows add up: with a maximum of 30 and 28 chosen, 2 more fit and 3 do not. In
// groups mode each selected group would gain a member, so one full group refuses the whole
// selection. Groups mode without a book, or another mode, sets no limit.
bool HasRoom(const EditMemberParam& param, const std::vector<WORD>& selected, std::size_t chosenCount,
             const CAdrData* book) {
  if (param.mode == MEMBERSHIP_MODE_MEMBERS) {
    return static_cast<long long>(selected.size() + chosenCount) <= param.maximum;
  }
  if (param.mode == MEMBERSHIP_MODE_GROUPS && book != nullptr) {
    return std::none_of(selected.begin(), selected.end(),
                        [&](WORD number) { return GroupMemberCount(*book, param.groupKind, number) >= param.maximum; });
  }
  return true;
}

}  // namespace

IdMemberList SelectableRows(const EditMemberParam& param) {
  IdMemberList rows;
  if (param.selectable == nullptr) return rows;
  for (const IdMember& entry : *param.selectable) {
    // Entries match by number alone, so a differing name does not bring a chosen entry back. A
    // null chosen list leaves nothing out.
    const bool chosen =
        param.chosen != nullptr && std::any_of(param.chosen->begin(), param.chosen->end(),
                                               [&](const IdMember& c) { return c.number == entry.number; });
    if (!chosen) rows.push_back(entry);
  }
  return rows;
}

UINT CheckMembershipRoom(const EditMemberParam& param, const std::vector<WORD>& selected, std::size_t chosenCount,
                         const CAdrData* book) {
  if (selected.empty() || HasRoom(param, selected, chosenCount, book)) return 0;
  return selected.size() == 1 ? IDS_MEMBER_LIMIT_EXCEEDED : IDS_DATA_LIMIT_EXCEEDED;
}

IdMemberList FirstEntries(IdMemberList entries, int maximum) {
  // A negative maximum cuts nothing, while 0 empties the list.
  if (maximum >= 0 && entries.size() > static_cast<std::size_t>(maximum)) entries.resize(maximum);
  return entries;
}
