// The rules of dragging list rows: which selections may be dragged, and which tree nodes
// and group rows accept them. The kinds of a selection are the OR of its rows' keys; an
// accept mask has the same two kind bytes (bits 16-23 entries, 24-31 groups).
#pragma once

#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/views/rules/ItemKeys.h"

// One row always; several only when all are contacts, all servers, all fax groups, all
// e-mail groups, or PC-Fax entries and groups mixed. FALSE for none.
BOOL CanDragKeys(const std::vector<ItemKey>& keys);

// The accept mask of a tree node (0 for a node that takes nothing) and of a group row
// (0 for a row that is no drop target).
DWORD NodeAcceptMask(NodeKind node);
DWORD RowAcceptMask(ItemKey target);

// True when no kind bit of `kinds` lies outside `mask`.
bool KindsFitMask(DWORD kinds, DWORD mask);

// Whether the selected contacts have what a target needs: an e-mail address for an
// e-mail group row, a fax number for a fax group row or the PC-Fax book (code 0x80000).
// Contacts are looked up in `records` by their keys' numbers; missing ones pass.
BOOL ContactsHaveAddressFor(DWORD code, const std::vector<ItemKey>& keys, const CAdrData& records);

// The whole checks of a drop target: the selection (keys and their records) fits the
// node (Contact and Server take nothing while the machine access setting is off) or
// the group row.
BOOL CanDropKeysOnNode(const std::vector<ItemKey>& keys, const CAdrData& records, NodeKind node, bool machineAccess);
BOOL CanDropKeysOnRow(const std::vector<ItemKey>& keys, const CAdrData& records, ItemKey target);
