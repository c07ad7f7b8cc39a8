// Machine fax entry: the view of a contact that has a fax number; never stored on its own.
#pragma once

#include "AddressBook/model/AdrMember.h"

class CAdrMemberAioContact;

class CAdrMemberAioFax : public CAdrMember {
 public:
  CAdrMemberAioFax() = default;
  // Copies ID, name, fax number and modified flag; a rejected ID is swallowed and
  // leaves ID 0 with the later fields at their defaults.
  CAdrMemberAioFax(const CAdrMemberAioFax& src);

  std::string_view GetRuntimeClassName() const override { return "CAdrMemberAioFax"; }
  void SetId(WORD id) override;

  // Makes `dest` the fax view of `contact`: 2 when either is missing, 1 (dest untouched)
  // when the contact has no fax number, else 0.
  static int FromContact(CAdrMemberAioFax* dest, const CAdrMemberAioContact* contact);

  // 1 when `other` is this object or has the same ID, name and fax number; the
  // modified flag is not compared. 0 for a missing record.
  BOOL IsEqual(const CAdrMemberAioFax* other) const;

  std::u16string GetFaxNumber() const { return m_faxNumber; }

  std::u16string m_faxNumber;
};
