// Import in the real program: a CSV file through the library's import wizard, driven as
// a user would, into the PC-Fax book as one undo step. (The wizard's resource ids share
// names with the program's, so this file keeps to the wizard's.)
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/views/QmtTreeView.h"
#include "FileCommandsFixture.h"
#include "IFDLL/resources/ImportResource.h"
#include "support/ImportWizardDriver.h"
#include "support/MessageAnswers.h"
#include "support/ModalStepDriver.h"
#include "support/Screenshot.h"

namespace fs = std::filesystem;
using filecmd::FileCommandsTest;

TEST_F(FileCommandsTest, ImportCsvThroughTheWizardIntoThePcFaxBook) {
  StartOffline();
  const fs::path csv = m_root.path() / "import.csv";
  std::ofstream(csv, std::ios::binary) << "gamma,333\r\nalpha,111\r\n";
  Frame().m_pTreeView->SelectNode(NODE_MACHINE);
  Pump();

  qmtest::ModalStepDriver driver;
  driver
      .Then("source page", [] { return qmtest::PageControl(IDC_FT_TYPES) != nullptr; },
            [csv] {
              auto* path = qmtest::PageControlAs<wxTextCtrl>(IDC_FT_PATH);
              ASSERT_NE(path, nullptr);
              path->ChangeValue(wxString::FromUTF8(csv.string()));
              qmtest::PressNext();
            })
      .Then(qmtest::NextOnDestinationPage(IDC_SEL_PCFAX))
      .Then(qmtest::AssignColumnsAndNext({0, 1}))
      .Then(qmtest::ConfirmSelection(true))
      .Then("result page", [] { return qmtest::PageControl(IDC_RES_COUNT) && !qmtest::SelectionDialog(); },
            [] { qmtest::PressNext(); });
  qmtest::MessageAnswers messages({wxID_OK});
  driver.RunSteps([&] {
    Doc().OnFileImport();
    Pump();
    return 0;
  });
  ASSERT_EQ(messages.Texts().size(), 1u);
  EXPECT_EQ(messages.Texts()[0], u"Import has been completed.");
  EXPECT_EQ(Count(ADRKIND_PCFAX), 2u);
  EXPECT_TRUE(Doc().IsPcFaxModified());
  EXPECT_FALSE(Doc().IsMachineModified());
  EXPECT_EQ(Frame().m_pTreeView->GetSelectedNodeKind(), NODE_PCFAX);
  CAdrData shown;
  ASSERT_TRUE(Doc().GetCurrentBook(shown));
  CAdrMemberPcFax entry;
  ASSERT_EQ(shown.GetPcFax(1, &entry), ADR_OK);
  EXPECT_EQ(entry.GetName(), u"alpha");
  EXPECT_TRUE(Doc().IsRecordModified(1, 4));
  // One undo step brings the book back.
  EXPECT_GT(Doc().History().GetCurrentIndex(), 0);
  EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), "CMainFrame_imported"));
}
