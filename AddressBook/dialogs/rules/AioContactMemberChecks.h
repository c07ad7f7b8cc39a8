// The contact editor's checks and what its OK writes, without its window: the typed
// values are checked in the editor's order, each failure showing its message, and only
// then written into the contact.
#pragma once

#include <string>
#include <string_view>

#include "AddressBook/dialogs/rules/EditorChecks.h"
#include "platform/base/WinTypes.h"

class CAdrData;
class CAdrMemberAioContact;

// Limits of the contact editor's fields: the number in characters, the texts in bytes of
// UTF-8.
inline constexpr int kContactIdChars = 3;
inline constexpr int kContactNameBytes = 64;
inline constexpr int kContactIndexKeyBytes = 20;
inline constexpr int kContactEmailBytes = 64;
inline constexpr int kContactFaxBytes = 50;

// What the user typed into the contact editor.
struct ContactInput {
  std::u16string idText;
  std::u16string name;
  std::u16string indexKey;
  std::u16string email;
  std::u16string fax;
  bool favorite = false;
};

// The byte limits of name, index key, e-mail address and fax number, which text that got
// past the edits may exceed; the first too long one shows its message.
EditorCheck CheckContactByteLimits(const ContactInput& input);
// Checks `input` in order: required fields (a number, a name, an index key, and a fax
// number or an e-mail address), the number's range 1-120, the e-mail address, the fax
// number, then two questions: taking over the number of another contact, and saving a
// contact whose name, e-mail address and fax number another contact already has.
// `startingNumber` is the number the contact had when the editor opened; `book` is the
// editor's copy of the book.
EditorCheck CheckContactInput(const ContactInput& input, WORD startingNumber, const CAdrData& book);
// Writes checked input into the contact: number, name, index key, favourite, e-mail
// address and fax number, as typed.
void StoreContactInput(const ContactInput& input, CAdrMemberAioContact& contact);
// The editor's caption: "Contact - <starting number> : <name>".
std::u16string ContactTitle(WORD startingNumber, std::u16string_view name);
