// The document's editing commands: new, edit and delete of every record kind through the
// record editors, Email Message Settings, copy, paste and drop, the group additions, undo
// and redo, and their command states. Each command that changes the books is one undo
// step; the list then updates only the rows that differ between the snapshots.
#include <algorithm>

#include "AddressBook/dialogs/DlgAioContactMember.h"
#include "AddressBook/dialogs/DlgAioEmailEditGroup.h"
#include "AddressBook/dialogs/DlgAioFaxEditGroup.h"
#include "AddressBook/dialogs/DlgAioServerMember.h"
#include "AddressBook/dialogs/DlgEmailSubComm.h"
#include "AddressBook/dialogs/DlgPcFaxGroup.h"
#include "AddressBook/dialogs/DlgPcFaxMember.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/GroupOps.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/shell/rules/EditRules.h"
#include "AddressBook/views/QmtListRows.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
#include "platform/base/Clock.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/CommandIds.h"

namespace {

using qm::ui::FromWxCommandId;
using qm::ui::ToWxCommandId;

// Null when there is no main frame or the frame has no list, so callers must test the result
// before using it.
CQmtListView* ListView() {
  CMainFrame* frame = GetMainFrame();
  return frame ? frame->m_pListView : nullptr;
}

// After a committed edit: the tree moves to `node` unless it shows one of `kept`, then the
// list updates the rows that differ between the snapshot before and the current one.
void ShowEditedRecords(const CAdrHistory& history, const CAdrData& before, std::initializer_list<NodeKind> kept,
                       NodeKind node) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  if (frame->m_pTreeView) {
    const NodeKind selected = frame->m_pTreeView->GetSelectedNodeKind();
    // A selected node that already shows the edited record stays selected. With {NODE_PCFAX,
    // NODE_ADDRESS_BOOKS} kept, an edit made from any other node moves the tree to `node`.
    if (std::find(kept.begin(), kept.end(), selected) == kept.end()) frame->m_pTreeView->SelectNode(node);
  }
  CAdrData after;
  // The current snapshot goes first and the older one second; the two have the same type, so the
  // compiler would not notice a swap.
  if (frame->m_pListView && history.GetCurrent(&after)) frame->m_pListView->UpdateRows(&after, &before);
}

void ShowDataLimitMessage() { AppMessageBox(LoadAppString(IDS_DATA_LIMIT_EXCEEDED), qm::ui::MB_OK); }

}  // namespace

void CQuillmateDoc::BindEditCommands() {
  const std::pair<UINT, void (CQuillmateDoc::*)()> commands[] = {
      {ID_TOOL_EDIT, &CQuillmateDoc::OnToolEdit},
      {ID_NEW_PCFAX_ENTRY, &CQuillmateDoc::OnNewPcFaxEntry},
      {ID_NEW_PCFAX_GROUP, &CQuillmateDoc::OnNewPcFaxGroup},
      {ID_NEW_CONTACT, &CQuillmateDoc::OnNewContact},
      {ID_NEW_SERVER, &CQuillmateDoc::OnNewServer},
      {ID_NEW_FAX_GROUP, &CQuillmateDoc::OnNewFaxGroup},
      {ID_NEW_EMAIL_GROUP, &CQuillmateDoc::OnNewEmailGroup},
      {ID_TOOL_EMAIL_SETTINGS, &CQuillmateDoc::OnToolEmailSettings},
      {ID_EDIT_DELETE, &CQuillmateDoc::OnEditDelete},
      {ID_EDIT_COPY, &CQuillmateDoc::OnEditCopy},
      {ID_EDIT_PASTE, &CQuillmateDoc::OnEditPaste},
      {ID_EDIT_UNDO, &CQuillmateDoc::OnEditUndo},
      {ID_EDIT_REDO, &CQuillmateDoc::OnEditRedo},
  };
  for (const auto& [command, handler] : commands) {
    // The init capture `handler = handler` copies the pointer out of the structured binding, which
    // a lambda cannot capture by plain name before C++20. The copy also outlives the local table.
    Bind(wxEVT_MENU, [this, handler = handler](wxCommandEvent&) { (this->*handler)(); }, ToWxCommandId(command));
  }

  // Command states: the rules' table, and Copy and Paste from the selection and the buffer.
  const auto update = [this](wxUpdateUIEvent& event) {
    CMainFrame* frame = GetMainFrame();
    EditCommandContext context;
    context.listActive = frame && frame->m_pListView && frame->GetActiveView() == frame->m_pListView;
    // The selection is read only when listActive is true, which already implies that the frame and
    // the list exist. Otherwise the count is 0 and the list is not touched.
    context.selectedRows = context.listActive ? frame->m_pListView->GetSelectedRows().size() : 0;
    context.machineAvailable = m_machineAvailable != 0;
    context.historyIndex = m_history.GetCurrentIndex();
    context.snapshotCount = m_history.GetSnapshotCount();
    // The answer has three values: negative means that the rules do not decide this command, 0
    // disables it and a positive number enables it. In the negative case Skip lets other handlers
    // set the state.
    const int enabled = EditCommandEnabled(FromWxCommandId(event.GetId()), context);
    if (enabled < 0) {
      event.Skip();
      return;
    }
    event.Enable(enabled != 0);
  };
  // This list is longer than the table of handlers above: the two toolbar commands and
  // ID_FILE_SAVE_MACHINE get only their state here. Saving the machine book is carried out by the
  // handler from BindFileCommands.
  for (const UINT command : {ID_TOOL_EDIT, ID_NEW_PCFAX_ENTRY, ID_NEW_PCFAX_GROUP, ID_TOOLBAR_NEW_PCFAX, ID_NEW_CONTACT,
                             ID_NEW_SERVER, ID_NEW_FAX_GROUP, ID_NEW_EMAIL_GROUP, ID_TOOLBAR_NEW_MACHINE,
                             ID_TOOL_EMAIL_SETTINGS, ID_FILE_SAVE_MACHINE, ID_EDIT_DELETE, ID_EDIT_UNDO, ID_EDIT_REDO}) {
    Bind(wxEVT_UPDATE_UI, update, ToWxCommandId(command));
  }
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& event) {
        CMainFrame* frame = GetMainFrame();
        // CanCopySelection returns FALSE without a list, so Copy stays disabled even when the
        // active view and the list pointer are both null and compare equal.
        event.Enable(frame && frame->GetActiveView() == frame->m_pListView && CanCopySelection());
      },
      ToWxCommandId(ID_EDIT_COPY));
  Bind(
      wxEVT_UPDATE_UI,
      [this](wxUpdateUIEvent& event) {
        // The state is asked with NODE_NONE and not with the node selected in the tree;
        // OnEditPaste looks that node up when the command runs.
        event.Enable(HasClipboardDataFor(m_copyBuffer.selection, m_machineLoaded, NODE_NONE) != FALSE);
      },
      ToWxCommandId(ID_EDIT_PASTE));
  // Select All is the list's own command: without the list as the active view nothing
  // would carry it out.
  Bind(
      wxEVT_UPDATE_UI,
      [](wxUpdateUIEvent& event) {
        CMainFrame* frame = GetMainFrame();
        event.Enable(frame && frame->m_pListView && frame->GetActiveView() == frame->m_pListView);
      },
      ToWxCommandId(ID_EDIT_SELECT_ALL));
}

// ---------------------------------------------------------------------------------------
// Edit and new

void CQuillmateDoc::OnToolEdit() {
  CQmtListView* list = ListView();
  if (list == nullptr) return;
  // One editor opens after the other, one for each selected row. The editors' return values are
  // ignored, so cancelling one goes on to the next.
  for (const ItemKey key : list->GetSelectedKeys()) {
    CAdrData book;
    // Read again for each key, because the editor of the previous key may have committed a new
    // snapshot. A copy taken once before the loop would show stale records.
    m_history.GetCurrent(&book);
    const WORD id = KeyId(key);
    bool found = true;
    switch (KeyKind(key)) {
      case ADRKIND_AIOCONTACT: {
        CAdrMemberAioContact record;
        // The comparison binds tighter than the assignment, so `found` receives whether the read
        // returned ADR_OK, and the editor opens only in that case.
        if ((found = book.GetAioContact(id, &record) == ADR_OK)) EditContact(record);
        break;
      }
      case ADRKIND_AIOSERVER: {
        CAdrMemberAioServer record;
        if ((found = book.GetAioServer(id, &record) == ADR_OK)) EditServer(record);
        break;
      }
      case ADRKIND_PCFAX: {
        CAdrMemberPcFax record;
        if ((found = book.GetPcFax(id, &record) == ADR_OK)) EditPcFaxEntry(record);
        break;
      }
      case ADRKIND_AIOFAXGROUP: {
        CAdrGroupAioFax record;
        if ((found = book.GetAioFaxGroup(id, &record) == ADR_OK)) EditFaxGroup(record);
        break;
      }
      case ADRKIND_AIOEMAILGROUP: {
        CAdrGroupAioEmail record;
        if ((found = book.GetAioEmailGroup(id, &record) == ADR_OK)) EditEmailGroup(record);
        break;
      }
      case ADRKIND_PCFAXGROUP: {
        CAdrGroupPcFax record;
        if ((found = book.GetPcFaxGroup(id, &record) == ADR_OK)) EditPcFaxGroup(record);
        break;
      }
      default:
        // Other kinds of one book are passed over; a key of neither ends the command.
        if (MemberKindByte(key) == 0 && GroupKindByte(key) == 0) found = false;
        break;
    }
    // A record that is no longer in the book ends the whole command: the remaining rows are not
    // edited and OnItemChanged is not called.
    if (!found) return;
  }
  list->OnItemChanged();
}

namespace {

// The number of a new record of `kind` under the numbering rule; message 119 and -1 when
// none is free.
int FreeNumber(const CAdrHistory& history, WORD kind, int mode) {
  CAdrData book;
  history.GetCurrent(&book);
  const int id = book.GetFreeId(mode, kind);
  // Callers test for the same limit, id < 1, and return without a message of their own, since the
  // user has been told here.
  if (id < 1) ShowDataLimitMessage();
  return id;
}

}  // namespace

// PC-Fax entries and groups take their number with ADRFREE_FIRST_GAP whatever the configuration
// says; the machine kinds below follow speedDialRule. The number is only set in the local record,
// so cancelling the editor leaves it free.
void CQuillmateDoc::OnNewPcFaxEntry() {
  const int id = FreeNumber(m_history, ADRKIND_PCFAX, ADRFREE_FIRST_GAP);
  if (id < 1) return;
  CAdrMemberPcFax entry;
  entry.SetId(static_cast<WORD>(id));
  EditPcFaxEntry(entry);
}

void CQuillmateDoc::OnNewPcFaxGroup() {
  const int id = FreeNumber(m_history, ADRKIND_PCFAXGROUP, ADRFREE_FIRST_GAP);
  if (id < 1) return;
  CAdrGroupPcFax group;
  group.SetId(static_cast<WORD>(id));
  EditPcFaxGroup(group);
}

void CQuillmateDoc::OnNewContact() {
  const int id = FreeNumber(m_history, ADRKIND_AIOCONTACT, FreeIdModeForRule(GetConfig().speedDialRule));
  if (id < 1) return;
  CAdrMemberAioContact contact;
  contact.SetId(static_cast<WORD>(id));
  EditContact(contact);
}

void CQuillmateDoc::OnNewServer() {
  const int id = FreeNumber(m_history, ADRKIND_AIOSERVER, FreeIdModeForRule(GetConfig().speedDialRule));
  if (id < 1) return;
  CAdrMemberAioServer server;
  server.SetId(static_cast<WORD>(id));
  EditServer(server);
}

void CQuillmateDoc::OnNewFaxGroup() {
  const int id = FreeNumber(m_history, ADRKIND_AIOFAXGROUP, FreeIdModeForRule(GetConfig().speedDialRule));
  if (id < 1) return;
  CAdrGroupAioFax group;
  group.SetId(static_cast<WORD>(id));
  EditFaxGroup(group);
}

void CQuillmateDoc::OnNewEmailGroup() {
  const int id = FreeNumber(m_history, ADRKIND_AIOEMAILGROUP, FreeIdModeForRule(GetConfig().speedDialRule));
  if (id < 1) return;
  CAdrGroupAioEmail group;
  group.SetId(static_cast<WORD>(id));
  EditEmailGroup(group);
}

// Returns 0 only when there is no main frame. A cancelled dialog, an unchanged entry and a
// committed edit all return 1, so the result does not tell whether anything was recorded.
int CQuillmateDoc::EditPcFaxEntry(CAdrMemberPcFax& entry) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return 0;
  CAdrData working;
  m_history.GetCurrent(&working);
  // The dialog edits the caller's object itself, so the comparison after OK needs a copy made
  // before it opens.
  const CAdrMemberPcFax reference(entry);
  std::vector<WORD> before;
  // Counting up from 1 leaves `before` sorted and free of duplicates, which the comparison with
  // `after` relies on.
  for (WORD id = 1; id <= ADR_MAX_PCFAXGROUP; ++id) {
    CAdrGroupPcFax group;
    if (working.GetPcFaxGroup(id, &group) == ADR_OK && group.IsMember(entry.GetId())) before.push_back(id);
  }

  CDlgPcFaxMember dialog(frame, working, entry);
  if (dialog.DoModal() != qm::ui::IDOK) return 1;
  std::vector<WORD> after;
  dialog.GetGroupList(after);
  // The dialog's list is brought into the same form as `before`: 7, 3, 7 becomes 3, 7 and then
  // equals an unchanged membership of groups 3 and 7. The binary search below needs the sorted
  // order too.
  std::sort(after.begin(), after.end());
  after.erase(std::unique(after.begin(), after.end()), after.end());
  if (entry.IsEqual(&reference) && after == before) return 1;

  if (m_history.BeginEdit()) {
    // Read once, so that all groups touched by this edit carry the same time.
    const std::int64_t now = qm::CurrentClock().UtcNow();
    m_history.SetPcFax(&entry);
    for (WORD id = 1; id <= ADR_MAX_PCFAXGROUP; ++id) {
      CAdrGroupPcFax group;
      if (working.GetPcFaxGroup(id, &group) != ADR_OK) continue;
      const bool wasMember = group.IsMember(entry.GetId());
      // The entry is first taken out of the local copy and put back only if the group is chosen
      // and below its member limit, so one path serves joining and leaving.
      group.RemoveMember(entry.GetId());
      const bool chosen = std::binary_search(after.begin(), after.end(), id);
      if (chosen && group.GetMemberCount() < ADR_CAP_PCFAXGROUP_MEMBERS) group.AddMember(entry.GetId());
      // Only groups whose choice changed are recorded. With groups 2 and 5 before and 5 and 9
      // after, groups 2 and 9 are stored with the new time, while the local copy of 5 is dropped
      // and its time stays.
      if (wasMember != chosen) {
        group.m_updateTime = now;
        m_history.SetPcFaxGroup(&group);
      }
    }
    m_pcFaxModified = TRUE;
    CAdrData previous;
    // EndEdit hands back the snapshot from before the edit, which the list needs to find the rows
    // that differ. When it reports FALSE, tree and list are left as they are.
    if (m_history.EndEdit(&previous)) ShowEditedRecords(m_history, previous, {NODE_PCFAX, NODE_ADDRESS_BOOKS}, NODE_PCFAX);
  }
  if (frame->m_pListView) frame->m_pListView->ListCtrl()->Refresh();
  return 1;
}

int CQuillmateDoc::EditPcFaxGroup(CAdrGroupPcFax& group) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return 0;
  CAdrData working;
  m_history.GetCurrent(&working);
  const CAdrGroupPcFax reference(group);
  CDlgPcFaxGroup dialog(frame, working, group);
  // Cancel and an OK without changes both leave before BeginEdit, so neither adds an undo step.
  if (dialog.DoModal() != qm::ui::IDOK || IsEqualPcFaxGroup(&group, &reference)) return 1;
  if (!m_history.BeginEdit()) return 1;
  m_history.SetPcFaxGroup(&group);
  std::vector<WORD> changed;
  GetMemberDifference(&group, &reference, &changed);
  const std::int64_t now = qm::CurrentClock().UtcNow();
  // Entries that joined or left the group get a new update time as well. If members 1, 2, 3 become
  // 2, 3, 4, entries 1 and 4 are stamped and 2 and 3 are not. A number without an entry in the
  // book is passed over.
  for (WORD id : changed) {
    CAdrMemberPcFax entry;
    if (working.GetPcFax(id, &entry) != ADR_OK) continue;
    entry.m_updateTime = now;
    m_history.SetPcFax(&entry);
  }
  m_pcFaxModified = TRUE;
  CAdrData previous;
  if (m_history.EndEdit(&previous)) ShowEditedRecords(m_history, previous, {NODE_PCFAX, NODE_ADDRESS_BOOKS}, NODE_PCFAX);
  return 1;
}

int CQuillmateDoc::EditContact(CAdrMemberAioContact& contact) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return 0;
  CAdrData working;
  m_history.GetCurrent(&working);
  const CAdrMemberAioContact reference(contact);
  CDlgAioContactMember dialog(frame, working, contact);
  if (dialog.DoModal() != qm::ui::IDOK || contact.IsEqual(&reference)) return 1;
  m_machineModified = TRUE;
  if (!m_history.BeginEdit()) return 1;
  m_history.SetAioContact(&contact);
  // A changed number is a store under the new one followed by a delete of the old. When 5 becomes
  // 8, contact 8 is already recorded above, then contact 5 and its row go, all within the same
  // undo step.
  if (contact.GetId() != reference.GetId()) {
    // The old number leaves the book and every group; the new one joins none.
    m_history.Delete(reference.GetId(), ADRKIND_AIOCONTACT);
    if (frame->m_pListView) frame->m_pListView->DeleteRow(MakeItemKey(ADRKIND_AIOCONTACT, reference.GetId()));
  } else {
    // The fax and e-mail entries carry the contact's number. Clearing a field that was filled
    // before deletes the entry of that kind, while the contact itself stays; a field that was
    // empty already needs no delete.
    if (contact.m_faxNumber.empty() && !reference.m_faxNumber.empty()) m_history.Delete(contact.GetId(), ADRKIND_AIOFAX);
    if (contact.m_emailAddress.empty() && !reference.m_emailAddress.empty()) {
      m_history.Delete(contact.GetId(), ADRKIND_AIOEMAIL);
    }
  }
  CAdrData previous;
  if (m_history.EndEdit(&previous)) {
    ShowEditedRecords(m_history, previous, {NODE_CONTACT, NODE_MACHINE, NODE_ADDRESS_BOOKS}, NODE_CONTACT);
  }
  return 1;
}

int CQuillmateDoc::EditServer(CAdrMemberAioServer& server) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return 0;
  CAdrData working;
  m_history.GetCurrent(&working);
  CAdrShareData share;
  {
    // Only the share data is wanted from this read. The record to edit comes from the caller, and
    // for a new server it is not in the book yet.
    CAdrMemberAioServer stored;
    working.GetAioServer(server.GetId(), &stored, &share);
  }
  const CAdrMemberAioServer reference(server);
  const CAdrShareData referenceShare(share);
  // The scan-folder wizard proposes the stored scan account, whose password is opened for
  // the editor's time only; the account the wizard chose becomes the document's when the
  // editor's OK records its share request.
  ScanServiceAccount account = m_scanAccount;
  if (m_sealedScanPassword) UnsealScanPassword(*m_sealedScanPassword, account);
  // The destructor clears the opened account on every way out of the function, early returns
  // included. Locals are destroyed in reverse order, so the dialog, which holds pointers into
  // `account`, is gone before the clearing runs. Keep the declarations in the order account, wipe,
  // dialog.
  struct Wipe {
    ScanServiceAccount& account;
    ~Wipe() { ClearScanServiceAccount(account); }
  } wipe{account};
  CDlgAioServerMember dialog(frame, working, server, share,
                             {&account.created, &account.login, &account.password, &m_easySetting});
  if (dialog.DoModal() != qm::ui::IDOK) return 1;
  // The editor changes two objects, so both must be unchanged for the edit to be dropped; a change
  // to the share data alone still makes an undo step.
  if (server.IsEqual(&reference) && CAdrShareData::IsEqual(&share, &referenceShare, SHARECMP_ALL)) return 1;
  // Must happen before the function returns, because `wipe` then clears the local account.
  if (!CAdrShareData::IsEqual(&share, &referenceShare, SHARECMP_ALL)) TakeScanAccount(account);
  m_machineModified = TRUE;
  if (!m_history.BeginEdit()) return 1;
  // Share data goes with the server only when the wizard set it up for one.
  const CAdrShareData* withShare = share.m_linkedServerId != 0 && !share.m_shareName.empty() ? &share : nullptr;
  if (server.GetId() == reference.GetId()) {
    m_history.SetAioServer(&server, withShare);
  } else {
    // A changed number goes through one call that is given the old record, instead of the store
    // and delete that EditContact uses.
    m_history.MoveAioServer(&server, &reference, withShare);
  }
  CAdrData previous;
  if (m_history.EndEdit(&previous)) {
    ShowEditedRecords(m_history, previous, {NODE_SERVER, NODE_MACHINE, NODE_ADDRESS_BOOKS}, NODE_SERVER);
  }
  return 1;
}

namespace {

// The frame of the machine group launchers: the members that joined or left are recorded
// again as fax or e-mail entries (which marks them modified); a changed number deletes
// the group under the old one.
template <class Group, class Entry, class Dialog>
int EditAioGroup(CQuillmateDoc& doc, Group& group, WORD kind, int (CAdrData::*getEntry)(Entry*, WORD) const,
                 BOOL (CAdrHistory::*setEntry)(const Entry*), BOOL (CAdrHistory::*setGroup)(const Group*),
                 NodeKind node) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return 0;
  CAdrData working;
  doc.History().GetCurrent(&working);
  // The copy keeps the old members and the old number; the member difference and the delete below
  // both depend on it.
  const Group reference(group);
  Dialog dialog(frame, working, group);
  if (dialog.DoModal() != qm::ui::IDOK || IsEqualAioGroup(&group, &reference)) return 1;
  doc.SetMachineModified(true);
  if (!doc.History().BeginEdit()) return 1;
  (doc.History().*setGroup)(&group);
  std::vector<WORD> changed;
  GetMemberDifference(&group, &reference, &changed);
  for (WORD id : changed) {
    // Read from `working`, the book as it was before this edit, and stored unchanged. A member
    // number without an entry is skipped.
    Entry entry;
    if ((working.*getEntry)(&entry, id) == ADR_OK) (doc.History().*setEntry)(&entry);
  }
  if (group.GetId() != reference.GetId()) {
    // The group is already stored under its new number, so when 2 becomes 6 only group 2 and its
    // row are left to remove.
    doc.History().Delete(reference.GetId(), kind);
    if (frame->m_pListView) frame->m_pListView->DeleteRow(MakeItemKey(kind, reference.GetId()));
  }
  CAdrData previous;
  if (doc.History().EndEdit(&previous)) {
    ShowEditedRecords(doc.History(), previous, {node, NODE_MACHINE, NODE_ADDRESS_BOOKS}, node);
  }
  return 1;
}

}  // namespace

int CQuillmateDoc::EditFaxGroup(CAdrGroupAioFax& group) {
  // The compiler checks that the member pointers fit the group and entry types, but not that the
  // kind and the node belong to them. A wrong kind would delete a record and a row of another kind
  // when the number changes.
  return EditAioGroup<CAdrGroupAioFax, CAdrMemberAioFax, CDlgAioFaxEditGroup>(
      *this, group, ADRKIND_AIOFAXGROUP, &CAdrData::GetAioFax, &CAdrHistory::SetAioFax, &CAdrHistory::SetAioFaxGroup,
      NODE_FAX);
}

int CQuillmateDoc::EditEmailGroup(CAdrGroupAioEmail& group) {
  return EditAioGroup<CAdrGroupAioEmail, CAdrMemberAioEmail, CDlgAioEmailEditGroup>(
      *this, group, ADRKIND_AIOEMAILGROUP, &CAdrData::GetAioEmail, &CAdrHistory::SetAioEmail,
      &CAdrHistory::SetAioEmailGroup, NODE_EMAIL);
}

void CQuillmateDoc::OnToolEmailSettings() {
  CAdrData working;
  m_history.GetCurrent(&working);
  // The settings are read twice because the dialog changes one copy and the other stays behind for
  // the comparison.
  CAdrSubComm reference;
  working.GetSubComm(&reference);
  CAdrSubComm edited;
  working.GetSubComm(&edited);
  CDlgEmailSubComm dialog(GetMainFrame(), edited);
  if (dialog.DoModal() != qm::ui::IDOK || edited.IsEqual(&reference)) return;
  if (!m_history.BeginEdit()) return;
  m_history.SetSubComm(&edited);
  m_machineModified = TRUE;
  // The earlier snapshot is not asked for, as neither the tree nor the list is updated here.
  m_history.EndEdit(nullptr);
}

// ---------------------------------------------------------------------------------------
// Delete

void CQuillmateDoc::OnEditDelete() {
  CQmtListView* list = ListView();
  if (list == nullptr) return;
  // The question comes before BeginEdit, so answering Cancel leaves no edit open.
  if (AppMessageBox(LoadAppString(IDS_CONFIRM_DELETE), qm::ui::MB_OKCANCEL | qm::ui::MB_ICONINFORMATION) !=
      qm::ui::IDOK) {
    return;
  }
  if (!m_history.BeginEdit()) return;
  // Collects one bit per book over the whole selection, so a selection from both books sets both
  // modified flags below.
  WORD books = 0;
  for (const ItemKey key : list->GetSelectedKeys()) {
    const WORD book = BookOfKey(key);
    // Keys that belong to neither book are passed over, and the rest of the selection is still
    // deleted.
    if (book == 0) continue;
    books |= book;
    // The history refuses when the user keeps a server whose folder is shared.
    if (m_history.Delete(KeyId(key), KeyKind(key))) list->DeleteRow(key);
  }
  if (books & ADRBOOK_AIO) m_machineModified = TRUE;
  if (books & ADRBOOK_PCFAX) m_pcFaxModified = TRUE;
  CAdrData previous;
  // The loop removed the rows of the deleted records only. Comparing the snapshots also updates
  // other rows that the deletion changed, such as groups that lost a member.
  if (m_history.EndEdit(&previous)) {
    CAdrData after;
    m_history.GetCurrent(&after);
    list->UpdateRows(&after, &previous);
  }
  list->UpdateStatusText();
}

// ---------------------------------------------------------------------------------------
// Copy, paste, drop and group additions

BOOL CQuillmateDoc::CanCopySelection() const {
  CQmtListView* list = ListView();
  return list ? CanCopyKeys(list->GetSelectedKeys()) : FALSE;
}

BOOL CQuillmateDoc::CopySelection(CRecordSet& set) {
  // Cleared first, so a failed copy leaves the set empty and not with its earlier contents.
  set.Clear();
  CQmtListView* list = ListView();
  if (list == nullptr || !m_history.GetCurrent(&set.source)) return FALSE;
  // The set holds two books: `source` is the whole current snapshot and `selection` the selected
  // part of it. As the source is a copy, later edits to the document do not change what a paste
  // finds.
  list->CollectSelection(&set.source, &set.selection);
  return TRUE;
}

// Fills the document's own buffer, not the system clipboard. The result is not needed, because the
// state of Paste is worked out from the buffer.
void CQuillmateDoc::OnEditCopy() { CopySelection(m_copyBuffer); }

void CQuillmateDoc::OnEditPaste() {
  CMainFrame* frame = GetMainFrame();
  // Without a frame or a tree the node is NODE_NONE.
  const NodeKind node = frame && frame->m_pTreeView ? frame->m_pTreeView->GetSelectedNodeKind() : NODE_NONE;
  PasteToNode(&m_copyBuffer, node);
}

BOOL CQuillmateDoc::PasteToNode(const CRecordSet* set, NodeKind node) {
  CMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return FALSE;
  CAdrData reference;
  // Taken before the edit begins, so the paste can consult the book as it was while it writes into
  // the history.
  m_history.GetCurrent(&reference);
  if (!m_history.BeginEdit()) return FALSE;
  // A null set stands for the document's copy buffer; a caller with records of its own passes its
  // own set. The free numbers follow the configured speed dial rule.
  const PasteOutcome outcome = PasteRecordSet(m_history, reference, set ? *set : m_copyBuffer, node,
                                              GetConfig().speedDialRule, qm::CurrentClock().UtcNow());
  CAdrData previous;
  if (m_history.EndEdit(&previous)) {
    CAdrData after;
    m_history.GetCurrent(&after);
    if (frame->m_pListView) frame->m_pListView->UpdateRows(&after, &previous);
    // The flags are set per book from the outcome, and only when EndEdit reports a step. The
    // function returns TRUE even if no step resulted; FALSE means no frame or a refused edit.
    if (outcome.pcFax) m_pcFaxModified = TRUE;
    if (outcome.machine) m_machineModified = TRUE;
  }
  return TRUE;
}

int CQuillmateDoc::DropOnGroupRow(ItemKey key, const CRecordSet* set) {
  const CAdrData& selection = (set ? *set : m_copyBuffer).selection;
  std::vector<WORD> numbers;
  // Each group kind takes only entries of its own kind from the selection, and the others are
  // ignored. The loops count up from 1, so the numbers reach the group sorted and without
  // duplicates.
  switch (KeyKind(key)) {
    case ADRKIND_PCFAXGROUP:
      for (WORD id = 1; id <= ADR_MAX_PCFAX; ++id) {
        if (selection.Exists(id, ADRKIND_PCFAX) == ADR_OK) numbers.push_back(id);
      }
      AddToPcFaxGroup(numbers, KeyId(key));
      break;
    case ADRKIND_AIOFAXGROUP:
      // Fax and e-mail entries use the contacts' numbers, so both loops end at the highest contact
      // number.
      for (WORD id = 1; id <= ADR_MAX_AIOCONTACT; ++id) {
        if (selection.Exists(id, ADRKIND_AIOFAX) == ADR_OK) numbers.push_back(id);
      }
      AddToFaxGroup(numbers, KeyId(key));
      break;
    case ADRKIND_AIOEMAILGROUP:
      for (WORD id = 1; id <= ADR_MAX_AIOCONTACT; ++id) {
        if (selection.Exists(id, ADRKIND_AIOEMAIL) == ADR_OK) numbers.push_back(id);
      }
      AddToEmailGroup(numbers, KeyId(key));
      break;
    // A row that is not a group takes nothing, yet the result is still 1, as it is when an
    // addition below returns 0.
    default:
      break;
  }
  return 1;
}

namespace {

int CommitGroupAddition(CQuillmateDoc& doc, WORD kind, const std::vector<WORD>& selection, WORD groupId) {
  // There is no BeginEdit here: RecordGroupAddition has to leave the edit open when it succeeds,
  // for EndEdit below to close. On failure this returns without EndEdit, so no edit may be left
  // open then.
  if (!RecordGroupAddition(doc.History(), kind, selection, groupId, qm::CurrentClock().UtcNow())) return 0;
  if (kind == ADRKIND_PCFAXGROUP) {
    doc.SetPcFaxModified(true);
  } else {
    doc.SetMachineModified(true);
  }
  CAdrData previous;
  if (doc.History().EndEdit(&previous)) {
    CAdrData after;
    doc.History().GetCurrent(&after);
    if (CQmtListView* list = ListView()) list->UpdateRows(&after, &previous);
  }
  return 1;
}

}  // namespace

int CQuillmateDoc::AddToPcFaxGroup(const std::vector<WORD>& selection, WORD groupId) {
  return CommitGroupAddition(*this, ADRKIND_PCFAXGROUP, selection, groupId);
}

int CQuillmateDoc::AddToFaxGroup(const std::vector<WORD>& selection, WORD groupId) {
  return CommitGroupAddition(*this, ADRKIND_AIOFAXGROUP, selection, groupId);
}

int CQuillmateDoc::AddToEmailGroup(const std::vector<WORD>& selection, WORD groupId) {
  return CommitGroupAddition(*this, ADRKIND_AIOEMAILGROUP, selection, groupId);
}

// ---------------------------------------------------------------------------------------
// Undo and redo move the current snapshot only; the modified flags stay as they are.

void CQuillmateDoc::OnEditUndo() {
  const int index = m_history.GetCurrentIndex();
  // Snapshot 0 is the oldest, so undo stops there. No snapshot is removed, which is what lets
  // OnEditRedo step forward again.
  if (index > 0) m_history.SetCurrentIndex(index - 1);
  if (CQmtListView* list = ListView()) list->Refresh();
}

void CQuillmateDoc::OnEditRedo() {
  const int index = m_history.GetCurrentIndex();
  // The last valid index is one less than the count. With 4 snapshots, index 2 moves to 3, and at
  // 3 nothing happens because 4 < 4 is false. A negative index is left alone.
  if (index >= 0 && index + 1 < m_history.GetSnapshotCount()) m_history.SetCurrentIndex(index + 1);
  // The list is refreshed as a whole, without comparing snapshots, and also when the index did not
  // move.
  if (CQmtListView* list = ListView()) list->Refresh();
}
