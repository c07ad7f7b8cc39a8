/*
 * Checks a list control that replaces the plain list a dialog template created and passes its
 * mouse input on to the dialog. ListHost supplies the dialog, with the list between two buttons,
 * and records the mouse events and drag notices that arrive there. Each test attaches a
 * CDlgListCtrl by control id, then examines its place among its siblings or sends events to its
 * inner windows and compares the records.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <memory>
#include <vector>

#include "platform/ui/wx/DlgListCtrl.h"
#include "support/ListInput.h"

namespace {

using namespace selecttest;

// A dialog with a plain report list between two buttons, as a template builds it, and a
// record of the mouse input and drag notices that reach the dialog.
class ListHost {
 public:
  // The deleter calls Destroy, wx's way to end a top-level window, instead of delete. The children
  // belong to the dialog and go with it, so the plain new calls below need no owner.
  ListHost() : m_dialog(new wxDialog(nullptr, wxID_ANY, "host"), [](wxDialog* dialog) { dialog->Destroy(); }) {
    // Creation order is sibling order, and so tab order; the Attach test compares against both
    // neighbours.
    new wxButton(m_dialog.get(), 10, "before", wxPoint(0, 0));
    new wxListCtrl(m_dialog.get(), 1025, wxPoint(10, 40), wxSize(200, 120), wxLC_REPORT | wxBORDER_THEME);
    new wxButton(m_dialog.get(), 11, "after", wxPoint(0, 170));
    for (wxEventType type : {wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_LEFT_DCLICK}) {
      // The handlers capture this, so a host must stay where it was constructed.
      m_dialog->Bind(wxEventTypeTag<wxMouseEvent>(type), [this](wxMouseEvent& event) {
        m_seen.push_back({event.GetEventType(), event.GetPosition(), event.LeftIsDown()});
      });
    }
    m_dialog->Bind(EVT_LISTCTRL_BEGINDRAG, [this](wxCommandEvent& event) { m_notices.push_back(event.GetInt()); });
  }
  struct Seen {
    wxEventType type;
    wxPoint position;
    bool leftDown;
  };
  std::unique_ptr<wxDialog, void (*)(wxDialog*)> m_dialog;
  std::vector<Seen> m_seen;
  std::vector<int> m_notices;
};

// Finds the header as the first child that is not the rows window; null if there is no such child.
wxWindow* HeaderWindow(wxListCtrl& list) {
  for (wxWindow* child : list.GetChildren()) {
    if (child != RowsWindow(list)) return child;
  }
  return nullptr;
}

TEST(DlgListCtrlTest, AttachTakesThePlaceOfTheTemplateList) {
  ListHost host;
  wxDialog& dialog = *host.m_dialog;
  CDlgListCtrl* list = CDlgListCtrl::Attach(dialog, 1025);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(dialog.FindWindow(1025), list);
  EXPECT_EQ(list->GetPosition(), wxPoint(10, 40));
  EXPECT_TRUE(list->HasFlag(wxLC_REPORT));
  // Keeping both neighbours means the tab order survives the replacement.
  EXPECT_EQ(list->GetNextSibling(), dialog.FindWindow(11));
  EXPECT_EQ(list->GetPrevSibling(), dialog.FindWindow(10));
  // Attaching again returns the list already in place, while an id that belongs to another kind of
  // control gives null.
  EXPECT_EQ(CDlgListCtrl::Attach(dialog, 1025), list);
  EXPECT_EQ(CDlgListCtrl::Attach(dialog, 10), nullptr);
}

TEST(DlgListCtrlTest, RowsInputGoesToTheDialogWithoutPositionAndTheHeadersDoesNot) {
  ListHost host;
  CDlgListCtrl* list = CDlgListCtrl::Attach(*host.m_dialog, 1025);
  ASSERT_NE(list, nullptr);
  list->InsertColumn(0, "Name");
  wxWindow* rows = RowsWindow(*list);
  wxWindow* header = HeaderWindow(*list);
  ASSERT_NE(header, nullptr);
  ASSERT_NE(rows, header);

  for (wxEventType type : {wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_LEFT_DCLICK}) {
    wxMouseEvent event(type);
    // A position away from the origin, so that the (0, 0) seen by the dialog proves it was
    // dropped.
    event.SetPosition(wxPoint(30, 12));
    event.SetLeftDown(true);
    rows->GetEventHandler()->ProcessEvent(event);
    header->GetEventHandler()->ProcessEvent(event);
  }
  // Six events are sent, three to each window, and only the three for the rows may arrive. The
  // assertion also guards the indexing below.
  ASSERT_EQ(host.m_seen.size(), 3u);
  const wxEventType expected[] = {wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_LEFT_DCLICK};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(host.m_seen[i].type, expected[i]);
    EXPECT_EQ(host.m_seen[i].position, wxPoint(0, 0));
  }
  // Key flags travel with a release and a double-click, not with a move.
  EXPECT_TRUE(host.m_seen[0].leftDown);
  EXPECT_FALSE(host.m_seen[1].leftDown);
  EXPECT_TRUE(host.m_seen[2].leftDown);

  SendBeginDrag(*list);
  EXPECT_EQ(host.m_notices, (std::vector<int>{0x464}));
}

}  // namespace
