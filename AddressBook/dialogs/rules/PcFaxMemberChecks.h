// The PC-Fax entry editor's checks and what its OK writes, without its window: the
// checks in the editor's order, the entry written as a whole, and the groups the entry
// belongs to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AddressBook/dialogs/rules/EditorChecks.h"
#include "AddressBook/dialogs/rules/MembershipChoice.h"
#include "platform/base/WinTypes.h"

class CAdrData;
class CAdrMemberPcFax;

// Limits of the entry editor's fields: the name in bytes of UTF-8, the others in characters.
inline constexpr int kPcFaxNameBytes = 64;
inline constexpr std::size_t kPcFaxFaxChars = 50;
inline constexpr std::size_t kPcFaxCompanyChars = 64;
inline constexpr std::size_t kPcFaxNoteChars = 254;
// The company and the note count UTF-16 units, as the entry keeps them; a line break of
// the note counts the units it is made of (CR LF two, as kept from the book file).
inline constexpr std::size_t kPcFaxNoteLineBreakChars = 0;
// Most members of a PC-Fax group, which the chooser keeps to.
inline constexpr int kPcFaxGroupMembers = 30;

// What the user typed into the PC-Fax entry editor.
struct PcFaxInput {
  std::u16string name;
  std::u16string faxNumber;
  std::u16string company;
  std::u16string note;
};

// The limits of the name (bytes of UTF-8), fax number, company and note (UTF-16 units);
// the first too long one shows its message.
EditorCheck CheckPcFaxTextLimits(const PcFaxInput& input);
// Checks `input` in order: required fields (name, fax number), the fax number's
// characters, and the question when another entry has the same name and fax number.
// `ownNumber` is the entry's number.
EditorCheck CheckPcFaxInput(const PcFaxInput& input, const CAdrData& book, WORD ownNumber);
// Writes checked input into the entry with communication mode 0 and update time `now`,
// all or nothing: when the entry refuses a value (its number is outside 1-500), the
// range message is shown, the entry stays as it was and the result is false.
bool StorePcFaxInput(const PcFaxInput& input, std::int64_t now, CAdrMemberPcFax& entry);

// The groups of the book that hold the entry, numbers 1 to 500 ascending: those whose
// members include its number while the book's entry under that number has its name.
std::vector<WORD> GroupsHoldingEntry(const CAdrData& book, const CAdrMemberPcFax& entry);
// Every PC-Fax group of the book, numbers 1 to 500 ascending.
IdMemberList PcFaxGroupList(const CAdrData& book);
// The groups among `numbers` that the book holds, in that order.
IdMemberList PcFaxGroupsOf(const CAdrData& book, const std::vector<WORD>& numbers);
// The editor's caption: "PC Fax Speed Dial - <name>".
std::u16string PcFaxMemberTitle(std::u16string_view name);
