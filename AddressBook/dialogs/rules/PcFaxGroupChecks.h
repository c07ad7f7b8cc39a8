// The PC-Fax group editor's checks and membership, without its window: the members it
// lists, the refresh from the book at the first membership choice, the chooser's result
// kept to 30 members, and the check of OK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "AddressBook/dialogs/rules/EditorChecks.h"
#include "AddressBook/dialogs/rules/MembershipChoice.h"
#include "platform/base/WinTypes.h"

class CAdrData;
class CAdrGroupPcFax;

// Limit of the group name in bytes of UTF-8.
inline constexpr int kPcFaxGroupNameBytes = 64;

// Every PC-Fax entry of the book, numbers 1 to 500 ascending.
IdMemberList PcFaxEntryList(const CAdrData& book);
// The members of the group that the book holds entries for, in the member set's order.
IdMemberList PcFaxGroupMembers(const CAdrData& book, const CAdrGroupPcFax& group);
// Replaces the group by the book's group of its number; false when the book has none.
bool LoadPcFaxGroupFromBook(const CAdrData& book, CAdrGroupPcFax& group);
// Replaces the group's members by the chooser's result, cut to 30; returns the entries
// kept, in order.
IdMemberList ApplyChosenPcFaxMembers(const IdMemberList& chosen, CAdrGroupPcFax& group);

// The name's byte limit, which text that got past the edit may exceed.
EditorCheck CheckPcFaxGroupNameLimit(std::u16string_view name);
// An empty name shows the "Fill in" message listing "Group Name"; false then.
bool CheckPcFaxGroupName(std::u16string_view name);
// Writes the name and the update time `now` into the group.
void StorePcFaxGroupName(std::u16string_view name, std::int64_t now, CAdrGroupPcFax& group);
// The editor's caption: "PC Fax Group Dial - <name>".
std::u16string PcFaxGroupTitle(std::u16string_view name);
