/*
 * Runs the LDAP selection dialog against a real slapd process that serves a small directory. The
 * server is started once for the suite, and each test writes the connection settings before it
 * makes a dialog, because the dialog reads them at construction. Run then sets kind and limit,
 * opens the dialog, carries out the given steps and closes it with the named button. Searches fill
 * the results list, Add copies rows to the import list, and OK turns that list into the output
 * store. Adding leaves the results as they are, unlike moving between two lists.
 */
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/import/ui/ImportSelLineLdapDlg.h"
#include "IFDLL/resources/ImportResource.h"
#include "support/ListInput.h"
#include "Tolvexa.h"
#include "platform/ui/wx/WxText.h"
#include "support/DialogInput.h"
#include "support/ExpectMessage.h"
#include "support/SlapdProcess.h"
#include "support/TempRoot.h"

namespace {

using namespace qm::ui;
using namespace qmtest;
using namespace selecttest;
using Names = std::vector<std::string>;

// Made of 53 letters and the 12 characters of the domain part. It is too long for a contact record
// but doesn't matter to the fax kinds, which show no e-mail address.
const std::string kMail65 = std::string(53, 'm') + "@example.com";  // 65 characters

// Builds one LDIF entry. Several fax numbers become repeated attributes of the same person, and
// the surname is filled in because inetOrgPerson requires one. The blank line at the end separates
// the entry from the next.
std::string Person(const std::string& cn, const std::vector<std::string>& faxes, const std::string& mail) {
  std::string entry =
      "dn: cn=" + cn + ",ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: " + cn + "\nsn: " + cn + "\n";
  for (const std::string& fax : faxes) entry += "facsimileTelephoneNumber: " + fax + "\n";
  if (!mail.empty()) entry += "mail: " + mail + "\n";
  return entry + "\n";
}

std::string FixtureLdif() {
  // The organizational unit comes first, as the people are placed below it and a parent must exist
  // before its children. Four people with five fax numbers in all give five rows in a full search.
  return "dn: ou=people,dc=example,dc=com\nobjectClass: organizationalUnit\nou: people\n\n" +
         Person("John Smith", {"0311112222", "0311113333"}, "john@example.com") +
         Person("Ann Lee", {"0312345678"}, "ann@example.com") + Person("Bob Brown", {"0377"}, "bob@example.com") +
         Person("Long Mail", {"0399"}, kMail65);
}

// Takes a copy and sorts it, so that checks of which rows were found don't depend on their order.
Names Sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

class ImportSelLineLdapDlgTest : public ::testing::Test {
 protected:
  // Starting a server is costly, so all tests share one. They only search it and leave the
  // directory unchanged.
  static void SetUpTestSuite() { s_slapd = qmtest::StartSuiteSlapd(FixtureLdif()); }
  static void TearDownTestSuite() { s_slapd.reset(); }

  void SetUp() override {
    // A fatal failure in SetUp skips the test body. The null check has to come first, as the port
    // is read through the same pointer below.
    ASSERT_TRUE(s_slapd != nullptr && s_slapd->Running());
    Abif_Initialize(1033);
    WriteSettings(s_slapd->Port(), u"ou=people,dc=example,dc=com");
  }

  // The settings block the dialog reads when it is made.
  static void WriteSettings(int port, std::u16string_view baseDn) {
    // Starts from the defaults, so the attribute names match those used in the fixture; only
    // server, port and base DN are replaced.
    LDAPSETTINGS settings = DefaultLdapSettings();
    SetLdapText(settings.server, SlapdProcess::Host());
    settings.port = port;
    SetLdapText(settings.baseDn, baseDn);
    WriteLdapSettings(settings);
  }

  // Runs `dialog` as the wizard does with `kind` and `limit`: `steps` act while it is open,
  // then the button `close` must end it with its own id.
  static void Run(CImportSelLineLdapDlg& dialog, int kind, int limit, UINT close, const std::function<void()>& steps) {
    // Kind and limit are set after construction but before DoModal. Anything else the dialog
    // needs, such as the wizard's store, must be set by the caller before this function.
    dialog.m_nKind = kind;
    dialog.m_nLimit = limit;
    WhenModal(dialog, [&] {
      steps();
      Press(dialog, close);
    });
    // The result must be the id of the closing button, so a refused OK would not pass unnoticed.
    EXPECT_EQ(dialog.DoModal(), static_cast<int>(close));
  }
  static wxListCtrl& Results(CImportSelLineLdapDlg& dialog) {
    return *dialog.FindControl<wxListCtrl>(IDC_IMP_SOURCE_LIST);
  }
  static wxListCtrl& Import(CImportSelLineLdapDlg& dialog) {
    return *dialog.FindControl<wxListCtrl>(IDC_IMP_IMPORT_LIST);
  }
  // Selects the named rows of the results and adds them to the import list.
  static void AddByName(CImportSelLineLdapDlg& dialog, const Names& names) {
    // Rows are matched by name, so "John Smith" selects both of his rows, one for each fax number.
    SelectByName(Results(dialog), names);
    Press(dialog, IDC_IMP_ADD);
  }
  static void TypeKeyword(CImportSelLineLdapDlg& dialog, const char* keyword) {
    dialog.FindControl<wxTextCtrl>(IDC_LDAP_KEYWORD)->ChangeValue(keyword);
  }
  // A search that must show no message.
  static void Search(CImportSelLineLdapDlg& dialog, const char* keyword) {
    TypeKeyword(dialog, keyword);
    // The hook has no expected dialogs, so a message box during the search fails the test instead
    // of waiting for an answer.
    wxTestingModalHook noMessage(__FILE__, __LINE__, "search without a message");
    Press(dialog, IDC_LDAP_SEARCH);
    noMessage.CheckUnmetExpectations();
  }
  // A search that shows one message, answered with OK; returns its text.
  static std::string SearchWithMessage(CImportSelLineLdapDlg& dialog, const char* keyword,
                                       std::string* caption = nullptr) {
    TypeKeyword(dialog, keyword);
    SeenMessage seen;
    wxTEST_DIALOG(Press(dialog, IDC_LDAP_SEARCH), ExpectMessage(wxID_OK, &seen));
    // The caption is optional; a caller that passes nothing gets only the text.
    if (caption) *caption = seen.caption.utf8_string();
    return seen.message.utf8_string();
  }

  qm::test::TempRoot m_root;
  // Shared by all tests of the suite and released in TearDownTestSuite, so the process ends before
  // the program does.
  static inline std::unique_ptr<SlapdProcess> s_slapd;
};

TEST_F(ImportSelLineLdapDlgTest, EmptyKeywordFindsEveryoneAndTwoFaxNumbersGiveTwoRows) {
  CImportSelLineLdapDlg dialog;
  ASSERT_TRUE(dialog.IsBuilt());
  EXPECT_EQ(dialog.GetDlgItemText(IDC_IMP_DELETE), u"&Delete");
  EXPECT_EQ(dialog.GetDlgItemText(IDC_LDAP_SEARCH), u"S&earch");
  Run(dialog, IMPKIND_PCFAX, 10, IDCANCEL, [&] {
    EXPECT_EQ(ColumnTitles(Results(dialog)), (Names{"Name", "Fax Number", "Company Name", "Note"}));
    // John Smith has two fax numbers and takes two rows, so four people give five rows. Long Mail
    // is among them, because the PC-Fax kind doesn't use the address.
    Search(dialog, "");
    EXPECT_EQ(Sorted(ColumnTexts(Results(dialog))),
              (Names{"Ann Lee", "Bob Brown", "John Smith", "John Smith", "Long Mail"}));
    AddByName(dialog, {"John Smith"});
    EXPECT_EQ(Sorted(ColumnTexts(Import(dialog), 1)), (Names{"0311112222", "0311113333"}));
  });
  // Two rows stood in the import list when the dialog was cancelled, yet none may be counted as
  // output.
  EXPECT_EQ(dialog.m_nOutCount, 0);
}

TEST_F(ImportSelLineLdapDlgTest, ContactWithTooLongMailIsSkippedAndCounted) {
  CImportSelLineLdapDlg dialog;
  Run(dialog, IMPKIND_CONTACT, 10, IDCANCEL, [&] {
    std::string caption;
    // The same empty keyword as in the PC-Fax test now reports one entry: the 65-character address
    // doesn't fit a contact. The remaining four rows are still listed.
    EXPECT_EQ(SearchWithMessage(dialog, "", &caption),
              "There were 1 entries where recipient data could not be imported.  Recipients that could not be "
              "imported are not displayed in the list.");
    EXPECT_EQ(caption, "Warning");
    EXPECT_EQ(Sorted(ColumnTexts(Results(dialog))), (Names{"Ann Lee", "Bob Brown", "John Smith", "John Smith"}));
    EXPECT_EQ(ColumnTitles(Results(dialog)), (Names{"Name", "Index Key", "Fax Number", "Email Address"}));
  });
}

TEST_F(ImportSelLineLdapDlgTest, AddingTheSameRowTwiceKeepsOneAndASecondSearchKeepsTheImportList) {
  CImportSelLineLdapDlg dialog;
  Run(dialog, IMPKIND_PCFAX, 10, IDOK, [&] {
    Search(dialog, "Ann");
    EXPECT_EQ(ColumnTexts(Results(dialog)), (Names{"Ann Lee"}));
    AddByName(dialog, {"Ann Lee"});
    // The row is still in the results after the first Add, so it can be added again. The import
    // list recognises it and stays at one row.
    AddByName(dialog, {"Ann Lee"});
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Ann Lee"}));
    Search(dialog, "Bob");
    EXPECT_EQ(ColumnTexts(Results(dialog)), (Names{"Bob Brown"}));
    // A new search replaces the results only. Ann Lee stays in the import list although the
    // results no longer show her, and she is what OK returns.
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Ann Lee"}));
  });
  EXPECT_EQ(dialog.m_nOutCount, 1);
}

TEST_F(ImportSelLineLdapDlgTest, OkNumbersTheRowsInDisplayOrderAfterSorting) {
  CImportSelLineLdapDlg dialog;
  Run(dialog, IMPKIND_CONTACT, 10, IDOK, [&] {
    SearchWithMessage(dialog, "");  // the long e-mail address is reported
    // Three names select four rows, since John Smith appears twice.
    AddByName(dialog, {"Ann Lee", "Bob Brown", "John Smith"});
    ClickColumn(Import(dialog), 0);  // name was ascending since opening: now descending
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"John Smith", "John Smith", "Bob Brown", "Ann Lee"}));
  });
  ASSERT_EQ(dialog.m_nOutCount, 4);
  ASSERT_EQ(dialog.m_dataOut.m_arrContact.GetSize(), 4);
  const Names expected{"John Smith", "John Smith", "Bob Brown", "Ann Lee"};
  for (INT i = 0; i < 4; ++i) {
    const CAbifContactData& record = dialog.m_dataOut.m_arrContact.GetAt(i);
    const uint16_t number = record.wNo;
    // Output records are numbered from 0 in the order shown, here 0 to 3 after the descending
    // sort, so the number follows the display and not the order of the search.
    EXPECT_EQ(number, i);
    EXPECT_EQ(ToWx(GetFieldText(record, &CAbifContactData::szName)).utf8_string(), expected[i]);
  }
  EXPECT_EQ(GetFieldText(dialog.m_dataOut.m_arrContact.GetAt(3), &CAbifContactData::szMailAddress), u"ann@example.com");
  // The directory entry has no index key of its own; the record gets the name in its place.
  EXPECT_EQ(GetFieldText(dialog.m_dataOut.m_arrContact.GetAt(3), &CAbifContactData::szIndexKey), u"Ann Lee");
}

TEST_F(ImportSelLineLdapDlgTest, FailedSearchesShowTheirMessages) {
  const struct {
    const char* what;
    const char* keyword;
    bool deadPort;
    std::string message;
  } cases[] = {
      {"bad filter", "(", false, "The search format is invalid. Enter the correct format."},
      {"nothing listening", "Ann", true,
       "Unable to connect to the server.  Check if the Server Name and the Port Number are correct."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The settings must be written before the dialog is made. For the second case they name a free
    // port where nothing listens, so the connection fails on this machine without the need for a
    // foreign host.
    WriteSettings(c.deadPort ? qmtest::FreeLoopbackPort() : s_slapd->Port(), u"ou=people,dc=example,dc=com");
    CImportSelLineLdapDlg dialog;
    Run(dialog, IMPKIND_PCFAX, 10, IDCANCEL, [&] {
      std::string caption;
      EXPECT_EQ(SearchWithMessage(dialog, c.keyword, &caption), c.message);
      EXPECT_EQ(caption, "Warning");
      // An error must leave the list empty when nothing was found before. What happens to earlier
      // results is checked in the next test.
      EXPECT_EQ(Results(dialog).GetItemCount(), 0);
    });
  }
}

TEST_F(ImportSelLineLdapDlgTest, FailedSearchLeavesThePreviousResults) {
  CImportSelLineLdapDlg dialog;
  Run(dialog, IMPKIND_PCFAX, 10, IDCANCEL, [&] {
    Search(dialog, "Bob");
    // The lone bracket is an invalid filter. The search fails with a message, and Bob Brown from
    // the search before must still be listed.
    SearchWithMessage(dialog, "(");
    EXPECT_EQ(ColumnTexts(Results(dialog)), (Names{"Bob Brown"}));
  });

  // A base DN that does not exist shows the list empty, without a message.
  WriteSettings(s_slapd->Port(), u"ou=nowhere,dc=example,dc=com");
  // A second dialog is needed, because the first one read its settings when it was made and would
  // go on using the old base DN.
  CImportSelLineLdapDlg missing;
  Run(missing, IMPKIND_PCFAX, 10, IDCANCEL, [&] {
    Search(missing, "Bob");
    EXPECT_EQ(Results(missing).GetItemCount(), 0);
  });
}

TEST_F(ImportSelLineLdapDlgTest, LimitRefusesAddAndWizardRecordsStandInTheImportList) {
  // Declared before the dialog, which keeps only a pointer to it, so the store is still there for
  // as long as the dialog exists.
  CAbifData wizard;
  for (const char16_t* name : {u"Zed", u"Yan", u"Xia"}) {
    CAbifMyFaxData record{};
    SetFieldText(record, &CAbifMyFaxData::szName, name);
    SetFieldText(record, &CAbifMyFaxData::szFaxNo, u"123");
    wizard.m_arrMyFax.Add(record);
  }
  CImportSelLineLdapDlg dialog;
  dialog.m_pWizardStore = &wizard;
  Run(dialog, IMPKIND_PCFAX, 3, IDOK, [&] {
    // The wizard's three records stand in the import list from the start, sorted by name and not
    // in the order Zed, Yan, Xia in which they were added.
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Xia", "Yan", "Zed"}));
    Search(dialog, "Ann");
    SelectByName(Results(dialog), {"Ann Lee"});
    SeenMessage seen;
    // The three records already use up the limit of 3, so adding even one more is refused. All
    // three go out with OK, although none of them came from a search.
    wxTEST_DIALOG(Press(dialog, IDC_IMP_ADD), ExpectMessage(wxID_OK, &seen));
    EXPECT_EQ(seen.message, "The maximum number of items you can import is 3.");
    EXPECT_EQ(Import(dialog).GetItemCount(), 3);
  });
  EXPECT_EQ(dialog.m_nOutCount, 3);
}

TEST_F(ImportSelLineLdapDlgTest, DeleteAsksFirst) {
  CImportSelLineLdapDlg dialog;
  Run(dialog, IMPKIND_PCFAX, 10, IDOK, [&] {
    Search(dialog, "");
    AddByName(dialog, {"Ann Lee", "Bob Brown"});
    SelectByName(Import(dialog), {"Ann Lee"});
    SeenMessage seen;
    // Answering No must keep both rows. Ann Lee also stays selected, so the second press below
    // needs no new selection, and only Yes removes her.
    wxTEST_DIALOG(Press(dialog, IDC_IMP_DELETE), ExpectMessage(wxID_NO, &seen));
    EXPECT_EQ(seen.message, "Are you sure you want to delete the selected data?");
    EXPECT_EQ(seen.caption, "Warning");
    EXPECT_EQ(Import(dialog).GetItemCount(), 2);
    wxTEST_DIALOG(Press(dialog, IDC_IMP_DELETE), ExpectMessage(wxID_YES, &seen));
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Bob Brown"}));
  });
  EXPECT_EQ(dialog.m_nOutCount, 1);
}

// Dragging works in one direction here: from the results to the import list. Each step checks the
// mouse capture, which the dialog holds only while a drag is running.
TEST_F(ImportSelLineLdapDlgTest, DragFromTheResultsAddsAndEscapeCancelsOnlyTheDrag) {
  CImportSelLineLdapDlg dialog;
  bool openAfterEscape = false;
  Run(dialog, IMPKIND_PCFAX, 10, IDCANCEL, [&] {
    Search(dialog, "");
    SelectByName(Results(dialog), {"Bob Brown"});
    // A press over the import list starts nothing.
    ASSERT_TRUE(PointAt(&Import(dialog), dialog));
    SendBeginDrag(Import(dialog));
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);

    ASSERT_TRUE(PointAt(&Results(dialog), dialog));
    SendBeginDrag(Results(dialog));
    ASSERT_EQ(wxWindow::GetCapture(), &dialog);
    PressKey(dialog, WXK_ESCAPE);
    // Remembered here and checked after Run, since the dialog is closed with Cancel in any case.
    openAfterEscape = dialog.IsModal();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(Import(dialog).GetItemCount(), 0);

    // The pointer is still over the results and Bob Brown is still selected, so a new drag can
    // begin at once. It must work as usual after the cancelled one.
    SendBeginDrag(Results(dialog));
    ASSERT_TRUE(PointAt(&Import(dialog), dialog));
    SendMouse(dialog, wxEVT_MOTION);
    SendMouse(dialog, wxEVT_LEFT_UP);
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Bob Brown"}));
  });
  EXPECT_TRUE(openAfterEscape);
}

TEST_F(ImportSelLineLdapDlgTest, DoubleClickAddsFromTheResultsAndDeletesFromTheImportList) {
  CImportSelLineLdapDlg dialog;
  Run(dialog, IMPKIND_FAX, 10, IDOK, [&] {
    EXPECT_EQ(ColumnTitles(Results(dialog)), (Names{"Name", "Fax Number"}));
    Search(dialog, "Bob");
    SelectByName(Results(dialog), {"Bob Brown"});
    ASSERT_TRUE(PointAt(&Results(dialog), dialog));
    SendMouse(*RowsWindow(Results(dialog)), wxEVT_LEFT_DCLICK);
    EXPECT_EQ(ColumnTexts(Import(dialog)), (Names{"Bob Brown"}));
    // No row is selected by hand in the import list: the row just added arrives selected, and the
    // double-click acts on it.
    ASSERT_TRUE(PointAt(&Import(dialog), dialog));
    SeenMessage seen;
    // Deleting by double-click asks the same question as the Delete button, so the click must be
    // wrapped in a hook that answers Yes.
    wxTEST_DIALOG(SendMouse(*RowsWindow(Import(dialog)), wxEVT_LEFT_DCLICK), ExpectMessage(wxID_YES, &seen));
    EXPECT_EQ(seen.message, "Are you sure you want to delete the selected data?");
    EXPECT_EQ(Import(dialog).GetItemCount(), 0);
  });
  // OK is accepted with an empty import list and returns a count of zero.
  EXPECT_EQ(dialog.m_nOutCount, 0);
}

}  // namespace
