// Undo and redo of the address book: up to 10 snapshots of the whole book, each with
// its share table, the index of the current one, the open edit (a working copy that
// recording operations change) and the share list of folder shares made for scanning.
#pragma once

#include "AddressBook/model/AdrArray.h"
#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/TblMap.h"
#include "platform/base/WinTypes.h"

class CAdrHistory {
 public:
  static constexpr int kMaxSnapshots = 10;

  CAdrHistory() = default;
  CAdrHistory(const CAdrHistory&) = delete;
  CAdrHistory& operator=(const CAdrHistory&) = delete;
  virtual ~CAdrHistory();

  // Drops the open edit, every snapshot and share table and the share list.
  void Reset();

  // Opens an edit on a copy of the current snapshot; 0 while one is open.
  BOOL BeginEdit();
  // Closes the edit; commits and returns 1 when something was recorded, after copying
  // the snapshot current before the commit into `before` when it is given.
  BOOL EndEdit(CAdrData* before);

  // Recording: stores a copy of the record marked modified in the working book.
  BOOL SetPcFax(const CAdrMemberPcFax* entry);
  BOOL SetPcFaxGroup(const CAdrGroupPcFax* group);
  BOOL SetAioFax(const CAdrMemberAioFax* fax);
  BOOL SetAioEmail(const CAdrMemberAioEmail* email);
  BOOL SetAioContact(const CAdrMemberAioContact* contact);
  BOOL SetAioFaxGroup(const CAdrGroupAioFax* group);
  BOOL SetAioEmailGroup(const CAdrGroupAioEmail* group);
  BOOL SetAioServer(const CAdrMemberAioServer* server, const CAdrShareData* share);
  // Stores `server` under its (new) number and removes `oldServer`'s number, moving the
  // share-table link along.
  BOOL MoveAioServer(const CAdrMemberAioServer* server, const CAdrMemberAioServer* oldServer,
                     const CAdrShareData* share);
  BOOL SetSubComm(const CAdrSubComm* subComm);

  // Deletes a record and updates the groups that name it; 0 when the user cancels the
  // question about a server destination's folder share.
  BOOL Delete(WORD id, WORD kind);

  // Copies the book parts of `bookMask` (ADRBOOK_*) from `source` into the working
  // book. Mode 1 marks what differs from the current snapshot, mode 2 clears the
  // modified flags of those parts.
  BOOL MergeParts(WORD bookMask, int mode, const CAdrData* source);
  // Removes those parts from the working book first, then merges.
  BOOL ReplaceParts(WORD bookMask, const CAdrData* source, int mode);
  // Replaces with mode 2 and makes the next commit rewrite the older snapshots.
  BOOL ReloadParts(const CAdrData* source, WORD bookMask);

  // Give a record a free number of the working book (not stored).
  BOOL AssignAioContactId(CAdrMemberAioContact* contact, int mode);
  BOOL AssignAioServerId(CAdrMemberAioServer* server, int mode);
  BOOL AssignAioFaxGroupId(CAdrGroupAioFax* group, int mode);
  BOOL AssignAioEmailGroupId(CAdrGroupAioEmail* group, int mode);
  BOOL AssignPcFaxId(CAdrMemberPcFax* entry);
  BOOL AssignPcFaxGroupId(CAdrGroupPcFax* group);

  // Copies the current snapshot into `book`; 0 (book untouched) when there is none.
  BOOL GetCurrent(CAdrData* book) const;

  BOOL GetShareList(CAdrArray<CAdrShareData*>* list) const;
  BOOL SetShareList(const CAdrArray<CAdrShareData*>* list);
  // Numbers the share list and links its entries to the servers of `book` (inside an edit).
  BOOL AttachShares(CAdrData* book);

  // Undo and redo move the current index only.
  int GetCurrentIndex() const { return m_current; }
  int GetSnapshotCount() const { return static_cast<int>(m_snapshots.GetSize()); }
  // Makes `index` current; 0 when it is not a snapshot's position.
  BOOL SetCurrentIndex(int index);
  // The snapshot at `index`, read in place; nullptr outside the list.
  const CAdrData* GetSnapshot(int index) const;
  // The open edit's working book and share table; nullptr when no edit is open.
  const CAdrData* GetWorkingBook() const { return m_work; }
  const CTblMap* GetWorkingShareTable() const { return m_workTable; }
  int GetEditState() const { return m_editState; }
  WORD GetReloadMask() const { return m_reloadMask; }
  std::size_t GetShareListSize() const { return m_shareList.GetSize(); }

 private:
  // Stores a copy of `record` marked modified through `store`; 0 without an edit, for a
  // number outside `kind`'s range or when the store raises.
  template <class Rec, class Store>
  BOOL RecordCopy(const Rec* record, WORD kind, Store store);
  void DropEdit();
  void Commit();
  void CollapseAfterReload();
  void DropSnapshot(int index);
  void RemoveFromAioFaxGroups(WORD id);
  void RemoveFromAioEmailGroups(WORD id);
  void RemoveFromPcFaxGroups(WORD id);
  void MarkAioFaxGroupMembers(WORD groupId);
  void MarkAioEmailGroupMembers(WORD groupId);
  void MarkPcFaxGroupMembers(WORD groupId);
  // false when the delete is to be abandoned.
  bool ConfirmServerShareDelete(WORD serverId);

  CAdrArray<CAdrShareData*> m_shareList;
  int m_current = -1;
  CAdrArray<CAdrData*> m_snapshots;
  CAdrArray<CTblMap*> m_shareTables;
  int m_editState = 0;
  CAdrData* m_work = nullptr;
  CTblMap* m_workTable = nullptr;
  WORD m_reloadMask = 0;
};

// 1 when the share entry is linked to the server's number and carries its share name,
// path, login name and password (exact, case-sensitive).
BOOL ShareMatchesServer(const CAdrShareData* share, const CAdrMemberAioServer* server);
