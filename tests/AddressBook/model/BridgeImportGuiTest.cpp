// The bridge's import inside a wx application: the library's import wizard runs on real
// CSV files and is driven as a user would; the chosen records land in the book with new
// numbers.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrInputOutput.h"
#include "BridgeTestSupport.h"
#include "IFDLL/resources/ImportResource.h"
#include "ModelTestSupport.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/WxText.h"
#include "support/ImportWizardDriver.h"

using namespace modeltest;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

// Runs the library's import wizard against a book held in memory and checks which numbers, names
// and counts come out. Each test first queues its steps on m_driver, each step pairing a condition
// on the wizard's state with an action, and only then calls Import inside RunSteps. The order
// matters because Import returns only when the wizard has ended, so the answers must be waiting
// beforehand.
class BridgeImportTest : public bridgetest::BridgeTest {
 protected:
  // Binary mode keeps the \r\n row ends exactly as given. The temporary stream closes at the end
  // of its statement, so the file is complete before the wizard opens it.
  fs::path WriteCsv(const std::string& bytes) {
    const fs::path path = m_root.path() / "import.csv";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Source page: the CSV file named, Next.
  void ChooseCsv(const fs::path& csv) {
    // The action runs later, inside RunSteps, so the path is captured by value; a reference to the
    // parameter could dangle by then.
    m_driver.Then(
        "source page", [] { return PageControl(IDC_FT_TYPES) != nullptr; },
        [csv] {
          auto* path = PageControlAs<wxTextCtrl>(IDC_FT_PATH);
          ASSERT_NE(path, nullptr);
          path->ChangeValue(wxString::FromUTF8(csv.string()));
          PressNext();
        });
  }

  // Selection dialog: with `add` every (preselected) record is moved to the import list;
  // OK; then Finish once the result page counts `expected` records.
  void ChooseAllAndFinish(bool add, int expected) {
    m_driver.Then(ConfirmSelection(add))
        .Then(
            "result page",
            [expected] {
              // Waits until the selection dialog is gone and the label matches exactly, for
              // example "3 items will be imported."; a wrong count therefore never lets this step
              // press the button.
              wxWindow* count = PageControl(IDC_RES_COUNT);
              return count && !SelectionDialog() &&
                     qm::ui::FromWx(count->GetLabel()) ==
                         qm::Utf8ToUtf16(std::to_string(expected) + " items will be imported.");
            },
            [] { PressNext(); });
  }

  ModalStepDriver m_driver;
};

TEST_F(BridgeImportTest, CsvRowsBecomePcFaxEntriesWithTheLowestFreeNumbers) {
  CAdrData book;
  // Numbers 1, 2 and 4 are taken, so filling the first gaps gives three new entries 3, 5 and 6.
  for (WORD id : {1, 2, 4}) {
    const CAdrMemberPcFax entry = MakePcFax(id, u"old");
    book.SetPcFax(&entry);
  }
  // The rows are deliberately not in name order: numbering in file order would give 3 to gamma
  // instead of alpha.
  const fs::path csv = WriteCsv("gamma,333\r\nalpha,111\r\nbeta,222\r\n");
  ChooseCsv(csv);
  m_driver
      .Then(NextOnDestinationPage(IDC_SEL_PCFAX))  // no machine: PC-Fax only
      .Then(AssignColumnsAndNext({0, 1}));
  ChooseAllAndFinish(true, 3);

  // Taken before the import in whole seconds, so an entry stamped within the same second still
  // passes the >= check.
  const std::int64_t before = std::time(nullptr);
  // -1 marks a value Import has not set, which keeps it apart from a real result of 0.
  int importedKind = -1;
  int fileType = -1;
  const WORD result = m_driver.RunSteps([&] {
    return CAdrInputOutput::Import(&book, FALSE, ADRFREE_FIRST_GAP,
                                   book.GetFreeIdCount(ADRFREE_FIRST_GAP, ADRKIND_PCFAX), 6, 10, 120, importedKind,
                                   fileType);
  });
  EXPECT_EQ(result, ADRIO_OK);
  EXPECT_EQ(importedKind, ADRIMPORT_PCFAX);
  EXPECT_EQ(fileType, 0);
  // In the order the selection listed them (by name), numbered 3, 5, 6, stamped now.
  const std::pair<WORD, std::u16string> expected[] = {{3, u"alpha"}, {5, u"beta"}, {6, u"gamma"}};
  for (const auto& [id, name] : expected) {
    CAdrMemberPcFax entry;
    ASSERT_EQ(book.GetPcFax(id, &entry), ADR_OK) << id;
    EXPECT_EQ(entry.GetName(), name);
    EXPECT_GE(entry.m_updateTime, before);
  }
  // Three old entries plus three imported ones: none was overwritten.
  EXPECT_EQ(book.GetCount(ADRKIND_PCFAX), 6u);
}

TEST_F(BridgeImportTest, ContactsFollowTheNumberModeWhenAMachineIsConnected) {
  CAdrData book;
  // The gap from 2 to 4 tells the modes apart: numbering after the highest gives 6, while the
  // first gap would give 2.
  for (WORD id : {1, 5}) {
    const CAdrMemberAioContact contact = MakeContact(id, u"old", u"1", u"");
    book.SetAioContact(&contact);
  }
  const fs::path csv = WriteCsv("Ann,ann@example.com\r\n");
  ChooseCsv(csv);
  m_driver
      .Then(NextOnDestinationPage(IDC_SEL_CONTACT))  // a machine: contacts offered first
      .Then(AssignColumnsAndNext({0, 3}));           // name, e-mail address
  ChooseAllAndFinish(true, 1);

  int importedKind = -1;
  int fileType = -1;
  // The mode passed to Import is also the one used to count the free contact numbers, so limit and
  // numbering agree.
  const WORD result = m_driver.RunSteps([&] {
    return CAdrInputOutput::Import(&book, TRUE, ADRFREE_AFTER_HIGHEST, 500, 6, 10,
                                   book.GetFreeIdCount(ADRFREE_AFTER_HIGHEST, ADRKIND_AIOCONTACT), importedKind,
                                   fileType);
  });
  EXPECT_EQ(result, ADRIO_OK);
  EXPECT_EQ(importedKind, ADRIMPORT_CONTACT);
  CAdrMemberAioContact contact;
  ASSERT_EQ(book.GetAioContact(6, &contact), ADR_OK);
  EXPECT_EQ(contact.GetName(), u"Ann");
  EXPECT_EQ(book.GetCount(ADRKIND_AIOCONTACT), 3u);
}

TEST_F(BridgeImportTest, NothingChosenIsSuccessWithoutAKind) {
  CAdrData book;
  const fs::path csv = WriteCsv("alpha,111\r\n");
  ChooseCsv(csv);
  m_driver.Then(NextOnDestinationPage(IDC_SEL_PCFAX)).Then(AssignColumnsAndNext({0, 1}));
  // Nothing is moved to the import list, so the result page must count 0 items, and the wizard can
  // still be finished.
  ChooseAllAndFinish(false, 0);

  int importedKind = -1;
  int fileType = -1;
  EXPECT_EQ(m_driver.RunSteps([&] {
    return CAdrInputOutput::Import(&book, FALSE, ADRFREE_FIRST_GAP, 500, 6, 10, 120, importedKind, fileType);
  }),
            ADRIO_OK);
  EXPECT_EQ(importedKind, -1);
  EXPECT_EQ(book.GetCount(ADRKIND_PCFAX), 0u);
}

TEST_F(BridgeImportTest, CancelLeavesTheBook) {
  CAdrData book;
  const CAdrMemberPcFax entry = MakePcFax(1, u"kept");
  book.SetPcFax(&entry);
  // Cancels on the first page, so no CSV file is needed.
  m_driver.Then(
      "source page", [] { return PageControl(IDC_FT_TYPES) != nullptr; }, [] { PressCancel(); });

  int importedKind = -1;
  int fileType = -1;
  EXPECT_EQ(m_driver.RunSteps([&] {
    return CAdrInputOutput::Import(&book, TRUE, ADRFREE_FIRST_GAP, 499, 6, 10, 120, importedKind, fileType);
  }),
            ADRIO_CANCEL);
  EXPECT_EQ(importedKind, -1);
  // The file type is set even though the wizard was cancelled, while the kind keeps its -1.
  EXPECT_EQ(fileType, 0);
  EXPECT_EQ(book.GetCount(ADRKIND_PCFAX), 1u);
}

}  // namespace
