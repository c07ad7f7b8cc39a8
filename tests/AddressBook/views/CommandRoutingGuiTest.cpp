// Commands reached the way a person reaches them: keys pressed through the X server, menu
// commands sent as the menu bar and the context menus send them after their state pass,
// and toolbar buttons clicked with the mouse. Each enabled command does something that
// can be seen; a greyed command's key does nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "AddressBook/dialogs/AboutDlg.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/shell/rules/RecordPaste.h"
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
// Every command of the menu bar and of the context menus, in the states a person reaches.

// What a person can see of the program: a change in any of it shows that a command did
// something.
struct Observed {
  int dialogs = 0;
  std::size_t windows = 0;
  int snapshots = 0;
  int historyIndex = 0;
  BOOL pcFaxModified = FALSE;
  BOOL machineModified = FALSE;
  bool toolBar = false;
  bool searchBar = false;
  bool statusBar = false;
  std::vector<int> selected;
  std::vector<ItemKey> rows;
  int sortColumn = -1;
  bool ascending = true;
  std::size_t copied = 0;
  int refreshes = 0;
  bool operator==(const Observed&) const = default;
};

class CommandTableTest : public CommandRoutingTest {
 protected:
  struct State {
    std::string name;
    NodeKind node;
    std::vector<int> rows;
    bool treeActive;
  };

  Observed Observe(const DialogRecorder& dialogs) const {
    Observed o;
    o.dialogs = dialogs.Count();
    o.windows = wxTopLevelWindows.size();
    o.snapshots = Doc().History().GetSnapshotCount();
    o.historyIndex = Doc().History().GetCurrentIndex();
    o.pcFaxModified = Doc().IsPcFaxModified();
    o.machineModified = Doc().IsMachineModified();
    o.toolBar = Frame().IsStandardToolBarShown();
    o.searchBar = Frame().IsSearchBarShown();
    o.statusBar = Frame().GetStatusBar() && Frame().GetStatusBar()->IsShown();
    o.selected = List().GetSelectedRows();
    o.rows = Keys();
    o.sortColumn = List().GetSortColumnId();
    o.ascending = List().IsSortAscending();
    o.copied = RecordCount(Doc().CopyBuffer().selection);
    o.refreshes = List().RefreshCount();
    return o;
  }

  // Puts the program in a state: the node, the selected rows, the active view, a modified
  // PC-Fax book (so that Exit asks instead of ending) and the copy buffer holding the
  // state's selection.
  void Reach(const State& state) {
    // Windows a command left open (the search dialog) close first.
    for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end())) {
      if (window != GetMainFrame()) window->Close(true);
    }
    Pump();
    if (Tree().GetSelectedNodeKind() != state.node) SelectNode(state.node);
    SelectRows(state.rows);
    if (!state.rows.empty()) Doc().CopySelection(qmtest::DocAccess(Doc()).CopyBuffer());
    Doc().SetPcFaxModified(true);
    if (state.treeActive) {
      FocusOn(Tree());
    } else {
      FocusOnList();
    }
    SelectRows(state.rows);
  }

  // Runs one command of a menu after the menu's state pass, or presses its key when the
  // pass greys it; `send` delivers the command as the menu does.
  void Check(const State& state, wxMenuItem& item, const std::function<void()>& update,
             const std::function<void()>& send) {
    const UINT command = qm::ui::FromWxCommandId(item.GetId());
    const std::string label = item.GetItemLabelText().utf8_string();
    Reach(state);
    if (command == ID_EDIT_COPY) qmtest::DocAccess(Doc()).CopyBuffer().Clear();
    update();
    DialogRecorder dialogs;
    const Observed before = Observe(dialogs);
    if (item.IsEnabled()) {
      send();

      PumpEventsUntil([&] { return !(Observe(dialogs) == before); }, std::chrono::seconds(2));
      EXPECT_FALSE(Observe(dialogs) == before) << state.name << ": the enabled item \"" << label << "\" did nothing";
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
    EXPECT_TRUE(Observe(dialogs) == before) << state.name << ": the key of the greyed item \"" << label
                                            << "\" did something";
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
};

TEST_F(CommandTableTest, OnTheMachineEveryEnabledItemActsAndEveryGreyedKeyDoesNothing) {
  StartOnMachine();
  const State states[] = {
      {"contacts, no row, list active", NODE_CONTACT, {}, false},
      {"contacts, one row, list active", NODE_CONTACT, {1}, false},
      {"contacts, one row, tree active", NODE_CONTACT, {1}, true},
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
  StartOffline();
  AddPcFaxEntries(3, {{u"Team", {1, 2}}});
  const State states[] = {
      {"PC fax book, no row, list active", NODE_PCFAX, {}, false},
      {"PC fax book, one row, list active", NODE_PCFAX, {0}, false},
      {"PC fax book, one row, tree active", NODE_PCFAX, {0}, true},
      {"address books, two rows, list active", NODE_ADDRESS_BOOKS, {0, 1}, false},
      {"machine book, no row, tree active", NODE_MACHINE, {}, true},
  };
  for (const State& state : states) {
    CheckMenuBar(state);
    CheckContextMenus(state);
  }
}

}  // namespace
