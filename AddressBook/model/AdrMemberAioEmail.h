// Machine e-mail entry: the view of a contact that has an e-mail address; never stored on its own.
#pragma once

#include "AddressBook/model/AdrMember.h"

class CAdrMemberAioContact;

class CAdrMemberAioEmail : public CAdrMember {
 public:
  CAdrMemberAioEmail() = default;
  // Copies ID, name, e-mail address and modified flag; a rejected ID is swallowed and
  // leaves ID 0 with the later fields at their defaults.
  CAdrMemberAioEmail(const CAdrMemberAioEmail& src);

  std::string_view GetRuntimeClassName() const override { return "CAdrMemberAioEmail"; }
  void SetId(WORD id) override;

  // Makes `dest` the e-mail view of `contact`: 2 when either is missing, 1 (dest untouched)
  // when the contact has no e-mail address, else 0.
  static int FromContact(CAdrMemberAioEmail* dest, const CAdrMemberAioContact* contact);

  // 1 when `other` is this object or has the same ID, name and e-mail address; the
  // modified flag is not compared. 0 for a missing record.
  BOOL IsEqual(const CAdrMemberAioEmail* other) const;

  std::u16string GetEmailAddress() const { return m_emailAddress; }

  std::u16string m_emailAddress;
};
