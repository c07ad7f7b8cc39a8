/*
 * Works out from plain values whether an editing command is enabled, whether selected rows may be
 * copied together, which way free numbers are chosen and which book a row belongs to. The
 * functions keep no state, so the caller passes in what each answer rests on.
 */
#include "AddressBook/shell/rules/EditRules.h"

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/resources/Resource.h"

namespace {

// The commands that need the machine's book, the toolbar's New (Machine Address Book)
// drop-down among them.
constexpr UINT kMachineCommands[] = {ID_FILE_SAVE_MACHINE, ID_TOOL_EMAIL_SETTINGS, ID_NEW_SERVER,
                                     ID_NEW_FAX_GROUP,     ID_NEW_EMAIL_GROUP,
                                     ID_TOOLBAR_NEW_MACHINE, ID_NEW_CONTACT};

// A row's kind for Copy: an entry's kind bits, a group as the entries it holds.
DWORD CopyKindOf(ItemKey key) {
  if ((key & 0xFF0000) != 0) return key & 0xFF0000;
  // A group's bits sit one byte above those of the entries it holds, so shifting by 8 makes the
  // two comparable: 0x01000000 becomes 0x10000, the value of a machine fax entry.
  if ((key & 0xFF000000) != 0) return (key & 0xFF000000) >> 8;
  return 0;
}

bool IsFaxAndPcFaxPair(DWORD a, DWORD b) {
  constexpr DWORD kMachineFax = 0x10000;
  constexpr DWORD kPcFax = 0x80000;
  return (a == kMachineFax && b == kPcFax) || (a == kPcFax && b == kMachineFax);
}

}  // namespace

int EditCommandEnabled(UINT command, const EditCommandContext& context) {
  for (const UINT machineCommand : kMachineCommands) {
    if (command == machineCommand) return context.machineAvailable ? 1 : 0;
  }
  switch (command) {
    case ID_TOOL_EDIT:
      return context.listActive && context.selectedRows == 1 ? 1 : 0;
    case ID_EDIT_DELETE:
      return context.listActive && context.selectedRows >= 1 ? 1 : 0;
    case ID_NEW_PCFAX_ENTRY:
    case ID_NEW_PCFAX_GROUP:
    case ID_TOOLBAR_NEW_PCFAX:
      return 1;
    case ID_EDIT_UNDO:
      return context.historyIndex > 0 ? 1 : 0;
    case ID_EDIT_REDO:
      // Redo needs a snapshot after the current one: with 3 snapshots, index 1 allows it (2 < 3)
      // and index 2 does not.
      return context.historyIndex >= 0 && context.historyIndex + 1 < context.snapshotCount ? 1 : 0;
    default:
      return -1;
  }
}

BOOL CanCopyKeys(const std::vector<ItemKey>& keys) {
  if (keys.empty()) return FALSE;
  if (keys.size() == 1) return TRUE;
  DWORD previous = 0;
  for (const ItemKey key : keys) {
    DWORD kind = CopyKindOf(key);
    // A key without kind bits takes over its predecessor's kind, so it neither stops the copy nor
    // hides a change: 0x10000, 0, 0x20000 is still refused at the third key.
    if (kind == 0) kind = previous;
    if (previous != 0 && kind != 0 && kind != previous && !IsFaxAndPcFaxPair(previous, kind)) return FALSE;
    previous = kind;
  }
  return TRUE;
}

int FreeIdModeForRule(DWORD speedDialRule) { return speedDialRule == 1 ? ADRFREE_FIRST_GAP : ADRFREE_AFTER_HIGHEST; }

WORD BookOfKey(ItemKey key) {
  switch (KeyKind(key)) {
    case ADRKIND_AIOCONTACT:
    case ADRKIND_AIOSERVER:
    case ADRKIND_AIOFAXGROUP:
    case ADRKIND_AIOEMAILGROUP:
      return ADRBOOK_AIO;
    case ADRKIND_PCFAX:
    case ADRKIND_PCFAXGROUP:
      return ADRBOOK_PCFAX;
    default:
      return 0;
  }
}
