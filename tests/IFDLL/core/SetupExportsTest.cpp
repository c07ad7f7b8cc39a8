/*
 * Checks two exported setup calls that differ in scope: the language set by Abif_Initialize
 * belongs to the calling thread, while the help file set by Abif_SetHelpFileName is shared by the
 * process. Both tests use a second thread to show this, and both clean up the state they change.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "IFDLL/core/L10N.h"
#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/resources/Resource.h"
#include "Tolvexa.h"
#include "platform/ui/Help.h"
#include "support/RecordingHelp.h"

namespace {

using namespace qm::ui;

TEST(AbifInitializeTest, SetsTheLanguageOfTheCallingThreadOnly) {
  const LANGID saved = L10NGetLangId();
  EXPECT_EQ(Abif_Initialize(1042), ABIF_OK);
  EXPECT_EQ(L10NGetLangId(), 1042);

  // 0xFFFF is neither expected value, so it would show that the thread never stored a result.
  LANGID before = 0xFFFF, after = 0xFFFF;
  std::u16string otherCaption;
  std::thread([&] {
    before = L10NGetLangId();
    EXPECT_EQ(Abif_Initialize(2052), ABIF_OK);
    after = L10NGetLangId();
    otherCaption = L10NString(IDS_WARNING, L10NGetLangId());
  }).join();

  // A new thread starts at 0 and does not inherit 1042 from the thread that started it.
  EXPECT_EQ(before, 0);
  EXPECT_EQ(after, 2052);
  EXPECT_EQ(otherCaption, u"警告");
  EXPECT_EQ(L10NGetLangId(), 1042);
  EXPECT_EQ(L10NString(IDS_WARNING, L10NGetLangId()), u"경고");

  // Later tests on this thread find the language they would have had without this one.
  Abif_Initialize(saved);
}

TEST(AbifSetHelpFileNameTest, ReplacesTheLibrarysHelpFile) {
  qmtest::RecordingHelpViewer viewer;
  CQVADBKIFApp& app = GetLibraryApp();

  // The application object outlives the test, so the start does not rely on what earlier tests
  // left.
  EXPECT_EQ(Abif_SetHelpFileName(u"DMY"), ABIF_OK);
  EXPECT_FALSE(app.HasHelp());
  app.WinHelp(CQVADBKIFApp::kHelpPasswordDialog, HELP_CONTEXT);
  EXPECT_TRUE(viewer.requests.empty());

  // The help file is one for all threads.
  std::thread([] { EXPECT_EQ(Abif_SetHelpFileName(u"/usr/share/help/Quillmate.CHM"), ABIF_OK); }).join();
  EXPECT_TRUE(app.HasHelp());
  EXPECT_EQ(app.GetHelpFilePath(), u"/usr/share/help/Quillmate.CHM");
  app.WinHelp(CQVADBKIFApp::kHelpPasswordDialog, HELP_CONTEXT);
  ASSERT_EQ(viewer.requests.size(), 1u);
  EXPECT_EQ(viewer.requests[0].format, HelpFormat::HtmlHelp);
  EXPECT_EQ(viewer.requests[0].data, 100005u);

  // A NULL path is refused and changes nothing.
  EXPECT_EQ(Abif_SetHelpFileName(nullptr), ABIF_ERR_PARAM);
  EXPECT_EQ(app.GetHelpFilePath(), u"/usr/share/help/Quillmate.CHM");

  // Takes the help file away again for the tests that follow.
  EXPECT_EQ(Abif_SetHelpFileName(u"DMY"), ABIF_OK);
  EXPECT_FALSE(app.HasHelp());
}

}  // namespace
