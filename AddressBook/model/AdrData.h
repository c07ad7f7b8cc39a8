// One whole address book in memory: one owning map per record kind keyed by entry
// number, the e-mail subject and body, and the share data of server entries. The
// machine's fax and e-mail entries are not stored; they are views of contacts.
#pragma once

#include <cstddef>

#include "AddressBook/model/AdrGroupAioEmail.h"
#include "AddressBook/model/AdrGroupAioFax.h"
#include "AddressBook/model/AdrGroupPcFax.h"
#include "AddressBook/model/AdrMap.h"
#include "AddressBook/model/AdrMemberAioContact.h"
#include "AddressBook/model/AdrMemberAioEmail.h"
#include "AddressBook/model/AdrMemberAioFax.h"
#include "AddressBook/model/AdrMemberAioServer.h"
#include "AddressBook/model/AdrMemberPcFax.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/model/AdrSubComm.h"
#include "platform/base/WinTypes.h"

// Modes of GetFreeId and GetFreeIdCount.
inline constexpr int ADRFREE_FIRST_GAP = 0;      // lowest unused number
inline constexpr int ADRFREE_AFTER_HIGHEST = 1;  // one above the highest used number

class CAdrData {
 public:
  CAdrData() = default;
  // A full copy: an empty book merged with Copy(&src, ADRKIND_ALL).
  CAdrData(const CAdrData& src);
  CAdrData& operator=(const CAdrData&) = delete;
  ~CAdrData() = default;

  // Storing: a heap copy made with the record's copy constructor replaces whatever is
  // stored under the copy's ID. Each throws the integer 2 for a missing record.
  void SetAioContact(const CAdrMemberAioContact* contact);
  void SetPcFax(const CAdrMemberPcFax* entry);
  void SetAioFaxGroup(const CAdrGroupAioFax* group);
  void SetAioEmailGroup(const CAdrGroupAioEmail* group);
  void SetPcFaxGroup(const CAdrGroupPcFax* group);
  // Also stores a copy of `share` linked to the server when it is given with a non-zero
  // linked server ID; otherwise deletes the server's stored share data.
  void SetAioServer(const CAdrMemberAioServer* server, const CAdrShareData* share = nullptr);
  void SetSubComm(const CAdrSubComm* subComm);

  // Reading: ADR_OK with the record copied into `out`, ADR_ERR_PARAM without `out`,
  // ADR_ERR_NOTFOUND when nothing of that kind is stored under `id`.
  int GetAioContact(WORD id, CAdrMemberAioContact* out) const;
  int GetPcFax(WORD id, CAdrMemberPcFax* out) const;
  int GetAioFaxGroup(WORD id, CAdrGroupAioFax* out) const;
  int GetAioEmailGroup(WORD id, CAdrGroupAioEmail* out) const;
  int GetPcFaxGroup(WORD id, CAdrGroupPcFax* out) const;
  // Copies the share data too when `share` is given and some is stored for `id`;
  // otherwise `share` stays as it was.
  int GetAioServer(WORD id, CAdrMemberAioServer* out, CAdrShareData* share = nullptr) const;
  // The fax (e-mail) view of contact `id`; ADR_ERR_NOTFOUND, `out` untouched, when the
  // contact is missing or has no fax number (e-mail address).
  int GetAioFax(CAdrMemberAioFax* out, WORD id) const;
  int GetAioEmail(CAdrMemberAioEmail* out, WORD id) const;
  // Throws 2 for a missing output.
  void GetSubComm(CAdrSubComm* out) const;

  // Deletes every record of one kind (servers with their share data); the view kinds,
  // the subject kind and unknown kinds do nothing.
  void RemoveAll(WORD kind);
  void Remove(WORD kind, WORD id);

  // Merges the kinds of `mask` from `src` record by record: records of this book at
  // IDs where the source stores nothing stay; a server's share data follows the source.
  // Throws 2 for a missing source.
  void Copy(const CAdrData* src, WORD mask);
  // Sets the modified flag of every record that `base` lacks or holds differently;
  // never clears a flag. Throws 2 for a missing base.
  void MarkModified(const CAdrData* base);
  // Clears the modified flags of the book parts in `bookMask` (ADRBOOK_*).
  void ClearModified(WORD bookMask);

  // First (or, with wantLast, last) ID of the kind's range; 0xFFFF for a kind without one.
  static WORD GetIdRange(WORD kind, BOOL wantLast);
  // ADR_OK when a record of `kind` is stored under `id` (for the view kinds: the contact
  // has the fax number or e-mail address), ADR_ERR_NOTFOUND when not, ADR_ERR_PARAM for
  // a kind without a range.
  int Exists(WORD id, WORD kind) const;
  // A number for a new record of `kind`, or -1 when none is free (see ADRFREE_*).
  int GetFreeId(int mode, WORD kind) const;
  // How many numbers GetFreeId's mode can hand out: all unused ones, or those above
  // the highest used one.
  int GetFreeIdCount(int mode, WORD kind) const;
  // Number of records of `kind` (for the view kinds: contacts with that field).
  std::size_t GetCount(WORD kind) const;

  // 1 when the section is equal in both books, modified flags aside; 0 when it differs
  // or `other` is missing.
  BOOL IsEqualPcFax(const CAdrData* other) const;
  BOOL IsEqualAioFax(const CAdrData* other) const;
  BOOL IsEqualAioEmail(const CAdrData* other) const;
  BOOL IsEqualAioContact(const CAdrData* other) const;
  BOOL IsEqualAioServer(const CAdrData* other) const;
  BOOL IsEqualSubComm(const CAdrData* other) const;

 private:
  // Calls fn on the map of `kind`, for servers also on their share data; the view kinds,
  // the subject kind and unknown kinds have none.
  template <class Fn>
  void ForKindMaps(WORD kind, Fn fn);
  bool HasAioFax(WORD id) const;
  bool HasAioEmail(WORD id) const;

  CAdrMap<CAdrMemberAioServer> m_servers;
  CAdrMap<CAdrMemberAioContact> m_contacts;
  CAdrMap<CAdrMemberPcFax> m_pcFaxes;
  CAdrMap<CAdrGroupAioFax> m_faxGroups;
  CAdrMap<CAdrGroupAioEmail> m_emailGroups;
  CAdrMap<CAdrGroupPcFax> m_pcFaxGroups;
  CAdrSubComm m_subComm;
  CAdrMap<CAdrShareData> m_shares;
};
