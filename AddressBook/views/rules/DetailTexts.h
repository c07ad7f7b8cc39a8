// What the detail panel shows for the one selected list row: label/value pairs of the
// record's fields (a label is its string-table text and " : "), followed for a group by
// its members and for a PC-Fax entry by its groups, sorted by name, the list's heading
// on its first line only.
#pragma once

#include <string>
#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/views/rules/ItemKeys.h"

// One line of a member or group list before it is written out.
struct _DETAILSORTIF {
  WORD id = 0;
  std::u16string name;
  std::u16string suffix;
};

// Each builder looks the record of `key` up in the snapshot and appends its pairs to
// `texts`; 0 (texts unchanged) when the record is not there.
BOOL BuildContactDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key);
BOOL BuildServerDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key);
BOOL BuildPcFaxDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key);
BOOL BuildFaxGroupDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key);
BOOL BuildEmailGroupDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key);
BOOL BuildPcFaxGroupDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key);
// The builder of the key's kind; 0 for a key of a kind without one.
BOOL BuildDetailTexts(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key);

// Sorts the lines by name (locale order, case-sensitive, width ignored; lines with equal
// names keep their order) and appends one pair per line: the heading's text on the first
// line and an empty label after it; the value "%03d. " + name + suffix when numbered, else
// name + suffix. Nothing at all without lines.
void AppendMemberList(std::vector<_DETAILSORTIF>& lines, std::vector<std::u16string>& texts, UINT headingId,
                      BOOL numbered);
void SortDetailList(std::vector<_DETAILSORTIF>& lines);
