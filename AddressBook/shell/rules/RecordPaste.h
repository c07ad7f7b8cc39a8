// Copying records inside the program: the record set that Copy and a drag take, the
// paste of a record set under a tree node with new free numbers (and unique "Copy - ..."
// names for PC-Fax records), and the addition of entries to a group within its member
// limit. Each runs inside an edit of the undo history that its caller closes, so that the
// caller can update the list from the snapshots before and after.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrHistory.h"
#include "AddressBook/views/rules/ItemKeys.h"

// The records taken (selection) and a full copy of the book they were taken from
// (source), against which group members are compared when pasting.
struct CRecordSet {
  CAdrData selection;
  CAdrData source;
  // Empties both books. The books remove records one kind at a time, so every record
  // kind is named (a Copy must not keep the records of the Copy before it).
  void Clear() {
    for (const WORD kind : {ADRKIND_AIOCONTACT, ADRKIND_AIOSERVER, ADRKIND_PCFAX, ADRKIND_AIOFAXGROUP,
                            ADRKIND_AIOEMAILGROUP, ADRKIND_PCFAXGROUP}) {
      selection.RemoveAll(kind);
      source.RemoveAll(kind);
    }
  }
};

// The kind pastes of a node, as bits.
inline constexpr WORD PASTE_PCFAX = 0x01;  // PC-Fax entries and groups
inline constexpr WORD PASTE_FAX_GROUPS = 0x02;
inline constexpr WORD PASTE_EMAIL_GROUPS = 0x04;
inline constexpr WORD PASTE_CONTACTS = 0x08;
inline constexpr WORD PASTE_SERVERS = 0x10;
inline constexpr WORD PASTE_CONTACTS_AS_PCFAX = 0x20;

// What a paste of `selection` under `node` does: Address Books takes PC-Fax records when
// there are any, else the first present of fax groups, e-mail groups, contacts, servers;
// Machine Address Book that first present machine kind; Contact, Fax, Email and Server
// their kind; Group both group kinds; PC Fax Address Book PC-Fax records, else contacts
// turned into PC-Fax entries. 0 for any other node.
WORD PastePlanForNode(const CAdrData& selection, NodeKind node);

// `text` cut after the last UTF-16 unit at which the UTF-8 length, each unit counted
// alone, stays within `bytes`; a pair of surrogates is never split.
std::u16string CutToUtf8Bytes(std::u16string_view text, std::size_t bytes);

// Gives the record the first of "Copy - name", "Copy (1) - name" ... "Copy (9999) -
// name" (each cut to 64 bytes of UTF-8) that no record of its kind in `book` carries;
// FALSE, name unchanged, when all are taken.
BOOL MakeCopyName(const CAdrData& book, CAdrMemberPcFax& entry);
BOOL MakeCopyName(const CAdrData& book, CAdrGroupPcFax& group);

// Which books a paste or an addition recorded records in.
struct PasteOutcome {
  bool pcFax = false;
  bool machine = false;
};

// Pastes the record set under `node` into the history's open edit. Each kind paste first
// checks the records against the free numbers of `reference` (the book before the
// paste) by the rule in force and shows message 119 instead when they do not fit. Pasted
// records get new numbers; a pasted group keeps only the members that are unchanged
// between the source and `reference`; PC-Fax records get copy names and the update time
// `now`; servers come without share data.
PasteOutcome PasteRecordSet(CAdrHistory& history, const CAdrData& reference, const CRecordSet& set, NodeKind node,
                            DWORD speedDialRule, std::int64_t now);

// The message shown when `newMembers` do not fit in `freePlaces`: 0 when they fit, 118
// for one new member, 119 for several.
UINT GroupLimitMessage(WORD freePlaces, WORD newMembers);

// Adds the entries of `selection` to the group `groupId` of kind ADRKIND_AIOFAXGROUP,
// ADRKIND_AIOEMAILGROUP or ADRKIND_PCFAXGROUP in the current snapshot, opening an edit
// of the history: refused with message 118 or 119 when the group has no room for all new
// members; each added entry that exists is recorded again (marking it modified; PC-Fax
// entries and the group get the update time `now`), then the group. 1 when something was
// recorded and the edit is left open for the caller to close; 0 with no edit left open.
int RecordGroupAddition(CAdrHistory& history, WORD groupKind, const std::vector<WORD>& selection, WORD groupId,
                        std::int64_t now);
