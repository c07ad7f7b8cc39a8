/*
 * Holds the records of an address book in maps keyed by ID and hands out copies, so callers never
 * get a pointer into the maps. Record setters go through StoreCopy and record getters through
 * CopyStored, while the fax and e-mail getters build their result from the stored contact.
 * Copying, flagging, clearing and comparing whole books walk the IDs from 1 to the maximum of each
 * kind. Share data sits in a map of its own under the ID of its server, and SetAioServer keeps the
 * two in step.
 */
#include "AddressBook/model/AdrData.h"

#include <memory>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrIdRange.h"
#include "AddressBook/model/GroupOps.h"

namespace {

constexpr WORD kNoRange = 0xFFFF;

// Replaces the record stored under the record's ID with a heap copy of it.
template <class Record>
void StoreCopy(CAdrMap<Record>& map, const Record* record) {
  // Checked before the map is touched, so a missing record leaves the book unchanged.
  if (record == nullptr) ThrowAdrParam();
  map.RemoveKey(record->GetId());
  auto copy = std::make_unique<Record>(*record);
  // The key comes from the copy, not the source: the group copy constructors swallow a thrown
  // integer and may leave an incomplete copy, and a record has to sit under the ID it carries
  // itself.
  const WORD id = copy->GetId();
  map.SetAt(id, std::move(copy));
}

// Walks IDs 1 to `last` of two maps in step; false at the first ID held by one map only
// or held by both with records that `equal` tells apart.
template <class Record, class Equal>
bool SameSection(const CAdrMap<Record>& mine, const CAdrMap<Record>& theirs, WORD last, Equal equal) {
  // `last` must stay below 0xFFFF, or the WORD counter would wrap to 0 and the loop would not end;
  // the largest limit passed is 500.
  for (WORD id = 1; id <= last; ++id) {
    const Record* a = mine.Lookup(id);
    const Record* b = theirs.Lookup(id);
    // An ID missing from both maps counts as equal. After this line a and b are both null or both
    // set, so testing a alone is enough below.
    if ((a == nullptr) != (b == nullptr)) return false;
    if (a != nullptr && !equal(a, b)) return false;
  }
  return true;
}

// Flags every record of IDs 1 to `last` that `base` lacks or holds differently.
template <class Record, class Equal>
void MarkSection(CAdrMap<Record>& mine, const CAdrMap<Record>& base, WORD last, Equal equal) {
  for (WORD id = 1; id <= last; ++id) {
    Record* record = mine.Lookup(id);
    if (record == nullptr) continue;
    const Record* baseRecord = base.Lookup(id);
    if (baseRecord == nullptr || !equal(record, baseRecord)) record->m_modified = 1;
  }
}

template <class Record>
void ClearSection(CAdrMap<Record>& map, WORD last) {
  for (WORD id = 1; id <= last; ++id) {
    if (Record* record = map.Lookup(id)) record->m_modified = 0;
  }
}

// Stores here a copy of every record the source holds at IDs 1 to `last`.
template <class Record>
void CopySection(CAdrMap<Record>& mine, const CAdrMap<Record>& theirs, WORD last) {
  for (WORD id = 1; id <= last; ++id) {
    if (const Record* record = theirs.Lookup(id)) StoreCopy(mine, record);
  }
}

// Turns the member function IsEqual into a plain function that SameSection and MarkSection can
// take as their `equal` argument.
template <class Record>
BOOL EqualRecords(const Record* a, const Record* b) {
  return a->IsEqual(b);
}

// Copies the record stored under `id` into `out` with `copy`: ADR_ERR_PARAM without
// `out`, ADR_ERR_NOTFOUND when nothing is stored there.
template <class Record, class Copy>
int CopyStored(const CAdrMap<Record>& map, WORD id, Record* out, Copy copy) {
  // Both error returns come before the copy, so `out` is untouched unless a record was found.
  if (out == nullptr) return ADR_ERR_PARAM;
  const Record* record = map.Lookup(id);
  if (record == nullptr) return ADR_ERR_NOTFOUND;
  copy(out, record);
  return ADR_OK;
}

constexpr auto kCopyFrom = [](auto* out, const auto* record) { out->CopyFrom(record); };
constexpr auto kCopyAioGroup = [](auto* out, const auto* group) { CopyAioGroup(out, group); };

}  // namespace

// The maps start empty, so the merge done by Copy yields the records of src at IDs from 1 to each
// kind's maximum, as separate heap copies.
CAdrData::CAdrData(const CAdrData& src) { Copy(&src, ADRKIND_ALL); }

void CAdrData::SetAioContact(const CAdrMemberAioContact* contact) { StoreCopy(m_contacts, contact); }
void CAdrData::SetPcFax(const CAdrMemberPcFax* entry) { StoreCopy(m_pcFaxes, entry); }
void CAdrData::SetAioFaxGroup(const CAdrGroupAioFax* group) { StoreCopy(m_faxGroups, group); }
void CAdrData::SetAioEmailGroup(const CAdrGroupAioEmail* group) { StoreCopy(m_emailGroups, group); }
void CAdrData::SetPcFaxGroup(const CAdrGroupPcFax* group) { StoreCopy(m_pcFaxGroups, group); }

// StoreCopy runs first and throws for a null server, so GetId has a server to read. A stored share
// takes over the server's ID: a share linked to 7 that comes with server 3 is stored under 3 and
// linked to 3. A share linked to 0 counts as none.
void CAdrData::SetAioServer(const CAdrMemberAioServer* server, const CAdrShareData* share) {
  StoreCopy(m_servers, server);
  const WORD id = server->GetId();
  if (share != nullptr && share->m_linkedServerId != 0) {
    auto copy = std::make_unique<CAdrShareData>(share);
    copy->m_linkedServerId = id;
    m_shares.SetAt(id, std::move(copy));
  } else {
    // Without this, the share data of the server stored here before would stay attached to its
    // replacement.
    m_shares.RemoveKey(id);
  }
}

void CAdrData::SetSubComm(const CAdrSubComm* subComm) { m_subComm.CopyFrom(subComm); }

int CAdrData::GetAioContact(WORD id, CAdrMemberAioContact* out) const {
  return CopyStored(m_contacts, id, out, kCopyFrom);
}

int CAdrData::GetPcFax(WORD id, CAdrMemberPcFax* out) const { return CopyStored(m_pcFaxes, id, out, kCopyFrom); }

int CAdrData::GetAioFaxGroup(WORD id, CAdrGroupAioFax* out) const {
  return CopyStored(m_faxGroups, id, out, kCopyAioGroup);
}

int CAdrData::GetAioEmailGroup(WORD id, CAdrGroupAioEmail* out) const {
  return CopyStored(m_emailGroups, id, out, kCopyAioGroup);
}

int CAdrData::GetPcFaxGroup(WORD id, CAdrGroupPcFax* out) const {
  return CopyStored(m_pcFaxGroups, id, out, CopyPcFaxGroup);
}

int CAdrData::GetAioServer(WORD id, CAdrMemberAioServer* out, CAdrShareData* share) const {
  const int result = CopyStored(m_servers, id, out, kCopyFrom);
  if (result == ADR_OK && share != nullptr) CAdrShareData::CopyFrom(m_shares.Lookup(id), share);
  return result;
}

// An empty fax number means that the contact has no fax entry. HasAioFax makes the same test, so
// Exists and this getter agree on which IDs are fax entries.
int CAdrData::GetAioFax(CAdrMemberAioFax* out, WORD id) const {
  if (out == nullptr) return ADR_ERR_PARAM;
  const CAdrMemberAioContact* contact = m_contacts.Lookup(id);
  if (contact == nullptr || contact->m_faxNumber.empty()) return ADR_ERR_NOTFOUND;
  return CAdrMemberAioFax::FromContact(out, contact);
}

int CAdrData::GetAioEmail(CAdrMemberAioEmail* out, WORD id) const {
  if (out == nullptr) return ADR_ERR_PARAM;
  const CAdrMemberAioContact* contact = m_contacts.Lookup(id);
  if (contact == nullptr || contact->m_emailAddress.empty()) return ADR_ERR_NOTFOUND;
  return CAdrMemberAioEmail::FromContact(out, contact);
}

void CAdrData::GetSubComm(CAdrSubComm* out) const {
  if (out == nullptr) ThrowAdrParam();
  out->CopyFrom(&m_subComm);
}

// Lets RemoveAll and Remove share one choice of maps. `kind` is compared as a whole value, not bit
// by bit, so a mask does not work here: ADRKIND_AIOFAX | ADRKIND_AIOEMAIL is 0x003, which is
// ADRKIND_AIOCONTACT and selects the contacts themselves.
template <class Fn>
void CAdrData::ForKindMaps(WORD kind, Fn fn) {
  switch (kind) {
    case ADRKIND_AIOCONTACT:
      fn(m_contacts);
      break;
    case ADRKIND_AIOSERVER:
      fn(m_servers);
      fn(m_shares);
      break;
    case ADRKIND_PCFAX:
      fn(m_pcFaxes);
      break;
    case ADRKIND_AIOFAXGROUP:
      fn(m_faxGroups);
      break;
    case ADRKIND_AIOEMAILGROUP:
      fn(m_emailGroups);
      break;
    case ADRKIND_PCFAXGROUP:
      fn(m_pcFaxGroups);
      break;
    default:
      break;
  }
}

void CAdrData::RemoveAll(WORD kind) {
  ForKindMaps(kind, [](auto& map) { map.RemoveAll(); });
}

void CAdrData::Remove(WORD kind, WORD id) {
  ForKindMaps(kind, [id](auto& map) { map.RemoveKey(id); });
}

void CAdrData::Copy(const CAdrData* src, WORD mask) {
  if (src == nullptr) ThrowAdrParam();
  // StoreCopy removes the stored record before it copies its argument, so copying a book onto
  // itself would read records that are already gone.
  if (src == this) return;
  // Either view bit brings the whole contact, since fax number and e-mail address share one
  // record: a mask of 0x001 also copies the address.
  if (mask & (ADRKIND_AIOFAX | ADRKIND_AIOEMAIL)) CopySection(m_contacts, src->m_contacts, ADR_MAX_AIOCONTACT);
  if (mask & ADRKIND_AIOSERVER) {
    for (WORD id = 1; id <= ADR_MAX_AIOSERVER; ++id) {
      // Servers take this path instead of CopySection so that the share comes along; a null Lookup
      // result makes SetAioServer delete the share stored here.
      if (const CAdrMemberAioServer* server = src->m_servers.Lookup(id)) SetAioServer(server, src->m_shares.Lookup(id));
    }
  }
  if (mask & ADRKIND_PCFAX) CopySection(m_pcFaxes, src->m_pcFaxes, ADR_MAX_PCFAX);
  if (mask & ADRKIND_AIOFAXGROUP) CopySection(m_faxGroups, src->m_faxGroups, ADR_MAX_AIOFAXGROUP);
  if (mask & ADRKIND_AIOEMAILGROUP) CopySection(m_emailGroups, src->m_emailGroups, ADR_MAX_AIOEMAILGROUP);
  if (mask & ADRKIND_PCFAXGROUP) CopySection(m_pcFaxGroups, src->m_pcFaxGroups, ADR_MAX_PCFAXGROUP);
  if (mask & ADRKIND_SUBCOMM) m_subComm.CopyFrom(&src->m_subComm);
}

// Compares the six record maps only: share data is not looked at, so a server whose share alone
// differs stays unflagged.
void CAdrData::MarkModified(const CAdrData* base) {
  if (base == nullptr) ThrowAdrParam();
  if (base == this) return;
  MarkSection(m_contacts, base->m_contacts, ADR_MAX_AIOCONTACT, EqualRecords<CAdrMemberAioContact>);
  MarkSection(m_servers, base->m_servers, ADR_MAX_AIOSERVER, EqualRecords<CAdrMemberAioServer>);
  MarkSection(m_pcFaxes, base->m_pcFaxes, ADR_MAX_PCFAX, EqualRecords<CAdrMemberPcFax>);
  MarkSection(m_faxGroups, base->m_faxGroups, ADR_MAX_AIOFAXGROUP,
              [](const CAdrGroupAioFax* a, const CAdrGroupAioFax* b) { return IsEqualAioGroup(a, b); });
  MarkSection(m_emailGroups, base->m_emailGroups, ADR_MAX_AIOEMAILGROUP,
              [](const CAdrGroupAioEmail* a, const CAdrGroupAioEmail* b) { return IsEqualAioGroup(a, b); });
  MarkSection(m_pcFaxGroups, base->m_pcFaxGroups, ADR_MAX_PCFAXGROUP, IsEqualPcFaxGroup);
}

// `bookMask` uses ADRBOOK_ bits, which differ from the ADRKIND_ ones: 0x001 is the PC-Fax book
// here but the machine fax view there. Contacts serve both the fax and the e-mail book, so either
// bit clears their flags, while each group kind waits for its own bit.
void CAdrData::ClearModified(WORD bookMask) {
  if (bookMask & ADRBOOK_AIOFAX) ClearSection(m_faxGroups, ADR_MAX_AIOFAXGROUP);
  if (bookMask & ADRBOOK_AIOEMAIL) ClearSection(m_emailGroups, ADR_MAX_AIOEMAILGROUP);
  if (bookMask & (ADRBOOK_AIOFAX | ADRBOOK_AIOEMAIL)) ClearSection(m_contacts, ADR_MAX_AIOCONTACT);
  if (bookMask & ADRBOOK_AIOSERVER) ClearSection(m_servers, ADR_MAX_AIOSERVER);
  if (bookMask & ADRBOOK_PCFAX) {
    ClearSection(m_pcFaxes, ADR_MAX_PCFAX);
    ClearSection(m_pcFaxGroups, ADR_MAX_PCFAXGROUP);
  }
}

WORD CAdrData::GetIdRange(WORD kind, BOOL wantLast) {
  const AdrIdRange* range = FindAdrIdRange(kind);
  if (range == nullptr) return kNoRange;
  return wantLast ? range->last : range->first;
}

bool CAdrData::HasAioFax(WORD id) const {
  const CAdrMemberAioContact* contact = m_contacts.Lookup(id);
  return contact != nullptr && !contact->m_faxNumber.empty();
}

bool CAdrData::HasAioEmail(WORD id) const {
  const CAdrMemberAioContact* contact = m_contacts.Lookup(id);
  return contact != nullptr && !contact->m_emailAddress.empty();
}

int CAdrData::Exists(WORD id, WORD kind) const {
  bool found = false;
  switch (kind) {
    case ADRKIND_AIOFAX:
      found = HasAioFax(id);
      break;
    case ADRKIND_AIOEMAIL:
      found = HasAioEmail(id);
      break;
    case ADRKIND_AIOCONTACT:
      found = m_contacts.Lookup(id) != nullptr;
      break;
    case ADRKIND_AIOSERVER:
      found = m_servers.Lookup(id) != nullptr;
      break;
    case ADRKIND_PCFAX:
      found = m_pcFaxes.Lookup(id) != nullptr;
      break;
    case ADRKIND_AIOFAXGROUP:
      found = m_faxGroups.Lookup(id) != nullptr;
      break;
    case ADRKIND_AIOEMAILGROUP:
      found = m_emailGroups.Lookup(id) != nullptr;
      break;
    case ADRKIND_PCFAXGROUP:
      found = m_pcFaxGroups.Lookup(id) != nullptr;
      break;
    default:
      return ADR_ERR_PARAM;
  }
  return found ? ADR_OK : ADR_ERR_NOTFOUND;
}

// With a range of 1 to 6 and IDs 1, 2 and 5 in use, ADRFREE_FIRST_GAP gives 3 and the other mode
// 6. With 6 in use too, the first gap is still 3 but the other mode gives -1, because nothing is
// left above the highest ID. A mode other than ADRFREE_FIRST_GAP is treated as
// ADRFREE_AFTER_HIGHEST.
int CAdrData::GetFreeId(int mode, WORD kind) const {
  const AdrIdRange* range = FindAdrIdRange(kind);
  if (range == nullptr) return -1;
  if (mode == ADRFREE_FIRST_GAP) {
    for (int id = range->first; id <= range->last; ++id) {
      if (Exists(static_cast<WORD>(id), kind) != ADR_OK) return id;
    }
    return -1;
  }
  // Searching down from the top, the first used ID met is the highest one.
  for (int id = range->last; id >= range->first; --id) {
    if (Exists(static_cast<WORD>(id), kind) == ADR_OK) return id == range->last ? -1 : id + 1;
  }
  return range->first;
}

// With a range of 1 to 6 and IDs 1, 2 and 5 in use, the first mode counts 3, 4 and 6 and returns
// 3, while the other returns 6 - 5 = 1. With none in use both return 6.
int CAdrData::GetFreeIdCount(int mode, WORD kind) const {
  const AdrIdRange* range = FindAdrIdRange(kind);
  if (range == nullptr) return 0;
  if (mode == ADRFREE_FIRST_GAP) {
    int count = 0;
    for (int id = range->first; id <= range->last; ++id) {
      if (Exists(static_cast<WORD>(id), kind) != ADR_OK) ++count;
    }
    return count;
  }
  for (int id = range->last; id >= range->first; --id) {
    if (Exists(static_cast<WORD>(id), kind) == ADR_OK) return range->last - id;
  }
  return range->last - range->first + 1;
}

std::size_t CAdrData::GetCount(WORD kind) const {
  switch (kind) {
    case ADRKIND_AIOFAX:
    case ADRKIND_AIOEMAIL: {
      std::size_t count = 0;
      // View entries have no map of their own, so each contact that has the field is counted.
      for (const auto& [id, contact] : m_contacts) {
        const auto& field = kind == ADRKIND_AIOFAX ? contact->m_faxNumber : contact->m_emailAddress;
        if (!field.empty()) ++count;
      }
      return count;
    }
    case ADRKIND_AIOCONTACT:
      return m_contacts.GetCount();
    case ADRKIND_AIOSERVER:
      return m_servers.GetCount();
    case ADRKIND_PCFAX:
      return m_pcFaxes.GetCount();
    case ADRKIND_AIOFAXGROUP:
      return m_faxGroups.GetCount();
    case ADRKIND_AIOEMAILGROUP:
      return m_emailGroups.GetCount();
    case ADRKIND_PCFAXGROUP:
      return m_pcFaxGroups.GetCount();
    default:
      return 0;
  }
}

BOOL CAdrData::IsEqualPcFax(const CAdrData* other) const {
  if (other == nullptr) return FALSE;
  return SameSection(m_pcFaxes, other->m_pcFaxes, ADR_MAX_PCFAX, EqualRecords<CAdrMemberPcFax>) &&
         SameSection(m_pcFaxGroups, other->m_pcFaxGroups, ADR_MAX_PCFAXGROUP, IsEqualPcFaxGroup);
}

// Compares the fax views, not the contacts, so a field that the view does not carry cannot make
// the books differ.
BOOL CAdrData::IsEqualAioFax(const CAdrData* other) const {
  if (other == nullptr) return FALSE;
  for (WORD id = 1; id <= ADR_MAX_AIOCONTACT; ++id) {
    CAdrMemberAioFax mine;
    CAdrMemberAioFax theirs;
    const int a = GetAioFax(&mine, id);
    const int b = other->GetAioFax(&theirs, id);
    // Unequal results, such as ADR_OK against ADR_ERR_NOTFOUND when one book alone has the entry,
    // make the books differ; an entry missing on both sides counts as equal.
    if (a != b) return FALSE;
    if (a == ADR_OK && !mine.IsEqual(&theirs)) return FALSE;
  }
  return SameSection(m_faxGroups, other->m_faxGroups, ADR_MAX_AIOFAXGROUP,
                     [](const CAdrGroupAioFax* a, const CAdrGroupAioFax* b) { return IsEqualAioGroup(a, b); });
}

BOOL CAdrData::IsEqualAioEmail(const CAdrData* other) const {
  if (other == nullptr) return FALSE;
  for (WORD id = 1; id <= ADR_MAX_AIOCONTACT; ++id) {
    CAdrMemberAioEmail mine;
    CAdrMemberAioEmail theirs;
    const int a = GetAioEmail(&mine, id);
    const int b = other->GetAioEmail(&theirs, id);
    if (a != b) return FALSE;
    if (a == ADR_OK && !mine.IsEqual(&theirs)) return FALSE;
  }
  return SameSection(m_emailGroups, other->m_emailGroups, ADR_MAX_AIOEMAILGROUP,
                     [](const CAdrGroupAioEmail* a, const CAdrGroupAioEmail* b) { return IsEqualAioGroup(a, b); });
}

BOOL CAdrData::IsEqualAioContact(const CAdrData* other) const {
  if (other == nullptr) return FALSE;
  return SameSection(m_contacts, other->m_contacts, ADR_MAX_AIOCONTACT, EqualRecords<CAdrMemberAioContact>);
}

// Share data is left out; CAdrHistory::CollapseAfterReload compares the share tables besides this
// call.
BOOL CAdrData::IsEqualAioServer(const CAdrData* other) const {
  if (other == nullptr) return FALSE;
  return SameSection(m_servers, other->m_servers, ADR_MAX_AIOSERVER, EqualRecords<CAdrMemberAioServer>);
}

BOOL CAdrData::IsEqualSubComm(const CAdrData* other) const {
  if (other == nullptr) return FALSE;
  return m_subComm.IsEqual(&other->m_subComm);
}
