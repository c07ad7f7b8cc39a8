// The main window as a person first sees it, before any placement was stored: on the
// simulator's sample book it fits the screen's work area, shows every tree label whole and
// gives the list most of the height below the bars. The picture is saved per screen size
// (scripts/test also runs this on screens of other sizes under a window manager).
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/treectrl.h>

#include <memory>
#include <vector>

#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/views/QmtDetailView.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
#include "FileCommandsFixture.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxUiServices.h"
#include "support/Screenshot.h"
#include "support/TempRoot.h"
#include "support/WxTestSupport.h"

namespace {

using qm::ui::test::PumpEventsUntil;

class FirstWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { qm::ui::InstallServices(&m_services); }
  void TearDown() override {
    if (GetMainFrame()) GetMainFrame()->Close(true);
    m_app.reset();
    PumpEventsUntil([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(5));
    qm::ui::InstallServices(nullptr);
  }

  qm::test::TempRoot m_root;
  qm::ui::WxUiServices m_services;
  std::unique_ptr<CQuillmateApp> m_app;
};

// The right edges of every tree label, in the tree's client coordinates.
std::vector<int> LabelRightEdges(wxTreeCtrl& tree) {
  std::vector<int> edges;
  std::vector<wxTreeItemId> pending{tree.GetRootItem()};
  while (!pending.empty()) {
    const wxTreeItemId item = pending.back();
    pending.pop_back();
    if (!item.IsOk()) continue;
    wxRect rect;
    if (tree.GetBoundingRect(item, rect, true)) edges.push_back(rect.GetRight());
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie)) {
      pending.push_back(child);
    }
  }
  return edges;
}

TEST_F(FirstWindowTest, FitsTheWorkAreaShowsEveryTreeLabelWholeAndGivesTheListMostOfTheHeight) {
  filecmd::Machine machine;
  ASSERT_TRUE(machine.Running());
  m_app = std::make_unique<CQuillmateApp>();
  ASSERT_TRUE(m_app->InitInstance({u"-NET", machine.Address()}));
  CMainFrame& frame = *GetMainFrame();
  PumpEventsUntil([&] { return frame.IsShown() && frame.m_pDetailView->GetSize().y > 0; }, std::chrono::seconds(5));
  for (int i = 0; i < 5; ++i) wxYield();

  const int display = wxDisplay::GetFromWindow(&frame);
  const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  EXPECT_TRUE(work.Contains(frame.GetRect())) << "frame " << frame.GetRect().x << "," << frame.GetRect().y << " "
                                              << frame.GetSize().x << "x" << frame.GetSize().y;

  CQmtTreeView& tree = *frame.m_pTreeView;
  const std::vector<int> edges = LabelRightEdges(tree);
  ASSERT_GE(edges.size(), 8u);
  for (int edge : edges) EXPECT_LT(edge, tree.GetClientSize().x);
  EXPECT_GE(tree.GetSize().x, 250);

  const int listHeight = frame.m_pListView->GetSize().y;
  const int detailHeight = frame.m_pDetailView->GetSize().y;
  EXPECT_GE(listHeight, 200);
  EXPECT_GT(listHeight, 3 * detailHeight / 2);
  EXPECT_GT(detailHeight, 0);

  const wxSize screen = wxGetDisplaySize();
  EXPECT_TRUE(qmtest::SaveScreenshot(frame, wxString::Format("FirstWindow_%dx%d", screen.x, screen.y)));
}

}  // namespace
