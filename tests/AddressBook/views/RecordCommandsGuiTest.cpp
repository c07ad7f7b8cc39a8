// The document's record commands in the real program on the simulator, driven through
// the main window's command routing as the menus drive them: new, edit and delete through
// the editors, each one undo step that undo and redo take back and bring again exactly;
// copy and paste under new numbers; rows dragged onto group rows and tree nodes; group
// additions within their limit.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrHistory.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/model/GroupOps.h"
#include "AddressBook/model/TblMap.h"
#include "AddressBook/resources/Resource.h"
#include "ProgramFixture.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "support/DialogInput.h"
#include "support/ListInput.h"
#include "support/MessageAnswers.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"
#include "support/TextInput.h"

namespace {

using qm::ui::ToWxCommandId;

qm::ui::CTemplateDialog* ModalTemplate(UINT templateId) {
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<qm::ui::CTemplateDialog*>(window);
    if (dialog && dialog->IsModal() && dialog->TemplateId() == templateId) return dialog;
  }
  return nullptr;
}

wxTextCtrl& Edit(const wxWindow& dialog, UINT id) { return *dynamic_cast<wxTextCtrl*>(qmtest::Control(dialog, id)); }
wxListCtrl& ControlList(const wxWindow& dialog, UINT id) {
  return *dynamic_cast<wxListCtrl*>(qmtest::Control(dialog, id));
}

// A step that fills an editor's edits (id, text over the old text) and presses OK.
qmtest::ModalStepDriver::Step FillEditor(UINT templateId, std::vector<std::pair<UINT, std::u16string>> fields) {
  return {"editor " + std::to_string(templateId), [templateId] { return ModalTemplate(templateId) != nullptr; },
          [templateId, fields] {
            qm::ui::CTemplateDialog* dialog = ModalTemplate(templateId);
            for (const auto& [id, text] : fields) qmtest::Retype(Edit(*dialog, id), text);
            qmtest::Press(*dialog, qm::ui::IDOK);
          }};
}

// A step that acts on an editor once it is shown modal.
qmtest::ModalStepDriver::Step OnEditor(UINT templateId, std::function<void(qm::ui::CTemplateDialog&)> act) {
  return {"editor " + std::to_string(templateId), [templateId] { return ModalTemplate(templateId) != nullptr; },
          [templateId, act] { act(*ModalTemplate(templateId)); }};
}

// Equality of the machine's records and the PC-Fax book of two books, modified flags aside.
::testing::AssertionResult SameRecords(const CAdrData& a, const CAdrData& b) {
  if (!a.IsEqualAioContact(&b)) return ::testing::AssertionFailure() << "contacts differ";
  if (!a.IsEqualAioServer(&b)) return ::testing::AssertionFailure() << "servers differ";
  if (!a.IsEqualPcFax(&b)) return ::testing::AssertionFailure() << "PC-Fax books differ";
  for (WORD id = 1; id <= ADR_MAX_AIOFAXGROUP; ++id) {
    CAdrGroupAioFax x;
    CAdrGroupAioFax y;
    const bool hasX = a.GetAioFaxGroup(id, &x) == ADR_OK;
    if (hasX != (b.GetAioFaxGroup(id, &y) == ADR_OK) || (hasX && !IsEqualAioGroup(&x, &y))) {
      return ::testing::AssertionFailure() << "fax group " << id << " differs";
    }
  }
  for (WORD id = 1; id <= ADR_MAX_AIOEMAILGROUP; ++id) {
    CAdrGroupAioEmail x;
    CAdrGroupAioEmail y;
    const bool hasX = a.GetAioEmailGroup(id, &x) == ADR_OK;
    if (hasX != (b.GetAioEmailGroup(id, &y) == ADR_OK) || (hasX && !IsEqualAioGroup(&x, &y))) {
      return ::testing::AssertionFailure() << "e-mail group " << id << " differs";
    }
  }
  return ::testing::AssertionSuccess();
}

// What one undo step has to bring back: the book with its share data and the share table
// of the current snapshot.
struct BookState {
  CAdrData book;
  CTblMap table;
};

CAdrShareData ShareOf(const CAdrData& book, WORD server) {
  CAdrMemberAioServer record;
  CAdrShareData share;
  book.GetAioServer(server, &record, &share);
  return share;
}

// Equal records, share data, share tables, and the modified flags and update times that
// the record comparisons leave out.
::testing::AssertionResult SameState(const BookState& a, const BookState& b) {
  if (auto records = SameRecords(a.book, b.book); !records) return records;
  if (!CTblMap::IsEqual(&a.table, &b.table)) return ::testing::AssertionFailure() << "share tables differ";
  for (WORD id = 1; id <= ADR_MAX_AIOSERVER; ++id) {
    const CAdrShareData x = ShareOf(a.book, id);
    const CAdrShareData y = ShareOf(b.book, id);
    if (!CAdrShareData::IsEqual(&x, &y, SHARECMP_ALL)) return ::testing::AssertionFailure() << "share of " << id;
    CAdrMemberAioServer s;
    CAdrMemberAioServer t;
    if (a.book.GetAioServer(id, &s) == ADR_OK && b.book.GetAioServer(id, &t) == ADR_OK &&
        s.m_modified != t.m_modified) {
      return ::testing::AssertionFailure() << "modified flag of server " << id;
    }
  }
  for (WORD id = 1; id <= ADR_MAX_AIOCONTACT; ++id) {
    CAdrMemberAioContact x;
    CAdrMemberAioContact y;
    if (a.book.GetAioContact(id, &x) == ADR_OK && b.book.GetAioContact(id, &y) == ADR_OK &&
        x.m_modified != y.m_modified) {
      return ::testing::AssertionFailure() << "modified flag of contact " << id;
    }
  }
  for (WORD id = 1; id <= ADR_MAX_AIOFAXGROUP; ++id) {
    CAdrGroupAioFax x;
    CAdrGroupAioFax y;
    if (a.book.GetAioFaxGroup(id, &x) == ADR_OK && b.book.GetAioFaxGroup(id, &y) == ADR_OK &&
        x.m_modified != y.m_modified) {
      return ::testing::AssertionFailure() << "modified flag of fax group " << id;
    }
  }
  for (WORD id = 1; id <= ADR_MAX_PCFAXGROUP; ++id) {
    CAdrGroupPcFax x;
    CAdrGroupPcFax y;
    if (a.book.GetPcFaxGroup(id, &x) == ADR_OK && b.book.GetPcFaxGroup(id, &y) == ADR_OK &&
        x.m_updateTime != y.m_updateTime) {
      return ::testing::AssertionFailure() << "update time of PC-Fax group " << id;
    }
  }
  return ::testing::AssertionSuccess();
}

class RecordCommandsTest : public viewgui::ProgramTest {
 protected:
  // Sends a command through the main window's routing, as a menu does.
  void Command(UINT id) {
    wxCommandEvent event(wxEVT_MENU, ToWxCommandId(id));
    event.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(event);
    Pump();
  }
  // Runs a command whose editor the steps fill in.
  void CommandWithEditor(UINT id, qmtest::ModalStepDriver::Step step) {
    qmtest::ModalStepDriver driver;
    driver.Then(std::move(step));
    driver.RunSteps([&] {
      Command(id);
      return 0;
    });
  }
  // Runs a command whose editor and the dialogs it opens the steps drive.
  void CommandWithDialogs(UINT id, std::vector<qmtest::ModalStepDriver::Step> steps) {
    qmtest::ModalStepDriver driver;
    for (auto& step : steps) driver.Then(std::move(step));
    driver.RunSteps([&] {
      Command(id);
      return 0;
    });
  }
  // The current snapshot with its share table (read through an edit that records nothing
  // and is dropped).
  BookState State() const {
    BookState state;
    CAdrHistory& history = Doc().History();
    history.GetCurrent(&state.book);
    EXPECT_TRUE(history.BeginEdit());
    CTblMap::Copy(history.GetWorkingShareTable(), &state.table);
    EXPECT_FALSE(history.EndEdit(nullptr));
    return state;
  }
  // Undo walks back from the last of `states` (the current one) to the first, one state a
  // step, and redo forward again.
  void ExpectUndoAndRedoThrough(const std::vector<const BookState*>& states) {
    const int last = static_cast<int>(states.size()) - 1;
    ASSERT_TRUE(SameState(State(), *states[last]));
    for (int step = last - 1; step >= 0; --step) {
      ASSERT_TRUE(Enabled(ID_EDIT_UNDO));
      Command(ID_EDIT_UNDO);
      EXPECT_TRUE(SameState(State(), *states[step])) << "undo to " << step;
    }
    for (int step = 1; step <= last; ++step) {
      ASSERT_TRUE(Enabled(ID_EDIT_REDO));
      Command(ID_EDIT_REDO);
      EXPECT_TRUE(SameState(State(), *states[step])) << "redo to " << step;
    }
  }
  // Links a folder share made for scanning to server 1 "Scans (Reception)", as reading the
  // machine does when the share list names it.
  void ShareServerOne() {
    CAdrShareData share;
    share.m_shareCreated = 1;
    share.m_server = u"fileserver.office.lan";
    share.m_shareName = u"Scans";
    share.m_folder = u"/srv/scans/reception";
    share.m_path = u"\\Reception";
    share.m_loginName = u"scanner";
    share.m_password = u"Scan2Folder!";
    share.m_linkedServerId = 1;
    CAdrArray<CAdrShareData*> list;
    list.Add(new CAdrShareData(share));
    CAdrHistory& history = Doc().History();
    ASSERT_TRUE(history.SetShareList(&list));
    CAdrData book;
    ASSERT_TRUE(history.GetCurrent(&book));
    // Folder shares belong to SMB destinations; the sample book gives this one type 0 (FTP).
    CAdrMemberAioServer server;
    ASSERT_EQ(book.GetAioServer(1, &server), ADR_OK);
    server.m_serverType = ADRSERVER_SMB;
    book.SetAioServer(&server);
    ASSERT_TRUE(history.BeginEdit());
    ASSERT_TRUE(history.AttachShares(&book));
    ASSERT_TRUE(history.ReplaceParts(ADRBOOK_ALL, &book, 0));
    ASSERT_TRUE(history.EndEdit(nullptr));
    ASSERT_EQ(ShareOf(State().book, 1).m_linkedServerId, 1);
    List().Refresh();
    Pump();
  }
  static WORD TableValue(const CTblMap& table, WORD key) {
    WORD value = 0;
    return table.Lookup(key, value) ? value : 0xFFFF;
  }
  bool Enabled(UINT id) {
    wxUpdateUIEvent event(ToWxCommandId(id));
    event.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(event);
    return !event.GetSetEnabled() || event.GetEnabled();
  }
  CAdrData Book() const {
    CAdrData book;
    Doc().GetCurrentBook(book);
    return book;
  }
  void FocusList() {
    List().SetFocus();
    Pump();
  }
  void SelectKeys(const std::vector<ItemKey>& keys) {
    std::vector<int> rows;
    for (ItemKey key : keys) rows.push_back(RowOf(key));
    SelectRows(rows);
  }
  void Shot(const char* name) { EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), name)); }
  // Message boxes are answered from this queue (Cancel once it is empty), never shown.
  qmtest::MessageAnswers m_answers;
  // Screen points inside a list row and on a tree node's label.
  wxPoint RowPoint(ItemKey key) {
    const int row = RowOf(key);
    EXPECT_GE(row, 0);
    Rows().EnsureVisible(row);
    Pump();
    wxRect rect;
    Rows().GetItemRect(row, rect);
    return List().ListCtrl()->RowsWindow()->ClientToScreen(rect.GetPosition() + wxPoint(40, rect.height / 2));
  }
  wxPoint NodePoint(NodeKind node) {
    wxRect rect;
    Tree().GetBoundingRect(Tree().GetNode(node), rect, true);
    return Tree().ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
  }
  // Drags the rows of `keys` to a screen point and releases the button there.
  void DragTo(const std::vector<ItemKey>& keys, const wxPoint& point) {
    SelectKeys(keys);
    List().OnBeginDrag();
    ASSERT_TRUE(List().IsDragging());
    List().OnDragMove(point);
    List().OnDragRelease();
    EXPECT_FALSE(List().IsDragging());
    Pump();
  }
};

TEST_F(RecordCommandsTest, ContactCreatedEditedAndDeletedAreEachOneUndoStep) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  FocusList();
  const CAdrData start = Book();
  const int firstIndex = Doc().History().GetCurrentIndex();
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  EXPECT_FALSE(Enabled(ID_TOOL_EDIT));
  EXPECT_TRUE(Enabled(ID_NEW_CONTACT));

  // New: the lowest free number, 37.
  CommandWithEditor(ID_NEW_CONTACT, FillEditor(IDD_CONTACT_MEMBER, {{IDC_CONTACT_NAME, u"Zimmer, Ada"},
                                                                    {IDC_INDEX_KEY, u"ZIMMER"},
                                                                    {IDC_CONTACT_FAX, u"0312-555-0999"},
                                                                    {IDC_CONTACT_EMAIL, u"ada@example.com"}}));
  const CAdrData created = Book();
  CAdrMemberAioContact contact;
  ASSERT_EQ(created.GetAioContact(37, &contact), ADR_OK);
  EXPECT_EQ(contact.GetName(), u"Zimmer, Ada");
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex + 1);
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_TRUE(Doc().IsRecordModified(37, 2));
  const ItemKey key = MakeItemKey(ADRKIND_AIOCONTACT, 37);
  ASSERT_GE(RowOf(key), 0);
  EXPECT_EQ(qm::Utf16ToUtf8(List().GetCellText(RowOf(key), COLUMN_NAME)), "Zimmer, Ada");
  EXPECT_TRUE(Enabled(ID_EDIT_UNDO));
  SelectKeys({key});
  Shot("CMainFrame-NewContact");

  // Edit runs the editor of the selected row.
  EXPECT_TRUE(Enabled(ID_TOOL_EDIT));
  CommandWithEditor(ID_TOOL_EDIT, FillEditor(IDD_CONTACT_MEMBER, {{IDC_CONTACT_NAME, u"Zimmer, Ada B."}}));
  const CAdrData edited = Book();
  ASSERT_EQ(edited.GetAioContact(37, &contact), ADR_OK);
  EXPECT_EQ(contact.GetName(), u"Zimmer, Ada B.");
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex + 2);
  EXPECT_EQ(qm::Utf16ToUtf8(List().GetCellText(RowOf(key), COLUMN_NAME)), "Zimmer, Ada B.");
  Shot("CMainFrame-EditContact");

  // An editor closed without a change records nothing.
  CommandWithEditor(ID_TOOL_EDIT, FillEditor(IDD_CONTACT_MEMBER, {}));
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex + 2);

  // Delete asks first; Cancel keeps the contact.
  SelectKeys({key});
  m_answers.Answer(wxID_CANCEL);
  Command(ID_EDIT_DELETE);
  ASSERT_EQ(m_answers.Texts().size(), 1u);
  EXPECT_EQ(m_answers.Texts()[0], u"Are you sure you want to delete the selected data?");
  EXPECT_EQ(Book().Exists(37, ADRKIND_AIOCONTACT), ADR_OK);
  m_answers.Answer(wxID_OK);
  Command(ID_EDIT_DELETE);
  EXPECT_EQ(m_answers.Texts().size(), 2u);
  const CAdrData deleted = Book();
  EXPECT_NE(deleted.Exists(37, ADRKIND_AIOCONTACT), ADR_OK);
  EXPECT_EQ(RowOf(key), -1);
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex + 3);
  EXPECT_TRUE(SameRecords(deleted, start));
  Shot("CMainFrame-DeleteContact");

  // Undo brings back each state exactly, redo each one again.
  const std::vector<const CAdrData*> states = {&start, &created, &edited, &deleted};
  for (int step = 2; step >= 0; --step) {
    ASSERT_TRUE(Enabled(ID_EDIT_UNDO));
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SameRecords(Book(), *states[step])) << "undo to " << step;
    EXPECT_EQ(RowOf(key) >= 0, step == 1 || step == 2) << step;
  }
  EXPECT_FALSE(Enabled(ID_EDIT_UNDO));
  Command(ID_EDIT_UNDO);  // at the oldest snapshot nothing moves
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex);
  for (int step = 1; step <= 3; ++step) {
    ASSERT_TRUE(Enabled(ID_EDIT_REDO));
    Command(ID_EDIT_REDO);
    EXPECT_TRUE(SameRecords(Book(), *states[step])) << "redo to " << step;
  }
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));
  // Undo and redo leave the modified flags as they are.
  EXPECT_TRUE(Doc().IsMachineModified());
}

TEST_F(RecordCommandsTest, EveryRecordKindIsCreatedThroughItsEditor) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  FocusList();
  const int firstIndex = Doc().History().GetCurrentIndex();
  CommandWithEditor(ID_NEW_PCFAX_ENTRY, FillEditor(IDD_PCFAX_MEMBER, {{IDC_PCFAX_NAME, u"Head Office"},
                                                                     {IDC_PCFAX_FAX, u"0311-555-0100"}}));
  CAdrMemberPcFax entry;
  ASSERT_EQ(Book().GetPcFax(1, &entry), ADR_OK);
  EXPECT_EQ(entry.GetName(), u"Head Office");
  EXPECT_TRUE(Doc().IsPcFaxModified());
  EXPECT_FALSE(Doc().IsMachineModified());
  // The tree moves from a node that does not show the new record to its node.
  EXPECT_EQ(Tree().GetSelectedNodeKind(), NODE_PCFAX);
  EXPECT_GE(RowOf(MakeItemKey(ADRKIND_PCFAX, 1)), 0);
  Shot("CMainFrame-NewPcFaxEntry");

  // A group without members is confirmed in a message box.
  m_answers.Answer(wxID_OK);
  CommandWithEditor(ID_NEW_PCFAX_GROUP, FillEditor(IDD_PCFAX_GROUP, {{IDC_GROUP_NAME, u"Offices"}}));
  CAdrGroupPcFax pcFaxGroup;
  ASSERT_EQ(Book().GetPcFaxGroup(1, &pcFaxGroup), ADR_OK);
  EXPECT_EQ(pcFaxGroup.GetName(), u"Offices");
  Shot("CMainFrame-NewPcFaxGroup");

  m_answers.Answer(wxID_OK);
  CommandWithEditor(ID_NEW_FAX_GROUP,
                    FillEditor(IDD_FAX_GROUP, {{IDC_GROUP_NAME, u"Couriers"}, {IDC_INDEX_KEY, u"COURIERS"}}));
  CAdrGroupAioFax faxGroup;
  ASSERT_EQ(Book().GetAioFaxGroup(3, &faxGroup), ADR_OK);
  EXPECT_EQ(faxGroup.GetName(), u"Couriers");
  EXPECT_EQ(Tree().GetSelectedNodeKind(), NODE_FAX);
  EXPECT_TRUE(Doc().IsMachineModified());
  Shot("CMainFrame-NewFaxGroup");

  m_answers.Answer(wxID_OK);
  CommandWithEditor(ID_NEW_EMAIL_GROUP,
                    FillEditor(IDD_EMAIL_GROUP, {{IDC_GROUP_NAME, u"Board"}, {IDC_INDEX_KEY, u"BOARD"}}));
  CAdrGroupAioEmail emailGroup;
  ASSERT_EQ(Book().GetAioEmailGroup(3, &emailGroup), ADR_OK);
  EXPECT_EQ(emailGroup.GetName(), u"Board");
  EXPECT_EQ(Tree().GetSelectedNodeKind(), NODE_EMAIL);
  Shot("CMainFrame-NewEmailGroup");
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex + 4);
  EXPECT_EQ(m_answers.Texts().size(), 3u);
}

TEST_F(RecordCommandsTest, CopiedContactsArePastedUnderNewNumbers) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  FocusList();
  const ItemKey first = MakeItemKey(ADRKIND_AIOCONTACT, 1);
  const ItemKey second = MakeItemKey(ADRKIND_AIOCONTACT, 2);
  EXPECT_FALSE(Enabled(ID_EDIT_PASTE));  // nothing copied yet
  SelectKeys({first, second});
  ASSERT_TRUE(Enabled(ID_EDIT_COPY));
  Command(ID_EDIT_COPY);
  EXPECT_EQ(Doc().CopyBuffer().selection.GetCount(ADRKIND_AIOCONTACT), 2u);
  const int index = Doc().History().GetCurrentIndex();

  ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
  Command(ID_EDIT_PASTE);
  const CAdrData book = Book();
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 1);
  const struct {
    WORD from;
    WORD to;
  } copies[] = {{1, 37}, {2, 38}};
  for (const auto& c : copies) {
    CAdrMemberAioContact original;
    CAdrMemberAioContact copy;
    ASSERT_EQ(book.GetAioContact(c.from, &original), ADR_OK);
    ASSERT_EQ(book.GetAioContact(c.to, &copy), ADR_OK) << c.to;
    EXPECT_EQ(copy.GetName(), original.GetName());
    EXPECT_EQ(copy.m_faxNumber, original.m_faxNumber);
    EXPECT_GE(RowOf(MakeItemKey(ADRKIND_AIOCONTACT, c.to)), 0);
  }
  EXPECT_TRUE(Doc().IsMachineModified());
  Shot("CMainFrame-PasteContacts");

  // Both copied contacts have fax numbers: the PC-Fax book takes them as entries with
  // copy names.
  SelectNode(NODE_PCFAX);
  FocusList();
  ASSERT_TRUE(Enabled(ID_EDIT_PASTE));
  Command(ID_EDIT_PASTE);
  CAdrMemberPcFax entry;
  ASSERT_EQ(Book().GetPcFax(1, &entry), ADR_OK);
  CAdrMemberAioContact anderson;
  ASSERT_EQ(book.GetAioContact(1, &anderson), ADR_OK);
  EXPECT_EQ(entry.GetName(), u"Copy - " + anderson.GetName());
  EXPECT_EQ(entry.m_faxNumber, anderson.m_faxNumber);
  EXPECT_TRUE(Doc().IsPcFaxModified());
  EXPECT_EQ(List().GetRowCount(), 2);
  Shot("CMainFrame-PasteIntoPcFax");

  // A contact and a server together cannot be copied.
  SelectNode(NODE_MACHINE);
  FocusList();
  SelectKeys({first, MakeItemKey(ADRKIND_AIOSERVER, 1)});
  EXPECT_FALSE(Enabled(ID_EDIT_COPY));
}

TEST_F(RecordCommandsTest, RowsDraggedOntoAGroupRowJoinItAndOntoATreeNodeAreCopiedThere) {
  StartOnMachine();
  SelectNode(NODE_MACHINE);
  FocusList();
  const ItemKey suppliers = MakeItemKey(ADRKIND_AIOFAXGROUP, 1);
  const ItemKey anderson = MakeItemKey(ADRKIND_AIOCONTACT, 1);  // fax and e-mail
  const ItemKey dalton = MakeItemKey(ADRKIND_AIOCONTACT, 4);    // fax and e-mail
  const ItemKey noFax = MakeItemKey(ADRKIND_AIOCONTACT, 3);     // e-mail only
  const int index = Doc().History().GetCurrentIndex();

  // While the pointer is over the group row, the row is the drop target.
  SelectKeys({anderson, dalton});
  List().OnBeginDrag();
  ASSERT_TRUE(List().IsDragging());
  List().OnDragMove(RowPoint(suppliers));
  EXPECT_EQ(List().DragTargetRowKey(), suppliers);
  EXPECT_EQ(List().DropHighlightRow(), RowOf(suppliers));
  Shot("CMainFrame-DragOntoGroupRow");
  // Over a contact row nothing accepts the drop.
  List().OnDragMove(RowPoint(MakeItemKey(ADRKIND_AIOCONTACT, 5)));
  EXPECT_EQ(List().DragTargetRowKey(), 0u);
  EXPECT_EQ(List().DropHighlightRow(), -1);
  List().OnDragMove(RowPoint(suppliers));
  List().OnDragRelease();
  Pump();
  CAdrGroupAioFax group;
  ASSERT_EQ(Book().GetAioFaxGroup(1, &group), ADR_OK);
  EXPECT_TRUE(group.IsMember(1));
  EXPECT_TRUE(group.IsMember(4));
  EXPECT_EQ(group.GetMemberCount(), 7);
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 1);
  EXPECT_TRUE(Doc().IsRecordModified(1, 2));
  Shot("CMainFrame-DropOntoGroupRow");

  // A contact without a fax number is refused by a fax group.
  DragTo({noFax}, RowPoint(suppliers));
  ASSERT_EQ(Book().GetAioFaxGroup(1, &group), ADR_OK);
  EXPECT_FALSE(group.IsMember(3));
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 1);

  // Onto the PC Fax Address Book node: copies as PC-Fax entries.
  SelectKeys({anderson, dalton});
  List().OnBeginDrag();
  List().OnDragMove(NodePoint(NODE_PCFAX));
  EXPECT_EQ(List().DragTargetNode(), NODE_PCFAX);
  Shot("CMainFrame-DragOntoTreeNode");
  List().OnDragRelease();
  Pump();
  EXPECT_EQ(Book().GetCount(ADRKIND_PCFAX), 2u);
  EXPECT_TRUE(Doc().IsPcFaxModified());

  // Onto the Contact node: new contacts; the Server node refuses contacts.
  DragTo({anderson}, NodePoint(NODE_SERVER));
  EXPECT_EQ(Book().GetCount(ADRKIND_AIOCONTACT), 36u);
  DragTo({anderson}, NodePoint(NODE_CONTACT));
  EXPECT_EQ(Book().GetCount(ADRKIND_AIOCONTACT), 37u);
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 3);

  // Esc ends a drag without a drop.
  SelectKeys({anderson});
  List().OnBeginDrag();
  List().OnDragMove(NodePoint(NODE_CONTACT));
  EXPECT_EQ(List().EndDrag(), 2);
  EXPECT_FALSE(List().IsDragging());
  List().OnDragRelease();
  EXPECT_EQ(Book().GetCount(ADRKIND_AIOCONTACT), 37u);
}

TEST_F(RecordCommandsTest, AnEmailGroupTakesMembersUpToTenAndRefusesMore) {
  StartOnMachine();
  SelectNode(NODE_MACHINE);
  FocusList();
  const ItemKey salesTeam = MakeItemKey(ADRKIND_AIOEMAILGROUP, 1);  // 5 members
  const auto contacts = [](std::initializer_list<WORD> ids) {
    std::vector<ItemKey> keys;
    for (WORD id : ids) keys.push_back(MakeItemKey(ADRKIND_AIOCONTACT, id));
    return keys;
  };
  qmtest::MessageAnswers& answers = m_answers;
  answers.Answer(wxID_OK);
  answers.Answer(wxID_OK);
  DragTo(contacts({1, 3, 4, 6, 7}), RowPoint(salesTeam));
  CAdrGroupAioEmail group;
  ASSERT_EQ(Book().GetAioEmailGroup(1, &group), ADR_OK);
  EXPECT_EQ(group.GetMemberCount(), 10);
  EXPECT_TRUE(answers.Texts().empty());
  const int index = Doc().History().GetCurrentIndex();

  DragTo(contacts({8}), RowPoint(salesTeam));
  DragTo(contacts({8, 9}), RowPoint(salesTeam));
  ASSERT_EQ(answers.Texts().size(), 2u);
  EXPECT_EQ(answers.Texts()[0], u"Cannot add. Maximum number of members exceeded.");
  EXPECT_EQ(answers.Texts()[1], u"Error: Maximum number of data exceeded. Delete unused data and try again.");
  // Members already in the group change nothing and show nothing.
  DragTo(contacts({1, 3}), RowPoint(salesTeam));
  EXPECT_EQ(answers.Texts().size(), 2u);
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index);
  ASSERT_EQ(Book().GetAioEmailGroup(1, &group), ADR_OK);
  EXPECT_EQ(group.GetMemberCount(), 10);
  Shot("CMainFrame-EmailGroupFull");
}

TEST_F(RecordCommandsTest, EmptyingAFaxNumberLeavesTheFaxGroupsInTheSameStep) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  FocusList();
  // Contact 2 is a member of fax group 1 "Suppliers" and has no e-mail address.
  const ItemKey baker = MakeItemKey(ADRKIND_AIOCONTACT, 2);
  SelectKeys({baker});
  const int index = Doc().History().GetCurrentIndex();
  CommandWithEditor(ID_TOOL_EDIT, FillEditor(IDD_CONTACT_MEMBER, {{IDC_CONTACT_FAX, u""},
                                                                 {IDC_CONTACT_EMAIL, u"baker@example.com"}}));
  const CAdrData book = Book();
  CAdrGroupAioFax suppliers;
  ASSERT_EQ(book.GetAioFaxGroup(1, &suppliers), ADR_OK);
  EXPECT_FALSE(suppliers.IsMember(2));
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 1);
  Command(ID_EDIT_UNDO);
  ASSERT_EQ(Book().GetAioFaxGroup(1, &suppliers), ADR_OK);
  EXPECT_TRUE(suppliers.IsMember(2));
}

TEST_F(RecordCommandsTest, EmailMessageSettingsAndPcFaxDeletesTouchOnlyTheirBook) {
  StartOnMachine();
  FocusList();
  const int index = Doc().History().GetCurrentIndex();
  CommandWithEditor(ID_TOOL_EMAIL_SETTINGS, FillEditor(IDD_EMAIL_MESSAGE, {{IDC_EMAIL_SUBJECT, u"Scans for you"}}));
  CAdrSubComm subComm;
  Book().GetSubComm(&subComm);
  EXPECT_EQ(subComm.m_subject, u"Scans for you");
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 1);
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_FALSE(Doc().IsPcFaxModified());

  // Deleting PC-Fax rows sets only the PC-Fax book's flag.
  Doc().SetMachineModified(false);
  AddPcFaxEntries(3, {{u"Branches", {1, 2}}});
  SelectNode(NODE_PCFAX);
  FocusList();
  SelectKeys({MakeItemKey(ADRKIND_PCFAX, 2), MakeItemKey(ADRKIND_PCFAXGROUP, 1)});
  m_answers.Answer(wxID_OK);
  Command(ID_EDIT_DELETE);
  const CAdrData book = Book();
  EXPECT_NE(book.Exists(2, ADRKIND_PCFAX), ADR_OK);
  EXPECT_NE(book.Exists(1, ADRKIND_PCFAXGROUP), ADR_OK);
  EXPECT_EQ(List().GetRowCount(), 2);
  EXPECT_TRUE(Doc().IsPcFaxModified());
  EXPECT_FALSE(Doc().IsMachineModified());
  Shot("CMainFrame-DeletePcFaxRows");
}

TEST_F(RecordCommandsTest, ADoubleClickEditsTheRowAndADragScrollsAtTheListsEdges) {
  StartOnMachine();
  SelectNode(NODE_MACHINE);
  FocusList();
  const ItemKey anderson = MakeItemKey(ADRKIND_AIOCONTACT, 1);
  const wxPoint point = RowPoint(anderson);
  SelectKeys({anderson});
  wxWindow* rows = List().ListCtrl()->RowsWindow();
  CAdrMemberAioContact contact;
  qmtest::ModalStepDriver driver;
  driver.Then(FillEditor(IDD_CONTACT_MEMBER, {{IDC_INDEX_KEY, u"CLAIRE"}}));
  driver.RunSteps([&] {
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(rows->ScreenToClient(point));
    click.SetEventObject(rows);
    rows->ProcessWindowEvent(click);
    return 0;
  });
  ASSERT_EQ(Book().GetAioContact(1, &contact), ADR_OK);
  EXPECT_EQ(contact.m_indexKey, u"CLAIRE");

  // Over the last visible row the list scrolls down, over the first one up, a row per step.
  // The drag's own timer keeps stepping while events are pumped, so a busy machine may see
  // more than the one step called here: the checks are on the direction.
  Rows().EnsureVisible(0);
  Pump();
  const long top = Rows().GetTopItem();
  const long last = top + Rows().GetCountPerPage() - 1;
  ASSERT_LT(last, Rows().GetItemCount() - 1);
  SelectKeys({anderson});
  List().OnBeginDrag();
  wxRect rect;
  Rows().GetItemRect(last, rect);
  List().OnDragMove(rows->ClientToScreen(rect.GetPosition() + wxPoint(40, rect.height / 2)));
  List().AutoScrollDrag();
  Pump();
  const long scrolledDown = Rows().GetTopItem();
  EXPECT_GT(scrolledDown, top);
  Rows().GetItemRect(scrolledDown, rect);
  List().OnDragMove(rows->ClientToScreen(rect.GetPosition() + wxPoint(40, rect.height / 2)));
  List().AutoScrollDrag();
  Pump();
  EXPECT_LT(Rows().GetTopItem(), scrolledDown);
  List().EndDrag();
}

TEST_F(RecordCommandsTest, AServerIsCreatedAndRenumberedInItsEditorAndItsShareFollowsTheNewNumber) {
  StartOnMachine();
  SelectNode(NODE_SERVER);
  FocusList();
  ShareServerOne();
  const BookState start = State();
  const int firstIndex = Doc().History().GetCurrentIndex();
  const WORD shareIndex = TableValue(start.table, 1);
  ASSERT_NE(shareIndex, 0);

  // New: the lowest free number, 3, without share data.
  ASSERT_TRUE(Enabled(ID_NEW_SERVER));
  CommandWithEditor(ID_NEW_SERVER, FillEditor(IDD_SERVER_MEMBER, {{IDC_SERVER_NAME, u"Plans (Studio)"},
                                                                  {IDC_SERVER_HOST, u"studio.office.lan"},
                                                                  {IDC_SERVER_SHARE, u"Plans"},
                                                                  {IDC_SERVER_PATH, u"\\Drafts"},
                                                                  {IDC_SERVER_LOGIN, u"plotter"},
                                                                  {IDC_SERVER_PASSWORD, u"Pl0tter!"},
                                                                  {IDC_SERVER_CONFIRM, u"Pl0tter!"}}));
  const BookState created = State();
  CAdrMemberAioServer server;
  ASSERT_EQ(created.book.GetAioServer(3, &server), ADR_OK);
  EXPECT_EQ(server.GetName(), u"Plans (Studio)");
  EXPECT_EQ(server.m_serverName, u"studio.office.lan");
  EXPECT_EQ(server.m_shareName, u"Plans");
  EXPECT_EQ(server.m_path, u"\\Drafts");
  EXPECT_EQ(server.m_loginName, u"plotter");
  EXPECT_EQ(server.m_password, u"Pl0tter!");
  EXPECT_EQ(server.m_serverType, ADRSERVER_SMB);
  EXPECT_EQ(server.m_modified, 1);
  EXPECT_EQ(ShareOf(created.book, 3).m_linkedServerId, 0);
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex + 1);
  EXPECT_TRUE(Doc().IsMachineModified());
  const ItemKey plans = MakeItemKey(ADRKIND_AIOSERVER, 3);
  ASSERT_GE(RowOf(plans), 0);
  EXPECT_EQ(qm::Utf16ToUtf8(List().GetCellText(RowOf(plans), COLUMN_NAME)), "Plans (Studio)");
  SelectKeys({plans});
  Shot("CMainFrame-NewServer");

  // A new number and name for the new server: the old number leaves book and list.
  const auto renumber = [](std::u16string number, std::u16string name) {
    return OnEditor(IDD_SERVER_MEMBER, [number, name](qm::ui::CTemplateDialog& dialog) {
      qmtest::ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
      qmtest::Retype(Edit(dialog, IDC_NUMBER), number);
      if (!name.empty()) qmtest::Retype(Edit(dialog, IDC_SERVER_NAME), name);
      qmtest::Press(dialog, qm::ui::IDOK);
    });
  };
  CommandWithEditor(ID_TOOL_EDIT, renumber(u"5", u"Plans (Studio 2)"));
  const BookState moved = State();
  EXPECT_NE(moved.book.Exists(3, ADRKIND_AIOSERVER), ADR_OK);
  ASSERT_EQ(moved.book.GetAioServer(5, &server), ADR_OK);
  EXPECT_EQ(server.GetName(), u"Plans (Studio 2)");
  EXPECT_EQ(server.m_shareName, u"Plans");
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex + 2);
  EXPECT_EQ(RowOf(plans), -1);
  EXPECT_GE(RowOf(MakeItemKey(ADRKIND_AIOSERVER, 5)), 0);

  // The shared server under a new number: its share data and its share-table link go
  // with it; the share fields stay locked and untouched.
  const ItemKey reception = MakeItemKey(ADRKIND_AIOSERVER, 1);
  SelectKeys({reception});
  CommandWithEditor(ID_TOOL_EDIT, renumber(u"9", u""));
  const BookState shared = State();
  EXPECT_NE(shared.book.Exists(1, ADRKIND_AIOSERVER), ADR_OK);
  ASSERT_EQ(shared.book.GetAioServer(9, &server), ADR_OK);
  EXPECT_EQ(server.GetName(), u"Scans (Reception)");
  EXPECT_EQ(server.m_serverType, ADRSERVER_SMB);
  EXPECT_EQ(server.m_shareName, u"Scans");
  EXPECT_EQ(server.m_path, u"\\Reception");
  EXPECT_EQ(server.m_modified, 1);
  const CAdrShareData share = ShareOf(shared.book, 9);
  EXPECT_EQ(share.m_linkedServerId, 9);
  EXPECT_EQ(share.m_shareName, u"Scans");
  EXPECT_EQ(share.m_folder, u"/srv/scans/reception");
  EXPECT_EQ(share.m_shareCreated, 1);
  EXPECT_EQ(TableValue(shared.table, 9), shareIndex);
  EXPECT_EQ(TableValue(shared.table, 1), 0);
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex + 3);
  EXPECT_EQ(RowOf(reception), -1);
  const ItemKey renumbered = MakeItemKey(ADRKIND_AIOSERVER, 9);
  ASSERT_GE(RowOf(renumbered), 0);
  SelectKeys({renumbered});
  Shot("CMainFrame-RenumberServer");

  // OK without a change records nothing.
  CommandWithEditor(ID_TOOL_EDIT, FillEditor(IDD_SERVER_MEMBER, {}));
  EXPECT_EQ(Doc().History().GetCurrentIndex(), firstIndex + 3);

  ExpectUndoAndRedoThrough({&start, &created, &moved, &shared});
}

TEST_F(RecordCommandsTest, APcFaxEntryMovedToAnotherGroupInItsEditorIsOneUndoStep) {
  StartOnMachine();
  AddPcFaxEntries(3, {{u"Branches", {1, 2}}, {u"Head Office", {3}}});
  SelectNode(NODE_PCFAX);
  FocusList();
  const BookState start = State();
  const int index = Doc().History().GetCurrentIndex();
  ASSERT_FALSE(Doc().IsPcFaxModified());
  SelectKeys({MakeItemKey(ADRKIND_PCFAX, 1)});

  CommandWithDialogs(ID_TOOL_EDIT,
                     {OnEditor(IDD_PCFAX_MEMBER,
                               [](qm::ui::CTemplateDialog& editor) {
                                 EXPECT_EQ(selecttest::ColumnTexts(ControlList(editor, IDC_PCFAX_GROUPS)),
                                           (std::vector<std::string>{"Branches"}));
                                 editor.CallAfter([&editor] { qmtest::Press(editor, IDC_GROUP_MEMBERSHIP); });
                               }),
                      {"chooser", [] { return ModalTemplate(IDD_MEMBERSHIP) != nullptr; },
                       [] {
                         qm::ui::CTemplateDialog& chooser = *ModalTemplate(IDD_MEMBERSHIP);
                         selecttest::SelectByName(ControlList(chooser, IDC_MEMBERSHIP_CHOSEN), {"Branches"});
                         qmtest::Press(chooser, IDC_MEMBERSHIP_DELETE);
                         selecttest::SelectByName(ControlList(chooser, IDC_MEMBERSHIP_SELECTABLE), {"Head Office"});
                         qmtest::Press(chooser, IDC_MEMBERSHIP_ADD);
                         EXPECT_EQ(selecttest::ColumnTexts(ControlList(chooser, IDC_MEMBERSHIP_CHOSEN)),
                                   (std::vector<std::string>{"Head Office"}));
                         qmtest::Press(chooser, qm::ui::IDOK);
                       }},
                      {"editor after the chooser", [] { return ModalTemplate(IDD_MEMBERSHIP) == nullptr; },
                       [] {
                         qm::ui::CTemplateDialog& editor = *ModalTemplate(IDD_PCFAX_MEMBER);
                         EXPECT_EQ(selecttest::ColumnTexts(ControlList(editor, IDC_PCFAX_GROUPS)),
                                   (std::vector<std::string>{"Head Office"}));
                         qmtest::Press(editor, qm::ui::IDOK);
                       }}});

  const BookState moved = State();
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 1);
  CAdrGroupPcFax branches;
  CAdrGroupPcFax headOffice;
  ASSERT_EQ(moved.book.GetPcFaxGroup(1, &branches), ADR_OK);
  ASSERT_EQ(moved.book.GetPcFaxGroup(2, &headOffice), ADR_OK);
  EXPECT_FALSE(branches.IsMember(1));
  EXPECT_TRUE(branches.IsMember(2));
  EXPECT_TRUE(headOffice.IsMember(1));
  EXPECT_TRUE(headOffice.IsMember(3));
  EXPECT_EQ(branches.GetMemberCount(), 1);
  EXPECT_EQ(headOffice.GetMemberCount(), 2);
  // Both groups whose membership changed carry a new update time; the entry is unchanged.
  CAdrGroupPcFax before;
  ASSERT_EQ(start.book.GetPcFaxGroup(1, &before), ADR_OK);
  EXPECT_NE(branches.m_updateTime, before.m_updateTime);
  ASSERT_EQ(start.book.GetPcFaxGroup(2, &before), ADR_OK);
  EXPECT_NE(headOffice.m_updateTime, before.m_updateTime);
  CAdrMemberPcFax entry;
  CAdrMemberPcFax original;
  ASSERT_EQ(moved.book.GetPcFax(1, &entry), ADR_OK);
  ASSERT_EQ(start.book.GetPcFax(1, &original), ADR_OK);
  EXPECT_TRUE(entry.IsEqual(&original));
  // The rows show the update times the records now carry.
  EXPECT_EQ(List().GetCellText(RowOf(MakeItemKey(ADRKIND_PCFAX, 1)), COLUMN_UPDATED_ON), entry.GetUpdatedOnText());
  EXPECT_EQ(List().GetCellText(RowOf(MakeItemKey(ADRKIND_PCFAXGROUP, 1)), COLUMN_UPDATED_ON),
            branches.GetUpdatedOnText());
  EXPECT_EQ(List().GetCellText(RowOf(MakeItemKey(ADRKIND_PCFAXGROUP, 2)), COLUMN_UPDATED_ON),
            headOffice.GetUpdatedOnText());
  EXPECT_TRUE(Doc().IsPcFaxModified());
  EXPECT_FALSE(Doc().IsMachineModified());
  Shot("CMainFrame-MovePcFaxEntry");

  ExpectUndoAndRedoThrough({&start, &moved});
}

TEST_F(RecordCommandsTest, AFaxGroupRenumberedInItsEditorKeepsItsMembersInOneUndoStep) {
  StartOnMachine();
  SelectNode(NODE_FAX);
  FocusList();
  const BookState start = State();
  const int index = Doc().History().GetCurrentIndex();
  const ItemKey suppliers = MakeItemKey(ADRKIND_AIOFAXGROUP, 1);
  SelectKeys({suppliers});
  // OK on a changed group shows its members for confirmation first.
  CommandWithDialogs(
      ID_TOOL_EDIT,
      {OnEditor(IDD_FAX_GROUP,
                [](qm::ui::CTemplateDialog& dialog) {
                  qmtest::ClickCheck(dialog, IDC_SPECIFY_NUMBER, true);
                  qmtest::Retype(Edit(dialog, IDC_NUMBER), u"5");
                  dialog.CallAfter([&dialog] { qmtest::Press(dialog, qm::ui::IDOK); });
                }),
       OnEditor(IDD_GROUP_CONFIRM, [](qm::ui::CTemplateDialog& confirm) { qmtest::Press(confirm, qm::ui::IDOK); })});
  const BookState renumbered = State();
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 1);
  EXPECT_NE(renumbered.book.Exists(1, ADRKIND_AIOFAXGROUP), ADR_OK);
  CAdrGroupAioFax group;
  CAdrGroupAioFax original;
  ASSERT_EQ(renumbered.book.GetAioFaxGroup(5, &group), ADR_OK);
  ASSERT_EQ(start.book.GetAioFaxGroup(1, &original), ADR_OK);
  EXPECT_EQ(group.GetName(), u"Suppliers");
  EXPECT_EQ(group.m_indexKey, u"SUPPLIERS");
  EXPECT_EQ(group.GetMemberCount(), original.GetMemberCount());
  EXPECT_EQ(group.m_modified, 1);
  // The members of the group under its old number are marked modified; others are not.
  const struct {
    WORD contact;
    bool member;
  } contacts[] = {{2, true}, {15, true}, {17, true}, {21, true}, {30, true}, {4, false}, {1, false}};
  for (const auto& c : contacts) {
    EXPECT_EQ(group.IsMember(c.contact) != 0, c.member) << c.contact;
    CAdrMemberAioContact contact;
    ASSERT_EQ(renumbered.book.GetAioContact(c.contact, &contact), ADR_OK);
    EXPECT_EQ(contact.m_modified != 0, c.member) << c.contact;
  }
  EXPECT_TRUE(Doc().IsMachineModified());
  EXPECT_EQ(RowOf(suppliers), -1);
  const ItemKey moved = MakeItemKey(ADRKIND_AIOFAXGROUP, 5);
  ASSERT_GE(RowOf(moved), 0);
  EXPECT_EQ(Tree().GetSelectedNodeKind(), NODE_FAX);
  SelectKeys({moved});
  Shot("CMainFrame-RenumberFaxGroup");

  ExpectUndoAndRedoThrough({&start, &renumbered});
}

TEST_F(RecordCommandsTest, DeletingASharedServerAsksAboutItsShareAndCancelChangesNothing) {
  StartOnMachine();
  SelectNode(NODE_SERVER);
  FocusList();
  ShareServerOne();
  const BookState start = State();
  const int index = Doc().History().GetCurrentIndex();
  const ItemKey reception = MakeItemKey(ADRKIND_AIOSERVER, 1);
  const std::u16string question =
      u"/srv/scans/reception is shared as Scans. File(s) in this folder may be in use. Deleting the data will "
      u"cancel folder sharing. Do you still want to disable folder sharing?";

  // Cancel to the share question: the server, its share, its row and the history stay.
  SelectKeys({reception});
  m_answers.Answer(wxID_OK);
  m_answers.Answer(wxID_CANCEL);
  Command(ID_EDIT_DELETE);
  ASSERT_EQ(m_answers.Texts().size(), 2u);
  EXPECT_EQ(m_answers.Texts()[1], question);
  EXPECT_TRUE(SameState(State(), start));
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index);
  EXPECT_GE(RowOf(reception), 0);
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));

  // Yes: server and share data go in one step; the share leaves no extra entry.
  SelectKeys({reception});
  m_answers.Answer(wxID_OK);
  m_answers.Answer(wxID_YES);
  Command(ID_EDIT_DELETE);
  ASSERT_EQ(m_answers.Texts().size(), 4u);
  EXPECT_EQ(m_answers.Texts()[3], question);
  const BookState deleted = State();
  EXPECT_NE(deleted.book.Exists(1, ADRKIND_AIOSERVER), ADR_OK);
  EXPECT_EQ(ShareOf(deleted.book, 1).m_linkedServerId, 0);
  EXPECT_EQ(deleted.table.m_extraCount, 0);
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 1);
  EXPECT_EQ(RowOf(reception), -1);
  EXPECT_TRUE(Doc().IsMachineModified());
  Shot("CMainFrame-DeleteSharedServer");
  ExpectUndoAndRedoThrough({&start, &deleted});

  // No, after undoing: the server goes and its share stays as an extra entry of the table.
  Command(ID_EDIT_UNDO);
  ASSERT_GE(RowOf(reception), 0);
  SelectKeys({reception});
  m_answers.Answer(wxID_OK);
  m_answers.Answer(wxID_NO);
  Command(ID_EDIT_DELETE);
  const BookState kept = State();
  EXPECT_NE(kept.book.Exists(1, ADRKIND_AIOSERVER), ADR_OK);
  EXPECT_EQ(kept.table.m_extraCount, 1);
  EXPECT_EQ(TableValue(kept.table, kept.table.m_firstExtraKey), TableValue(start.table, 1));
  EXPECT_EQ(Doc().History().GetCurrentIndex(), index + 1);
  EXPECT_FALSE(Enabled(ID_EDIT_REDO));
  ExpectUndoAndRedoThrough({&start, &kept});
}

}  // namespace
