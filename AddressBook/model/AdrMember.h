// Base of the entry records of the in-memory address book: entry number, name and
// the modified flag (changed since the record's book part was last loaded or saved).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CAdrMember {
 public:
  CAdrMember() = default;
  CAdrMember& operator=(const CAdrMember&) = delete;
  virtual ~CAdrMember() = default;

  // Name of the record's own class, e.g. "CAdrMemberAioContact".
  virtual std::string_view GetRuntimeClassName() const = 0;

  // Stores the ID when it lies in the class's range; otherwise throws the integer 2
  // (ADR_ERR_PARAM) and keeps the old ID.
  virtual void SetId(WORD id) = 0;
  void SetName(std::u16string_view name) { m_name = name; }
  WORD GetId() const { return m_id; }
  // The ID with at least three digits and leading zeros ("007").
  std::u16string GetIdText() const;
  std::u16string GetName() const { return m_name; }

  int m_modified = 0;

 protected:
  CAdrMember(const CAdrMember&) = default;
  void SetIdInRange(WORD id, WORD lastId);

  WORD m_id = 0;
  std::u16string m_name;
};
