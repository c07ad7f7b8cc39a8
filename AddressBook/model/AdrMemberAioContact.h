// Machine contact: one speed-dial entry with a fax number and/or an e-mail address.
#pragma once

#include "AddressBook/model/AdrMember.h"

class CAdrMemberAioFax;
class CAdrMemberAioEmail;

class CAdrMemberAioContact : public CAdrMember {
 public:
  CAdrMemberAioContact() = default;
  // Starts from the defaults and runs CopyFrom; a thrown 2 is swallowed and the copy
  // keeps what was copied before it.
  CAdrMemberAioContact(const CAdrMemberAioContact& src);

  std::string_view GetRuntimeClassName() const override { return "CAdrMemberAioContact"; }
  void SetId(WORD id) override;

  // Copies ID, name, index key, favorite, fax number, e-mail address and modified flag,
  // unless this record already equals the source (then its own modified flag stays).
  // Throws 2 for a missing source or an ID outside the range.
  void CopyFrom(const CAdrMemberAioContact* src);
  // 1 when ID, name, index key, favorite, fax number and e-mail address are all equal;
  // 0 for a missing record. The modified flag is not compared.
  BOOL IsEqual(const CAdrMemberAioContact* other) const;

  // Takes ID, name, fax number (or e-mail address) and modified flag from an edited
  // view; the other fields stay. Throws 2 for a missing view.
  void MergeAioFax(const CAdrMemberAioFax* fax);
  void MergeAioEmail(const CAdrMemberAioEmail* email);

  std::u16string GetEmailAddress() const { return m_emailAddress; }
  std::u16string GetFaxNumber() const { return m_faxNumber; }
  std::u16string GetIndexKey() const { return m_indexKey; }

  std::u16string m_emailAddress;
  std::u16string m_faxNumber;
  std::u16string m_indexKey;
  WORD m_favorite = 0;
};
