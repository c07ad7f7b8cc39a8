// The floor of the start-up benchmark: a wx program that opens a frame with a toolbar, a
// status bar and a pane, says "painted 0" on its standard output as soon as the pane has
// been painted once, and ends.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdio>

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
      if (m_painted) return;
      m_painted = true;
      std::printf("painted 0\n");
      std::fflush(stdout);
      pane->CallAfter([this] { ExitMainLoop(); });
    });
    frame->Show();
    return true;
  }

 private:
  bool m_painted = false;
};

}  // namespace

// The macro also defines wxGetApp(), which nothing here calls.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#endif
wxIMPLEMENT_APP(MinimalApp);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
