/*
 * Pastes copied records into the address books through the edit history, and adds entries to an
 * existing group. PasteRecordSet gets a mask of record kinds from PastePlanForNode and runs one
 * helper for each; a helper first checks that the records fit, then gives each a free number and
 * hands it to the history. This path does nothing unless the history already has a working book,
 * whereas RecordGroupAddition starts its own edit through BeginEdit. PC-Fax records are renamed as
 * copies on the way, and pasted groups keep just the members that are unchanged since the copy.
 */
#include "AddressBook/shell/rules/RecordPaste.h"

#include <algorithm>
#include <functional>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/shell/rules/EditRules.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace {

constexpr std::size_t kNameBytes = 64;
constexpr int kCopyNameTries = 10000;

bool Has(const CAdrData& book, WORD kind) { return book.GetCount(kind) != 0; }

// Counts the UTF-8 bytes for one UTF-16 unit. Each half of a surrogate pair counts as 3, so a pair
// counts 6 although it encodes to 4; the sum can be too high but not too low, which keeps a cut
// name within its limit.
std::size_t Utf8LengthOfUnit(char16_t unit) {
  if (unit < 0x80) return 1;
  if (unit < 0x800) return 2;
  return 3;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

template <class Record, class Get>
bool NameTaken(const CAdrData& book, const std::u16string& name, WORD lastId, Get get) {
  // Numbers that cannot be read are free and hold no name. The comparison is exact, so names that
  // differ in case are different names.
  for (WORD id = 1; id <= lastId; ++id) {
    Record record;
    if ((book.*get)(id, &record) == ADR_OK && record.GetName() == name) return true;
  }
  return false;
}

// Entries are named through their setter, groups directly.
void SetRecordName(CAdrMemberPcFax& entry, const std::u16string& name) { entry.SetName(name); }
void SetRecordName(CAdrGroupPcFax& group, const std::u16string& name) { group.m_name = name; }

// Tries the plain copy name first (n = 0), then the numbered form with 1, 2 and so on up to 9999.
// Each candidate is cut to the byte limit before it is looked up, because the cut text is what
// would be stored and must be unique. When every try is taken the answer is FALSE and the record's
// name is unchanged.
template <class Record, class Get>
BOOL GiveCopyName(const CAdrData& book, Record& record, WORD lastId, Get get) {
  const std::u16string name = record.GetName();
  for (int n = 0; n < kCopyNameTries; ++n) {
    const std::u16string candidate = CutToUtf8Bytes(
        n == 0 ? qm::Format(LoadAppString(IDS_COPY_NAME), name) : qm::Format(LoadAppString(IDS_COPY_NAME_NUMBERED), n, name),
        kNameBytes);
    if (!NameTaken<Record>(book, candidate, lastId, get)) {
      SetRecordName(record, candidate);
      return TRUE;
    }
  }
  return FALSE;
}

// Shows message 119 and answers false when `count` records of `kind` do not fit in the
// free numbers of `reference` under `mode`.
bool FitsFreeNumbers(const CAdrData& reference, WORD kind, std::size_t count, int mode) {
  // A negative free count is raised to 0 before the cast; as an unsigned value it would become
  // huge and let any count through. A count of 0 fits even when no number is free.
  if (count <= static_cast<std::size_t>(std::max(0, reference.GetFreeIdCount(mode, kind)))) return true;
  AppMessageBox(LoadAppString(IDS_DATA_LIMIT_EXCEEDED), qm::ui::MB_OK);
  return false;
}

// Keeps the members whose entry view (fax or e-mail) is present and equal in both books.
template <class Group, class View>
void KeepUnchangedMembers(Group& group, const CAdrData& reference, const CAdrData& source,
                          int (CAdrData::*get)(View*, WORD) const) {
  // The numbers to drop are collected first, since removing a member while walking the set could
  // invalidate the loop's iterator.
  std::vector<WORD> dropped;
  for (const auto& [id, unused] : group.m_memberSet) {
    View now;
    View then;
    // A member is just a number, and that number may since have been freed or edited in the book.
    // If entry 5 was changed after the copy, the two views differ and 5 leaves the pasted group
    // rather than pointing at something else.
    if ((reference.*get)(&now, id) != ADR_OK || (source.*get)(&then, id) != ADR_OK || !now.IsEqual(&then)) {
      dropped.push_back(id);
    }
  }
  for (WORD id : dropped) group.RemoveMember(id);
}

bool PastePcFax(CAdrHistory& history, const CAdrData& reference, const CRecordSet& set, std::int64_t now) {
  const CAdrData& selection = set.selection;
  // Entries and groups are both checked before the first record is touched, so a paste that lacks
  // room for either kind changes nothing, and at most one message is shown.
  const bool entriesFit = FitsFreeNumbers(reference, ADRKIND_PCFAX, selection.GetCount(ADRKIND_PCFAX), ADRFREE_FIRST_GAP);
  if (!entriesFit) return false;
  if (!FitsFreeNumbers(reference, ADRKIND_PCFAXGROUP, selection.GetCount(ADRKIND_PCFAXGROUP), ADRFREE_FIRST_GAP)) {
    return false;
  }
  bool recorded = false;
  for (WORD id = 1; id <= ADR_MAX_PCFAX; ++id) {
    CAdrMemberPcFax entry;
    if (selection.GetPcFax(id, &entry) != ADR_OK || !history.AssignPcFaxId(&entry)) continue;
    entry.m_updateTime = now;
    // The working book is dereferenced here without a test; PasteRecordSet has already returned if
    // there is none.
    MakeCopyName(*history.GetWorkingBook(), entry);
    // The setter stands left of || on purpose: the other way round, the first success would
    // short-circuit the call and the later records would not be recorded. The other paste helpers
    // rely on the same order.
    recorded = history.SetPcFax(&entry) || recorded;
  }
  for (WORD id = 1; id <= ADR_MAX_PCFAXGROUP; ++id) {
    CAdrGroupPcFax group;
    if (selection.GetPcFaxGroup(id, &group) != ADR_OK || !history.AssignPcFaxGroupId(&group)) continue;
    // The same rule as KeepUnchangedMembers, written out because GetPcFax takes the number before
    // the record, which does not match the getter type that template accepts.
    std::vector<WORD> dropped;
    for (const auto& [member, unused] : group.m_memberSet) {
      CAdrMemberPcFax current;
      CAdrMemberPcFax copied;
      if (reference.GetPcFax(member, &current) != ADR_OK || set.source.GetPcFax(member, &copied) != ADR_OK ||
          !current.IsEqual(&copied)) {
        dropped.push_back(member);
      }
    }
    for (WORD member : dropped) group.RemoveMember(member);
    group.m_updateTime = now;
    MakeCopyName(*history.GetWorkingBook(), group);
    recorded = history.SetPcFaxGroup(&group) || recorded;
  }
  return recorded;
}

bool PasteContactsAsPcFax(CAdrHistory& history, const CAdrData& reference, const CAdrData& selection,
                          std::int64_t now) {
  // The contacts are counted against the free PC-Fax numbers, as each one becomes a PC-Fax entry.
  if (!FitsFreeNumbers(reference, ADRKIND_PCFAX, selection.GetCount(ADRKIND_AIOCONTACT), ADRFREE_FIRST_GAP)) {
    return false;
  }
  bool recorded = false;
  for (WORD id = 1; id <= ADR_MAX_AIOCONTACT; ++id) {
    CAdrMemberAioContact contact;
    if (selection.GetAioContact(id, &contact) != ADR_OK) continue;
    CAdrMemberPcFax entry;
    // Name and fax number are all that is carried over from the contact; the entry's other fields
    // keep their defaults, apart from the number, copy name and update time set below.
    entry.SetName(contact.GetName());
    entry.m_faxNumber = contact.m_faxNumber;
    if (!history.AssignPcFaxId(&entry)) continue;
    MakeCopyName(*history.GetWorkingBook(), entry);
    entry.m_updateTime = now;
    recorded = history.SetPcFax(&entry) || recorded;
  }
  return recorded;
}

// Machine groups keep their names and get no update time here, unlike PC-Fax groups. Their numbers
// follow `mode`, which must be the same for the check and the assignment, or the check would count
// the wrong numbers.
bool PasteFaxGroups(CAdrHistory& history, const CAdrData& reference, const CRecordSet& set, int mode) {
  if (!FitsFreeNumbers(reference, ADRKIND_AIOFAXGROUP, set.selection.GetCount(ADRKIND_AIOFAXGROUP), mode)) return false;
  bool recorded = false;
  for (WORD id = 1; id <= ADR_MAX_AIOFAXGROUP; ++id) {
    CAdrGroupAioFax group;
    if (set.selection.GetAioFaxGroup(id, &group) != ADR_OK || !history.AssignAioFaxGroupId(&group, mode)) continue;
    KeepUnchangedMembers(group, reference, set.source, &CAdrData::GetAioFax);
    recorded = history.SetAioFaxGroup(&group) || recorded;
  }
  return recorded;
}

bool PasteEmailGroups(CAdrHistory& history, const CAdrData& reference, const CRecordSet& set, int mode) {
  if (!FitsFreeNumbers(reference, ADRKIND_AIOEMAILGROUP, set.selection.GetCount(ADRKIND_AIOEMAILGROUP), mode)) {
    return false;
  }
  bool recorded = false;
  for (WORD id = 1; id <= ADR_MAX_AIOEMAILGROUP; ++id) {
    CAdrGroupAioEmail group;
    if (set.selection.GetAioEmailGroup(id, &group) != ADR_OK || !history.AssignAioEmailGroupId(&group, mode)) continue;
    KeepUnchangedMembers(group, reference, set.source, &CAdrData::GetAioEmail);
    recorded = history.SetAioEmailGroup(&group) || recorded;
  }
  return recorded;
}

bool PasteContacts(CAdrHistory& history, const CAdrData& reference, const CAdrData& selection, int mode) {
  if (!FitsFreeNumbers(reference, ADRKIND_AIOCONTACT, selection.GetCount(ADRKIND_AIOCONTACT), mode)) return false;
  bool recorded = false;
  for (WORD id = 1; id <= ADR_MAX_AIOCONTACT; ++id) {
    CAdrMemberAioContact contact;
    if (selection.GetAioContact(id, &contact) != ADR_OK || !history.AssignAioContactId(&contact, mode)) continue;
    recorded = history.SetAioContact(&contact) || recorded;
  }
  return recorded;
}

bool PasteServers(CAdrHistory& history, const CAdrData& reference, const CAdrData& selection, int mode) {
  if (!FitsFreeNumbers(reference, ADRKIND_AIOSERVER, selection.GetCount(ADRKIND_AIOSERVER), mode)) return false;
  bool recorded = false;
  for (WORD id = 1; id <= ADR_MAX_AIOSERVER; ++id) {
    CAdrMemberAioServer server;
    if (selection.GetAioServer(id, &server) != ADR_OK || !history.AssignAioServerId(&server, mode)) continue;
    recorded = history.SetAioServer(&server, nullptr) || recorded;
  }
  return recorded;
}

// The order of the tests is the priority, and one kind wins: a selection with both contacts and
// servers gives PASTE_CONTACTS alone.
WORD FirstMachineKind(const CAdrData& selection) {
  if (Has(selection, ADRKIND_AIOFAXGROUP)) return PASTE_FAX_GROUPS;
  if (Has(selection, ADRKIND_AIOEMAILGROUP)) return PASTE_EMAIL_GROUPS;
  if (Has(selection, ADRKIND_AIOCONTACT)) return PASTE_CONTACTS;
  if (Has(selection, ADRKIND_AIOSERVER)) return PASTE_SERVERS;
  return 0;
}

}  // namespace

// Returns a mask of PASTE_ bits, 0 for nothing to paste. The nodes for a single machine kind
// answer without looking at the selection, so the plan may name a kind that was not copied; the
// paste helpers then find no records and report nothing recorded.
WORD PastePlanForNode(const CAdrData& selection, NodeKind node) {
  const bool pcFax = Has(selection, ADRKIND_PCFAX) || Has(selection, ADRKIND_PCFAXGROUP);
  switch (node) {
    case NODE_ADDRESS_BOOKS:
      return pcFax ? PASTE_PCFAX : FirstMachineKind(selection);
    case NODE_MACHINE:
      return FirstMachineKind(selection);
    case NODE_CONTACT:
      return PASTE_CONTACTS;
    case NODE_GROUP:
      // The one plan with two bits set; PasteRecordSet handles them one after the other.
      return PASTE_FAX_GROUPS | PASTE_EMAIL_GROUPS;
    case NODE_FAX:
      return PASTE_FAX_GROUPS;
    case NODE_EMAIL:
      return PASTE_EMAIL_GROUPS;
    case NODE_SERVER:
      return PASTE_SERVERS;
    case NODE_PCFAX:
      if (pcFax) return PASTE_PCFAX;
      return Has(selection, ADRKIND_AIOCONTACT) ? PASTE_CONTACTS_AS_PCFAX : 0;
    default:
      return 0;
  }
}

std::u16string CutToUtf8Bytes(std::u16string_view text, std::size_t bytes) {
  std::size_t used = 0;
  std::size_t kept = 0;
  while (kept < text.size() && used + Utf8LengthOfUnit(text[kept]) <= bytes) used += Utf8LengthOfUnit(text[kept++]);
  // Keeps a cut from splitting a surrogate pair. With 11 pairs and 64 bytes, 21 units fit (63);
  // the last is a high half, so 20 units, or 10 whole pairs, are kept.
  if (kept > 0 && kept < text.size() && IsHighSurrogate(text[kept - 1])) --kept;
  return std::u16string(text.substr(0, kept));
}

BOOL MakeCopyName(const CAdrData& book, CAdrMemberPcFax& entry) {
  return GiveCopyName(book, entry, ADR_MAX_PCFAX, &CAdrData::GetPcFax);
}

BOOL MakeCopyName(const CAdrData& book, CAdrGroupPcFax& group) {
  return GiveCopyName(book, group, ADR_MAX_PCFAXGROUP, &CAdrData::GetPcFaxGroup);
}

PasteOutcome PasteRecordSet(CAdrHistory& history, const CAdrData& reference, const CRecordSet& set, NodeKind node,
                            DWORD speedDialRule, std::int64_t now) {
  PasteOutcome outcome;
  if (history.GetWorkingBook() == nullptr) return outcome;
  const WORD plan = PastePlanForNode(set.selection, node);
  // Applies to the machine's kinds; the PC-Fax helpers use the first gap whatever the rule.
  const int mode = FreeIdModeForRule(speedDialRule);
  const CAdrData& selection = set.selection;
  if ((plan & PASTE_PCFAX) != 0) outcome.pcFax = PastePcFax(history, reference, set, now);
  if ((plan & PASTE_CONTACTS_AS_PCFAX) != 0) outcome.pcFax = PasteContactsAsPcFax(history, reference, selection, now);
  bool machine = false;
  // The group node's plan names both group kinds, so each is pasted if the selection has it. Each
  // also has its own room check: fax groups can be refused while the e-mail groups still go in.
  if ((plan & PASTE_FAX_GROUPS) != 0 && Has(selection, ADRKIND_AIOFAXGROUP)) {
    machine = PasteFaxGroups(history, reference, set, mode) || machine;
  }
  if ((plan & PASTE_EMAIL_GROUPS) != 0 && Has(selection, ADRKIND_AIOEMAILGROUP)) {
    machine = PasteEmailGroups(history, reference, set, mode) || machine;
  }
  if ((plan & PASTE_CONTACTS) != 0) machine = PasteContacts(history, reference, selection, mode) || machine;
  if ((plan & PASTE_SERVERS) != 0) machine = PasteServers(history, reference, selection, mode) || machine;
  outcome.machine = machine;
  return outcome;
}

// Returns 0 when the new members fit, otherwise the message to show. With no place free, 1 new
// member gives the member message; with 2 free, 3 new members give the data message.
UINT GroupLimitMessage(WORD freePlaces, WORD newMembers) {
  if (freePlaces >= newMembers) return 0;
  return newMembers == 1 ? IDS_MEMBER_LIMIT_EXCEEDED : IDS_DATA_LIMIT_EXCEEDED;
}

namespace {

// The three group kinds differ in the group class, the entry looked up and recorded for
// each added member, and whether update times are kept.
template <class Group, class Entry>
int AddToGroup(CAdrHistory& history, const CAdrData& book, Group& group, const std::vector<WORD>& selection,
               int (*getEntry)(const CAdrData&, WORD, Entry*), BOOL (CAdrHistory::*setEntry)(const Entry*),
               BOOL (CAdrHistory::*setGroup)(const Group*), const std::function<void(Entry*, Group*)>& stamp) {
  WORD newMembers = 0;
  for (WORD id : selection) {
    // Entries already in the group take no new place, so they do not count towards the limit.
    if (!group.IsMember(id)) ++newMembers;
  }
  // All or nothing: too many new members end the call before BeginEdit, so the history is
  // untouched.
  if (const UINT message = GroupLimitMessage(group.GetFreeMemberCount(), newMembers); message != 0) {
    AppMessageBox(LoadAppString(message), qm::ui::MB_OK);
    return 0;
  }
  bool editing = false;
  for (WORD id : selection) {
    if (group.IsMember(id)) continue;
    if (group.GetMemberCount() < group.GetMemberCap()) group.AddMember(id);
    Entry entry;
    if (getEntry(book, id, &entry) != ADR_OK) continue;
    // The edit is begun once, at the first entry that has to be recorded, so a selection that adds
    // nothing does not start one.
    if (!editing && !history.BeginEdit()) return 0;
    editing = true;
    // `stamp` gets one pointer at a time, the other being null: the entry here, the group after
    // the loop.
    stamp(&entry, nullptr);
    (history.*setEntry)(&entry);
  }
  // Nothing was recorded, and `group` is the caller's local copy, so its changes simply vanish.
  if (!editing) return 0;
  stamp(nullptr, &group);
  (history.*setGroup)(&group);
  return 1;
}

}  // namespace

int RecordGroupAddition(CAdrHistory& history, WORD groupKind, const std::vector<WORD>& selection, WORD groupId,
                        std::int64_t now) {
  // Entries and the group are read from this copy of the current book, while changes go through
  // the history. If there is no current book the result is 0, as for an unknown group or kind.
  CAdrData book;
  if (!history.GetCurrent(&book)) return 0;
  switch (groupKind) {
    case ADRKIND_AIOFAXGROUP: {
      CAdrGroupAioFax group;
      if (book.GetAioFaxGroup(groupId, &group) != ADR_OK) return 0;
      // The lambda hides the getters' differing argument order (GetAioFax takes the record first,
      // GetPcFax the number), so AddToGroup can call them alike. The empty stamp means machine
      // records get no update time.
      return AddToGroup<CAdrGroupAioFax, CAdrMemberAioFax>(
          history, book, group, selection,
          [](const CAdrData& b, WORD id, CAdrMemberAioFax* fax) { return b.GetAioFax(fax, id); },
          &CAdrHistory::SetAioFax, &CAdrHistory::SetAioFaxGroup, [](CAdrMemberAioFax*, CAdrGroupAioFax*) {});
    }
    case ADRKIND_AIOEMAILGROUP: {
      CAdrGroupAioEmail group;
      if (book.GetAioEmailGroup(groupId, &group) != ADR_OK) return 0;
      return AddToGroup<CAdrGroupAioEmail, CAdrMemberAioEmail>(
          history, book, group, selection,
          [](const CAdrData& b, WORD id, CAdrMemberAioEmail* email) { return b.GetAioEmail(email, id); },
          &CAdrHistory::SetAioEmail, &CAdrHistory::SetAioEmailGroup, [](CAdrMemberAioEmail*, CAdrGroupAioEmail*) {});
    }
    case ADRKIND_PCFAXGROUP: {
      CAdrGroupPcFax group;
      if (book.GetPcFaxGroup(groupId, &group) != ADR_OK) return 0;
      // Here the stamp does write: the added entries and the group all receive the same `now`.
      return AddToGroup<CAdrGroupPcFax, CAdrMemberPcFax>(
          history, book, group, selection,
          [](const CAdrData& b, WORD id, CAdrMemberPcFax* entry) { return b.GetPcFax(id, entry); },
          &CAdrHistory::SetPcFax, &CAdrHistory::SetPcFaxGroup, [now](CAdrMemberPcFax* entry, CAdrGroupPcFax* group) {
            if (entry) entry->m_updateTime = now;
            if (group) group->m_updateTime = now;
          });
    }
    default:
      return 0;
  }
}
