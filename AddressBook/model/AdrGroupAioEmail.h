// Machine e-mail group: up to 10 contacts that the machine mails together.
#pragma once

#include "AddressBook/model/AdrGroup.h"

class CAdrGroupAioEmail : public CAdrGroup {
 public:
  CAdrGroupAioEmail() = default;
  // Runs CopyAioGroup; a thrown 2 is swallowed and the copy keeps what was copied before it.
  CAdrGroupAioEmail(const CAdrGroupAioEmail& src);

  std::string_view GetRuntimeClassName() const override { return "CAdrGroupAioEmail"; }
  void SetId(WORD id) override;
  WORD GetMemberCap() const override;

  std::u16string GetIndexKey() const { return m_indexKey; }

  std::u16string m_indexKey;
  WORD m_favorite = 0;
};
