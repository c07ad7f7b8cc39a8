// The record list with 500 PC-Fax entries against a bare list control, in the same run:
// a full refresh of the list (rows rebuilt from the book, sorted, drawn) and one keystroke
// of the search bar (the list refreshed and filtered by the typed text, drawn), each
// against filling a bare wxListCtrl in report mode with the same 500 rows of 8 columns and
// drawing it (the floor). The program runs offline in this process on a temporary profile.
//
//   xvfb-run -a build/bench/bench_list
//
// Prints the mean times and the ratio of each to the floor (the goal is at most 2).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "AddressBook/shell/MainFrame.h"
#include "AddressBook/shell/QuillmateApp.h"
#include "AddressBook/shell/QuillmateDoc.h"
#include "AddressBook/shell/UserInfo.h"
#include "AddressBook/shell/TpDlgBar.h"
#include "AddressBook/views/ListRowTexts.h"
#include "AddressBook/views/QmtListRows.h"
#include "AddressBook/views/QmtListView.h"
#include "AddressBook/views/QmtTreeView.h"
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
  document.m_history.BeginEdit();
  for (int i = 1; i <= kEntries; ++i) {
    CAdrMemberPcFax entry;
    entry.SetId(static_cast<WORD>(i));
    entry.SetName(qm::Format(u"Customer %03d", i));
    entry.m_faxNumber = qm::Format(u"0600-555-%04d", i);
    entry.m_company = i % 2 ? u"Northwind Traders" : u"Contoso Ltd";
    entry.m_note = u"Call before sending\r\nafter 9:00";
    entry.m_updateTime = 1700000000 + i * 60;
    document.m_history.SetPcFax(&entry);
  }
  document.m_history.EndEdit(nullptr);
}

// The floor: a plain report list filled with the same texts.
class BareList {
 public:
  BareList() {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Bare list", wxPoint(0, 0), wxSize(1000, 600));
    m_list = new wxListCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    for (int column = 0; column < kColumns; ++column) m_list->AppendColumn(wxString::Format("Column %d", column));
    for (int i = 1; i <= kEntries; ++i) {
      CAdrMemberPcFax entry;
      entry.SetId(static_cast<WORD>(i));
      entry.SetName(qm::Format(u"Customer %03d", i));
      entry.m_faxNumber = qm::Format(u"0600-555-%04d", i);
      entry.m_note = u"Call before sending\r\nafter 9:00";
      const ListRowCells cells = PcFaxRowCells(entry);
      std::vector<wxString> row;
      for (ColumnId id : {0, 1, 2, 3, 4, 16, 17, 5}) row.push_back(qm::ui::ToWx(cells.texts[id]));
      m_rows.push_back(row);
    }
    m_frame->Show();
  }
  ~BareList() { m_frame->Destroy(); }

  void Fill() {
    m_list->DeleteAllItems();
    for (long i = 0; i < kEntries; ++i) {
      const long item = m_list->InsertItem(i, m_rows[i][0]);
      for (int column = 1; column < kColumns; ++column) m_list->SetItem(item, column, m_rows[i][column]);
    }
    m_list->Update();
  }

 private:
  wxFrame* m_frame;
  wxListCtrl* m_list;
  std::vector<std::vector<wxString>> m_rows;
};

std::unique_ptr<BareList> g_bare;

void BM_BareListFill(benchmark::State& state) {
  for (auto _ : state) g_bare->Fill();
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

// Keeps each benchmark's real time per iteration, as the console shows it.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean") {
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  std::string root = (std::filesystem::temp_directory_path() / "qmbench-XXXXXX").string();
  if (mkdtemp(root.data()) == nullptr) return 1;
  setenv("QUILLMATE_ROOT", root.c_str(), 1);
  CUserInfo settings;
  settings.SetDestType(CONNECTION_OFFLINE);
  settings.SetConTypeSave(TRUE);

  benchmark::Initialize(&argc, argv);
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
    Frame().m_pTreeView->SelectNode(NODE_PCFAX);
    g_bare = std::make_unique<BareList>();
    wxYield();

    benchmark::RegisterBenchmark("BM_BareListFill", BM_BareListFill)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ListRefresh", BM_ListRefresh)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SearchKeystroke", BM_SearchKeystroke)->Unit(benchmark::kMillisecond);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double floor = reporter.times["BM_BareListFill"];
    if (floor > 0) {
      std::printf("\nfloor (bare wxListCtrl, %d rows): %.3f ms\n", kEntries, floor);
      std::printf("list refresh / floor:      %.2f\n", reporter.times["BM_ListRefresh"] / floor);
      std::printf("search keystroke / floor:  %.2f\n", reporter.times["BM_SearchKeystroke"] / floor);
    } else {
      result = 1;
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
