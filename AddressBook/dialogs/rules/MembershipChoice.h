// What the membership chooser is started with and how it decides, without its window:
// the pairs of number and name that travel between the group editors, the chooser and
// the member confirmation, the chooser's parameter block, the left list it opens with
// and the room check of an addition.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CAdrData;

// One entry offered or chosen: a contact, PC-Fax entry or group by number and name.
struct IdMember {
  WORD number = 0;
  std::u16string name;

  bool operator==(const IdMember&) const = default;
};
using IdMemberList = std::vector<IdMember>;

// What the chooser lists: the members of a group, or the groups an entry belongs to.
inline constexpr WORD MEMBERSHIP_MODE_MEMBERS = 0;
inline constexpr WORD MEMBERSHIP_MODE_GROUPS = 1;
// Group kinds of the groups mode.
inline constexpr WORD MEMBERSHIP_GROUP_AIOFAX = 0;
inline constexpr WORD MEMBERSHIP_GROUP_AIOEMAIL = 1;
inline constexpr WORD MEMBERSHIP_GROUP_PCFAX = 3;

// The block an editor starts the chooser with. The two lists stay the caller's.
struct EditMemberParam {
  const IdMemberList* selectable = nullptr;
  const IdMemberList* chosen = nullptr;
  WORD mode = MEMBERSHIP_MODE_MEMBERS;
  UINT dialogIcon = 0;   // icon resource of the window, 0 for none
  std::u16string title;  // empty keeps the template's caption
  UINT rowIcon = 0;      // icon resource of the rows, 0 for none
  int noIdColumn = 0;    // non-zero: names only, no number column
  WORD groupKind = MEMBERSHIP_GROUP_AIOFAX;
  int maximum = 0;
};

// The left list when the chooser opens: the selectable entries in their order, leaving
// out every number that is also chosen.
IdMemberList SelectableRows(const EditMemberParam& param);

// Whether the selected rows of the left list may move to the right list, which holds
// `chosenCount` rows: 0 when they may, else the string id of the refusal (118 for one
// row, 119 for several). Members mode counts rows against the maximum; groups mode
// refuses when any selected group of the book already has the maximum of members.
UINT CheckMembershipRoom(const EditMemberParam& param, const std::vector<WORD>& selected, std::size_t chosenCount,
                         const CAdrData* book);

// The first `maximum` entries of a chooser's result (all of them when it holds fewer).
IdMemberList FirstEntries(IdMemberList entries, int maximum);
