// Copy, comparison and member difference of group records.
#pragma once

#include <vector>

#include "platform/base/WinTypes.h"

class CAdrGroup;
class CAdrGroupAioFax;
class CAdrGroupAioEmail;
class CAdrGroupPcFax;

// Copies ID (through dest's SetId, which may throw 2), name, index key, favorite, the
// members among IDs 1 to 120 (no cap check) and the modified flag. Throws 2 for a
// missing source or destination; nothing when both are the same object.
void CopyAioGroup(CAdrGroupAioFax* dest, const CAdrGroupAioFax* src);
void CopyAioGroup(CAdrGroupAioEmail* dest, const CAdrGroupAioEmail* src);
// 1 when both are the same object, or ID, name, index key, favorite and membership of
// IDs 1 to 120 agree; the modified flag is not compared. 0 when either is missing.
BOOL IsEqualAioGroup(const CAdrGroupAioFax* group, const CAdrGroupAioFax* other);
BOOL IsEqualAioGroup(const CAdrGroupAioEmail* group, const CAdrGroupAioEmail* other);

// Copies ID, name, update time, the members among IDs 1 to 500 and the modified flag;
// throws as CopyAioGroup.
void CopyPcFaxGroup(CAdrGroupPcFax* dest, const CAdrGroupPcFax* src);
// 1 when ID, name and membership of IDs 1 to 500 agree; neither the update time nor the
// modified flag counts. 0 when either is missing.
BOOL IsEqualPcFaxGroup(const CAdrGroupPcFax* group, const CAdrGroupPcFax* other);

// Empties `list`, then appends the members of a that b lacks and the members of b that
// a lacks, each part in the member set's order. Returns at once, list untouched, when
// a group or the list is missing.
void GetMemberDifference(const CAdrGroup* a, const CAdrGroup* b, std::vector<WORD>* list);
