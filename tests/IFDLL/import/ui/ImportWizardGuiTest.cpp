/*
 * Runs the modal import wizard through the exported import calls and checks both what its pages
 * show and what ends up in the caller's handle. A typical test queues steps on a driver, where a
 * step is a name, a condition telling that its page or dialog is up, and an action that works the
 * controls; the export is called afterwards and blocks until a step finishes or cancels the
 * wizard. The actions therefore copy what they see into locals of the test, and many expectations
 * are checked once the export has returned. Message boxes and file choosers are answered from a
 * script and the address dialog by a replaceable picker, so answers have to be in place before the
 * wizard asks. The fixture gives every test a new handle, a temporary root and an empty driver.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/AddressBookProvider.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/import/ui/AddressPickerDlg.h"
#include "IFDLL/import/ui/ImportCSVWizPage.h"
#include "IFDLL/import/ui/ImportFileTypeWizPage.h"
#include "IFDLL/import/ui/ImportResultWizPage.h"
#include "IFDLL/import/ui/ImportSelLineDlg.h"
#include "IFDLL/import/ui/ImportSelLineLdapDlg.h"
#include "IFDLL/import/ui/ImportSelectWizPage.h"
#include "IFDLL/import/ui/ImportWizard.h"
#include "IFDLL/resources/ImportResource.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"
#include "platform/ui/ScriptedUiServices.h"
#include "platform/ui/wx/WxText.h"
#include "support/DialogInput.h"
#include "support/ImportWizardDriver.h"
#include "support/LibraryHelpFile.h"
#include "support/RecordingHelp.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;
using namespace qmtest;
using qm::ui::ScriptedUiServices;

// The buffer from utf8_str() may be a temporary, so its bytes are copied into the returned string
// within the same expression. The copy ends at the first NUL.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str().data()); }

// The library's import wizard running modally now, or nullptr.
CImportWizard* Wizard() { return dynamic_cast<CImportWizard*>(RunningWizard()); }

// The active page of the running wizard when it is a `Page`, else nullptr.
template <class Page>
Page* ActivePage() {
  // Step conditions call this repeatedly while pages change, so having no wizard and having
  // another page up both give nullptr, which a condition reads as "not yet". Actions look the page
  // up again instead of keeping a pointer from an earlier step.
  CImportWizard* wizard = Wizard();
  return wizard ? dynamic_cast<Page*>(wizard->GetActivePage()) : nullptr;
}

// Returns void because ASSERT_NE leaves the function with a plain return; the calling step goes on
// after such a failure. ChangeValue replaces the text without sending the text event that SetValue
// would send.
void SetPath(CImportFileTypeWizPage& page, const std::string& path) {
  auto* edit = page.FindControl<wxTextCtrl>(IDC_FT_PATH);
  ASSERT_NE(edit, nullptr);
  edit->ChangeValue(wxString::FromUTF8(path));
}

// Reads the rows in the order the list shows them, so the result also reflects the current
// sorting.
std::vector<std::string> ListColumn(const wxListCtrl& list, int column) {
  std::vector<std::string> texts;
  for (long row = 0; row < list.GetItemCount(); ++row) texts.push_back(Utf8(list.GetItemText(row, column)));
  return texts;
}

// Members are destroyed in reverse order, so the driver goes first, and the services scope ends
// before the services it refers to.
class ImportWizardGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Abif_Initialize(1033);
    m_handle = ABIFData_Create();
    // A fatal failure here skips the test body, which is why the tests use m_handle without
    // checking it again.
    ASSERT_NE(m_handle, nullptr);
  }
  void TearDown() override { ABIFData_Delete(m_handle); }

  // Binary mode keeps "\r\n" and embedded NULs exactly as given. The stream is a temporary that
  // closes at the end of its statement, so the file is complete when the path is returned. Writing
  // to a name used before replaces that file's content, which the UTF-16 test relies on.
  fs::path WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path path = m_root.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Runs the import with the driver's steps; returns the export's result.
  uint32_t RunImport(int fileType, const std::u16string& path, int destKinds, int flags = 0) {
    // An empty path reaches the export as a null pointer, not as an empty string. The call stays
    // inside the modal wizard until a step ends it, so all steps must be queued before this runs.
    // The type the export reports goes to m_type.
    return m_driver.RunSteps([&] {
      return Abif_Import_AdditionImportedFileType(fileType, path.empty() ? nullptr : path.c_str(), destKinds, m_handle,
                                                  flags, &m_type);
    });
  }

  static std::u16string U16(const fs::path& path) { return qm::Utf8ToUtf16(path.string()); }

  // One PC-Fax record already in the caller's handle, which a failed import must keep.
  void AddKeptRecord() {
    // A failed ASSERT here ends just this helper. Callers wrap it in ASSERT_NO_FATAL_FAILURE so
    // that the test stops too, rather than running on without the record.
    CAbifMyFaxData kept{};
    SetFieldText(kept, &CAbifMyFaxData::szName, u"kept");
    ASSERT_EQ(ABIFData_Add_MyFax(m_handle, 1, &kept), ABIF_OK);
  }

  qm::test::TempRoot m_root;
  // Tests start without a help file; those that need one set a path on the library's application
  // object themselves.
  ScopedHelpFile m_help{CQVADBKIFApp::kNoHelpFile};
  // Supplies the queued answers to message boxes and file choosers and records what was shown, so
  // a test can count and compare the messages afterwards.
  ScriptedUiServices m_services;
  qm::ui::ScopedServices m_scope{m_services};
  CAbifData* m_handle = nullptr;
  // Starts at a value that the tests checking the type do not expect, so an export that left it
  // unwritten would be noticed.
  int32_t m_type = -99;
  WizardDriver m_driver;
};

// Follows one import from the file to the handle. The first of the three lines becomes the title
// row, which leaves two records. They pass through the selection dialog and the result list and
// reach the handle at Finish.
TEST_F(ImportWizardGuiTest, CsvFileBecomesPcFaxEntriesThroughEveryPage) {
  const fs::path csv = WriteFile("book.csv", "Name,Fax,Company\r\nZoe,555-1,Zeta\r\nadam,555-2,Acme\r\n");
  std::vector<std::string> sourceEntries;
  std::vector<std::string> titles;
  std::string title;
  std::vector<std::string> names;
  std::string count;
  m_driver
      .Then(
          "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
          [&] {
            auto* page = ActivePage<CImportFileTypeWizPage>();
            // The entry positions matter elsewhere: other tests pick sources by index, 0 for CSV,
            // 1 for WAB and 2 for LDAP.
            for (const wxString& entry : page->m_listType->GetStrings()) sourceEntries.push_back(Utf8(entry));
            EXPECT_EQ(page->m_listType->GetSelection(), 0);
            EXPECT_EQ(Utf8(page->FindControl<wxTextCtrl>(IDC_FT_PATH)->GetValue()), csv.string());
            // On the first page the Back button is hidden, not merely disabled; the next step
            // expects it to be back.
            EXPECT_FALSE(Wizard()->FindWindow(wxID_BACKWARD)->IsShown());
            PressNext();
          })
      .Then(
          "destination page", [] { return ActivePage<CImportSelectWizPage>() != nullptr; },
          [&] {
            auto* page = ActivePage<CImportSelectWizPage>();
            EXPECT_TRUE(Wizard()->FindWindow(wxID_BACKWARD)->IsShown());
            ClickRadio(*page, IDC_SEL_PCFAX);
            PressNext();
          })
      .Then(
          "column page", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [&] {
            auto* page = ActivePage<CImportCSVWizPage>();
            for (const wxString& entry : page->m_listColumns->GetStrings()) titles.push_back(Utf8(entry));
            title = Utf8(page->GetDlgItem(IDC_IMP_TITLE)->GetLabel());
            // The controls of the assignment rows have consecutive ids, so adding 4 reaches the
            // fifth row. PC Fax entries leave that row hidden, whereas contacts use it for their
            // favorite mark.
            EXPECT_FALSE(page->GetDlgItem(IDC_CSV_ROW_BUTTON0 + 4)->IsShown());
            ClickCheck(*page, IDC_CSV_FIRST_ROW_TITLE, true);
            // The position in the list is the file's column and the value is the row it goes to,
            // so {0, 1, 2} puts Name, Fax and Company on the first three rows in order.
            AssignColumns({0, 1, 2});
            EXPECT_EQ(Utf8(page->FindControl<wxTextCtrl>(IDC_CSV_ROW_EDIT0 + 1)->GetValue()), "Fax");
            // The button of an assigned row changes its text to "Cancel", so the same button takes
            // the assignment back. An unassigned row reads "Assign".
            EXPECT_EQ(Utf8(page->GetDlgItem(IDC_CSV_ROW_BUTTON0)->GetLabel()), "Cancel");
            PressNext();
          })
      .Then(ConfirmSelection())
      .Then(
          "result page filled",
          [] {
            auto* page = ActivePage<CImportResultWizPage>();
            // The result page can already be active while the selection dialog is still above it.
            // Waiting for the dialog to go and for the count to reach 2 keeps the action from
            // reading a list that is not yet filled.
            return page && !SelectionDialog() && Wizard()->m_nItemCount == 2;
          },
          [&] {
            auto* page = ActivePage<CImportResultWizPage>();
            names = ListColumn(*page->m_list, 0);
            count = Utf8(page->GetDlgItem(IDC_RES_COUNT)->GetLabel());
            PressNext();  // Finish
          });
  // With IMPFLAG_SELECT_ALL the confirmed selection holds both data rows. The set 14 leaves the PC
  // Fax and the contact destination available, so the destination page has a real choice to make.
  const uint32_t result = RunImport(IMPFILE_CSV, U16(csv), 14, IMPFLAG_SELECT_ALL);

  EXPECT_EQ(sourceEntries, (std::vector<std::string>{"CSV File", "WAB File", "LDAP Server"}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Fax", "Company"}));
  EXPECT_EQ(title, "Assign Items (PC Fax Address Book)");
  EXPECT_EQ(names, (std::vector<std::string>{"adam", "Zoe"}));  // sorted without regard to case
  EXPECT_EQ(count, "2 items will be imported.");
  EXPECT_EQ(result, ABIF_OK);
  EXPECT_EQ(m_type, IMPFILE_CSV);
  ASSERT_EQ(ABIFData_GetCount_MyFax(m_handle), 2);
  EXPECT_EQ(ABIFData_GetCount_Contact(m_handle), 0);
  std::vector<std::u16string> imported;
  for (int i = 0; i < 2; ++i) {
    CAbifMyFaxData record{};
    ASSERT_EQ(ABIFData_GetAt_MyFax(m_handle, i, &record), ABIF_OK);
    imported.push_back(GetFieldText(record, &CAbifMyFaxData::szName) + u"|" +
                       GetFieldText(record, &CAbifMyFaxData::szFaxNo) + u"|" +
                       GetFieldText(record, &CAbifMyFaxData::szCompany));
  }
  // The order inside the handle is not part of what is tested, so the records are sorted first.
  // This sort compares code units: "Zoe" comes before "adam" because capital letters have lower
  // values, the reverse of the order in the result list.
  std::sort(imported.begin(), imported.end());
  EXPECT_EQ(imported, (std::vector<std::u16string>{u"Zoe|555-1|Zeta", u"adam|555-2|Acme"}));
}

// The type is written even when the wizard is cancelled. The caller passes WAB and the step picks
// CSV but never presses Next, so WAB is what comes back, and the record added beforehand is still
// the only one.
TEST_F(ImportWizardGuiTest, CancelOnTheFirstPageReportsTheCallersTypeAndKeepsTheHandle) {
  ASSERT_NO_FATAL_FAILURE(AddKeptRecord());
  std::string caption;
  m_driver.Then(
      "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
      [&] {
        caption = Utf8(Wizard()->GetTitle());
        auto* page = ActivePage<CImportFileTypeWizPage>();
        // The caller's WAB preselects the WAB entry; choosing another source
        // does not count until Next.
        EXPECT_EQ(page->m_listType->GetSelection(), 1);
        ChooseListEntry(*page, IDC_FT_TYPES, 0);
        PressCancel();
      });
  EXPECT_EQ(RunImport(IMPFILE_WAB, u"", 14), ABIF_ERR_CANCELED);
  EXPECT_EQ(caption, "Import Wizard");
  EXPECT_EQ(m_type, IMPFILE_WAB);
  EXPECT_EQ(ABIFData_GetCount_MyFax(m_handle), 1);
}

// The counterpart of cancelling on the first page: once Next has accepted the page, its choice
// replaces the caller's. The call passes CSV, the step moves on with WAB, and the later cancel
// reports WAB.
TEST_F(ImportWizardGuiTest, TypeChosenBeforeNextIsReportedAfterCancel) {
  m_driver
      .Then(
          "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
          [] {
            auto* page = ActivePage<CImportFileTypeWizPage>();
            ChooseListEntry(*page, IDC_FT_TYPES, 1);  // WAB File
            // With the default address book chosen, the path edit is disabled and Next goes
            // through although the call gave no path.
            ClickCheck(*page, IDC_FT_DEFAULT_WAB, true);
            EXPECT_FALSE(page->GetDlgItem(IDC_FT_PATH)->IsEnabled());
            PressNext();
          })
      .Then(
          "destination page", [] { return ActivePage<CImportSelectWizPage>() != nullptr; }, [] { PressCancel(); });
  EXPECT_EQ(RunImport(IMPFILE_CSV, u"", 2), ABIF_ERR_CANCELED);
  EXPECT_EQ(m_type, IMPFILE_WAB);
}

// Traces three sets. 14 checks contacts and leaves them enabled, 2 checks PC Fax and disables
// contacts but still shows the page, and 12 checks contacts.
TEST_F(ImportWizardGuiTest, DestinationPageFollowsTheCallersSet) {
  const fs::path csv = WriteFile("book.csv", "Name,Fax\r\n");
  const struct {
    int set;
    UINT checked;
    bool contactEnabled;
  } cases[] = {{14, IDC_SEL_CONTACT, true}, {2, IDC_SEL_PCFAX, false}, {12, IDC_SEL_CONTACT, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    // One driver serves all cases, so the steps of the previous case must be cleared before new
    // ones are queued.
    m_driver.Reset();
    // Both locals start with values the case does not expect. If the destination step never ran,
    // the comparisons after the run would fail instead of passing by chance.
    UINT checked = 0;
    bool contactEnabled = !c.contactEnabled;
    m_driver.Then(NextOnSourcePage())
        .Then(
            "destination page", [] { return ActivePage<CImportSelectWizPage>() != nullptr; },
            [&] {
              auto* page = ActivePage<CImportSelectWizPage>();
              // Just the PC Fax button is read; when it is off, the contact button is taken to be
              // the checked one.
              checked = page->FindControl<wxRadioButton>(IDC_SEL_PCFAX)->GetValue() ? IDC_SEL_PCFAX : IDC_SEL_CONTACT;
              contactEnabled = page->GetDlgItem(IDC_SEL_CONTACT)->IsEnabled();
              PressCancel();
            });
    EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), c.set), ABIF_ERR_CANCELED);
    EXPECT_EQ(checked, c.checked);
    EXPECT_EQ(contactEnabled, c.contactEnabled);
  }
}

// With a single kind there is nothing to choose, so Next on the source page leads straight to the
// column page and Back leads straight to the source page. No step handles the destination page, so
// the steps match only if it is skipped in both directions.
TEST_F(ImportWizardGuiTest, SetOfOneSkipsTheDestinationPageBothWays) {
  const fs::path csv = WriteFile("book.csv", "Name,Fax\r\n");
  std::string title;
  m_driver.Then(NextOnSourcePage())
      .Then(
          "column page", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [&] {
            // The title names the destination, which shows that the one kind in the set was taken
            // over without the page that normally asks for it.
            title = Utf8(ActivePage<CImportCSVWizPage>()->GetDlgItem(IDC_IMP_TITLE)->GetLabel());
            PressBack();
          })
      .Then(
          "source page again", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; }, [] { PressCancel(); });
  EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), IMPKIND_FAX), ABIF_ERR_CANCELED);
  EXPECT_EQ(title, "Assign Items (Fax)");
}

// Each of the two Next presses must be refused with its own message. A folder exists on disk, so
// this case needs more than a check for existence.
TEST_F(ImportWizardGuiTest, MissingFileOrFolderKeepsTheSourcePage) {
  const std::string folder = m_root.path().string();
  const std::string missing = (m_root.path() / "absent.csv").string();
  bool stayed = false;
  m_driver.Then(
      "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
      [&] {
        auto* page = ActivePage<CImportFileTypeWizPage>();
        SetPath(*page, missing);
        PressNext();
        SetPath(*page, folder);
        PressNext();
        // PressNext has done its work when it returns, so the active page can be compared right
        // away. Comparing the pointer also shows that it is the same page object, not a new page
        // of the same type.
        stayed = ActivePage<CImportFileTypeWizPage>() == page;
        PressCancel();
      });
  EXPECT_EQ(RunImport(IMPFILE_CSV, u"", 14), ABIF_ERR_CANCELED);
  EXPECT_TRUE(stayed);
  const auto messages = m_services.ShownOf(ScriptedUiServices::Kind::Message);
  ASSERT_EQ(messages.size(), 2u);
  for (const auto& message : messages) {
    EXPECT_EQ(message.text, u"Unable to find the specified file.");
    EXPECT_EQ(message.caption, u"Warning");
  }
  EXPECT_EQ(m_type, IMPFILE_CSV);
}

// A FIFO or a device is no file to import: the source page says so and stays, rather
// than blocking the window on a read that never ends.
TEST_F(ImportWizardGuiTest, AFifoOrADeviceKeepsTheSourcePage) {
  const fs::path fifo = m_root.path() / "fifo.csv";
  // Nobody ever opens the other end of this FIFO, so opening it for reading in the usual way would
  // block and the test would hang instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  bool stayed = false;
  m_driver.Then(
      "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
      [&] {
        auto* page = ActivePage<CImportFileTypeWizPage>();
        SetPath(*page, fifo.string());
        PressNext();
        // This device delivers bytes without ever reaching an end of file, so reading it whole
        // could not finish.
        SetPath(*page, "/dev/zero");
        PressNext();
        stayed = ActivePage<CImportFileTypeWizPage>() == page;
        PressCancel();
      });
  EXPECT_EQ(RunImport(IMPFILE_CSV, u"", 14), ABIF_ERR_CANCELED);
  EXPECT_TRUE(stayed);
  const auto messages = m_services.ShownOf(ScriptedUiServices::Kind::Message);
  ASSERT_EQ(messages.size(), 2u);
  for (const auto& message : messages) EXPECT_EQ(message.text, u"Unable to find the specified file.");
}

// Runs the same wizard without and with a help file path, and the button must follow the path each
// time.
TEST_F(ImportWizardGuiTest, HelpButtonOnlyWithAHelpFile) {
  for (const bool help : {false, true}) {
    SCOPED_TRACE(help);
    GetLibraryApp().SetHelpFilePath(help ? u"/opt/help/book.hlp" : CQVADBKIFApp::kNoHelpFile);
    m_driver.Reset();
    // Starts as the opposite of the expected value, so a step that did not run cannot pass.
    bool shown = !help;
    m_driver.Then(
        "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
        [&] {
          wxWindow* button = Wizard()->FindWindow(wxID_HELP);
          // A button that does not exist and one that is hidden both count as not shown.
          shown = button != nullptr && button->IsShown();
          PressCancel();
        });
    EXPECT_EQ(RunImport(IMPFILE_CSV, u"", 14), ABIF_ERR_CANCELED);
    EXPECT_EQ(shown, help);
  }
}

// The source page accepts the file while it is still plain text, and the content changes before
// the column page reads it. This reaches an error that the check on the source page cannot catch.
TEST_F(ImportWizardGuiTest, CsvTurnedUtf16BeforeTheColumnPageEndsTheWizardWithTheError) {
  const fs::path csv = WriteFile("book.csv", "Name,Fax\r\n");
  m_driver.Then(NextOnSourcePage())
      .Then(
          "destination page", [] { return ActivePage<CImportSelectWizPage>() != nullptr; },
          [&] {
            // The length is given because the text contains NULs; without it the string would end
            // after the "N". The ten bytes are the two of the byte order mark FF FE and then four
            // letters, each followed by a zero byte. The escape \xFE ends before "N" because that
            // is not a hexadecimal digit.
            WriteFile("book.csv", std::string("\xFF\xFEN\0a\0m\0e\0", 10));
            PressNext();
          });
  // No step is queued for the column page and none cancels, so the wizard has to close by itself.
  // The failure code tells this apart from a cancel.
  EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), 14), ABIF_ERR_FAILED);
  EXPECT_EQ(m_type, IMPFILE_CSV);
  EXPECT_EQ(ABIFData_GetCount_MyFax(m_handle), 0);
}

// The set 14 starts on contacts, which need a name and at least a fax number or an e-mail address.
// The message lists what is still missing in the order of the rows: three items at first, then two
// once the name is assigned.
TEST_F(ImportWizardGuiTest, ColumnPageReportsMissingAssignmentsInOrder) {
  const fs::path csv = WriteFile("book.csv", "Name,Fax,Mail\r\n");
  std::vector<std::u16string> texts;
  m_driver.Then(NextOnSourcePage())
      .Then(NextOnDestinationPage())
      .Then(
          "column page", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [] {
            PressNext();  // nothing assigned
            AssignColumns({0});
            PressNext();  // name only
            // A -1 leaves that column as it is, so the name assigned in the previous call stays.
            // The third column goes to row 3, the e-mail address.
            AssignColumns({-1, -1, 3});
            // E-mail without fax is enough for contacts; the selection then opens.
            PressNext();
          })
      .Then(CancelSelection())
      .Then(CancelOnResultPage());
  EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), 14), ABIF_ERR_CANCELED);
  for (const auto& shown : m_services.ShownOf(ScriptedUiServices::Kind::Message)) texts.push_back(shown.text);
  // Next was pressed three times but only two messages are expected, which shows that the third
  // press was accepted silently.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Assign for\n\nName\nFax Number\nEmail Address\n",
                                                u"Assign for\n\nFax Number\nEmail Address\n"}));
}

// The rows are chosen so that every order differs. By name, regardless of case, they are A, b, c.
// By the second column, 1, 2, 3 gives A, c, b, and sorting by that column again reverses it to b,
// c, A.
TEST_F(ImportWizardGuiTest, ResultListSortsByTheClickedColumn) {
  const fs::path csv = WriteFile("book.csv", "b,3,x\r\nA,1,z\r\nc,2,y\r\n");
  std::vector<std::vector<std::string>> orders;
  std::vector<int> images;
  m_driver.Then(NextOnSourcePage())
      .Then(NextOnDestinationPage())
      .Then(AssignColumnsAndNext({0, 1, 2}))
      .Then(ConfirmSelection())
      .Then(
          "result page", [] { return ActivePage<CImportResultWizPage>() && !SelectionDialog(); },
          [&] {
            auto* page = ActivePage<CImportResultWizPage>();
            // GetColumn fills in just the parts named in the mask, so the image has to be
            // requested before it can be read.
            const auto headerImage = [page](int column) {
              wxListItem item;
              item.SetMask(wxLIST_MASK_IMAGE);
              page->m_list->GetColumn(column, item);
              return item.GetImage();
            };
            orders.push_back(ListColumn(*page->m_list, 0));
            images.push_back(headerImage(0));
            // Sorting by a new column starts ascending and takes the arrow away from the old one,
            // whose image becomes -1. The second call for the same column turns the direction
            // round.
            page->SortByColumn(1);
            orders.push_back(ListColumn(*page->m_list, 0));
            images.push_back(headerImage(0));
            images.push_back(headerImage(1));
            page->SortByColumn(1);
            orders.push_back(ListColumn(*page->m_list, 0));
            images.push_back(headerImage(1));
            PressCancel();
          });
  EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), 2, IMPFLAG_SELECT_ALL), ABIF_ERR_CANCELED);
  EXPECT_EQ(orders, (std::vector<std::vector<std::string>>{{"A", "b", "c"}, {"A", "c", "b"}, {"b", "c", "A"}}));
  EXPECT_EQ(images, (std::vector<int>{CImportResultWizPage::kImageAscending, -1, CImportResultWizPage::kImageAscending,
                                      CImportResultWizPage::kImageDescending}));
  // Three records had been chosen and listed, yet cancelling on the last page adds none of them:
  // the handle is filled at Finish, not at selection.
  EXPECT_EQ(ABIFData_GetCount_MyFax(m_handle), 0);
}

// Installs an address dialog that answers `answer` and picks every entry on AB_OK; it
// notes the window it was given as its parent in `parent` when one is passed.
class ScopedPicker {
 public:
  // SetAddressPicker returns the picker it replaces, and that one is kept for the destructor. The
  // answer and the pointer are captured by value, so the variable behind `parent` must live as
  // long as the picker can be called.
  explicit ScopedPicker(HRESULT answer, wxWindow** parent = nullptr)
      : m_previous(SetAddressPicker([answer, parent](wxWindow* given, const AbAddressParams&,
                                                     const std::vector<AbPickItem>& items,
                                                     std::vector<std::size_t>& picked) {
          if (parent != nullptr) *parent = given;
          if (answer == AB_OK) {
            for (std::size_t i = 0; i < items.size(); ++i) picked.push_back(i);
          }
          // For an answer other than AB_OK the list of picked entries is left as it was passed in.
          return answer;
        })) {}
  // Puts back whatever was installed at construction. Overlapping pickers must therefore be
  // destroyed in the reverse order of their creation, or an older one would be put back over the
  // newer.
  ~ScopedPicker() { SetAddressPicker(m_previous); }

 private:
  AddressPicker m_previous;
};

// Three vCards that the tests write into a file with the .wab extension. The names are
// deliberately not in alphabetical order, so file order and sorted order can be told apart, and
// each person has a fax number and so suits the fax destinations.
constexpr const char* kThreePeople =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Carol\r\nORG:Cee\r\nTEL;TYPE=FAX:111\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Alan\r\nTEL;TYPE=FAX:222\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bea\r\nTEL;TYPE=FAX:333\r\nEND:VCARD\r\n";

// The limit is applied in file order, before the list is sorted. The picker takes Carol, Alan and
// Bea, the limit of 2 keeps the first two, and the list then shows Alan and Carol. Cutting after
// the sort would have kept Alan and Bea.
TEST_F(ImportWizardGuiTest, WabRecordsBeyondTheCallersLimitAreDroppedWithAMessage) {
  const fs::path wab = WriteFile("people.wab", kThreePeople);
  ASSERT_EQ(ABIFData_SetLimit_MyFax(m_handle, 2), ABIF_OK);
  ScopedPicker picker(AB_OK);
  std::vector<std::string> names;
  m_driver
      .Then(
          "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
          [] {
            auto* page = ActivePage<CImportFileTypeWizPage>();
            EXPECT_EQ(page->m_listType->GetSelection(), 1);
            EXPECT_TRUE(page->GetDlgItem(IDC_FT_DEFAULT_WAB)->IsEnabled());
            PressNext();
          })
      .Then(NextOnDestinationPage())
      .Then(
          "result page filled", [] { return ActivePage<CImportResultWizPage>() && Wizard()->m_nItemCount == 2; },
          [&] {
            names = ListColumn(*ActivePage<CImportResultWizPage>()->m_list, 0);
            // Exceeding the limit is a notice, not a failure, so Finish stays available for the
            // records that were kept.
            EXPECT_TRUE(Wizard()->FindWindow(wxID_FORWARD)->IsEnabled());
            PressNext();  // Finish
          });
  EXPECT_EQ(RunImport(IMPFILE_WAB, U16(wab), 2), ABIF_OK);
  EXPECT_EQ(m_type, IMPFILE_WAB);
  EXPECT_EQ(names, (std::vector<std::string>{"Alan", "Carol"}));
  EXPECT_EQ(ABIFData_GetCount_MyFax(m_handle), 2);
  EXPECT_EQ(m_services.LastMessage(),
            u"The maximum number of items you can import is 2. Those items that exceeded the limit have been "
            u"canceled.");
}

// The address dialog is given the result page's window as its parent, as a window.
TEST_F(ImportWizardGuiTest, TheAddressDialogBelongsToTheResultPage) {
  const fs::path wab = WriteFile("people.wab", kThreePeople);
  wxWindow* parent = nullptr;
  ScopedPicker picker(AB_OK, &parent);
  // By the time these pointers are compared the wizard has finished, so they are used as addresses
  // and never dereferenced.
  wxWindow* page = nullptr;
  m_driver.Then(NextOnSourcePage())
      .Then(NextOnDestinationPage())
      .Then(
          "result page filled", [] { return ActivePage<CImportResultWizPage>() && Wizard()->m_nItemCount == 3; },
          [&] {
            // Converting to wxWindow* gives the same kind of pointer that the picker recorded, so
            // the two can be compared directly.
            page = ActivePage<CImportResultWizPage>();
            PressCancel();
          });
  EXPECT_EQ(RunImport(IMPFILE_WAB, U16(wab), 2), ABIF_ERR_CANCELED);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(parent, page);
}

// After a failed address dialog there is nothing to finish with. The later selection is merely
// cancelled, and that is enough to enable Finish again; it also adds no message, so the single one
// recorded comes from the failure.
TEST_F(ImportWizardGuiTest, WabFailureDisablesFinishUntilALaterSelection) {
  const fs::path wab = WriteFile("people.wab", kThreePeople);
  // Held by a pointer because a step replaces the picker while the wizard is still running.
  auto picker = std::make_unique<ScopedPicker>(static_cast<HRESULT>(MAPI_E_CALL_FAILED));
  bool finishAfterFailure = true;
  bool finishAfterCancel = false;
  m_driver.Then(NextOnSourcePage())
      .Then(
          "result page after the failure",
          [this] {
            // The failure message is the signal that the dialog has already answered; the active
            // page alone would not show that.
            return ActivePage<CImportResultWizPage>() &&
                   m_services.LastMessage() == std::u16string_view(u"Unable to import.");
          },
          [&] {
            finishAfterFailure = Wizard()->FindWindow(wxID_FORWARD)->IsEnabled();
            picker.reset();  // the old picker restores what it replaced before the new one is made
            picker = std::make_unique<ScopedPicker>(static_cast<HRESULT>(MAPI_E_USER_CANCEL));
            // Reselecting calls the newly installed picker before Press returns, so the state of
            // Finish can be read on the next line.
            Press(*ActivePage<CImportResultWizPage>(), IDC_RES_RESELECT);
            finishAfterCancel = Wizard()->FindWindow(wxID_FORWARD)->IsEnabled();
            PressCancel();
          });
  // The set holds one kind, so the wizard goes from the source page directly to the result page
  // and no destination step is queued.
  EXPECT_EQ(RunImport(IMPFILE_WAB, U16(wab), IMPKIND_FAX), ABIF_ERR_CANCELED);
  EXPECT_FALSE(finishAfterFailure);
  EXPECT_TRUE(finishAfterCancel);
  EXPECT_EQ(m_services.ShownOf(ScriptedUiServices::Kind::Message).size(), 1u);
}

// With no address dialog installed by anyone, the wizard brings the library's own.
TEST_F(ImportWizardGuiTest, AddressBookSourcesUseTheLibrarysAddressDialog) {
  const fs::path wab = WriteFile("people.wab", kThreePeople);
  // An empty picker stands for "none installed". The earlier one is kept because no scoped object
  // puts it back here.
  const AddressPicker previous = SetAddressPicker({});
  bool shown = false;
  m_driver.Then(NextOnSourcePage())
      .Then(
          "address dialog", [] { return ModalDialog<CAddressPickerDlg>() != nullptr; },
          [&] {
            shown = true;
            Press(*ModalDialog<CAddressPickerDlg>(), wxID_CANCEL);
          })
      .Then(
          "result page", [] { return ActivePage<CImportResultWizPage>() && !ModalDialog<CAddressPickerDlg>(); },
          [] { PressCancel(); });
  EXPECT_EQ(RunImport(IMPFILE_WAB, U16(wab), IMPKIND_FAX), ABIF_ERR_CANCELED);
  EXPECT_TRUE(shown);
  // The expectations above do not leave the function when they fail, so this line is still reached
  // and later tests get their picker back.
  SetAddressPicker(previous);
}

// Moves back and forth to show what survives. The assigned columns and the three chosen records
// outlast Back, and cancelling the reopened selection keeps those records. Changing the
// destination from contacts to PC Fax drops the column assignments, since the rows then mean
// something else.
TEST_F(ImportWizardGuiTest, BackFromTheResultPageKeepsTheColumnsAndTheChosenRecords) {
  const fs::path csv = WriteFile("book.csv", "Ann,1\r\nBen,2\r\nCid,3\r\n");
  std::string nameEdit;
  int countAfterReselect = -1;
  std::vector<int> mapAfterDestinationChange;
  // The text of the Next button on the last page and back on the one before it.
  std::vector<std::string> forwardTexts;
  m_driver.Then(NextOnSourcePage())
      .Then(NextOnDestinationPage())
      .Then(AssignColumnsAndNext({0, 2}))  // contacts: the second column to the fax row
      .Then(ConfirmSelection())
      .Then(
          "result page", [] { return ActivePage<CImportResultWizPage>() && Wizard()->m_nItemCount == 3; },
          [&] {
            forwardTexts.push_back(Utf8(Wizard()->FindWindow(wxID_FORWARD)->GetLabel()));
            PressBack();
          })
      .Then(
          "column page again", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [&] {
            auto* page = ActivePage<CImportCSVWizPage>();
            forwardTexts.push_back(Utf8(Wizard()->FindWindow(wxID_FORWARD)->GetLabel()));
            // The first line is data here, not a title row, so the edit shows "Ann" as the sample
            // for the name row.
            nameEdit = Utf8(page->FindControl<wxTextCtrl>(IDC_CSV_ROW_EDIT0)->GetValue());
            PressNext();  // nothing changed: the file is not read again
          })
      .Then(CancelSelection())
      .Then(
          "result page again", [] { return ActivePage<CImportResultWizPage>() && !SelectionDialog(); },
          [&] {
            // The dialog has just been cancelled, so this count is that of the earlier selection,
            // not of a new one.
            countAfterReselect = Wizard()->m_nItemCount;
            PressBack();
          })
      .Then(
          "column page for the way back", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [] { PressBack(); })
      .Then(
          "destination page for a change", [] { return ActivePage<CImportSelectWizPage>() != nullptr; },
          [] {
            ClickRadio(*ActivePage<CImportSelectWizPage>(), IDC_SEL_PCFAX);
            PressNext();
          })
      .Then(
          "column page after the change", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [&] {
            auto* page = ActivePage<CImportCSVWizPage>();
            // The map is copied out as a vector so that it can be compared after the page is gone;
            // -1 marks an entry without an assignment.
            mapAfterDestinationChange.assign(std::begin(page->m_map), std::end(page->m_map));
            EXPECT_EQ(Utf8(page->GetDlgItem(IDC_CSV_ROW_BUTTON0)->GetLabel()), "Assign");
            PressCancel();
          });
  EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), 14, IMPFLAG_SELECT_ALL), ABIF_ERR_CANCELED);
  EXPECT_EQ(nameEdit, "Ann");
  EXPECT_EQ(countAfterReselect, 3);
  EXPECT_EQ(forwardTexts, (std::vector<std::string>{"Finish", "&Next >"}));
  EXPECT_EQ(mapAfterDestinationChange, (std::vector<int>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(ABIFData_GetCount_Contact(m_handle), 0);
}

// The drop handler is called directly, without a real drag, so the test checks separately that the
// edit has a drop target at all.
TEST_F(ImportWizardGuiTest, DroppedFilesPutTheFirstPathIntoTheEdit) {
  std::string dropped;
  std::size_t longLength = 0;
  m_driver.Then(
      "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
      [&] {
        auto* page = ActivePage<CImportFileTypeWizPage>();
        wxArrayString files;
        // The blank in the name shows that the path is taken whole and not split at spaces.
        files.Add("/home/me/first book.csv");
        files.Add("/home/me/second.csv");
        page->m_editPath.OnDropFiles(files);
        dropped = Utf8(page->m_editPath.GetEdit()->GetValue());
        // A path of 300 characters is cut to 260 when it goes into the edit.
        page->m_editPath.OnDropFiles(wxArrayString(1, wxString('x', 300)));
        longLength = page->m_editPath.GetEdit()->GetValue().length();
        EXPECT_NE(page->m_editPath.GetEdit()->GetDropTarget(), nullptr);
        PressCancel();
      });
  EXPECT_EQ(RunImport(IMPFILE_CSV, u"", 14), ABIF_ERR_CANCELED);
  EXPECT_EQ(dropped, "/home/me/first book.csv");
  EXPECT_EQ(longLength, 260u);
}

TEST_F(ImportWizardGuiTest, UnconfiguredLdapServerKeepsTheSourcePage) {
  // Queued before the run because the question comes up while the wizard is modal. Declining to
  // configure the server must leave the user on the source page.
  m_services.PushAnswer(qm::ui::IDNO);
  bool stayed = false;
  bool ldapSetupEnabled = false;
  m_driver.Then(
      "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
      [&] {
        auto* page = ActivePage<CImportFileTypeWizPage>();
        ldapSetupEnabled = page->GetDlgItem(IDC_FT_LDAP_SETUP)->IsEnabled();
        PressNext();
        // The question has been asked and answered inside PressNext, so the page is already
        // settled here.
        stayed = ActivePage<CImportFileTypeWizPage>() == page;
        PressCancel();
      });
  EXPECT_EQ(RunImport(IMPFILE_LDAP, u"", 14), ABIF_ERR_CANCELED);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(ldapSetupEnabled);
  EXPECT_EQ(m_services.LastMessage(),
            u"The LDAP server must be configured in order to import the LDAP Address Book.  Do you want to configure "
            u"the server now?");
  // Next was refused, so this is the type the caller passed, not one that the page confirmed.
  EXPECT_EQ(m_type, IMPFILE_LDAP);
}

TEST_F(ImportWizardGuiTest, HelpOpensEachPagesContext) {
  const fs::path csv = WriteFile("book.csv", "Ann,1\r\n");
  // Set before the wizard opens, because without a help file there is no Help button to press.
  GetLibraryApp().SetHelpFilePath(u"/opt/help/book.hlp");
  // Must exist during the whole run, since it records the context number of each help request.
  qmtest::RecordingHelpViewer help;
  // Help is a button of the wizard frame shared by all pages, so the context has to come from the
  // active page.
  const auto pressHelp = [] { Press(*Wizard(), wxID_HELP); };
  m_driver
      .Then(
          "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
          [&] {
            pressHelp();
            PressNext();
          })
      .Then(
          "destination page", [] { return ActivePage<CImportSelectWizPage>() != nullptr; },
          [&] {
            pressHelp();
            PressNext();
          })
      .Then(
          "column page", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [&] {
            pressHelp();
            AssignColumns({0, 1});
            PressNext();
          })
      .Then(CancelSelection())
      .Then(
          "result page", [] { return ActivePage<CImportResultWizPage>() && !SelectionDialog(); },
          [&] {
            pressHelp();
            PressCancel();
          });
  EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), 2), ABIF_ERR_CANCELED);
  // One number for each press, in the order of the pages: source, destination, column and result.
  // The selection dialog in between adds none.
  EXPECT_EQ(help.Contexts(), (std::vector<DWORD>{100006, 100002, 100000, 100001}));
}

TEST_F(ImportWizardGuiTest, BrowseOffersTheSourcesFilesAndShowsTheChosenPath) {
  const fs::path chosen = WriteFile("chosen.wab", kThreePeople);
  // The file answers are used in the order they are pushed: the first Browse is cancelled, the
  // second returns the WAB file.
  m_services.PushFile(std::nullopt);  // the CSV chooser is cancelled
  m_services.PushFile(chosen);
  std::vector<std::string> shownPaths;
  m_driver.Then(
      "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
      [&] {
        auto* page = ActivePage<CImportFileTypeWizPage>();
        // The chooser splits this path into its starting folder "/srv/books" and the suggested
        // name "old.csv".
        SetPath(*page, "/srv/books/old.csv");
        Press(*page, IDC_FT_BROWSE);
        // Read between the two presses to show that a cancelled chooser leaves the path in the
        // edit alone.
        shownPaths.push_back(Utf8(page->m_editPath.GetEdit()->GetValue()));
        // Changing the source changes the filter and the default extension of the next chooser, so
        // the second request must ask for *.wab.
        ChooseListEntry(*page, IDC_FT_TYPES, 1);  // WAB File
        Press(*page, IDC_FT_BROWSE);
        shownPaths.push_back(Utf8(page->m_editPath.GetEdit()->GetValue()));
        PressCancel();
      });
  EXPECT_EQ(RunImport(IMPFILE_CSV, u"", 2), ABIF_ERR_CANCELED);
  EXPECT_EQ(shownPaths, (std::vector<std::string>{"/srv/books/old.csv", chosen.string()}));
  const auto choices = m_services.ShownOf(ScriptedUiServices::Kind::File);
  // Fatal, because the lines below index into the list.
  ASSERT_EQ(choices.size(), 2u);
  const auto& csv = choices[0].fileChoice;
  EXPECT_FALSE(csv.save);
  EXPECT_EQ(csv.defaultFolder, fs::path("/srv/books"));
  EXPECT_EQ(csv.defaultName, u"old.csv");
  ASSERT_EQ(csv.filters.size(), 2u);
  EXPECT_EQ(csv.filters[0].description, u"CSV File (*.csv)");
  EXPECT_EQ(csv.filters[0].pattern, u"*.csv");
  EXPECT_EQ(csv.filters[1].description, u"All Files (*.*)");
  EXPECT_EQ(csv.filters[1].pattern, u"*.*");
  ASSERT_FALSE(choices[1].fileChoice.filters.empty());
  EXPECT_EQ(choices[1].fileChoice.filters[0].pattern, u"*.wab");
  // A name typed without an extension is looked for with the source's own (strings 58, 59).
  EXPECT_EQ(csv.defaultExtension, u"csv");
  EXPECT_EQ(choices[1].fileChoice.defaultExtension, u"wab");
}

// How many records the selection dialog was offered.
int OfferedRecords() {
  // Gives -1 when the dialog is not up or has no source, so that this differs from an offer of 0
  // records. It counts the PC Fax records alone, which is why the tests using it pass the set 2.
  auto* dialog = ModalDialog<CImportSelLineDlg>();
  return dialog && dialog->m_pSource ? dialog->m_pSource->m_arrMyFax.GetSize() : -1;
}

// "Nothing changed" must be measured against the columns the file was last read with, not against
// those shown on entering the page. The columns are assigned on the first visit but never read, so
// Next on the second visit, without any new assignment, still has to read the file and offer all
// three records.
TEST_F(ImportWizardGuiTest, ColumnsAssignedOnAVisitLeftByBackAreReadOnTheNextNext) {
  const fs::path csv = WriteFile("book.csv", "Ann,1\r\nBen,2\r\nCid,3\r\n");
  int offered = -1;
  m_driver.Then(NextOnSourcePage())
      .Then(NextOnDestinationPage())
      .Then(
          "column page", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [] {
            AssignColumns({0, 1});
            PressBack();  // the file was not read with these columns
          })
      .Then(NextOnDestinationPage())
      .Then(
          "column page again", [] { return ActivePage<CImportCSVWizPage>() != nullptr; }, [] { PressNext(); })
      .Then(
          "selection dialog", [] { return SelectionDialog() != nullptr; },
          [&] {
            offered = OfferedRecords();
            Press(*SelectionDialog(), wxID_CANCEL);
          })
      .Then(CancelOnResultPage());
  EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), 2), ABIF_ERR_CANCELED);
  EXPECT_EQ(offered, 3);
}

// The same file gives 3 records while its first line counts as data and 2 once that line is the
// title. Since the columns stay the same, the changed switch alone must cause the new reading.
TEST_F(ImportWizardGuiTest, ChangingTheTitleRowSwitchReadsTheFileAgain) {
  const fs::path csv = WriteFile("book.csv", "Title,123\r\nAnn,1\r\nBen,2\r\n");
  std::vector<int> offered;
  // Used by both selection steps; the counts are added in order, so the first entry belongs to the
  // reading without a title row.
  const auto answerSelection = [&] {
    offered.push_back(OfferedRecords());
    Press(*SelectionDialog(), wxID_CANCEL);
  };
  m_driver.Then(NextOnSourcePage())
      .Then(NextOnDestinationPage())
      .Then(AssignColumnsAndNext({0, 1}))
      .Then(
          "selection dialog", [] { return SelectionDialog() != nullptr; }, answerSelection)
      .Then(
          "result page", [] { return ActivePage<CImportResultWizPage>() && !SelectionDialog(); }, [] { PressBack(); })
      .Then(
          "column page again", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [] {
            ClickCheck(*ActivePage<CImportCSVWizPage>(), IDC_CSV_FIRST_ROW_TITLE, true);
            PressNext();
          })
      .Then(
          "selection dialog again", [] { return SelectionDialog() != nullptr; }, answerSelection)
      .Then(CancelOnResultPage());
  EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), 2), ABIF_ERR_CANCELED);
  EXPECT_EQ(offered, (std::vector<int>{3, 2}));
}

// A type that the source page does not list falls back to the first entry instead of leaving
// nothing selected.
TEST_F(ImportWizardGuiTest, SourceOutsideTheOfferedOnesPreselectsCsv) {
  for (const int fileType : {IMPFILE_MAPI, 7, -1}) {
    SCOPED_TRACE(fileType);
    m_driver.Reset();
    // A list box reports -1 for no selection, so this start value cannot be mistaken for the
    // expected 0.
    int selected = -1;
    m_driver.Then(
        "source page", [] { return ActivePage<CImportFileTypeWizPage>() != nullptr; },
        [&] {
          selected = ActivePage<CImportFileTypeWizPage>()->m_listType->GetSelection();
          PressCancel();
        });
    // This system's test set-up offers no MAPI, so its entry is missing.
    EXPECT_EQ(m_driver.RunSteps([&] { return Abif_Import(fileType, nullptr, 14, m_handle, 0); }), ABIF_ERR_CANCELED);
    EXPECT_EQ(selected, 0);
  }
}

// No steps are queued, because the call must return a failure by itself instead of opening a
// window from the wrong thread. It still writes the type and leaves the caller's record in place.
TEST_F(ImportWizardGuiTest, ImportFromAnotherThreadShowsNoWizard) {
  ASSERT_NO_FATAL_FAILURE(AddKeptRecord());
  uint32_t result = 0;
  int32_t type = -1;
  std::thread worker(
      [&] { result = Abif_Import_AdditionImportedFileType(IMPFILE_WAB, nullptr, 14, m_handle, 0, &type); });
  // The main thread just waits here and handles no events, so a wizard handed over to it would
  // never appear and the test would hang. After the join both results can be read without a lock.
  worker.join();
  EXPECT_EQ(result, ABIF_ERR_FAILED);
  EXPECT_EQ(type, IMPFILE_WAB);
  EXPECT_EQ(ABIFData_GetCount_MyFax(m_handle), 1);
}

// The second line has no fax number and is accepted for its e-mail address alone. In the last
// column "on" becomes ON and "no" becomes OFF. The records go to the contacts, and the PC Fax list
// stays empty.
TEST_F(ImportWizardGuiTest, ContactsBecomeMachineContactsWithTheirFiveColumns) {
  const fs::path csv = WriteFile("book.csv", "Ann,ann,111,ann@example.com,on\r\nBen,ben,,ben@example.com,no\r\n");
  std::vector<std::string> titles;
  std::vector<std::vector<std::string>> columns;
  m_driver.Then(NextOnSourcePage())
      .Then(NextOnDestinationPage())
      .Then(
          "column page", [] { return ActivePage<CImportCSVWizPage>() != nullptr; },
          [] {
            auto* page = ActivePage<CImportCSVWizPage>();
            // This fifth row is the one that PC Fax entries leave hidden.
            EXPECT_EQ(Utf8(page->GetDlgItem(IDC_CSV_ROW_LABEL0 + 4)->GetLabel()), "Fa&vorite");
            AssignColumns({0, 1, 2, 3, 4});
            PressNext();
          })
      .Then(ConfirmSelection())
      .Then(
          "result page", [] { return ActivePage<CImportResultWizPage>() && Wizard()->m_nItemCount == 2; },
          [&] {
            const wxListCtrl& list = *ActivePage<CImportResultWizPage>()->m_list;
            // Goes by the list's own column count, so the comparison of the titles also checks
            // that there are exactly five columns.
            for (int c = 0; c < list.GetColumnCount(); ++c) {
              wxListItem item;
              item.SetMask(wxLIST_MASK_TEXT);
              list.GetColumn(c, item);
              titles.push_back(Utf8(item.GetText()));
              columns.push_back(ListColumn(list, c));
            }
            PressNext();  // Finish
          });
  EXPECT_EQ(RunImport(IMPFILE_CSV, U16(csv), 14, IMPFLAG_SELECT_ALL), ABIF_OK);
  EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Index Key", "Fax Number", "Email Address", "Favorite"}));
  EXPECT_EQ(columns,
            (std::vector<std::vector<std::string>>{
                {"Ann", "Ben"}, {"ann", "ben"}, {"111", ""}, {"ann@example.com", "ben@example.com"}, {"ON", "OFF"}}));
  EXPECT_EQ(ABIFData_GetCount_Contact(m_handle), 2);
  EXPECT_EQ(ABIFData_GetCount_MyFax(m_handle), 0);
}

// With a server and a base entry set, Next on the source page asks nothing, and the directory
// selection opens in place of the CSV column page. The destination and the caller's limit must
// arrive in that dialog.
TEST_F(ImportWizardGuiTest, ConfiguredLdapServerLeadsToTheDirectorySelection) {
  LDAPSETTINGS settings = DefaultLdapSettings();
  SetLdapText(settings.server, u"ldap.example.com");
  SetLdapText(settings.baseDn, u"dc=example,dc=com");
  // Stored before the run, because the wizard decides on the source page whether the server still
  // has to be configured.
  WriteLdapSettings(settings);
  int kind = -1;
  INT limit = -1;
  m_driver.Then(NextOnSourcePage())
      .Then(NextOnDestinationPage())
      .Then(
          "directory selection", [] { return ModalDialog<CImportSelLineLdapDlg>() != nullptr; },
          [&] {
            auto* dialog = ModalDialog<CImportSelLineLdapDlg>();
            kind = dialog->m_nKind;
            limit = dialog->m_nLimit;
            Press(*dialog, wxID_CANCEL);
          })
      .Then(CancelOnResultPage());
  // The limit belongs to the handle and is set just before the call. The dialog exists only during
  // the run and so sees 17.
  ASSERT_EQ(ABIFData_SetLimit_Contact(m_handle, 17), ABIF_OK);
  EXPECT_EQ(RunImport(IMPFILE_LDAP, u"", 14), ABIF_ERR_CANCELED);
  EXPECT_EQ(kind, IMPKIND_CONTACT);
  EXPECT_EQ(limit, 17);
  EXPECT_EQ(m_type, IMPFILE_LDAP);
  // The unconfigured server raises a question at this point; no recorded message shows that the
  // stored settings were accepted.
  EXPECT_TRUE(m_services.ShownOf(ScriptedUiServices::Kind::Message).empty());
}

}  // namespace
