/*
 * Decides by bit tests on the keys' kind bytes whether rows may be dragged and dropped. The two
 * CanDropKeys functions follow the same path: refuse an empty selection, check the contacts'
 * addresses, then compare the combined kinds with the target's accept mask. Nothing is changed
 * here; the records are only read.
 */
#include "AddressBook/views/rules/DropRules.h"

#include <bit>

#include "AddressBook/model/AdrDefs.h"

namespace {

constexpr DWORD kCodePcFax = 0x80000;
constexpr DWORD kEmailGroupBit = 0x2000000;
constexpr DWORD kFaxOrPcFaxBits = 0x1080000;
constexpr DWORD kAddressCodes = 0xFF080000;

// Entry numbers are cut off, since their OR means nothing: 0x30005 and 0x1000002 give 0x1030000.
DWORD KindsOf(const std::vector<ItemKey>& keys) {
  DWORD kinds = 0;
  for (const ItemKey key : keys) kinds |= key;
  return kinds & 0xFFFF0000;
}

}  // namespace

BOOL CanDragKeys(const std::vector<ItemKey>& keys) {
  if (keys.empty()) return FALSE;
  if (keys.size() == 1) return TRUE;
  DWORD kinds = 0;
  for (const ItemKey key : keys) {
    kinds |= key;
    const BYTE group = GroupKindByte(kinds);
    const BYTE member = MemberKindByte(kinds);
    if (std::popcount(group) > 1) return FALSE;
    // A contact's kind is 3, two bits by itself, so it must be let through before bits are
    // counted. Contact and server together give 7 and are refused.
    if (member != 3 && std::popcount(member) > 1) return FALSE;
    // PC-Fax entries and groups both have the byte 8 and may mix; a contact (3) with a fax group
    // (1) may not.
    if (group != 0 && member != 0 && group != member) return FALSE;
  }
  return TRUE;
}

DWORD NodeAcceptMask(NodeKind node) {
  switch (node) {
    case NODE_ADDRESS_BOOKS:
      return 0x0B0F0000;
    case NODE_MACHINE:
      return 0x03070000;
    case NODE_CONTACT:
      return 0x00030000;
    case NODE_GROUP:
      return 0x03000000;
    // Only member bit 1 is accepted, so a contact, which also has bit 2, does not fit. The e-mail
    // node refuses contacts in the same way through bit 1.
    case NODE_FAX:
      return 0x01010000;
    case NODE_EMAIL:
      return 0x02020000;
    case NODE_SERVER:
      return 0x00040000;
    case NODE_PCFAX:
      return 0x080B0000;
    default:
      return 0;
  }
}

DWORD RowAcceptMask(ItemKey target) {
  // The first group kind of the target, in the order fax, e-mail, PC-Fax.
  if ((target & KEY_FAXGROUP) != 0) return 0x00030000;
  if ((target & KEY_EMAILGROUP) != 0) return 0x00030000;
  if ((target & KEY_PCFAXGROUP) != 0) return 0x00090000;
  return 0;
}

// Kinds of 0 fit any mask, which is why callers rule out an empty selection first.
bool KindsFitMask(DWORD kinds, DWORD mask) {
  return (GroupKindByte(kinds) & ~GroupKindByte(mask)) == 0 && (MemberKindByte(kinds) & ~MemberKindByte(mask)) == 0;
}

BOOL ContactsHaveAddressFor(DWORD code, const std::vector<ItemKey>& keys, const CAdrData& records) {
  if ((code & kAddressCodes) == 0) return TRUE;
  for (const ItemKey key : keys) {
    if (MemberKindByte(key) != 3) continue;
    CAdrMemberAioContact contact;
    if (records.GetAioContact(KeyId(key), &contact) != ADR_OK) continue;
    if ((code & kEmailGroupBit) != 0) {
      if (contact.m_emailAddress.empty()) return FALSE;
    } else if ((code & kFaxOrPcFaxBits) != 0 && contact.m_faxNumber.empty()) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CanDropKeysOnNode(const std::vector<ItemKey>& keys, const CAdrData& records, NodeKind node, bool machineAccess) {
  if (!machineAccess && (node == NODE_CONTACT || node == NODE_SERVER)) return FALSE;
  if (keys.empty()) return FALSE;
  if (node == NODE_PCFAX && !ContactsHaveAddressFor(kCodePcFax, keys, records)) return FALSE;
  const DWORD mask = NodeAcceptMask(node);
  return mask != 0 && KindsFitMask(KindsOf(keys), mask) ? TRUE : FALSE;
}

BOOL CanDropKeysOnRow(const std::vector<ItemKey>& keys, const CAdrData& records, ItemKey target) {
  if (keys.empty()) return FALSE;
  // With its PC-Fax bit removed, an entry row as target passes this check and is refused below by
  // its mask of 0.
  if (!ContactsHaveAddressFor(target & ~kCodePcFax, keys, records)) return FALSE;
  const DWORD mask = RowAcceptMask(target);
  return mask != 0 && KindsFitMask(KindsOf(keys), mask) ? TRUE : FALSE;
}
