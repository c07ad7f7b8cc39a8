#include "platform/ui/wx/WxMessageBox.h"

#include <wx/msgdlg.h>

#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxText.h"

namespace qm::ui {

long MessageBoxStyleToWx(UINT style) {
  const UINT defaultButton = style & MB_DEFMASK;
  long flags = wxCENTRE;
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      flags |= wxOK | wxCANCEL;
      if (defaultButton == MB_DEFBUTTON2) flags |= wxCANCEL_DEFAULT;
      break;
    case MB_YESNO:
      flags |= wxYES_NO;
      if (defaultButton == MB_DEFBUTTON2) flags |= wxNO_DEFAULT;
      break;
    case MB_YESNOCANCEL:
      flags |= wxYES_NO | wxCANCEL;
      if (defaultButton == MB_DEFBUTTON2) flags |= wxNO_DEFAULT;
      if (defaultButton == MB_DEFBUTTON3) flags |= wxCANCEL_DEFAULT;
      break;
    default:
      flags |= wxOK;
      break;
  }
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR:
      flags |= wxICON_ERROR;
      break;
    case MB_ICONQUESTION:
      flags |= wxICON_QUESTION;
      break;
    case MB_ICONWARNING:
      flags |= wxICON_WARNING;
      break;
    case MB_ICONINFORMATION:
      flags |= wxICON_INFORMATION;
      break;
    default:
      // The Windows box shows no icon unless asked; wx would pick one by the buttons.
      flags |= wxICON_NONE;
      break;
  }
  return flags;
}

int WxResultToId(int wxResult) {
  switch (wxResult) {
    case wxID_OK:
      return IDOK;
    case wxID_YES:
      return IDYES;
    case wxID_NO:
      return IDNO;
    default:
      return IDCANCEL;
  }
}

int ShowMessageBox(wxWindow* parent, std::u16string_view text, std::u16string_view caption, UINT style) {
  wxMessageDialog dialog(parent, ToWx(text), ToWx(caption), MessageBoxStyleToWx(style));
  const int result = WxResultToId(dialog.ShowModal());
  // A box without a Cancel button can still be closed; answer as Windows would.
  if (result == IDCANCEL) return CancelAnswer(style);
  return result;
}

}  // namespace qm::ui
