// The record list with 500 PC-Fax entries against a bare list control, in the same run:
// a full refresh of the list (rows rebuilt from the book, sorted, drawn) and one keystroke
// of the search bar (the list refreshed and filtered by the typed text, drawn), each
// against the floor: a bare virtual wxListCtrl in report mode, in a frame of its own beside
// the program's, with the same 500 rows of the same 8 columns (the same titles, widths and
// texts, and a picture instead of text in the first two) and the list's size, told its
// row count again and drawn. The
// program runs offline in this process on a temporary profile. Both windows must be
// wholly on the screen, as a covered window is not drawn:
//
//   xvfb-run -a -s '-screen 0 1920x1080x24' build/bench/bench_list
//
// The repetitions are interleaved at random; prints the median times and the ratio of each
// to the floor's median (the goal is at most 2).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "AddressBook/settings/UserInfo.h"
#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/shell/TpDlgBar.h"
#include "AddressBook/views/QmtListRows.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
#include "AddressBook/views/rules/ListRowTexts.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/WxText.h"
#include "platform/ui/wx/WxUiServices.h"

namespace {

constexpr int kEntries = 500;
constexpr int kColumns = 8;

CMainFrame& Frame() { return *GetMainFrame(); }
CQmtListView& List() { return *Frame().m_pListView; }

// Entries 1 to 500 with every field the list shows filled, in one undo step.
void FillPcFaxBook(CQuillmateDoc& document) {
  document.History().BeginEdit();
  for (int i = 1; i <= kEntries; ++i) {
    CAdrMemberPcFax entry;
    entry.SetId(static_cast<WORD>(i));
    entry.SetName(qm::Format(u"Customer %03d", i));
    entry.m_faxNumber = qm::Format(u"0600-555-%04d", i);
    entry.m_company = i % 2 ? u"Northwind Traders" : u"Contoso Ltd";
    entry.m_note = u"Call before sending\r\nafter 9:00";
    entry.m_updateTime = 1700000000 + i * 60;
    document.History().SetPcFax(&entry);
  }
  document.History().EndEdit(nullptr);
}

// The floor's control: a virtual report list that hands out prepared texts.
class BareVirtualList : public wxListCtrl {
 public:
  BareVirtualList(wxWindow* parent, const std::vector<std::vector<wxString>>& rows)
      : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL), m_rows(rows) {}

 protected:
  wxString OnGetItemText(long item, long column) const override {
    return column < 2 ? wxString() : m_rows[item][column];
  }
  int OnGetItemColumnImage(long item, long column) const override { return column < 2 ? (item + column) % 2 : -1; }

 private:
  const std::vector<std::vector<wxString>>& m_rows;
};

// The floor: the bare virtual list in a frame of its own, right of the program's window,
// with the program's columns and the size of the program's list (header and rows).
class BareList {
 public:
  BareList(const wxRect& programWindow, const wxSize& listSize, const CQuillmateDoc& document) {
    for (int i = 1; i <= kEntries; ++i) {
      CAdrMemberPcFax entry;
      entry.SetId(static_cast<WORD>(i));
      entry.SetName(qm::Format(u"Customer %03d", i));
      entry.m_faxNumber = qm::Format(u"0600-555-%04d", i);
      entry.m_company = i % 2 ? u"Northwind Traders" : u"Contoso Ltd";
      entry.m_note = u"Call before sending\r\nafter 9:00";
      entry.m_updateTime = 1700000000 + i * 60;
      const ListRowCells cells = PcFaxRowCells(entry);
      std::vector<wxString> row;
      for (ColumnId id : {0, 1, 2, 3, 4, 16, 17, 5}) row.push_back(qm::ui::ToWx(cells.texts[id]));
      m_rows.push_back(row);
    }
    m_frame = new wxFrame(nullptr, wxID_ANY, "Bare list", wxPoint(programWindow.GetRight() + 1, 0));
    m_list = new BareVirtualList(m_frame, m_rows);
    m_images.Create(16, 16, true, 2);
    for (const wxColour& colour : {*wxBLUE, *wxGREEN}) {
      wxImage image(16, 16);
      image.SetRGB(wxRect(0, 0, 16, 16), colour.Red(), colour.Green(), colour.Blue());
      m_images.Add(wxBitmap(image));
    }
    m_list->SetImageList(&m_images, wxIMAGE_LIST_SMALL);
    for (ColumnId id : document.VisibleColumns()) {
      const _COLUMNDATA& column = document.ColumnTable()[id];
      m_list->AppendColumn(qm::ui::ToWx(column.title), wxLIST_FORMAT_LEFT, column.width);
    }
    m_frame->SetClientSize(listSize);
    m_list->SetItemCount(kEntries);
    m_frame->Show();
  }
  ~BareList() { m_frame->Destroy(); }

  bool OnScreen() const { return wxDisplay(m_frame).GetGeometry().Contains(m_frame->GetScreenRect()); }

  // Told its rows again and drawn, as after a change of the book.
  void Refresh() {
    m_list->SetItemCount(kEntries);
    m_list->Refresh();
    m_list->Update();
  }

 private:
  std::vector<std::vector<wxString>> m_rows;
  wxImageList m_images;
  wxFrame* m_frame;
  BareVirtualList* m_list;
};

std::unique_ptr<BareList> g_bare;

void BM_BareVirtualList(benchmark::State& state) {
  for (auto _ : state) g_bare->Refresh();
}

void BM_ListRefresh(benchmark::State& state) {
  for (auto _ : state) {
    List().Refresh();
    List().ListCtrl()->Update();
  }
  if (List().GetRowCount() != kEntries) state.SkipWithError("the list does not show the 500 entries");
}

// Each iteration is one keystroke: the search text grows a character at a time and starts
// again once complete, so every refresh filters.
void BM_SearchKeystroke(benchmark::State& state) {
  const wxString typed = "customer 4";
  wxTextCtrl* edit = Frame().SearchBar()->SearchEdit();
  std::size_t length = 0;
  for (auto _ : state) {
    length = length % typed.size() + 1;
    edit->SetValue(typed.Left(length));
    List().ListCtrl()->Update();
  }
  edit->ChangeValue("");
}

// Keeps the real time of every repetition of every benchmark; the ratios use the medians.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        samples[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Median(const std::string& name) {
    std::vector<double>& times = samples[name];
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const std::size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
  }
  std::map<std::string, std::vector<double>> samples;
};

}  // namespace

int main(int argc, char** argv) {
  std::string root = (std::filesystem::temp_directory_path() / "qmbench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) return 1;
  setenv("QUILLMATE_ROOT", root.c_str(), 1);
  CUserInfo settings;
  settings.SetDestType(CONNECTION_OFFLINE);
  settings.SetConTypeSave(TRUE);

  // Repeated and interleaved unless the command line says otherwise.
  std::vector<char*> arguments(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=9";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  auto given = [&](const char* option) {
    for (int i = 1; i < argc; ++i) {
      if (std::strncmp(argv[i], option, std::strlen(option)) == 0) return true;
    }
    return false;
  };
  if (!given("--benchmark_repetitions")) arguments.push_back(repetitions.data());
  if (!given("--benchmark_enable_random_interleaving")) arguments.push_back(interleaving.data());
  int count = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&count, arguments.data());
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "wx could not start: run under xvfb-run\n");
    return 1;
  }
  delete wxLog::SetActiveTarget(new wxLogStderr);
  qm::ui::WxUiServices services;
  qm::ui::InstallServices(&services);
  int result = 0;
  {
    CQuillmateApp app;
    if (!app.InitInstance({})) {
      std::fprintf(stderr, "the program did not start\n");
      return 1;
    }
    FillPcFaxBook(*app.GetDocument());
    Frame().Move(0, 0);
    Frame().m_pTreeView->SelectNode(NODE_PCFAX);
    wxYield();
    if (app.GetDocument()->VisibleColumns().size() != kColumns) {
      std::fprintf(stderr, "the list does not show the default columns\n");
      return 1;
    }
    g_bare = std::make_unique<BareList>(Frame().GetScreenRect(), List().GetSize(), *app.GetDocument());
    wxYield();
    if (!g_bare->OnScreen() || !wxDisplay(&Frame()).GetGeometry().Contains(Frame().GetScreenRect())) {
      std::fprintf(stderr, "the screen is too small for both windows: run under a larger screen\n");
      result = 1;
    } else {
      benchmark::RegisterBenchmark("BM_BareVirtualList", BM_BareVirtualList)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_ListRefresh", BM_ListRefresh)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_SearchKeystroke", BM_SearchKeystroke)->Unit(benchmark::kMillisecond);
      RecordingReporter reporter;
      benchmark::RunSpecifiedBenchmarks(&reporter);

      const double floor = reporter.Median("BM_BareVirtualList");
      const double refresh = reporter.Median("BM_ListRefresh");
      const double keystroke = reporter.Median("BM_SearchKeystroke");
      if (floor > 0 && refresh > 0 && keystroke > 0) {
        std::printf("\nfloor (bare virtual wxListCtrl, %d rows of %d columns, own frame): %.3f ms\n", kEntries,
                    kColumns, floor);
        std::printf("list refresh      %8.3f ms / floor %8.3f ms = %.2f (goal <= 2.0)\n", refresh, floor, refresh / floor);
        std::printf("search keystroke  %8.3f ms / floor %8.3f ms = %.2f (goal <= 2.0)\n", keystroke, floor,
                    keystroke / floor);
      } else {
        result = 1;
      }
    }
    g_bare.reset();
    Frame().Close(true);
  }
  wxYield();
  qm::ui::InstallServices(nullptr);
  wxEntryCleanup();
  std::filesystem::remove_all(root);
  return result;
}
