// The main window logs no toolkit warnings or criticals (negative sizes handed to the
// toolbar, its buttons or the search bar) while it starts, is shown, opens the toolbar's
// drop-downs, hides and shows its bars, and is made as small as the window system allows.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AddressBook/resources/Resource.h"
#include "AddressBook/settings/ColumnData.h"
#include "AddressBook/shell/TpDlgBar.h"
#include "AddressBook/views/QmtListHeader.h"
#include "AddressBook/views/rules/ListSort.h"
#include "ProgramFixture.h"
#include "platform/ui/wx/CommandIds.h"
#include "support/Screenshot.h"
#include "support/ToolkitMessages.h"

namespace {

using namespace viewgui;
using qm::ui::ToWxCommandId;
using qm::ui::test::PumpEventsUntil;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What the process writes to its standard error while it lives (the drawing libraries below
// GTK report invalid areas there, not through GLib's log).
class StandardErrorText {
 public:
  StandardErrorText() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qmstderr-XXXXXX").string();
    const int file = ::mkstemp(pattern.data());
    m_path = pattern;
    std::fflush(stderr);
    m_saved = ::dup(2);
    ::dup2(file, 2);
    ::close(file);
  }
  ~StandardErrorText() {
    Restore();
    std::remove(m_path.c_str());
  }
  // Stops capturing and returns what was written.
  std::string Text() {
    Restore();
    std::ifstream in(m_path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  void Restore() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
    m_saved = -1;
  }
  std::string m_path;
  int m_saved = -1;
};

class ToolkitMessagesTest : public ProgramTest {
 protected:
  // Closes every popup menu of the frame with Esc as soon as it opens, and counts them.
  void CloseMenusOfTheFrame() {
    Frame().Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
      event.Skip();
      if (event.GetMenu() == nullptr || !event.IsPopup()) return;
      ++m_popups;
      Frame().CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
    });
  }
  // A toolbar event as the toolbar sends it for a click on a tool or on its arrow.
  void ToolEvent(wxEventType type, UINT command) {
    wxToolBar& bar = *Frame().StandardToolBar();
    wxCommandEvent event(type, ToWxCommandId(command));
    event.SetEventObject(&bar);
    bar.HandleWindowEvent(event);
  }
  // A View-menu command as the menu bar sends it, after the frame's update pass.
  void ViewCommand(UINT command) {
    Frame().UpdateWindowUI();
    wxCommandEvent event(wxEVT_MENU, ToWxCommandId(command));
    event.SetEventObject(&Frame());
    Frame().ProcessWindowEvent(event);
    Pump();
  }

  int m_popups = 0;
};

TEST_F(ToolkitMessagesTest, StartingShowingAndUsingTheBarsLogsNoToolkitWarnings) {
  const qmtest::ToolkitMessages messages;
  StartOnMachine();
  ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsShown() && Frame().m_pDetailView->GetSize().y > 0; }));
  Frame().Raise();
  Pump();
  EXPECT_TRUE(messages.Logged().empty()) << "at start-up:\n" << Joined(messages.Logged());

  // The two drop-down buttons opened by a click on the button and on its arrow. (GTK's
  // toolbar tells no tool's place, so the events are sent as the toolbar sends them.)
  CloseMenusOfTheFrame();
  int expected = 0;
  for (UINT command : {ID_TOOLBAR_NEW_MACHINE, ID_TOOLBAR_NEW_PCFAX}) {
    for (wxEventType type : {wxEVT_TOOL, wxEVT_TOOL_DROPDOWN}) {
      ToolEvent(type, command);
      ++expected;
      EXPECT_TRUE(PumpEventsUntil([&] { return m_popups == expected; }, std::chrono::seconds(5))) << command;
      Pump();
    }
  }

  // The search box typed into, then both bars hidden and shown again through the View menu.
  wxTextCtrl& search = *Frame().SearchBar()->SearchEdit();
  wxUIActionSimulator input;
  input.MouseMove(search.GetScreenRect().GetLeftTop() + wxPoint(10, search.GetSize().y / 2));
  input.MouseClick();
  PumpEventsUntil([&] { return wxWindow::FindFocus() == &search; }, std::chrono::seconds(3));
  input.Text("an");
  PumpEventsUntil([&] { return search.GetValue() == "an"; }, std::chrono::seconds(3));
  for (UINT command : {ID_VIEW_SEARCH_BAR, ID_VIEW_STANDARD_TOOLBAR, ID_VIEW_SEARCH_BAR, ID_VIEW_STANDARD_TOOLBAR}) {
    ViewCommand(command);
  }
  EXPECT_TRUE(Frame().SearchBar()->IsShown());
  EXPECT_TRUE(Frame().StandardToolBar()->IsShown());
  EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), "ToolkitMessages_Bars"));
  EXPECT_TRUE(messages.Logged().empty()) << Joined(messages.Logged());
}

TEST_F(ToolkitMessagesTest, ASmallWindowLogsNoToolkitWarnings) {
  StartOnMachine();
  ASSERT_TRUE(PumpEventsUntil([&] { return Frame().IsShown() && Frame().m_pDetailView->GetSize().y > 0; }));
  const qmtest::ToolkitMessages messages;
  wxToolBar& toolBar = *Frame().StandardToolBar();
  const wxSize wholeToolBar = toolBar.GetBestSize();
  for (const wxSize size : {wxSize(300, 200), wxSize(120, 80), wxSize(1, 1)}) {
    Frame().SetSize(size);
    Pump();
    // The window stops at the size that its bars and the views need: the toolbar whole,
    // the search bar's label whole, every view some room.
    EXPECT_GE(toolBar.GetSize().x, wholeToolBar.x) << size.x;
    EXPECT_GE(toolBar.GetSize().y, wholeToolBar.y) << size.x;
    const wxRect search = Frame().SearchBar()->SearchEdit()->GetRect();
    EXPECT_GE(Frame().SearchBar()->GetSize().x, search.GetLeft()) << size.x;
    EXPECT_GT(Frame().m_pTreeView->GetSize().y, 40) << size.x;
    EXPECT_GT(List().GetSize().x, 40) << size.x;
  }
  Frame().SetSize(900, 600);
  Pump();
  EXPECT_TRUE(messages.Logged().empty()) << Joined(messages.Logged());
}

TEST_F(ToolkitMessagesTest, SortingByAColumnPastTheListsRightEdgeDrawsNoInvalidArea) {
  StartOnMachine();
  SelectNode(NODE_CONTACT);
  Frame().SetSize(Frame().GetMinSize().x, 600);
  // The last column starts past the header's right edge (once a window manager has
  // applied the size).
  CQmtListHeader& header = *List().Header();
  int lastStart = 0;
  const int last = static_cast<int>(header.GetColumnCount()) - 1;
  for (int position = 0; position < last; ++position) lastStart += header.GetColumnWidth(header.GetColumnAt(position));
  ASSERT_TRUE(PumpEventsUntil([&] { return lastStart > header.GetClientSize().x; }, std::chrono::seconds(3)))
      << lastStart << " " << header.GetClientSize().x;
  const ColumnId column = static_cast<ColumnId>(List().GetColumnIdAt(last));

  StandardErrorText errors;
  ViewCommand(SortCommandFromColumnId(column));
  ViewCommand(SortCommandFromColumnId(column));
  Frame().Update();
  Pump();
  EXPECT_EQ(List().GetSortColumnId(), column);
  EXPECT_EQ(errors.Text().find("Invalid rectangle"), std::string::npos);
}

}  // namespace
