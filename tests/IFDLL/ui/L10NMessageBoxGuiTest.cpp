/*
 * Shows one library message in three languages through L10NMessageBox, has wxTEST_DIALOG answer
 * each box, and compares the returned id and the text, caption and icon caught in SeenMessage.
 */
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "IFDLL/core/L10N.h"
#include "IFDLL/resources/Resource.h"
#include "Tolvexa.h"
#include "platform/ui/UiServices.h"
#include "support/ExpectMessage.h"

namespace {

using namespace qm::ui;

using qmtest::ExpectMessage;
using qmtest::SeenMessage;

// Inside a wx application, Abif_Initialize lets the library show its boxes as wx
// message dialogs, captioned in the thread's language.
TEST(L10NMessageBoxGuiTest, LibraryBoxesAreWxDialogsInTheThreadsLanguage) {
  const LANGID saved = L10NGetLangId();
  const struct {
    LANGID langId;
    // Without icon bits the box is expected as a warning, in caption and icon alike;
    // MB_ICONINFORMATION changes both.
    UINT style;
    int wxAnswer;
    int expected;
    const char* text;
    const char* caption;
    long icon;
  } cases[] = {
      {1033, MB_OKCANCEL, wxID_OK, IDOK, "The file will be overwritten. Are you sure?", "Warning", wxICON_WARNING},
      {1042, MB_OKCANCEL, wxID_CANCEL, IDCANCEL, "파일을 덮어씁니다. 계속하시겠습니까?", "경고", wxICON_WARNING},
      {2052, MB_OK | MB_ICONINFORMATION, wxID_OK, IDOK, "文件将被覆盖。是否确定？", "信息", wxICON_INFORMATION},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.langId);
    EXPECT_EQ(Abif_Initialize(c.langId), ABIF_OK);
    SeenMessage seen;
    int result = 0;
    wxTEST_DIALOG(result = L10NMessageBox(IDS_CONFIRM_OVERWRITE, c.style), ExpectMessage(c.wxAnswer, &seen));
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(seen.message, wxString::FromUTF8(c.text));
    EXPECT_EQ(seen.caption, wxString::FromUTF8(c.caption));
    EXPECT_TRUE(seen.style & c.icon);
  }
  // There is no fixture to restore the language, and the EXPECT checks above let the test run on
  // to this line when they fail.
  L10NSetLangId(saved);
}

}  // namespace
