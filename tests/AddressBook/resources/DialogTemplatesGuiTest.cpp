// Builds every dialog template of the main program as a window: each control lies inside
// its dialog and shows its whole text; a picture of each goes to build/screenshots/<id>.png.
#include <gtest/gtest.h>
#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "platform/ui/wx/WxResources.h"
#include "support/ControlTextFit.h"
#include "support/Screenshot.h"
#include "support/WxTestSupport.h"

// Last: the X headers define macros with common names.

namespace {

using namespace qm::res;
using qm::ui::CTemplateDialog;

std::vector<const DialogTemplate*> AllDialogs() {
  std::vector<const DialogTemplate*> dialogs;
  for (const LanguageTables& tables : QuillmateBuiltinResources()) {
    for (const DialogTemplate& tmpl : tables.dialogs) dialogs.push_back(&tmpl);
  }
  return dialogs;
}

TEST(DialogTemplatesTest, EveryControlLiesInsideItsDialogAndShowsItsWholeText) {
  wxImage::AddHandler(new wxPNGHandler);
  const std::vector<const DialogTemplate*> dialogs = AllDialogs();
  ASSERT_FALSE(dialogs.empty());
  for (const DialogTemplate* tmpl : dialogs) {
    SCOPED_TRACE(testing::Message() << "dialog " << tmpl->id);
    auto* dialog = new CTemplateDialog(nullptr, *tmpl);
    ASSERT_TRUE(dialog->IsBuilt());
    EXPECT_EQ(dialog->GetChildren().size(), tmpl->controls.size());
    // The picture is taken once the dialog has painted itself on the screen.
    bool painted = false;
    dialog->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
      painted = true;
      event.Skip();
    });
    dialog->Show();
    ASSERT_TRUE(qm::ui::test::PumpEventsUntil([&] { return painted; }));
    wxYield();

    const wxRect client(wxPoint(0, 0), dialog->GetClientSize());
    for (wxWindow* control : dialog->GetChildren()) {
      EXPECT_TRUE(client.Contains(control->GetRect()))
          << "control " << control->GetId() << " at " << control->GetRect().x << "," << control->GetRect().y << " "
          << control->GetRect().width << "x" << control->GetRect().height << " outside " << client.width << "x"
          << client.height;
      EXPECT_TRUE(qmtest::TextFits(*control));
    }
    EXPECT_TRUE(qmtest::SaveScreenshot(*dialog, wxString::Format("%u", tmpl->id))) << "dialog " << tmpl->id;
    // Hidden at once, so that the next dialog's picture cannot catch this one.
    dialog->Hide();
    dialog->Destroy();
    wxYield();
  }
}

TEST(ProgramImagesTest, ToolbarPicturesAreTransparentWhereMagenta) {
  const ResourceModule module(QuillmateBuiltinResources());
  for (UINT id :
       {IDB_TOOLBAR_NEW_MACHINE, IDB_TOOLBAR_NEW_PCFAX, IDB_TOOLBAR_EDIT, IDB_TOOLBAR_SAVE_ALL, IDB_TOOLBAR_COPY,
        IDB_TOOLBAR_PASTE, IDB_TOOLBAR_DELETE, IDB_TOOLBAR_UNDO, IDB_TOOLBAR_REDO, IDB_TOOLBAR_SEARCH}) {
    SCOPED_TRACE(id);
    const Image* image = module.FindImage(ResType::Bitmap, id, LANG_ENGLISH_US);
    ASSERT_NE(image, nullptr);
    const wxImage picture = qm::ui::LoadBitmap(*image).ConvertToImage();
    ASSERT_TRUE(picture.IsOk());
    ASSERT_TRUE(picture.HasAlpha());
    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < picture.GetHeight(); ++y) {
      for (int x = 0; x < picture.GetWidth(); ++x) {
        const bool magenta = picture.GetRed(x, y) == 255 && picture.GetGreen(x, y) == 0 && picture.GetBlue(x, y) == 255;
        if (picture.GetAlpha(x, y) == 0) {
          ++transparent;
          EXPECT_TRUE(magenta) << x << "," << y;
        } else {
          ++opaque;
          EXPECT_FALSE(magenta) << x << "," << y;
        }
      }
    }
    // A picture with a clear background around it.
    EXPECT_GT(transparent, 100);
    EXPECT_GT(opaque, 100);
  }
}

}  // namespace
