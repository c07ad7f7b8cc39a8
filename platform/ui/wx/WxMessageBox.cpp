#include "platform/ui/wx/WxMessageBox.h"

#include <wx/msgdlg.h>

#include <utility>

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

namespace {

MessageBoxLabels& Labels() {
  static MessageBoxLabels labels;
  return labels;
}

// The dialog's buttons in the chosen texts, where a text was chosen.
void ApplyLabels(wxMessageDialog& dialog, UINT style) {
  const MessageBoxLabels& labels = Labels();
  const auto label = [](const std::u16string& text, const wxString& toolkit) {
    return text.empty() ? toolkit : ToWx(text);
  };
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      dialog.SetOKCancelLabels(label(labels.ok, dialog.GetOKLabel()), label(labels.cancel, dialog.GetCancelLabel()));
      break;
    case MB_YESNO:
      dialog.SetYesNoLabels(label(labels.yes, dialog.GetYesLabel()), label(labels.no, dialog.GetNoLabel()));
      break;
    case MB_YESNOCANCEL:
      dialog.SetYesNoCancelLabels(label(labels.yes, dialog.GetYesLabel()), label(labels.no, dialog.GetNoLabel()),
                                  label(labels.cancel, dialog.GetCancelLabel()));
      break;
    default:
      dialog.SetOKLabel(label(labels.ok, dialog.GetOKLabel()));
      break;
  }
}

}  // namespace

void SetMessageBoxLabels(MessageBoxLabels labels) { Labels() = std::move(labels); }

int ShowMessageBox(wxWindow* parent, std::u16string_view text, std::u16string_view caption, UINT style) {
  wxMessageDialog dialog(parent, ToWx(text), ToWx(caption), MessageBoxStyleToWx(style));
  const MessageBoxLabels& labels = Labels();
  if (!labels.ok.empty() || !labels.cancel.empty() || !labels.yes.empty() || !labels.no.empty()) {
    ApplyLabels(dialog, style);
  }
  const int result = WxResultToId(dialog.ShowModal());
  // A box without a Cancel button can still be closed; answer as Windows would.
  if (result == IDCANCEL) return CancelAnswer(style);
  return result;
}

}  // namespace qm::ui
