// Base of the group records: entry number, name, modified flag and the member set.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CAdrGroup {
 public:
  // Member ID -> non-zero when a member (AddMember stores 1). Unordered by meaning;
  // owners may walk and empty it directly.
  using MemberSet = std::map<WORD, int>;

  CAdrGroup() = default;
  CAdrGroup& operator=(const CAdrGroup&) = delete;
  virtual ~CAdrGroup() = default;

  // Name of the record's own class, e.g. "CAdrGroupAioFax".
  virtual std::string_view GetRuntimeClassName() const = 0;

  // Stores the ID when it lies in the class's range; otherwise throws the integer 2
  // (ADR_ERR_PARAM) and keeps the old ID.
  virtual void SetId(WORD id) = 0;
  // Puts the ID in the member set while fewer than the class's cap are members; at the
  // cap does nothing, for a new ID and for an existing member alike.
  void AddMember(WORD id);
  void RemoveMember(WORD id) { m_memberSet.erase(id); }
  bool IsMember(WORD id) const;
  // Number of members (entries of the set with a non-zero value).
  WORD GetMemberCount() const;
  // The cap minus the member count; 0 when a copy brought more members than the cap.
  WORD GetFreeMemberCount() const;
  // Most members the class holds: 120 (fax), 10 (e-mail), 30 (PC-Fax).
  virtual WORD GetMemberCap() const = 0;

  WORD GetId() const { return m_id; }
  std::u16string GetIdText() const;
  std::u16string GetName() const { return m_name; }
  // The member count in parentheses, from the program's string table: "(3)".
  std::u16string GetMemberCountText() const;

  int m_modified = 0;
  std::u16string m_name;
  MemberSet m_memberSet;

 protected:
  CAdrGroup(const CAdrGroup&) = default;
  void SetIdInRange(WORD id, WORD lastId);

  WORD m_id = 0;
};
