// libTolvexa.so loads its companion with the windows only once a wx application runs,
// on the first export that may show a window.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include "Tolvexa.h"
#include "tests/support/CtestDisplay.h"

namespace {

bool CompanionLoaded() {
  void* handle = dlopen(QM_COMPANION, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

TEST(CompanionGuiTest, LoadedOnFirstUseInsideAWxApplicationOnly) {
  // wx is in the process, but no application runs: no window could be shown.
  EXPECT_EQ(Abif_Initialize(1033), ABIF_OK);
  CAbifData* data = ABIFData_Create();
  EXPECT_NE(Abif_Import(0, nullptr, 0, data, 0), ABIF_OK);
  EXPECT_FALSE(CompanionLoaded());

  qmtest::UseDisplayGivenByCtest();
  wxApp::SetInstance(new wxApp);
  int argc = 1;
  char name[] = "companion";
  char* argv[] = {name, nullptr};
  ASSERT_TRUE(wxEntryStart(argc, argv));
  ASSERT_TRUE(wxTheApp->CallOnInit());
  EXPECT_EQ(Abif_Initialize(1033), ABIF_OK);
  EXPECT_TRUE(CompanionLoaded());
  ABIFData_Delete(data);
  wxTheApp->OnExit();
  wxEntryCleanup();
}

}  // namespace
