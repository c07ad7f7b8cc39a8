/*
 * Checks the parts of an import run that need no window: making a path from a typed name,
 * preparing the run's state, handing its result back to the caller, and the exported entry points.
 * A run goes through two calls that share one state object: PrepareImportWizard fills it from the
 * caller's data, and CompleteImportWizard later moves the outcome back. In between, the tests play
 * the wizard's part by writing m_dwResult and m_dataResult themselves. The export tests use
 * handles from ABIFData_Create instead, and look at what a refused or failed import leaves
 * untouched.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <string>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/ImportWizardRun.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"
#include "support/TempRoot.h"

namespace {

namespace fs = std::filesystem;

CAbifMyFaxData MyFax(std::u16string_view name, std::u16string_view fax) {
  CAbifMyFaxData record{};
  SetFieldText(record, &CAbifMyFaxData::szName, name);
  SetFieldText(record, &CAbifMyFaxData::szFaxNo, fax);
  return record;
}

CAbifContactData Contact(std::u16string_view name, std::u16string_view mail) {
  CAbifContactData record{};
  SetFieldText(record, &CAbifContactData::szName, name);
  SetFieldText(record, &CAbifContactData::szMailAddress, mail);
  return record;
}

std::u16string NameOf(const CAbifMyFaxData& record) { return GetFieldText(record, &CAbifMyFaxData::szName); }

// A Desktop folder of its own for each test (through QUILLMATE_ROOT).
class ImportWizardRunTest : public ::testing::Test {
 protected:
  // Fixes the language id before each test, so that no test depends on what an earlier one left
  // set.
  void SetUp() override { L10NSetLangId(1033); }
  // Builds the path without creating the folder, so the tests can still ask afterwards whether the
  // code under test made it.
  std::u16string Desktop() const { return qm::Utf8ToUtf16((m_root.path() / "Desktop").string()); }
  qm::test::TempRoot m_root;
};

TEST_F(ImportWizardRunTest, ResolvePathPutsRelativeNamesOnTheDesktopWithTheSourcesExtension) {
  // An extension is added unless the name already ends in exactly the one for its type:
  // "people.csv" read as a WAB file becomes "people.csv.wab". The name "csv" has no dot and so
  // still gains ".csv". MAPI and LDAP sources add none, and absolute paths come back unchanged.
  const struct {
    std::u16string typed;
    int fileType;
    std::u16string expected;  // after the Desktop folder and "/"; absolute when it starts with "/"
  } cases[] = {
      {u"book", IMPFILE_CSV, u"book.csv"},
      {u"book.csv", IMPFILE_CSV, u"book.csv"},
      {u"book.CSV", IMPFILE_CSV, u"book.CSV.csv"},  // the extension test is case-sensitive
      {u"sub/book", IMPFILE_CSV, u"sub/book.csv"},
      {u"csv", IMPFILE_CSV, u"csv.csv"},
      {u"people", IMPFILE_WAB, u"people.wab"},
      {u"people.wab", IMPFILE_WAB, u"people.wab"},
      {u"people.csv", IMPFILE_WAB, u"people.csv.wab"},
      {u"anything", IMPFILE_MAPI, u"anything"},
      {u"anything", IMPFILE_LDAP, u"anything"},
      {u"/srv/books/book", IMPFILE_CSV, u"/srv/books/book"},
      {u"/srv/books/people.WAB", IMPFILE_WAB, u"/srv/books/people.WAB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.typed));
    const std::u16string expected = c.expected.starts_with(u"/") ? c.expected : Desktop() + u"/" + c.expected;
    EXPECT_EQ(ResolveImportPath(c.typed, c.fileType), expected);
  }
  // Resolving a relative name also creates the Desktop folder; the fixture itself does not.
  EXPECT_TRUE(fs::is_directory(m_root.path() / "Desktop"));
}

// An empty path must not turn into a bare ".csv" on the Desktop, and it must not create the folder
// as a side effect.
TEST_F(ImportWizardRunTest, ResolvePathKeepsAnEmptyPathAndMakesNoDesktop) {
  EXPECT_EQ(ResolveImportPath(u"", IMPFILE_CSV), u"");
  EXPECT_FALSE(fs::exists(m_root.path() / "Desktop"));
}

TEST_F(ImportWizardRunTest, PrepareCopiesTheCallersLimitsAndArguments) {
  // Each list gets a different limit, so a limit copied to the wrong list shows up below. Zero has
  // to stay zero and must not be taken for "no limit", which is -1 here and reads back as INT_MAX.
  CAbifData caller;
  caller.m_arrMyFax.SetLimit(7);
  caller.m_arrMyFaxGroup.SetLimit(0);
  caller.m_arrFaxGroup.SetLimit(3);
  caller.m_arrEMailGroup.SetLimit(4);
  caller.m_arrContact.SetLimit(-1);  // no limit
  caller.m_arrServerAddress.SetLimit(5);
  caller.m_arrEMailSubject.SetLimit(6);
  caller.m_arrEMailBody.SetLimit(8);
  ASSERT_EQ(caller.AddMyFax(1, std::array{MyFax(u"kept", u"1")}.data()), ABIF_OK);

  ImportWizardState state;
  // Stale values from an imagined earlier run; the checks below show that preparing resets all
  // three.
  state.m_nItemCount = 9;
  state.m_nForward = 0;
  state.m_dwResult = ABIF_OK;
  PrepareImportWizard(state, IMPFILE_WAB, u"/tmp/people.wab", 14, caller, IMPFLAG_SELECT_ALL);

  EXPECT_EQ(state.m_nFileType, IMPFILE_WAB);
  EXPECT_EQ(state.m_strPath, u"/tmp/people.wab");
  EXPECT_EQ(state.m_nDestKind, 14);
  EXPECT_EQ(state.m_nFlags, IMPFLAG_SELECT_ALL);
  EXPECT_EQ(state.m_nItemCount, 0);
  EXPECT_EQ(state.m_nForward, 1);
  // The result starts as canceled, so a run that ends without setting a result counts as canceled
  // and leaves the caller's lists alone.
  EXPECT_EQ(state.m_dwResult, ABIF_ERR_CANCELED);
  const CAbifData& result = state.m_dataResult;
  EXPECT_EQ(result.m_arrMyFax.m_nLimit, 7);
  EXPECT_EQ(result.m_arrMyFaxGroup.m_nLimit, 0);
  EXPECT_EQ(result.m_arrFaxGroup.m_nLimit, 3);
  EXPECT_EQ(result.m_arrEMailGroup.m_nLimit, 4);
  EXPECT_EQ(result.m_arrContact.m_nLimit, INT_MAX);
  EXPECT_EQ(result.m_arrServerAddress.m_nLimit, 5);
  EXPECT_EQ(result.m_arrEMailSubject.m_nLimit, 6);
  EXPECT_EQ(result.m_arrEMailBody.m_nLimit, 8);
  // Only the limits are taken: the caller's records stay where they are.
  EXPECT_EQ(result.m_arrMyFax.GetSize(), 0);
  EXPECT_EQ(caller.m_arrMyFax.GetSize(), 1);

  // Preparing the same state again replaces the old path, and a null path is stored as an empty
  // string.
  PrepareImportWizard(state, IMPFILE_CSV, nullptr, 1, caller, 0);
  EXPECT_EQ(state.m_strPath, u"");
}

TEST_F(ImportWizardRunTest, CompleteReplacesTheCallersListsOnlyOnSuccess) {
  CAbifData caller;
  ASSERT_EQ(caller.AddMyFax(2, std::array{MyFax(u"old1", u"1"), MyFax(u"old2", u"2")}.data()), ABIF_OK);
  ASSERT_EQ(caller.AddContact(1, std::array{Contact(u"oldc", u"a@b.c")}.data()), ABIF_OK);

  ImportWizardState state;
  PrepareImportWizard(state, IMPFILE_CSV, nullptr, 2, caller, 0);
  // The result already holds a record before the failing codes are tried, so the loop shows that
  // the code decides, not whether there is something to hand over.
  ASSERT_EQ(state.m_dataResult.AddMyFax(1, std::array{MyFax(u"new", u"9")}.data()), ABIF_OK);

  // The plain 2 stands for a code other than the named ones: whatever is not ABIF_OK is returned
  // as it is and changes nothing.
  for (const DWORD failure : {ABIF_ERR_CANCELED, ABIF_ERR_FAILED, DWORD{2}}) {
    state.m_dwResult = failure;
    EXPECT_EQ(CompleteImportWizard(state, caller), failure);
    ASSERT_EQ(caller.m_arrMyFax.GetSize(), 2);
    EXPECT_EQ(NameOf(caller.m_arrMyFax.GetAt(0)), u"old1");
    EXPECT_EQ(caller.m_arrContact.GetSize(), 1);
  }

  // The same state still holds its record after three failed completions, so a failure does not
  // use up the result.
  state.m_dwResult = ABIF_OK;
  EXPECT_EQ(CompleteImportWizard(state, caller), ABIF_OK);
  ASSERT_EQ(caller.m_arrMyFax.GetSize(), 1);
  EXPECT_EQ(NameOf(caller.m_arrMyFax.GetAt(0)), u"new");
  // Lists the wizard did not fill are emptied too.
  EXPECT_EQ(caller.m_arrContact.GetSize(), 0);
}

// Success with no records differs from a cancel: the caller's lists are replaced by empty ones, so
// the old contact goes.
TEST_F(ImportWizardRunTest, FinishWithNothingChosenEmptiesEveryList) {
  CAbifData caller;
  ASSERT_EQ(caller.AddContact(1, std::array{Contact(u"oldc", u"a@b.c")}.data()), ABIF_OK);
  ImportWizardState state;
  PrepareImportWizard(state, IMPFILE_CSV, nullptr, 14, caller, 0);
  state.m_dwResult = ABIF_OK;
  EXPECT_EQ(CompleteImportWizard(state, caller), ABIF_OK);
  EXPECT_EQ(caller.m_arrContact.GetSize(), 0);
  EXPECT_EQ(caller.m_arrMyFax.GetSize(), 0);
}

TEST_F(ImportWizardRunTest, ExportsRefuseBadHandlesAndAMissingTypePointer) {
  // A real object, but not one from ABIFData_Create, so the exports must refuse it just as they
  // refuse null.
  CAbifData foreign;
  // A marker value, to show whether the call wrote through the pointer.
  int32_t type = 77;
  EXPECT_EQ(Abif_Import(IMPFILE_CSV, u"x", 2, nullptr, 0), ABIF_ERR_HANDLE);
  EXPECT_EQ(Abif_Import(IMPFILE_CSV, u"x", 2, &foreign, 0), ABIF_ERR_HANDLE);
  EXPECT_EQ(Abif_Import_AdditionImportedFileType(IMPFILE_WAB, u"x", 2, nullptr, 0, &type), ABIF_ERR_HANDLE);
  EXPECT_EQ(Abif_Import_AdditionImportedFileType(IMPFILE_WAB, u"x", 2, &foreign, 0, &type), ABIF_ERR_HANDLE);
  EXPECT_EQ(type, 77);  // not written for a bad handle

  // A genuine handle is needed here: with a bad one the answer would be ABIF_ERR_HANDLE and the
  // null type pointer would go untested.
  CAbifData* handle = ABIFData_Create();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(Abif_Import_AdditionImportedFileType(IMPFILE_WAB, u"x", 2, handle, 0, nullptr), ABIF_ERR_PARAM);
  ABIFData_Delete(handle);
}

TEST_F(ImportWizardRunTest, WithoutAWindowToShowTheImportFailsAndLeavesTheHandle) {
  CAbifData* handle = ABIFData_Create();
  ASSERT_NE(handle, nullptr);
  const CAbifMyFaxData record = MyFax(u"kept", u"123");
  ASSERT_EQ(ABIFData_Add_MyFax(handle, 1, &record), ABIF_OK);

  EXPECT_EQ(Abif_Import(IMPFILE_CSV, u"book.csv", 14, handle, 0), ABIF_ERR_FAILED);
  int32_t type = -1;
  EXPECT_EQ(Abif_Import_AdditionImportedFileType(IMPFILE_LDAP, nullptr, 14, handle, 0, &type), ABIF_ERR_FAILED);
  // Unlike with a bad handle, the type is written here even though the import fails, so callers
  // must go by the return code and not by a changed type.
  EXPECT_EQ(type, IMPFILE_LDAP);
  // The failed import must leave the record that was added beforehand.
  EXPECT_EQ(ABIFData_GetCount_MyFax(handle), 1);
  // Nothing was put on the Desktop either.
  EXPECT_FALSE(fs::exists(m_root.path() / "Desktop"));
  ABIFData_Delete(handle);
}

}  // namespace
