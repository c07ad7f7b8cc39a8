/*
 * Keeps the undo history of the address book as a row of full snapshots, each paired by position
 * with a share table. BeginEdit copies the current snapshot into m_work, the setters, Delete and
 * the merging calls change that work copy, and EndEdit commits or drops it. m_editState drives
 * this: 0 is closed, 1 is open and unchanged, and each counted change raises it. Undo and redo
 * move m_current, and the next commit discards the snapshots after it. After a reload,
 * m_reloadMask makes Commit replace the current snapshot and adapt the older ones.
 */
#include "AddressBook/model/AdrHistory.h"

#include <memory>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace {

constexpr int kMergeMarkModified = 1;
constexpr int kMergeClearModified = 2;
constexpr WORD kMachineBits = 0xFF00;

// The record kinds (copy mask of CAdrData::Copy) that make up the book parts of `bookMask`.
WORD CopyMaskOf(WORD bookMask) {
  if (bookMask == ADRBOOK_ALL) return ADRKIND_ALL;
  WORD mask = 0;
  if (bookMask & ADRBOOK_PCFAX) mask |= ADRKIND_PCFAX | ADRKIND_PCFAXGROUP;
  if (bookMask & ADRBOOK_AIOFAX) mask |= ADRKIND_AIOFAXGROUP | ADRKIND_AIOFAX;
  if (bookMask & ADRBOOK_AIOEMAIL) mask |= ADRKIND_AIOEMAILGROUP | ADRKIND_AIOEMAIL;
  // The fax and e-mail books share the contacts, so either bit brings the contacts and both group
  // kinds. ADRBOOK_AIOFAX alone, 0x100, ends as 0x313 once the subject bit is added below.
  if (bookMask & (ADRBOOK_AIOFAX | ADRBOOK_AIOEMAIL))
    mask |= ADRKIND_AIOFAXGROUP | ADRKIND_AIOEMAILGROUP | ADRKIND_AIOCONTACT;
  if (bookMask & ADRBOOK_AIOSERVER) mask |= ADRKIND_AIOSERVER;
  if (bookMask & kMachineBits) mask |= ADRKIND_SUBCOMM;
  return mask;
}

bool InRange(WORD kind, WORD id) {
  return id >= CAdrData::GetIdRange(kind, FALSE) && id <= CAdrData::GetIdRange(kind, TRUE);
}

// Removes member `id` from every group of one kind in `book` that holds it, marking
// those groups modified. A missing group is skipped; any other raised integer ends the walk.
template <class Group, class Get, class Set>
void RemoveFromGroups(CAdrData* book, WORD id, WORD lastGroup, Get get, Set set) {
  for (WORD groupId = 1; groupId <= lastGroup; ++groupId) {
    try {
      Group group;
      const int found = (book->*get)(groupId, &group);
      if (found == ADR_ERR_NOTFOUND) continue;
      // A failure other than a missing group is raised as 2, which the handler below takes as the
      // end of the walk.
      if (found != ADR_OK) ThrowAdrParam();
      if (!group.IsMember(id)) continue;
      group.RemoveMember(id);
      group.m_modified = 1;
      (book->*set)(&group);
    } catch (int error) {
      if (error == ADR_ERR_NOTFOUND) continue;
      return;
    }
  }
}

// Stores every member of a group again, marked modified, when `book` holds its record.
template <class Group, class Member, class GetGroup, class GetMember, class SetMember>
void MarkMembers(CAdrData* book, WORD groupId, WORD lastMember, GetGroup getGroup, GetMember getMember,
                 SetMember setMember) {
  try {
    Group group;
    if ((book->*getGroup)(groupId, &group) != ADR_OK) return;
    for (WORD id = 1; id <= lastMember; ++id) {
      if (!group.IsMember(id)) continue;
      Member member;
      if ((book->*getMember)(id, &member) != ADR_OK) continue;
      member.m_modified = 1;
      (book->*setMember)(&member);
    }
  } catch (int) {
  }
}

}  // namespace

// A share belongs to a server only when linked ID, share name, path, login name and password all
// agree.
BOOL ShareMatchesServer(const CAdrShareData* share, const CAdrMemberAioServer* server) {
  if (share == nullptr || server == nullptr) return FALSE;
  return share->m_linkedServerId == server->GetId() && share->m_shareName == server->m_shareName &&
         share->m_path == server->m_path && share->m_loginName == server->m_loginName &&
         share->m_password == server->m_password;
}

CAdrHistory::~CAdrHistory() { Reset(); }

void CAdrHistory::Reset() {
  DropEdit();
  m_snapshots.RemoveAll();
  m_shareTables.RemoveAll();
  m_shareList.RemoveAll();
  m_current = -1;
  m_reloadMask = 0;
}

// Discards an uncommitted edit. The pointers are nulled so that a second call, such as the
// destructor's after an earlier Reset, deletes nothing twice.
void CAdrHistory::DropEdit() {
  delete m_work;
  delete m_workTable;
  m_work = nullptr;
  m_workTable = nullptr;
  m_editState = 0;
}

// Both copies are built under unique_ptr and released only when complete, so a throw leaves no
// half-open edit. Before the first commit m_current is -1, and the edit starts from an empty book
// and table.
BOOL CAdrHistory::BeginEdit() {
  if (m_editState != 0) return FALSE;
  auto work = std::make_unique<CAdrData>();
  auto table = std::make_unique<CTblMap>();
  GetCurrent(work.get());
  if (m_current >= 0) CTblMap::Copy(m_shareTables.GetAt(static_cast<std::size_t>(m_current)), table.get());
  m_work = work.release();
  m_workTable = table.release();
  m_editState = 1;
  m_reloadMask = 0;
  return TRUE;
}

BOOL CAdrHistory::EndEdit(CAdrData* before) {
  if (m_editState == 0) return FALSE;
  // State 1 means that no change was counted, so the work copy is thrown away and no undo step
  // arises.
  if (m_editState == 1) {
    DropEdit();
    return FALSE;
  }
  // Has to run before Commit, which moves m_current or deletes the snapshot it names.
  if (before != nullptr) GetCurrent(before);
  Commit();
  // The arrays own both objects now; keeping the pointers would let DropEdit delete them a second
  // time.
  m_work = nullptr;
  m_workTable = nullptr;
  m_editState = 0;
  return TRUE;
}

// Adds the work copy as the newest snapshot after dropping those past m_current. With 4 snapshots
// and m_current 1, the last two go, the new one lands at index 2 and m_current becomes 2.
void CAdrHistory::Commit() {
  if (m_snapshots.IsEmpty()) {
    m_snapshots.Add(m_work);
    m_shareTables.Add(m_workTable);
    m_current = 0;
    m_reloadMask = 0;
    return;
  }
  while (GetSnapshotCount() > m_current + 1) DropSnapshot(GetSnapshotCount() - 1);
  if (m_reloadMask == 0) {
    m_snapshots.Add(m_work);
    m_shareTables.Add(m_workTable);
    // Over the limit the oldest snapshot goes and the rest move down by one, so the unchanged
    // m_current already names the new last snapshot.
    if (GetSnapshotCount() > kMaxSnapshots) {
      DropSnapshot(0);
    } else {
      ++m_current;
    }
  } else {
    // The current snapshot is the last one once the redo tail is gone.
    DropSnapshot(m_current);
    m_snapshots.Add(m_work);
    m_shareTables.Add(m_workTable);
    CollapseAfterReload();
  }
  m_reloadMask = 0;
}

// The two arrays are paired by index, so both have to lose the same position.
void CAdrHistory::DropSnapshot(int index) {
  m_snapshots.RemoveAt(static_cast<std::size_t>(index));
  m_shareTables.RemoveAt(static_cast<std::size_t>(index));
}

// Adapts the history to a reload; the new snapshot must already be the last one. Older snapshots
// that `redundant` finds equal to their newer neighbour no longer hold an edit of their own and
// are dropped. The parts in copyMask are then copied from the newest snapshot into the remaining
// ones, so that undo does not bring back their state from before the reload.
void CAdrHistory::CollapseAfterReload() {
  const int count = GetSnapshotCount();
  if (count < 2) return;
  const bool pcFax = (m_reloadMask & ADRBOOK_PCFAX) != 0;
  const bool machine = (m_reloadMask & kMachineBits) != 0;
  const bool fax = (m_reloadMask & ADRBOOK_AIOFAX) != 0;
  if (!pcFax && !machine) return;

  // With the PC-Fax and the machine fax book both reloaded, only the newest snapshot stays and
  // there is nothing left to undo.
  if (pcFax && machine && fax) {
    while (GetSnapshotCount() > 1) DropSnapshot(0);
    m_current = 0;
    return;
  }

  auto redundant = [&](int older, int newer) -> bool {
    const CAdrData* a = m_snapshots.GetAt(static_cast<std::size_t>(older));
    const CAdrData* b = m_snapshots.GetAt(static_cast<std::size_t>(newer));
    if (pcFax && machine) return a->IsEqualAioFax(b);
    if (pcFax) {
      // Machine groups count too: a snapshot that differs only in a fax or e-mail group
      // holds an edit of its own, and dropping it would take that edit out of undo.
      return a->IsEqualAioContact(b) && a->IsEqualAioServer(b) && a->IsEqualSubComm(b) && a->IsEqualAioFax(b) &&
             a->IsEqualAioEmail(b) &&
             CTblMap::IsEqual(m_shareTables.GetAt(static_cast<std::size_t>(older)),
                              m_shareTables.GetAt(static_cast<std::size_t>(newer)));
    }
    if (fax) return a->IsEqualPcFax(b);
    return a->IsEqualPcFax(b) && a->IsEqualAioFax(b);
  };
  WORD copyMask = 0;
  if (pcFax && machine) {
    // Read as ADRKIND_ bits, this holds every kind but the fax groups, 0x100; CAdrData::Copy tests
    // no bit 0x1000.
    copyMask = 0x1A1F;
  } else if (pcFax) {
    copyMask = ADRKIND_PCFAX | ADRKIND_PCFAXGROUP;
  } else if (fax) {
    // The machine kinds and the subject, without the two PC-Fax kinds 0x008 and 0x800.
    copyMask = 0x1317;
  } else {
    // E-mail groups, subject, servers and, through 0x002, the contacts; fax groups and PC-Fax
    // kinds stay as each snapshot has them.
    copyMask = 0x1216;
  }
  const bool copyTables = machine;

  // `reference` is the newer neighbour still kept. With snapshots 0, 1 and 2, where 1 is redundant
  // to 2, index 1 is dropped, the former 2 moves to 1, reference and m_current follow it to 1, and
  // 0 is compared with it next.
  int reference = count - 1;
  for (int i = count - 2; i >= 0; --i) {
    if (redundant(i, reference)) {
      DropSnapshot(i);
      --m_current;
      --reference;
    } else {
      reference = i;
    }
  }
  const int newestIndex = GetSnapshotCount() - 1;
  const CAdrData* newest = m_snapshots.GetAt(static_cast<std::size_t>(newestIndex));
  const CTblMap* newestTable = m_shareTables.GetAt(static_cast<std::size_t>(newestIndex));
  for (int i = 0; i < newestIndex; ++i) {
    m_snapshots.GetAt(static_cast<std::size_t>(i))->Copy(newest, copyMask);
    if (copyTables) CTblMap::Copy(newestTable, m_shareTables.GetAt(static_cast<std::size_t>(i)));
  }
}

// Common path of the record setters. The flag is set on a copy, so the caller's record keeps its
// own, and m_editState rises only when `store` did not throw.
template <class Rec, class Store>
BOOL CAdrHistory::RecordCopy(const Rec* record, WORD kind, Store store) {
  if (m_work == nullptr || record == nullptr || !InRange(kind, record->GetId())) return FALSE;
  try {
    Rec copy(*record);
    copy.m_modified = 1;
    store(copy);
  } catch (int) {
    return FALSE;
  }
  ++m_editState;
  return TRUE;
}

BOOL CAdrHistory::SetPcFax(const CAdrMemberPcFax* entry) {
  return RecordCopy(entry, ADRKIND_PCFAX, [this](const CAdrMemberPcFax& r) { m_work->SetPcFax(&r); });
}

BOOL CAdrHistory::SetPcFaxGroup(const CAdrGroupPcFax* group) {
  return RecordCopy(group, ADRKIND_PCFAXGROUP, [this](const CAdrGroupPcFax& r) { m_work->SetPcFaxGroup(&r); });
}

BOOL CAdrHistory::SetAioContact(const CAdrMemberAioContact* contact) {
  return RecordCopy(contact, ADRKIND_AIOCONTACT, [this](const CAdrMemberAioContact& r) { m_work->SetAioContact(&r); });
}

BOOL CAdrHistory::SetAioFaxGroup(const CAdrGroupAioFax* group) {
  return RecordCopy(group, ADRKIND_AIOFAXGROUP, [this](const CAdrGroupAioFax& r) { m_work->SetAioFaxGroup(&r); });
}

BOOL CAdrHistory::SetAioEmailGroup(const CAdrGroupAioEmail* group) {
  return RecordCopy(group, ADRKIND_AIOEMAILGROUP, [this](const CAdrGroupAioEmail& r) { m_work->SetAioEmailGroup(&r); });
}

BOOL CAdrHistory::SetAioServer(const CAdrMemberAioServer* server, const CAdrShareData* share) {
  return RecordCopy(server, ADRKIND_AIOSERVER,
                    [this, share](const CAdrMemberAioServer& r) { m_work->SetAioServer(&r, share); });
}

// A fax entry is a view of a contact, so its ID is checked against the contact range and the entry
// is merged into the stored contact. The result of GetAioContact can be ignored: with no contact
// stored there, the merge starts from a new one.
BOOL CAdrHistory::SetAioFax(const CAdrMemberAioFax* fax) {
  return RecordCopy(fax, ADRKIND_AIOCONTACT, [this](const CAdrMemberAioFax& r) {
    CAdrMemberAioContact contact;
    m_work->GetAioContact(r.GetId(), &contact);
    contact.MergeAioFax(&r);
    contact.m_modified = 1;
    m_work->SetAioContact(&contact);
  });
}

BOOL CAdrHistory::SetAioEmail(const CAdrMemberAioEmail* email) {
  return RecordCopy(email, ADRKIND_AIOCONTACT, [this](const CAdrMemberAioEmail& r) {
    CAdrMemberAioContact contact;
    m_work->GetAioContact(r.GetId(), &contact);
    contact.MergeAioEmail(&r);
    contact.m_modified = 1;
    m_work->SetAioContact(&contact);
  });
}

BOOL CAdrHistory::MoveAioServer(const CAdrMemberAioServer* server, const CAdrMemberAioServer* oldServer,
                                const CAdrShareData* share) {
  if (oldServer == nullptr) return FALSE;
  const WORD oldId = oldServer->GetId();
  // Storing under the new ID comes first, so a refused server leaves the old one in place.
  if (!SetAioServer(server, share)) return FALSE;
  const WORD newId = server->GetId();
  m_work->Remove(ADRKIND_AIOSERVER, oldId);
  WORD moved = 0;
  // The share index moves with the server: the value at the old key goes to the new key and the
  // old key becomes 0. Keys from m_firstExtraKey on hold the extra entries made by
  // ConfirmServerShareDelete and are left alone.
  if (oldId < m_workTable->m_firstExtraKey) {
    if (!m_workTable->Lookup(oldId, moved)) moved = 0;
    (*m_workTable)[oldId] = 0;
  }
  if (newId < m_workTable->m_firstExtraKey) (*m_workTable)[newId] = moved;
  return TRUE;
}

BOOL CAdrHistory::SetSubComm(const CAdrSubComm* subComm) {
  if (m_work == nullptr || subComm == nullptr) return FALSE;
  m_work->SetSubComm(subComm);
  ++m_editState;
  return TRUE;
}

void CAdrHistory::RemoveFromAioFaxGroups(WORD id) {
  RemoveFromGroups<CAdrGroupAioFax>(m_work, id, ADR_MAX_AIOFAXGROUP, &CAdrData::GetAioFaxGroup,
                                    &CAdrData::SetAioFaxGroup);
}

void CAdrHistory::RemoveFromAioEmailGroups(WORD id) {
  RemoveFromGroups<CAdrGroupAioEmail>(m_work, id, ADR_MAX_AIOEMAILGROUP, &CAdrData::GetAioEmailGroup,
                                      &CAdrData::SetAioEmailGroup);
}

void CAdrHistory::RemoveFromPcFaxGroups(WORD id) {
  RemoveFromGroups<CAdrGroupPcFax>(m_work, id, ADR_MAX_PCFAXGROUP, &CAdrData::GetPcFaxGroup, &CAdrData::SetPcFaxGroup);
}

void CAdrHistory::MarkAioFaxGroupMembers(WORD groupId) {
  MarkMembers<CAdrGroupAioFax, CAdrMemberAioContact>(m_work, groupId, ADR_MAX_AIOCONTACT, &CAdrData::GetAioFaxGroup,
                                                     &CAdrData::GetAioContact, &CAdrData::SetAioContact);
}

void CAdrHistory::MarkAioEmailGroupMembers(WORD groupId) {
  MarkMembers<CAdrGroupAioEmail, CAdrMemberAioContact>(m_work, groupId, ADR_MAX_AIOCONTACT, &CAdrData::GetAioEmailGroup,
                                                       &CAdrData::GetAioContact, &CAdrData::SetAioContact);
}

void CAdrHistory::MarkPcFaxGroupMembers(WORD groupId) {
  MarkMembers<CAdrGroupPcFax, CAdrMemberPcFax>(m_work, groupId, ADR_MAX_PCFAX, &CAdrData::GetPcFaxGroup,
                                               &CAdrData::GetPcFax, &CAdrData::SetPcFax);
}

bool CAdrHistory::ConfirmServerShareDelete(WORD serverId) {
  // Looks at the current snapshot, not the work copy, so a server whose ID is unused there is
  // deleted without a question.
  const CAdrData* current = GetSnapshot(m_current);
  if (current == nullptr) return true;
  CAdrMemberAioServer server;
  CAdrShareData share;
  if (current->GetAioServer(serverId, &server, &share) != ADR_OK) return true;
  if (share.m_linkedServerId == 0 || share.m_shareCreated == 0) return true;
  const std::u16string text = qm::Format(LoadAppString(IDS_SHARE_DELETE_QUESTION), share.m_folder, share.m_shareName);
  switch (AppMessageBox(text, qm::ui::MB_YESNOCANCEL | qm::ui::MB_ICONINFORMATION)) {
    case qm::ui::IDYES:
      return true;
    case qm::ui::IDNO: {
      // The share outlives its server: keep its index as an extra entry of the table.
      const WORD key = static_cast<WORD>(m_workTable->m_firstExtraKey + m_workTable->m_extraCount);
      (*m_workTable)[key] = share.m_shareIndex;
      // Moves the next extra entry on by one key: with m_firstExtraKey 40 and m_extraCount 2, this
      // one went to 42 and the next goes to 43.
      ++m_workTable->m_extraCount;
      return true;
    }
    default:
      return false;
  }
}

// Memberships and member flags are handled before the record goes, since MarkMembers has to read
// the group first. For the two view kinds only the memberships change, because CAdrData::Remove
// has no map for them and the contact stays.
BOOL CAdrHistory::Delete(WORD id, WORD kind) {
  if (m_work == nullptr) return FALSE;
  switch (kind) {
    case ADRKIND_AIOFAX:
      RemoveFromAioFaxGroups(id);
      break;
    case ADRKIND_AIOEMAIL:
      RemoveFromAioEmailGroups(id);
      break;
    case ADRKIND_AIOCONTACT:
      RemoveFromAioEmailGroups(id);
      RemoveFromAioFaxGroups(id);
      break;
    case ADRKIND_AIOSERVER:
      if (!ConfirmServerShareDelete(id)) return FALSE;
      break;
    case ADRKIND_PCFAX:
      RemoveFromPcFaxGroups(id);
      break;
    case ADRKIND_AIOFAXGROUP:
      MarkAioFaxGroupMembers(id);
      break;
    case ADRKIND_AIOEMAILGROUP:
      MarkAioEmailGroupMembers(id);
      break;
    case ADRKIND_PCFAXGROUP:
      MarkPcFaxGroupMembers(id);
      break;
    default:
      break;
  }
  m_work->Remove(kind, id);
  ++m_editState;
  return TRUE;
}

BOOL CAdrHistory::MergeParts(WORD bookMask, int mode, const CAdrData* source) {
  if (m_work == nullptr) return FALSE;
  try {
    m_work->Copy(source, CopyMaskOf(bookMask));
    // Counted right after the copy, since the work copy has changed by then whatever happens to
    // the flags.
    ++m_editState;
    if (mode == kMergeMarkModified) {
      if (const CAdrData* current = GetSnapshot(m_current)) m_work->MarkModified(current);
    } else if (mode == kMergeClearModified) {
      m_work->ClearModified(bookMask);
    }
  } catch (int) {
    return FALSE;
  }
  return TRUE;
}

// CAdrData::Copy only merges, so the chosen parts are emptied first; otherwise records that the
// source lacks would survive. The null test precedes this, so a missing source empties nothing.
BOOL CAdrHistory::ReplaceParts(WORD bookMask, const CAdrData* source, int mode) {
  if (m_work == nullptr || source == nullptr) return FALSE;
  if (bookMask & ADRBOOK_PCFAX) {
    m_work->RemoveAll(ADRKIND_PCFAX);
    m_work->RemoveAll(ADRKIND_PCFAXGROUP);
  }
  if (bookMask & ADRBOOK_AIOFAX) m_work->RemoveAll(ADRKIND_AIOFAXGROUP);
  if (bookMask & ADRBOOK_AIOEMAIL) m_work->RemoveAll(ADRKIND_AIOEMAILGROUP);
  // Matches CopyMaskOf: either bit refills the contacts and both group kinds, so all three are
  // emptied.
  if (bookMask & (ADRBOOK_AIOFAX | ADRBOOK_AIOEMAIL)) {
    m_work->RemoveAll(ADRKIND_AIOEMAILGROUP);
    m_work->RemoveAll(ADRKIND_AIOFAXGROUP);
    m_work->RemoveAll(ADRKIND_AIOCONTACT);
  }
  if (bookMask & ADRBOOK_AIOSERVER) m_work->RemoveAll(ADRKIND_AIOSERVER);
  return MergeParts(bookMask, mode, source);
}

BOOL CAdrHistory::ReloadParts(const CAdrData* source, WORD bookMask) {
  if (!ReplaceParts(bookMask, source, kMergeClearModified)) return FALSE;
  // Tells the next Commit to replace the current snapshot instead of adding an undo step;
  // BeginEdit and Commit reset it.
  m_reloadMask = bookMask;
  return TRUE;
}

namespace {

// The number is not reserved: until the record is stored in the work copy, another call gives the
// same one. The -1 of GetFreeId ends as FALSE.
template <class Rec>
BOOL AssignId(const CAdrData* work, Rec* record, int mode, WORD kind) {
  if (work == nullptr || record == nullptr) return FALSE;
  const int id = work->GetFreeId(mode, kind);
  if (id < 1) return FALSE;
  try {
    record->SetId(static_cast<WORD>(id));
  } catch (int) {
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL CAdrHistory::AssignAioContactId(CAdrMemberAioContact* contact, int mode) {
  return AssignId(m_work, contact, mode, ADRKIND_AIOCONTACT);
}
BOOL CAdrHistory::AssignAioServerId(CAdrMemberAioServer* server, int mode) {
  return AssignId(m_work, server, mode, ADRKIND_AIOSERVER);
}
BOOL CAdrHistory::AssignAioFaxGroupId(CAdrGroupAioFax* group, int mode) {
  return AssignId(m_work, group, mode, ADRKIND_AIOFAXGROUP);
}
BOOL CAdrHistory::AssignAioEmailGroupId(CAdrGroupAioEmail* group, int mode) {
  return AssignId(m_work, group, mode, ADRKIND_AIOEMAILGROUP);
}
BOOL CAdrHistory::AssignPcFaxId(CAdrMemberPcFax* entry) {
  return AssignId(m_work, entry, ADRFREE_FIRST_GAP, ADRKIND_PCFAX);
}
BOOL CAdrHistory::AssignPcFaxGroupId(CAdrGroupPcFax* group) {
  return AssignId(m_work, group, ADRFREE_FIRST_GAP, ADRKIND_PCFAXGROUP);
}

// Merges into `book`, so records it already holds at IDs unused in the snapshot stay; pass an
// empty book for an exact copy.
BOOL CAdrHistory::GetCurrent(CAdrData* book) const {
  const CAdrData* current = GetSnapshot(m_current);
  if (current == nullptr || book == nullptr) return FALSE;
  book->Copy(current, ADRKIND_ALL);
  return TRUE;
}

// Only the index moves; the snapshots after it stay available for redo until the next Commit drops
// them.
BOOL CAdrHistory::SetCurrentIndex(int index) {
  if (index < 0 || index >= GetSnapshotCount()) return FALSE;
  m_current = index;
  return TRUE;
}

const CAdrData* CAdrHistory::GetSnapshot(int index) const {
  if (index < 0 || index >= GetSnapshotCount()) return nullptr;
  return m_snapshots.GetAt(static_cast<std::size_t>(index));
}

BOOL CAdrHistory::GetShareList(CAdrArray<CAdrShareData*>* list) const {
  if (list == nullptr) return FALSE;
  list->RemoveAll();
  for (std::size_t i = 0; i < m_shareList.GetSize(); ++i) {
    const CAdrShareData* entry = m_shareList.GetAt(i);
    // Null entries are passed on as null, so positions match those of m_shareList; the receiving
    // list owns the copies.
    list->Add(entry == nullptr ? nullptr : new CAdrShareData(*entry));
  }
  return TRUE;
}

BOOL CAdrHistory::SetShareList(const CAdrArray<CAdrShareData*>* list) {
  m_shareList.RemoveAll();
  if (list == nullptr) return TRUE;
  for (std::size_t i = 0; i < list->GetSize(); ++i) {
    const CAdrShareData* entry = list->GetAt(i);
    m_shareList.Add(entry == nullptr ? nullptr : new CAdrShareData(*entry));
  }
  return TRUE;
}

BOOL CAdrHistory::AttachShares(CAdrData* book) {
  if (m_work == nullptr || book == nullptr) return FALSE;
  WORD index = 0;
  for (std::size_t i = 0; i < m_shareList.GetSize(); ++i) {
    // Numbers run from 1 over the non-null entries, and 0 is left to mean no share: a share, a
    // null and another share give 1 and 2.
    if (CAdrShareData* entry = m_shareList.GetAt(i)) entry->m_shareIndex = ++index;
  }
  for (WORD id = 1; id <= ADR_MAX_AIOSERVER; ++id) {
    CAdrMemberAioServer server;
    if (book->GetAioServer(id, &server) != ADR_OK) continue;
    const CAdrShareData* match = nullptr;
    // The first matching entry wins, so of two equal shares the earlier one in the list supplies
    // the index.
    for (std::size_t i = 0; i < m_shareList.GetSize() && match == nullptr; ++i) {
      const CAdrShareData* entry = m_shareList.GetAt(i);
      if (ShareMatchesServer(entry, &server)) match = entry;
    }
    if (match != nullptr) {
      if (match->m_linkedServerId < m_workTable->m_firstExtraKey)
        (*m_workTable)[match->m_linkedServerId] = match->m_shareIndex;
      book->SetAioServer(&server, match);
    } else {
      (*m_workTable)[id] = 0;
      book->SetAioServer(&server, nullptr);
    }
  }
  return TRUE;
}
