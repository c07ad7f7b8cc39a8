// Commands reached the way a person reaches them: keys pressed through the X server, menu
// commands sent as the menu bar and the context menus send them after their state pass,
// and toolbar buttons clicked with the mouse. Each enabled command does something that
// can be seen; a greyed command's key does nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/wizard.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "AddressBook/dialogs/AboutDlg.h"
#include "AddressBook/dialogs/DlgSearch.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/shell/rules/RecordPaste.h"
#include "AddressBook/views/rules/ListSort.h"
#include "ProgramFixture.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "support/DialogInput.h"
#include "support/DocAccess.h"
#include "support/ManualClock.h"
#include "support/MessageAnswers.h"
#include "support/ModalStepDriver.h"
#include "support/RecordingHelp.h"
#include "support/Screenshot.h"

namespace {

using namespace viewgui;
using qm::ui::ToWxCommandId;
using qm::ui::test::PumpEventsUntil;

constexpr char16_t kNoHelpText[] = u"No help is installed for Quillmate.";
// The caption of the library's import wizard in English.
constexpr char kImportWizardTitle[] = "Import Wizard";

// Answers every modal dialog at once, message boxes from a queue of answers and then with
// Cancel, every other dialog with Cancel; records what opened.
class DialogRecorder : public wxModalDialogHook {
 public:
  DialogRecorder() { Register(); }
  ~DialogRecorder() override { Unregister(); }
  int Count() const { return static_cast<int>(opened.size()); }

  std::vector<std::string> opened;
  std::vector<std::u16string> messages;
  std::deque<int> answers;

 protected:
  int Enter(wxDialog* dialog) override {
    opened.push_back(std::string(typeid(*dialog).name()) + " " + dialog->GetTitle().utf8_string());
    if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
      messages.push_back(qm::ui::FromWx(message->GetMessage()));
      if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
      }
    }
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

// The rectangle of the toolbar's item at `position` in the bar's client coordinates, asked
// from the toolkit (wx has no way to ask it on this platform). The toolkit's functions are
// looked up in the toolkit that wx has loaded.
std::optional<wxRect> ToolRect(wxToolBar& bar, int position) {
  using NthItem = void* (*)(void*, int);
  using Translate = int (*)(void*, void*, int, int, int*, int*);
  using Size = int (*)(void*);
  using TypeOf = std::size_t (*)();
  using IsA = int (*)(void*, std::size_t);
  using Child = void* (*)(void*);
  static const auto toolbarType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_type"));
  static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  static const auto binChild = reinterpret_cast<Child>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
  static const auto nthItem = reinterpret_cast<NthItem>(dlsym(RTLD_DEFAULT, "gtk_toolbar_get_nth_item"));
  static const auto translate = reinterpret_cast<Translate>(dlsym(RTLD_DEFAULT, "gtk_widget_translate_coordinates"));
  static const auto width = reinterpret_cast<Size>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
  static const auto height = reinterpret_cast<Size>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
  if (!nthItem || !translate || !width || !height || !toolbarType || !isA || !binChild) return std::nullopt;
  // wx may hold the toolkit's toolbar inside a box of its own.
  void* toolbar = bar.GetHandle();
  if (toolbar && !isA(toolbar, toolbarType())) toolbar = binChild(toolbar);
  if (toolbar == nullptr || !isA(toolbar, toolbarType())) return std::nullopt;
  void* item = nthItem(toolbar, position);
  int x = 0;
  int y = 0;
  if (item == nullptr || !translate(item, toolbar, 0, 0, &x, &y)) return std::nullopt;
  return wxRect(x, y, width(item), height(item));
}

std::size_t RecordCount(const CAdrData& book) {
  std::size_t count = 0;
  for (const WORD kind : {ADRKIND_AIOCONTACT, ADRKIND_AIOSERVER, ADRKIND_PCFAX, ADRKIND_AIOFAXGROUP,
                          ADRKIND_AIOEMAILGROUP, ADRKIND_PCFAXGROUP}) {
    count += book.GetCount(kind);
  }
  return count;
}

class CommandRoutingTest : public ProgramTest {
 protected:
  // The state pass the frame makes at idle time and before its menus open, over the menu
  // bar and the toolbar.
  void UpdateCommandStates() { Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE); }
  wxMenuItem& MenuItem(UINT command) const {
    wxMenuItem* item = Frame().GetMenuBar()->FindItem(ToWxCommandId(command));
    EXPECT_NE(item, nullptr) << command;
    return *item;
  }
  bool MenuEnabled(UINT command) {
    UpdateCommandStates();
    return MenuItem(command).IsEnabled();
  }
  bool ToolEnabled(UINT command) {
    UpdateCommandStates();
    return Frame().StandardToolBar()->GetToolEnabled(ToWxCommandId(command));
  }
  // A command of the menu bar, sent as the menu bar sends a click on it (a greyed item
  // sends nothing).
  void MenuCommand(UINT command) {
    UpdateCommandStates();
    Frame().ProcessCommand(ToWxCommandId(command));
    Pump();
  }
  // Brings the frame to the front with the focus in `window`, as a click there would.
  void FocusOn(wxWindow& window) {
    Frame().Raise();
    window.SetFocus();
    // The focus may land in an inner window of `window`, or in the control that holds it.
    PumpEventsUntil(
        [&] {
          wxWindow* focus = wxWindow::FindFocus();
          return focus && (focus == &window || window.IsDescendant(focus) || focus->IsDescendant(&window));
        },
        std::chrono::seconds(3));
    Pump();
  }
  void FocusOnList() { FocusOn(*List().ListCtrl()->RowsWindow()); }
  // One key pressed through the X server.
  static void Press(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator().Char(key, modifiers);
    Pump();
  }
  static void ClickAt(const wxPoint& screenPoint) {
    wxUIActionSimulator input;
    input.MouseMove(screenPoint);
    input.MouseClick();
    Pump();
  }
  void ClickRow(int row) {
    Rows().EnsureVisible(row);
    Pump();
    wxRect rect;
    ASSERT_TRUE(Rows().GetItemRect(row, rect));
    Frame().Raise();
    ClickAt(List().ListCtrl()->RowsWindow()->ClientToScreen(rect.GetPosition() + wxSize(60, rect.GetHeight() / 2)));
  }
  void ClickNode(NodeKind node) {
    wxRect text;
    ASSERT_TRUE(Tree().GetBoundingRect(Tree().GetNode(node), text, true));
    Frame().Raise();
    ClickAt(Tree().ClientToScreen(text.GetPosition() + wxSize(4, text.GetHeight() / 2)));
  }
  // Clicks a toolbar button with the mouse, in the middle of the button the toolkit laid out.
  void ClickTool(UINT command) {
    wxToolBar& bar = *Frame().StandardToolBar();
    const int position = bar.GetToolPos(ToWxCommandId(command));
    ASSERT_GE(position, 0) << "no toolbar button for command " << command;
    const std::optional<wxRect> rect = ToolRect(bar, position);
    ASSERT_TRUE(rect.has_value());
    Frame().Raise();
    ClickAt(bar.ClientToScreen(rect->GetPosition() + rect->GetSize() / 2));
  }
  std::size_t Count(WORD kind) const {
    CAdrData book;
    return Doc().GetCurrentBook(book) ? book.GetCount(kind) : 0;
  }
  int RowOfContact(WORD id) const { return RowOf(KEY_CONTACT | id); }
};

// ---------------------------------------------------------------------------------------
// The application object's commands.

TEST_F(CommandRoutingTest, ExitThroughTheFileMenuAsksAboutAModifiedBookAndCancelKeepsTheWindow) {
  StartOffline();
  Doc().SetPcFaxModified(true);
  {
    DialogRecorder dialogs;
    dialogs.answers = {wxID_CANCEL};
    MenuCommand(ID_APP_EXIT);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(GetMainFrame(), nullptr);
  }
  // No: the books stay unsaved and the program ends.
  DialogRecorder dialogs;
  dialogs.answers = {wxID_NO};
  MenuCommand(ID_APP_EXIT);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(PumpEventsUntil([] { return GetMainFrame() == nullptr; }, std::chrono::seconds(5)));
}

TEST_F(CommandRoutingTest, ExitThroughTheFileMenuWithoutChangesClosesAtOnce) {
  StartOffline();
  DialogRecorder dialogs;
  EXPECT_TRUE(MenuEnabled(ID_APP_EXIT));
  MenuCommand(ID_APP_EXIT);
  EXPECT_TRUE(PumpEventsUntil([] { return GetMainFrame() == nullptr; }, std::chrono::seconds(5)));
  EXPECT_EQ(dialogs.Count(), 0);
}

TEST_F(CommandRoutingTest, AboutThroughTheHelpMenuShowsTheAboutDialog) {
  StartOffline();
  EXPECT_TRUE(MenuEnabled(ID_APP_ABOUT));
  bool shown = false;
  qmtest::ModalStepDriver driver;
  driver.Then("about dialog with the focus",
              [] {
                CAboutDlg* about = qmtest::ModalDialog<CAboutDlg>();
                wxWindow* focus = wxWindow::FindFocus();
                return about != nullptr && focus != nullptr && about->IsDescendant(focus);
              },
              [&shown] {
                CAboutDlg* about = qmtest::ModalDialog<CAboutDlg>();
                shown = true;
                qmtest::SaveScreenshot(*about, "HelpMenuAbout");
                // Enter, as the person presses it, is OK: the window closes.
                wxUIActionSimulator().Char(WXK_RETURN);
              });
  driver.Then("about closed by Enter", [] { return qmtest::ModalDialog<CAboutDlg>() == nullptr; }, [] {});
  driver.RunSteps([&] {
    MenuCommand(ID_APP_ABOUT);
    return 0;
  });
  EXPECT_TRUE(shown);
}

TEST_F(CommandRoutingTest, HelpTopicsAndF1AnswerEvenWithoutAHelpViewer) {
  StartOffline();
  {
    DialogRecorder dialogs;
    EXPECT_TRUE(MenuEnabled(ID_HELP));
    MenuCommand(ID_HELP);
    FocusOnList();
    Press(WXK_F1);
    // The search box, where the focus is when the program starts, hands F1 on too.
    FocusOn(*Frame().SearchBar()->SearchEdit());
    Press(WXK_F1);
    EXPECT_EQ(dialogs.messages, (std::vector<std::u16string>{kNoHelpText, kNoHelpText, kNoHelpText}));
  }
  // With a viewer the book opens at the main window's topic, without a message.
  qmtest::RecordingHelpViewer viewer;
  DialogRecorder dialogs;
  FocusOnList();
  Press(WXK_F1);
  EXPECT_EQ(viewer.Contexts(), (std::vector<DWORD>{0x20000 + IDR_MAINFRAME}));
  EXPECT_EQ(dialogs.Count(), 0);
}

// The Help button of each dialog the main window opens answers: with no help viewer, a
// message says that no help is installed.
TEST_F(CommandRoutingTest, TheHelpButtonsOfTheDialogsAnswer) {
  StartOnMachine();
  struct Case {
    UINT command;
    UINT templateId;
    UINT helpButton;
  };
  const Case cases[] = {
      {ID_FILE_ENVIRONMENT, IDD_CONFIGURATION, IDC_DLG_HELP},
      {ID_VIEW_CUSTOMIZE, IDD_DISPLAY_ITEM_CONFIG, IDC_DLG_HELP},
      {ID_NEW_PCFAX_ENTRY, IDD_PCFAX_MEMBER, IDC_DLG_HELP},
      {ID_NEW_PCFAX_GROUP, IDD_PCFAX_GROUP, IDC_DLG_HELP},
      {ID_FILE_CONNECT_ANOTHER, IDD_CONNECTION_TYPE, IDC_DLG_HELP},
      {ID_NEW_CONTACT, IDD_CONTACT_MEMBER, IDC_DLG_HELP},
      {ID_NEW_SERVER, IDD_SERVER_MEMBER, IDC_DLG_HELP},
      {ID_NEW_FAX_GROUP, IDD_FAX_GROUP, IDC_DLG_HELP},
      {ID_NEW_EMAIL_GROUP, IDD_EMAIL_GROUP, IDC_DLG_HELP},
      {ID_TOOL_EMAIL_SETTINGS, IDD_EMAIL_MESSAGE, IDC_DLG_HELP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    qmtest::MessageAnswers messages;
    qmtest::ModalStepDriver driver;
    driver.Then("dialog", [&] {
      auto* dialog = qmtest::ModalDialog<qm::ui::CTemplateDialog>();
      return dialog != nullptr && dialog->TemplateId() == c.templateId;
    },
                [&] {
                  auto* dialog = qmtest::ModalDialog<qm::ui::CTemplateDialog>();
                  qmtest::Press(*dialog, c.helpButton);
                  EXPECT_EQ(messages.Texts(), (std::vector<std::u16string>{kNoHelpText}));
                  qmtest::Press(*dialog, qm::ui::IDCANCEL);
                });
    driver.RunSteps([&] {
      MenuCommand(c.command);
      return 0;
    });
  }
}

// ---------------------------------------------------------------------------------------
// The active view is the pane last worked in.

TEST_F(CommandRoutingTest, CopyAndDeleteStayEnabledForASelectedRowWhileTheFocusIsInABar) {
  StartOnMachine();
  ClickNode(NODE_CONTACT);
  EXPECT_EQ(Frame().GetActivePaneKind(), 1);
  ClickRow(2);
  ASSERT_EQ(List().GetSelectedRows(), (std::vector<int>{2}));
  EXPECT_EQ(Frame().GetActivePaneKind(), 2);
  // The focus leaves the views, as when a menu opens or a bar is clicked.
  FocusOn(*Frame().SearchBar()->SearchEdit());
  EXPECT_EQ(Frame().GetActivePaneKind(), 2);
  EXPECT_TRUE(MenuEnabled(ID_EDIT_COPY));
  EXPECT_TRUE(MenuEnabled(ID_EDIT_DELETE));
  EXPECT_TRUE(ToolEnabled(ID_EDIT_COPY));
  EXPECT_TRUE(ToolEnabled(ID_EDIT_DELETE));
  // The toolbar's Copy takes the selected row.
  qmtest::DocAccess(Doc()).CopyBuffer().Clear();
  ClickTool(ID_EDIT_COPY);
  PumpEventsUntil([&] { return RecordCount(Doc().CopyBuffer().selection) != 0; }, std::chrono::seconds(3));
  EXPECT_EQ(Doc().CopyBuffer().selection.GetCount(ADRKIND_AIOCONTACT), 1u);
  // Back in the tree, they are greyed.
  ClickNode(NODE_CONTACT);
  EXPECT_EQ(Frame().GetActivePaneKind(), 1);
  EXPECT_FALSE(MenuEnabled(ID_EDIT_COPY));
  EXPECT_FALSE(ToolEnabled(ID_EDIT_DELETE));
}

// ---------------------------------------------------------------------------------------
// Keys of greyed commands do nothing; keys in text fields act on the text.

TEST_F(CommandRoutingTest, ACopyReplacesTheRecordsOfTheCopyBefore) {
  StartOnMachine();
  ClickNode(NODE_CONTACT);
  ClickRow(0);
  Press('c', wxMOD_CONTROL);
  ClickRow(1);
  Press('c', wxMOD_CONTROL);
  EXPECT_EQ(Doc().CopyBuffer().selection.GetCount(ADRKIND_AIOCONTACT), 1u);
  // Pasting on the Contact node adds that one contact.
  const std::size_t contacts = Count(ADRKIND_AIOCONTACT);
  ClickNode(NODE_CONTACT);
  Press('v', wxMOD_CONTROL);
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), contacts + 1);
}

TEST_F(CommandRoutingTest, ControlVOnThePcFaxNodeDoesNotPasteAContactWithoutAFaxNumber) {
  StartOnMachine();
  ClickNode(NODE_CONTACT);
  const int row = RowOfContact(33);  // Usman, Bilal: no fax number
  ASSERT_GE(row, 0);
  ClickRow(row);
  Press('c', wxMOD_CONTROL);
  ASSERT_EQ(Doc().CopyBuffer().selection.GetCount(ADRKIND_AIOCONTACT), 1u);
  ClickNode(NODE_PCFAX);
  ASSERT_EQ(Tree().GetSelectedNodeKind(), NODE_PCFAX);
  EXPECT_FALSE(MenuEnabled(ID_EDIT_PASTE));
  const std::size_t entries = Count(ADRKIND_PCFAX);
  const int snapshots = Doc().History().GetSnapshotCount();
  DialogRecorder dialogs;
  Press('v', wxMOD_CONTROL);
  Press(WXK_INSERT, wxMOD_SHIFT);
  EXPECT_EQ(Count(ADRKIND_PCFAX), entries);
  EXPECT_EQ(Doc().History().GetSnapshotCount(), snapshots);
  EXPECT_FALSE(Doc().IsPcFaxModified());
  EXPECT_EQ(dialogs.Count(), 0);
}

TEST_F(CommandRoutingTest, DeleteWithTheTreeFocusedLeavesTheListsHiddenSelectionAlone) {
  StartOnMachine();
  ClickNode(NODE_CONTACT);
  ClickRow(0);
  ASSERT_EQ(List().GetSelectedRows().size(), 1u);
  ClickNode(NODE_CONTACT);
  const std::size_t contacts = Count(ADRKIND_AIOCONTACT);
  DialogRecorder dialogs;
  dialogs.answers = {wxID_OK};
  const std::pair<int, int> keys[] = {{WXK_DELETE, wxMOD_NONE}, {WXK_RETURN, wxMOD_NONE}, {'a', wxMOD_CONTROL},
                                       {'c', wxMOD_CONTROL}};
  for (const auto& [key, modifiers] : keys) Press(key, modifiers);
  EXPECT_EQ(dialogs.Count(), 0);
  EXPECT_EQ(Count(ADRKIND_AIOCONTACT), contacts);
  EXPECT_EQ(List().GetSelectedRows().size(), 1u);
  EXPECT_EQ(RecordCount(Doc().CopyBuffer().selection), 0u);
  // In the list the same keys work: Delete asks first.
  ClickRow(0);
  dialogs.answers = {wxID_CANCEL};
  Press(WXK_DELETE);
  EXPECT_EQ(dialogs.messages, (std::vector<std::u16string>{u"Are you sure you want to delete the selected data?"}));
}

TEST_F(CommandRoutingTest, ControlCAndControlAInTheDetailPanelActOnItsText) {
  StartOnMachine();
  ClickNode(NODE_CONTACT);
  ClickRow(0);
  wxTextCtrl* field = nullptr;
  PumpEventsUntil(
      [&] {
        for (wxWindow* child : Detail().GetChildren()) {
          auto* text = dynamic_cast<wxTextCtrl*>(child);
          if (text && text->IsShown() && text->GetValue().length() > 4) {
            field = text;
            return true;
          }
        }
        return false;
      },
      std::chrono::seconds(3));
  ASSERT_NE(field, nullptr);
  FocusOn(*field);
  EXPECT_EQ(Frame().GetActivePaneKind(), 3);
  field->SetSelection(0, 4);
  const wxString selected = field->GetStringSelection();
  qmtest::DocAccess(Doc()).CopyBuffer().Clear();
  {
    wxClipboardLocker clipboard;
    wxTheClipboard->Clear();
  }
  Press('c', wxMOD_CONTROL);
  EXPECT_EQ(RecordCount(Doc().CopyBuffer().selection), 0u);
  wxTextDataObject copied;
  {
    wxClipboardLocker clipboard;
    ASSERT_FALSE(!clipboard);
    ASSERT_TRUE(wxTheClipboard->GetData(copied));
  }
  EXPECT_EQ(copied.GetText(), selected);
  // Ctrl+A selects the field's text, not the list's rows.
  Press('a', wxMOD_CONTROL);
  EXPECT_EQ(field->GetStringSelection(), field->GetValue());
  EXPECT_EQ(List().GetSelectedRows().size(), 1u);
}

// In the search box, text keys act on its text and the frame's other accelerators run
// their commands.
TEST_F(CommandRoutingTest, TheSearchBoxKeepsItsTextKeysAndHandsOnTheOtherAccelerators) {
  StartOnMachine();
  wxTextCtrl& search = *Frame().SearchBar()->SearchEdit();
  FocusOn(search);
  const struct {
    long caret;
    int key;
    const char* value;
    long caretAfter;
  } cases[] = {
      {16, WXK_LEFT, "alpha beta gamma", 11}, {0, WXK_RIGHT, "alpha beta gamma", 5},
      {16, WXK_BACK, "alpha beta ", 11},      {0, WXK_DELETE, " beta gamma", 0},
      {16, WXK_HOME, "alpha beta gamma", 0},  {0, WXK_END, "alpha beta gamma", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    search.ChangeValue("alpha beta gamma");
    search.SetInsertionPoint(c.caret);
    Press(c.key, wxMOD_CONTROL);
    EXPECT_EQ(search.GetValue().utf8_string(), c.value);
    EXPECT_EQ(search.GetInsertionPoint(), c.caretAfter);
  }
  search.ChangeValue("");

  // Ctrl+S saves a changed machine book: the machine receives the change.
  CAdrData book;
  ASSERT_TRUE(Doc().GetCurrentBook(book));
  CAdrMemberAioContact contact;
  ASSERT_EQ(book.GetAioContact(1, &contact), ADR_OK);
  contact.SetName(u"Saved From Search");
  ASSERT_TRUE(Doc().History().BeginEdit());
  Doc().History().SetAioContact(&contact);
  ASSERT_TRUE(Doc().History().EndEdit(nullptr));
  Doc().SetMachineModified(true);
  {
    DialogRecorder dialogs;
    Press('s', wxMOD_CONTROL);
    EXPECT_TRUE(PumpEventsUntil([&] { return !Doc().IsMachineModified(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(dialogs.messages.empty()) << qm::Utf16ToUtf8(dialogs.messages.front());
  }
  EXPECT_NE(m_machine->Control("dump").find("Saved From Search"), std::string::npos);

  // Ctrl+F opens the Search dialog.
  FocusOn(search);
  Press('f', wxMOD_CONTROL);
  EXPECT_TRUE(PumpEventsUntil([&] { return List().SearchDialog() != nullptr; }, std::chrono::seconds(3)));
}

TEST_F(CommandRoutingTest, TypeAheadTakesCharactersTypedWithShift) {
  StartOnMachine();
  ClickNode(NODE_CONTACT);
  MenuCommand(ID_VIEW_SORT_NAME);
  ASSERT_EQ(List().GetSortColumnId(), COLUMN_NAME);
  FocusOnList();
  // The two keys come one right after the other, as a person types them, however long the
  // machine takes to deliver them.
  qmtest::ManualClock clock;
  const qm::ScopedClock scoped(clock);
  Press('h', wxMOD_SHIFT);
  Press('u');
  ASSERT_EQ(List().GetSelectedRows().size(), 1u);
  EXPECT_EQ(List().GetSelectedRows().front(), RowOfContact(13));  // Hughes, Daniel
}

// ---------------------------------------------------------------------------------------
// Every command of the menu bar and of the context menus, in the states a person reaches:
// each enabled item shows what the table names for it, and no message box but the
// question the table names; a greyed item's key changes nothing.

// What a person sees an enabled command do.
enum class Sees {
  Dialog,        // the program's dialog of template `id` opens
  Question,      // the question of string `id` is asked
  PcFaxSaved,    // the PC-Fax book is written to its file, or a book without one asks for it
                 // in a file chooser for saving .qad files
  SaveChooser,   // a file chooser for saving files of extension `extension`
  OpenChooser,   // a file chooser for opening files of extension `extension`
  ImportWizard,  // the library's import wizard opens
  MachineRead,   // the machine is asked for its book (with no machine connected, nothing)
  MachineWrite,  // the machine is sent the book's change and holds it (with no machine
                 // connected, nothing); the test changes the book first
  RowEditor,     // the editor of the selected row's kind opens
  Clipboard,     // the program's clipboard holds the records of the selected rows
  PastedRows,    // the list shows more rows: the clipboard's records were added
  AllSelected,   // every row of the list is selected
  SearchWindow,  // the Search window opens beside the list
  BarToggled,    // the command's bar shows when it was hidden and hides when it was shown
  Sorted,        // the list is sorted by the command's column, the other way when it already was
  HelpTopic,     // help opens at the main window's topic
  BookStep,      // the book shown goes one step back or forward
  JoinedGroup,   // the selected PC-Fax entries are members of the group the item names
};

struct Effect {
  UINT command;
  Sees sees;
  UINT id = 0;
  const char* extension = nullptr;
};

constexpr Effect kEffects[] = {
    {ID_FILE_NEW_PCFAX, Sees::Question, IDS_DISCARD_PCFAX_FOR_NEW},
    {ID_FILE_OPEN_PCFAX, Sees::Question, IDS_DISCARD_PCFAX_FOR_OPEN},
    {ID_FILE_SAVE_ALL, Sees::PcFaxSaved},
    {ID_FILE_SAVE_ALL, Sees::MachineWrite},
    {ID_FILE_SAVE_PCFAX, Sees::PcFaxSaved},
    {ID_FILE_SAVE_PCFAX_AS, Sees::SaveChooser, 0, "qad"},
    {ID_FILE_SAVE_MACHINE, Sees::MachineWrite},
    {ID_FILE_IMPORT, Sees::ImportWizard},
    {ID_FILE_EXPORT, Sees::Dialog, IDD_EXPORT_FROM},
    {ID_FILE_BACKUP, Sees::SaveChooser, 0, "qbk"},
    {ID_FILE_RESTORE, Sees::OpenChooser, 0, "qbk"},
    {ID_FILE_CHECK_UPDATE, Sees::MachineRead},
    {ID_FILE_CONNECT_ANOTHER, Sees::Dialog, IDD_CONNECTION_TYPE},
    {ID_FILE_DISTRIBUTE, Sees::Dialog, IDD_DISTRIBUTION},
    {ID_FILE_ENVIRONMENT, Sees::Dialog, IDD_CONFIGURATION},
    {ID_APP_EXIT, Sees::Question, IDS_SAVE_CHANGES_QUESTION},
    {ID_EDIT_UNDO, Sees::BookStep},
    {ID_EDIT_REDO, Sees::BookStep},
    {ID_EDIT_COPY, Sees::Clipboard},
    {ID_EDIT_PASTE, Sees::PastedRows},
    {ID_EDIT_DELETE, Sees::Question, IDS_CONFIRM_DELETE},
    {ID_EDIT_SELECT_ALL, Sees::AllSelected},
    {ID_EDIT_FIND, Sees::SearchWindow},
    {ID_VIEW_STANDARD_TOOLBAR, Sees::BarToggled},
    {ID_VIEW_SEARCH_BAR, Sees::BarToggled},
    {ID_VIEW_STATUS_BAR, Sees::BarToggled},
    {ID_VIEW_CUSTOMIZE, Sees::Dialog, IDD_DISPLAY_ITEM_CONFIG},
    {ID_NEW_CONTACT, Sees::Dialog, IDD_CONTACT_MEMBER},
    {ID_NEW_FAX_GROUP, Sees::Dialog, IDD_FAX_GROUP},
    {ID_NEW_EMAIL_GROUP, Sees::Dialog, IDD_EMAIL_GROUP},
    {ID_NEW_SERVER, Sees::Dialog, IDD_SERVER_MEMBER},
    {ID_NEW_PCFAX_ENTRY, Sees::Dialog, IDD_PCFAX_MEMBER},
    {ID_NEW_PCFAX_GROUP, Sees::Dialog, IDD_PCFAX_GROUP},
    {ID_TOOL_EDIT, Sees::RowEditor},
    {ID_TOOL_EMAIL_SETTINGS, Sees::Dialog, IDD_EMAIL_MESSAGE},
    {ID_HELP, Sees::HelpTopic},
    {ID_APP_ABOUT, Sees::Dialog, IDD_ABOUTBOX},
};

// The editor that Edit opens for a row of each kind.
constexpr std::pair<WORD, UINT> kRowEditors[] = {
    {ADRKIND_AIOCONTACT, IDD_CONTACT_MEMBER}, {ADRKIND_AIOSERVER, IDD_SERVER_MEMBER},
    {ADRKIND_PCFAX, IDD_PCFAX_MEMBER},        {ADRKIND_AIOFAXGROUP, IDD_FAX_GROUP},
    {ADRKIND_AIOEMAILGROUP, IDD_EMAIL_GROUP}, {ADRKIND_PCFAXGROUP, IDD_PCFAX_GROUP},
};

constexpr WORD kRecordKinds[] = {ADRKIND_AIOCONTACT,    ADRKIND_AIOSERVER,     ADRKIND_PCFAX,
                                 ADRKIND_AIOFAXGROUP, ADRKIND_AIOEMAILGROUP, ADRKIND_PCFAXGROUP};

// What a command is seen to do: the table's entries, each View > Sort command sorting and
// each item of the Current Membership submenu joining its group.
std::vector<Effect> EffectsOf(UINT command) {
  std::vector<Effect> effects;
  for (const Effect& effect : kEffects) {
    if (effect.command == command) effects.push_back(effect);
  }
  if (SortCommandFromColumnId(SortCommandToColumnId(command)) == command) effects.push_back({command, Sees::Sorted});
  if (command >= ID_MEMBERSHIP_FIRST && command < ID_MEMBERSHIP_FIRST + ADR_MAX_PCFAXGROUP) {
    effects.push_back({command, Sees::JoinedGroup});
  }
  return effects;
}

bool SameBook(const CAdrData& a, const CAdrData& b) {
  return a.IsEqualPcFax(&b) && a.IsEqualAioFax(&b) && a.IsEqualAioEmail(&b) && a.IsEqualAioContact(&b) &&
         a.IsEqualAioServer(&b) && a.IsEqualSubComm(&b);
}

// A modal window as a person tells it: a message box by its text, a dialog by its
// template, a file chooser by what it does and the files it offers, a wizard by its title.
struct ShownWindow {
  std::u16string message;
  UINT templateId = 0;
  bool fileChooser = false;
  bool saving = false;
  std::string wildcard;
  bool wizard = false;
  std::string title;
};

// Answers every modal window at once with Cancel and notes what it was.
class WindowRecorder : public wxModalDialogHook {
 public:
  WindowRecorder() { Register(); }
  ~WindowRecorder() override { Unregister(); }

  std::vector<ShownWindow> shown;

  std::vector<std::u16string> Messages() const {
    std::vector<std::u16string> texts;
    for (const ShownWindow& window : shown) {
      if (!window.message.empty()) texts.push_back(window.message);
    }
    return texts;
  }

 protected:
  int Enter(wxDialog* dialog) override {
    ShownWindow window;
    window.title = dialog->GetTitle().utf8_string();
    if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) window.message = qm::ui::FromWx(message->GetMessage());
    if (auto* templated = dynamic_cast<qm::ui::CTemplateDialog*>(dialog)) window.templateId = templated->TemplateId();
    if (auto* chooser = dynamic_cast<wxFileDialog*>(dialog)) {
      window.fileChooser = true;
      window.saving = chooser->HasFlag(wxFD_SAVE);
      window.wildcard = chooser->GetWildcard().utf8_string();
    }
    window.wizard = dynamic_cast<wxWizard*>(dialog) != nullptr;
    shown.push_back(std::move(window));
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}
};

class CommandTableTest : public CommandRoutingTest {
 protected:
  struct State {
    std::string name;
    NodeKind node;
    std::vector<int> rows;
    bool treeActive;
    // Rows selected by their records, wherever earlier commands sorted them.
    std::vector<ItemKey> records = {};
    // Two edits of the first contact, the second undone: Undo and Redo both have a step.
    bool undoAndRedo = false;
  };

  // What a person can see of the program at one moment.
  struct Seen {
    std::size_t windows = 0;
    std::size_t requests = 0;
    std::size_t helpRequests = 0;
    bool toolBar = false;
    bool searchBar = false;
    bool statusBar = false;
    bool searchWindow = false;
    BOOL pcFaxModified = FALSE;
    BOOL machineModified = FALSE;
    std::vector<int> selected;
    std::vector<ItemKey> selectedKeys;
    std::vector<ItemKey> rows;
    int sortColumn = -1;
    bool ascending = true;
    CAdrData book;
    std::u16string pcFaxFile;
    std::optional<std::filesystem::file_time_type> pcFaxWritten;
    // The number of the clipboard's records of each kind of kRecordKinds.
    std::vector<std::size_t> clipboard;
  };

  void StartTable(bool onMachine) {
    if (onMachine) {
      StartOnMachine();
    } else {
      StartOffline();
    }
    m_help.emplace();
  }

  Seen See(const WindowRecorder& windows) const {
    Seen seen;
    seen.windows = windows.shown.size();
    seen.requests = m_machine ? m_machine->Commands().size() : 0;
    seen.helpRequests = m_help->requests.size();
    seen.toolBar = Frame().StandardToolBar()->IsShown();
    seen.searchBar = Frame().SearchBar()->IsShown();
    seen.statusBar = Frame().GetStatusBar() && Frame().GetStatusBar()->IsShown();
    seen.searchWindow = List().SearchDialog() != nullptr && List().SearchDialog()->IsShown() &&
                        List().SearchDialog()->TemplateId() == IDD_SEARCH;
    seen.pcFaxModified = Doc().IsPcFaxModified();
    seen.machineModified = Doc().IsMachineModified();
    seen.selected = List().GetSelectedRows();
    seen.selectedKeys = List().GetSelectedKeys();
    seen.rows = Keys();
    seen.sortColumn = List().GetSortColumnId();
    seen.ascending = List().IsSortAscending();
    Doc().GetCurrentBook(seen.book);
    seen.pcFaxFile = Doc().GetPcFaxFileName();
    std::error_code error;
    const auto written = std::filesystem::last_write_time(qm::Utf16ToUtf8(seen.pcFaxFile), error);
    if (!error) seen.pcFaxWritten = written;
    for (const WORD kind : kRecordKinds) seen.clipboard.push_back(Doc().CopyBuffer().selection.GetCount(kind));
    return seen;
  }

  static bool Unchanged(const Seen& a, const Seen& b) {
    return a.windows == b.windows && a.requests == b.requests && a.helpRequests == b.helpRequests &&
           a.toolBar == b.toolBar && a.searchBar == b.searchBar && a.statusBar == b.statusBar &&
           a.searchWindow == b.searchWindow && a.pcFaxModified == b.pcFaxModified &&
           a.machineModified == b.machineModified && a.selected == b.selected && a.rows == b.rows &&
           a.sortColumn == b.sortColumn && a.ascending == b.ascending && SameBook(a.book, b.book) &&
           a.clipboard == b.clipboard && a.pcFaxWritten == b.pcFaxWritten;
  }

  // Whether `effect` of the command `item` shows between `before` and `after`.
  bool Shows(const Effect& effect, const wxMenuItem& item, const Seen& before, const Seen& after,
             const WindowRecorder& windows) const {
    const std::vector<ShownWindow> opened(windows.shown.begin() + static_cast<std::ptrdiff_t>(before.windows),
                                          windows.shown.end());
    const auto opens = [&](const std::function<bool(const ShownWindow&)>& match) {
      return std::any_of(opened.begin(), opened.end(), match);
    };
    // A request whose command names `what` ("read-contacts", "delete-write-contacts"...).
    const auto sent = [&](std::string_view what) {
      if (!m_machine) return true;
      const std::vector<std::string> commands = m_machine->Commands();
      return std::any_of(commands.begin() + static_cast<std::ptrdiff_t>(before.requests), commands.end(),
                         [&](const std::string& command) { return command.find(what) != std::string::npos; });
    };
    const auto chooser = [&](bool saving, std::string_view extension) {
      return opens([&](const ShownWindow& w) {
        return w.fileChooser && w.saving == saving && w.wildcard.find("*." + std::string(extension)) != std::string::npos;
      });
    };
    switch (effect.sees) {
      case Sees::Dialog:
        return opens([&](const ShownWindow& w) { return w.templateId == effect.id; });
      case Sees::Question:
        return opens([&](const ShownWindow& w) { return w.message == LoadAppString(effect.id); });
      case Sees::PcFaxSaved:
        if (before.pcFaxFile.empty()) return chooser(true, "qad");
        return after.pcFaxWritten.has_value() && after.pcFaxWritten != before.pcFaxWritten;
      case Sees::SaveChooser:
        return chooser(true, effect.extension);
      case Sees::OpenChooser:
        return chooser(false, effect.extension);
      case Sees::ImportWizard:
        return opens([&](const ShownWindow& w) { return w.wizard && w.title == kImportWizardTitle; });
      case Sees::MachineRead:
        return sent("read-");
      case Sees::MachineWrite:
        return sent("write-") && (!m_machine || m_machine->Control("dump").find(m_unsavedName) != std::string::npos);
      case Sees::RowEditor: {
        if (before.selectedKeys.empty()) return false;
        const WORD kind = KeyKind(before.selectedKeys.front());
        for (const auto& [rowKind, editor] : kRowEditors) {
          if (rowKind == kind) return opens([id = editor](const ShownWindow& w) { return w.templateId == id; });
        }
        return false;
      }
      case Sees::Clipboard: {
        // One record of each selected row's kind for each row, and no other.
        std::vector<std::size_t> selected;
        for (const WORD kind : kRecordKinds) {
          selected.push_back(static_cast<std::size_t>(std::count_if(
              before.selectedKeys.begin(), before.selectedKeys.end(), [&](ItemKey key) { return KeyKind(key) == kind; })));
        }
        return !before.selectedKeys.empty() && after.clipboard == selected;
      }
      case Sees::PastedRows:
        return after.rows.size() > before.rows.size();
      case Sees::AllSelected:
        return !after.rows.empty() && after.selected.size() == after.rows.size();
      case Sees::SearchWindow:
        return after.searchWindow;
      case Sees::BarToggled: {
        const UINT command = qm::ui::FromWxCommandId(item.GetId());
        if (command == ID_VIEW_STANDARD_TOOLBAR) return after.toolBar != before.toolBar;
        if (command == ID_VIEW_SEARCH_BAR) return after.searchBar != before.searchBar;
        return after.statusBar != before.statusBar;
      }
      case Sees::Sorted: {
        const int column = SortCommandToColumnId(effect.command);
        return after.sortColumn == column && (before.sortColumn != column || after.ascending != before.ascending);
      }
      case Sees::HelpTopic:
        return after.helpRequests > before.helpRequests &&
               m_help->Contexts().back() == static_cast<DWORD>(0x20000 + IDR_MAINFRAME);
      case Sees::BookStep:
        return !SameBook(before.book, after.book);
      case Sees::JoinedGroup:
        return JoinedGroup(item.GetItemLabelText(), before, after);
    }
    return false;
  }

  // The group the item names holds every selected PC-Fax entry (the offline test's state
  // with an entry of no group sees it join).
  static bool JoinedGroup(const wxString& groupName, const Seen& before, const Seen& after) {
    const auto members = [&](const CAdrData& book) {
      for (WORD id = 1; id <= ADR_MAX_PCFAXGROUP; ++id) {
        CAdrGroupPcFax group;
        if (book.GetPcFaxGroup(id, &group) != ADR_OK || qm::ui::ToWx(group.m_name) != groupName) continue;
        return std::all_of(before.selectedKeys.begin(), before.selectedKeys.end(),
                           [&](ItemKey key) { return KeyKind(key) == ADRKIND_PCFAX && group.IsMember(KeyId(key)); });
      }
      return false;
    };
    return !before.selectedKeys.empty() && members(after.book);
  }

  static std::string Describe(const Effect& effect) {
    switch (effect.sees) {
      case Sees::Dialog:
        return "open dialog " + std::to_string(effect.id);
      case Sees::Question:
        return "ask \"" + qm::Utf16ToUtf8(LoadAppString(effect.id)) + "\"";
      case Sees::PcFaxSaved:
        return "write the PC-Fax book's file, or ask for one";
      case Sees::SaveChooser:
        return std::string("open a file chooser to save .") + effect.extension;
      case Sees::OpenChooser:
        return std::string("open a file chooser to open .") + effect.extension;
      case Sees::ImportWizard:
        return "open the import wizard";
      case Sees::MachineRead:
        return "read the machine's book";
      case Sees::MachineWrite:
        return "write to the machine";
      case Sees::RowEditor:
        return "open the selected row's editor";
      case Sees::Clipboard:
        return "put the selected rows' records on the clipboard";
      case Sees::PastedRows:
        return "add the clipboard's records to the list";
      case Sees::AllSelected:
        return "select every row";
      case Sees::SearchWindow:
        return "open the Search window";
      case Sees::BarToggled:
        return "show or hide its bar";
      case Sees::Sorted:
        return "sort the list by its column";
      case Sees::HelpTopic:
        return "open help at the main window's topic";
      case Sees::BookStep:
        return "change the book one step";
      case Sees::JoinedGroup:
        return "make the selected entries members of its group";
    }
    return "?";
  }

  // Gives the machine book a change to save, as an edit would: the first contact takes a
  // name it has not had before.
  void ChangeMachineBook() {
    CAdrData book;
    ASSERT_TRUE(Doc().GetCurrentBook(book));
    CAdrMemberAioContact contact;
    ASSERT_EQ(book.GetAioContact(1, &contact), ADR_OK);
    m_unsavedName = "Renamed " + std::to_string(++m_renames);
    contact.SetName(qm::Utf8ToUtf16(m_unsavedName));
    ASSERT_TRUE(Doc().History().BeginEdit());
    Doc().History().SetAioContact(&contact);
    ASSERT_TRUE(Doc().History().EndEdit(nullptr));
  }

  // Puts the program in a state: the node, the steps to undo and redo, the selected rows,
  // the active view, a modified PC-Fax book (so that Exit asks instead of ending), an
  // unmodified machine book (so that the machine's commands go to the machine without a
  // question first) and the clipboard holding the state's selection.
  void Reach(const State& state) {
    // Windows a command left open (the search dialog) close first.
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end())) {
      if (window != GetMainFrame()) window->Close(true);
    }
    Pump();
    if (Tree().GetSelectedNodeKind() != state.node) SelectNode(state.node);
    if (state.undoAndRedo) {
      ChangeMachineBook();
      ChangeMachineBook();
      Doc().History().SetCurrentIndex(Doc().History().GetCurrentIndex() - 1);
      List().Refresh();
      Pump();
    }
    std::vector<int> rows = state.rows;
    for (const ItemKey record : state.records) {
      rows.push_back(RowOf(record));
      ASSERT_GE(rows.back(), 0) << state.name;
    }
    SelectRows(rows);
    if (!rows.empty()) Doc().CopySelection(qmtest::DocAccess(Doc()).CopyBuffer());
    Doc().SetPcFaxModified(true);
    Doc().SetMachineModified(false);
    if (state.treeActive) {
      FocusOn(Tree());
    } else {
      FocusOnList();
    }
    SelectRows(rows);
  }

  // Runs one command of a menu after the menu's state pass, or presses its key when the
  // pass greys it; `send` delivers the command as the menu does.
  void Check(const State& state, wxMenuItem& item, const std::function<void()>& update,
             const std::function<void()>& send) {
    const UINT command = qm::ui::FromWxCommandId(item.GetId());
    const std::string where = state.name + ": \"" + item.GetItemLabelText().utf8_string() + "\"";
    Reach(state);
    if (command == ID_EDIT_COPY) qmtest::DocAccess(Doc()).CopyBuffer().Clear();
    const std::vector<Effect> effects = EffectsOf(command);
    if (m_machine && std::any_of(effects.begin(), effects.end(),
                                 [](const Effect& effect) { return effect.sees == Sees::MachineWrite; })) {
      ChangeMachineBook();
    }
    update();
    WindowRecorder windows;
    const Seen before = See(windows);
    if (item.IsEnabled()) {
      ASSERT_FALSE(effects.empty()) << where << ": the table names nothing that command " << command << " does";
      send();
      const auto allShown = [&] {
        const Seen after = See(windows);
        return std::all_of(effects.begin(), effects.end(),
                           [&](const Effect& effect) { return Shows(effect, item, before, after, windows); });
      };
      PumpEventsUntil(allShown, std::chrono::seconds(5));
      const Seen after = See(windows);
      std::vector<std::u16string> questions;
      for (const Effect& effect : effects) {
        EXPECT_TRUE(Shows(effect, item, before, after, windows)) << where << " did not " << Describe(effect);
        if (effect.sees == Sees::Question) questions.push_back(LoadAppString(effect.id));
      }
      // No error box, nor any message but the question the command asks.
      const std::vector<std::u16string> messages = windows.Messages();
      EXPECT_EQ(messages, questions) << where << " showed a message box: "
                                     << (messages.empty() ? std::string() : qm::Utf16ToUtf8(messages.back()));
      return;
    }
    std::unique_ptr<wxAcceleratorEntry> accelerator(item.GetAccel());
    int key = accelerator ? accelerator->GetKeyCode() : 0;
    int modifiers = 0;
    if (accelerator) {
      if (accelerator->GetFlags() & wxACCEL_CTRL) modifiers |= wxMOD_CONTROL;
      if (accelerator->GetFlags() & wxACCEL_SHIFT) modifiers |= wxMOD_SHIFT;
    }
    if (command == ID_TOOL_EDIT) key = WXK_RETURN;
    if (key == 0) return;
    if (key >= 'A' && key <= 'Z') key = key - 'A' + 'a';
    Press(key, modifiers);
    Pump();
    EXPECT_TRUE(Unchanged(See(windows), before)) << where << ": the key of the greyed item did something";
  }

  void CheckMenu(const State& state, wxMenu& menu, const std::function<void()>& update,
                 const std::function<void(wxMenuItem&)>& send) {
    for (wxMenuItem* item : menu.GetMenuItems()) {
      if (item->IsSeparator()) continue;
      if (item->IsSubMenu()) {
        CheckMenu(state, *item->GetSubMenu(), update, send);
        continue;
      }
      Check(state, *item, update, [&] { send(*item); });
    }
  }

  void CheckMenuBar(const State& state) {
    wxMenuBar& bar = *Frame().GetMenuBar();
    for (std::size_t i = 0; i < bar.GetMenuCount(); ++i) {
      CheckMenu(
          state, *bar.GetMenu(i), [this] { UpdateCommandStates(); },
          [this](wxMenuItem& item) { Frame().ProcessCommand(&item); });
    }
  }

  // The context menu of the tree's node and of the list, built as they build them before
  // showing, with the same state pass, and their clicks sent as the open menu sends them.
  void CheckContextMenus(const State& state) {
    for (const bool list : {false, true}) {
      Reach(state);
      wxWindow& view = list ? static_cast<wxWindow&>(List()) : static_cast<wxWindow&>(Tree());
      std::unique_ptr<wxMenu> menu = list ? List().BuildContextMenu() : Tree().BuildNodeMenu(state.node);
      if (!menu) continue;
      menu->SetInvokingWindow(&view);
      CheckMenu(
          state, *menu, [&menu] { menu->UpdateUI(); },
          [&menu](wxMenuItem& item) { menu->SendEvent(item.GetId(), item.IsCheckable() ? item.IsChecked() : -1); });
      menu->SetInvokingWindow(nullptr);
    }
  }

  std::optional<qmtest::RecordingHelpViewer> m_help;
  int m_renames = 0;
  std::string m_unsavedName;
};

TEST_F(CommandTableTest, OnTheMachineEveryEnabledItemActsAndEveryGreyedKeyDoesNothing) {
  StartTable(true);
  const State states[] = {
      {"contacts, no row, list active", NODE_CONTACT, {}, false},
      {"contacts, one row, list active", NODE_CONTACT, {1}, false},
      {"contacts, one row, tree active", NODE_CONTACT, {1}, true},
      {"contacts, one row, list active, an edit to undo and one to redo", NODE_CONTACT, {1}, false, {}, true},
      {"machine book, two rows, list active", NODE_MACHINE, {0, 1}, false},
      {"servers, one row, list active", NODE_SERVER, {0}, false},
      {"PC fax book, no row, tree active", NODE_PCFAX, {}, true},
  };
  for (const State& state : states) {
    CheckMenuBar(state);
    CheckContextMenus(state);
  }
  for (const NodeKind node : {NODE_ADDRESS_BOOKS, NODE_GROUP, NODE_FAX, NODE_EMAIL}) {
    CheckContextMenus({"node menu", node, {}, true});
  }
}

TEST_F(CommandTableTest, OfflineEveryEnabledItemActsAndEveryGreyedKeyDoesNothing) {
  StartTable(false);
  AddPcFaxEntries(3, {{u"Team", {1, 2}}});
  const State states[] = {
      {"PC fax book, no row, list active", NODE_PCFAX, {}, false},
      {"PC fax book, one row, list active", NODE_PCFAX, {0}, false},
      {"PC fax book, one row, tree active", NODE_PCFAX, {0}, true},
      {"PC fax book, an entry of no group, list active", NODE_PCFAX, {}, false, {MakeItemKey(ADRKIND_PCFAX, 3)}},
      {"address books, two rows, list active", NODE_ADDRESS_BOOKS, {0, 1}, false},
      {"machine book, no row, tree active", NODE_MACHINE, {}, true},
  };
  for (const State& state : states) {
    CheckMenuBar(state);
    CheckContextMenus(state);
  }
}

}  // namespace
