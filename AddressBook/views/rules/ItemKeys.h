// How the views name things: the tree's node kinds, the list's record filter made from a
// node kind, and the 32-bit key that names one record in the list, the detail panel and
// the document's row updates: (ADRKIND << 16) | entry number.
#pragma once

#include "platform/base/WinTypes.h"

using NodeKind = WORD;
inline constexpr NodeKind NODE_ADDRESS_BOOKS = 1;
inline constexpr NodeKind NODE_MACHINE = 2;
inline constexpr NodeKind NODE_CONTACT = 3;
inline constexpr NodeKind NODE_GROUP = 4;
inline constexpr NodeKind NODE_FAX = 5;
inline constexpr NodeKind NODE_EMAIL = 6;
inline constexpr NodeKind NODE_SERVER = 7;
inline constexpr NodeKind NODE_PCFAX = 8;
inline constexpr NodeKind NODE_NONE = 9;

using ItemKey = DWORD;

// The kind value of a row kind (ADRKIND << 16).
inline constexpr DWORD KEY_CONTACT = 0x30000;
inline constexpr DWORD KEY_SERVER = 0x40000;
inline constexpr DWORD KEY_PCFAX = 0x80000;
inline constexpr DWORD KEY_FAXGROUP = 0x1000000;
inline constexpr DWORD KEY_EMAILGROUP = 0x2000000;
inline constexpr DWORD KEY_PCFAXGROUP = 0x8000000;

inline constexpr ItemKey MakeItemKey(WORD adrKind, WORD id) { return (static_cast<DWORD>(adrKind) << 16) | id; }
inline constexpr WORD KeyKind(ItemKey key) { return static_cast<WORD>(key >> 16); }
inline constexpr WORD KeyId(ItemKey key) { return static_cast<WORD>(key & 0xFFFF); }
// Bits 16-23: contact 3, server destination 4, PC-Fax entry 8; 0 for a group row.
inline constexpr BYTE MemberKindByte(ItemKey key) { return static_cast<BYTE>((key >> 16) & 0xFF); }
// Bits 24-31: machine fax group 1, machine e-mail group 2, PC-Fax group 8; 0 for an entry row.
inline constexpr BYTE GroupKindByte(ItemKey key) { return static_cast<BYTE>((key >> 24) & 0xFF); }
inline constexpr bool IsGroupKey(ItemKey key) { return GroupKindByte(key) != 0; }

// The records the list shows for a tree node. A code space of its own: the values are
// compared whole, never as key kinds.
using ListFilter = DWORD;
inline constexpr ListFilter LISTFILTER_MACHINE = 0xFF0000;
inline constexpr ListFilter LISTFILTER_CONTACT = 0x30000;
inline constexpr ListFilter LISTFILTER_GROUP = 0x80000;
inline constexpr ListFilter LISTFILTER_FAX = 0x10000;
inline constexpr ListFilter LISTFILTER_EMAIL = 0x20000;
inline constexpr ListFilter LISTFILTER_SERVER = 0x40000;
inline constexpr ListFilter LISTFILTER_PCFAX = 0x1000000;
inline constexpr ListFilter LISTFILTER_ALL = 0xFFFF0000;

// Machine Address Book 0xFF0000, Contact 0x30000, Group 0x80000, Fax 0x10000, Email
// 0x20000, Server 0x40000, PC Fax Address Book 0x1000000; any other kind (Address Books,
// no node) 0xFFFF0000.
ListFilter FilterFromNodeKind(NodeKind kind);
// True for the six filters of the machine's book, whose rows are covered while that book
// is not available.
bool IsMachineFilter(ListFilter filter);
// True when the filter lists records of `adrKind` (contacts 0x003, servers 0x004, PC-Fax
// entries 0x008, fax groups 0x100, e-mail groups 0x200, PC-Fax groups 0x800).
bool FilterShowsKind(ListFilter filter, WORD adrKind);

// The string numbers of the headers of columns 2 ("ID") and 4 ("Register / Group
// Information") for a filter.
struct FilterHeaderTexts {
  UINT idColumn;
  UINT infoColumn;
};
FilterHeaderTexts HeaderTextsForFilter(ListFilter filter);

// The type code of the document's modified-flag lookup for a row key: contact 2, server
// destination 3, PC-Fax entry 4, fax group 5, e-mail group 6, PC-Fax group 7 (and 0, 1 for
// the machine's fax and e-mail views); -1 for a key of any other kind.
int ModifiedTypeCode(ItemKey key);
