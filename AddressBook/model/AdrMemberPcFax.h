// PC-Fax book entry: fax number, company, note and the time of its last edit.
#pragma once

#include <cstdint>

#include "AddressBook/model/AdrMember.h"

class CAdrMemberPcFax : public CAdrMember {
 public:
  CAdrMemberPcFax() = default;
  // Starts from the defaults and runs CopyFrom; a thrown 2 is swallowed and the copy
  // keeps what was copied before it.
  CAdrMemberPcFax(const CAdrMemberPcFax& src);

  std::string_view GetRuntimeClassName() const override { return "CAdrMemberPcFax"; }
  void SetId(WORD id) override;

  // Copies ID, name, fax number, company, note, communication mode, update time and
  // modified flag. Throws 2 for a missing source or an ID outside the range.
  void CopyFrom(const CAdrMemberPcFax* src);
  // 1 when ID, name, fax number, company, note and communication mode are equal;
  // neither the update time nor the modified flag counts. 0 for a missing record.
  BOOL IsEqual(const CAdrMemberPcFax* other) const;

  // The update time as the user's short date and time without seconds; empty for 0.
  std::u16string GetUpdatedOnText() const;
  std::u16string GetFaxNumber() const { return m_faxNumber; }
  std::u16string GetCompany() const { return m_company; }
  std::u16string GetNote() const { return m_note; }

  std::u16string m_faxNumber;
  std::u16string m_company;
  std::u16string m_note;
  WORD m_commMode = 0;            // carried, copied and compared, never shown
  std::int64_t m_updateTime = 0;  // seconds since 1970-01-01 00:00 UTC; 0 = never
};
