// The floor of the start-up benchmark: a wx program that opens a frame with a toolbar, a
// status bar and a pane, and ends as soon as the pane has been painted once.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

class MinimalApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Minimal", wxDefaultPosition, wxSize(960, 680));
    frame->CreateToolBar();
    frame->CreateStatusBar();
    auto* pane = new wxPanel(frame);
    pane->Bind(wxEVT_PAINT, [this, pane](wxPaintEvent& event) {
      event.Skip();
      pane->CallAfter([this] { ExitMainLoop(); });
    });
    frame->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(MinimalApp);
