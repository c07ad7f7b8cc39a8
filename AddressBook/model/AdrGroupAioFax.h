// Machine fax group: up to 120 contacts that the machine dials together.
#pragma once

#include "AddressBook/model/AdrGroup.h"

class CAdrGroupAioFax : public CAdrGroup {
 public:
  CAdrGroupAioFax() = default;
  // Runs CopyAioGroup; a thrown 2 is swallowed and the copy keeps what was copied before it.
  CAdrGroupAioFax(const CAdrGroupAioFax& src);

  std::string_view GetRuntimeClassName() const override { return "CAdrGroupAioFax"; }
  void SetId(WORD id) override;
  WORD GetMemberCap() const override;

  std::u16string GetIndexKey() const { return m_indexKey; }

  std::u16string m_indexKey;
  WORD m_favorite = 0;
};
