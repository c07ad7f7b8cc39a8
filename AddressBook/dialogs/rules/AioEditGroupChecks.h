// The machine group editors' checks and membership, without their windows: which
// contacts a fax or e-mail group may hold, the checks of OK, the question before a
// group number in use is taken over, and the members that the membership chooser and
// the member confirmation are given and hand back.
#pragma once

#include <string>
#include <string_view>

#include "AddressBook/dialogs/rules/EditorChecks.h"
#include "AddressBook/dialogs/rules/MembershipChoice.h"
#include "platform/base/WinTypes.h"

class CAdrData;
class CAdrGroup;
class CAdrGroupAioEmail;
class CAdrGroupAioFax;

// What tells the two machine group editors apart.
struct AioGroupKind {
  WORD kind;         // ADRKIND of the group
  WORD maxId;        // numbers 1 to maxId
  int maxMembers;    // most members
  UINT titleId;      // caption "... - %03d : %s"
  UINT icon;         // window, rows, chooser and confirmation
  DWORD help;        // help context
  WORD chooserKind;  // group kind handed to the chooser
};
extern const AioGroupKind kAioFaxGroupKind;
extern const AioGroupKind kAioEmailGroupKind;

// Limits of the group editors' fields: the number in characters, the texts in bytes of UTF-8.
inline constexpr int kGroupIdChars = 3;
inline constexpr int kGroupNameBytes = 64;
inline constexpr int kGroupIndexKeyBytes = 20;

// The name of contact `number` when a group of the kind may hold it (a fax group the
// contacts with a fax number, an e-mail group those with an e-mail address).
bool FindOfferedContact(const CAdrData& book, const AioGroupKind& kind, WORD number, std::u16string* name);
// Every contact a group of the kind may hold, numbers 1 to 120 ascending.
IdMemberList OfferedContacts(const CAdrData& book, const AioGroupKind& kind);
// The members of `group` that name contacts it may hold, in the member set's order.
IdMemberList OfferedMembers(const CAdrData& book, const AioGroupKind& kind, const CAdrGroup& group);

// What the user typed into a group editor.
struct AioGroupInput {
  std::u16string idText;
  std::u16string name;
  std::u16string indexKey;
  bool favorite = false;
};

// The byte limits of name and index key, which text that got past the edits may exceed;
// the first too long one shows its message.
EditorCheck CheckAioGroupByteLimits(const AioGroupInput& input);
// Required fields (number, name, index key) and the number's range of the kind.
EditorCheck CheckAioGroupInput(const AioGroupInput& input, const AioGroupKind& kind);
// Writes number, name, index key and favourite into the group; a number the group
// refuses leaves it with its old one.
void StoreAioGroupInput(const AioGroupInput& input, CAdrGroupAioFax& group);
void StoreAioGroupInput(const AioGroupInput& input, CAdrGroupAioEmail& group);
// When the group's number is no longer `startingNumber` and the book holds a group of
// the kind under it, asks whether to overwrite; false when the user cancels.
bool ConfirmAioGroupNumber(const CAdrData& book, const AioGroupKind& kind, WORD number, WORD startingNumber);

// The members of the group being edited: those of the book's group under the number it
// had when the editor opened, whatever number it carries now. False for a new group
// (none in the book), whose members stay as they are.
bool LoadEditedGroupMembers(const CAdrData& book, const AioGroupKind& kind, WORD startingNumber, CAdrGroup& group);
// Replaces the group's members by the chooser's result, cut to the kind's maximum;
// returns the entries kept, in order.
IdMemberList ApplyChosenMembers(const IdMemberList& chosen, int maximum, CAdrGroup& group);

// The editor's caption: the kind's title with the typed number and the name.
std::u16string AioGroupTitle(const AioGroupKind& kind, std::u16string_view idText, std::u16string_view name);
