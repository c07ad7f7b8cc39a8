// PC-Fax book group: up to 30 PC-Fax entries.
#pragma once

#include <cstdint>

#include "AddressBook/model/AdrGroup.h"

class CAdrGroupPcFax : public CAdrGroup {
 public:
  CAdrGroupPcFax() = default;
  // Runs CopyPcFaxGroup; a thrown 2 is swallowed and the copy keeps what was copied before it.
  CAdrGroupPcFax(const CAdrGroupPcFax& src);

  std::string_view GetRuntimeClassName() const override { return "CAdrGroupPcFax"; }
  void SetId(WORD id) override;
  WORD GetMemberCap() const override;

  // The update time as the user's short date and time without seconds; empty for 0.
  std::u16string GetUpdatedOnText() const;

  std::int64_t m_updateTime = 0;  // seconds since 1970-01-01 00:00 UTC; 0 = never
};
