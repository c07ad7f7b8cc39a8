// The window-free rules of the document's editing commands: when each command is
// enabled, which selections Copy takes, and how free numbers are chosen.
#pragma once

#include <cstddef>
#include <vector>

#include "AddressBook/views/rules/ItemKeys.h"
#include "platform/base/WinTypes.h"

// What the editing commands' states depend on.
struct EditCommandContext {
  bool listActive = false;       // the list is the view that commands reach first
  std::size_t selectedRows = 0;  // rows selected in the list
  bool machineAvailable = false;  // the machine's book was read and may be edited
  int historyIndex = -1;          // the current undo snapshot, -1 when there is none
  int snapshotCount = 0;
};

// 1 or 0 for the commands Edit, Delete, Undo, Redo, the New commands of both books,
// Email Message Settings and the other commands that need the machine's book; -1 for a
// command these rules do not decide.
int EditCommandEnabled(UINT command, const EditCommandContext& context);

// Whether rows with these keys (in list order) may be copied together: one row always;
// several when each two neighbours are of one kind, a group counting as the entries it
// holds, except that machine fax entries and PC-Fax entries may be mixed. FALSE for none.
BOOL CanCopyKeys(const std::vector<ItemKey>& keys);

// The free-number mode of the machine's kinds under the Environmental Settings rule:
// rule 1 takes the lowest free number, any other one above the highest in use.
int FreeIdModeForRule(DWORD speedDialRule);

// The book a list row's record belongs to (ADRBOOK_PCFAX or ADRBOOK_AIO); 0 for a key
// that names no record the list shows.
WORD BookOfKey(ItemKey key);
