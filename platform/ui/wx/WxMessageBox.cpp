#include "platform/ui/wx/WxMessageBox.h"

#include <wx/dcscreen.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include <string>
#include <utility>

#include "platform/ui/UiServices.h"
#include "platform/ui/wx/LoadedSymbol.h"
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

// The room a window manager's title bar keeps beside the title: the window's icon and its
// buttons (minimise, maximise, close) with their spacing.
constexpr int kTitleBarRoom = 128;

// While it lives, the toolkit's message boxes are at least `width` pixels wide. The native
// box sizes itself by its message alone, so a short message leaves no room for the title
// the window manager shows above it.
class MinimumBoxWidth {
 public:
  explicit MinimumBoxWidth(int width) {
    static const Toolkit toolkit;
    if (!toolkit.Complete()) return;
    m_toolkit = &toolkit;
    m_screen = toolkit.defaultScreen();
    if (m_screen == nullptr) return;
    m_provider = toolkit.newProvider();
    const std::string rule = "messagedialog .dialog-vbox { min-width: " + std::to_string(width) + "px; }";
    toolkit.load(m_provider, rule.c_str(), static_cast<long>(rule.size()), nullptr);
    toolkit.add(m_screen, m_provider, kApplicationPriority);
  }
  ~MinimumBoxWidth() {
    if (m_provider == nullptr) return;
    m_toolkit->remove(m_screen, m_provider);
    m_toolkit->unref(m_provider);
  }
  MinimumBoxWidth(const MinimumBoxWidth&) = delete;
  MinimumBoxWidth& operator=(const MinimumBoxWidth&) = delete;

 private:
  static constexpr unsigned kApplicationPriority = 600;
  struct Toolkit {
    using NewProvider = void* (*)();
    using Load = int (*)(void*, const char*, long, void**);
    using DefaultScreen = void* (*)();
    using Add = void (*)(void*, void*, unsigned);
    using Remove = void (*)(void*, void*);
    using Unref = void (*)(void*);
    NewProvider newProvider = LoadedSymbol<NewProvider>("gtk_css_provider_new");
    Load load = LoadedSymbol<Load>("gtk_css_provider_load_from_data");
    DefaultScreen defaultScreen = LoadedSymbol<DefaultScreen>("gdk_screen_get_default");
    Add add = LoadedSymbol<Add>("gtk_style_context_add_provider_for_screen");
    Remove remove = LoadedSymbol<Remove>("gtk_style_context_remove_provider_for_screen");
    Unref unref = LoadedSymbol<Unref>("g_object_unref");
    bool Complete() const { return newProvider && load && defaultScreen && add && remove && unref; }
  };

  const Toolkit* m_toolkit = nullptr;
  void* m_screen = nullptr;
  void* m_provider = nullptr;
};

}  // namespace

int MessageBoxWidthForTitle(std::u16string_view caption) {
  wxScreenDC dc;
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
  return dc.GetTextExtent(ToWx(caption)).GetWidth() + kTitleBarRoom;
}

void SetMessageBoxLabels(MessageBoxLabels labels) { Labels() = std::move(labels); }

int ShowMessageBox(wxWindow* parent, std::u16string_view text, std::u16string_view caption, UINT style) {
  wxMessageDialog dialog(parent, ToWx(text), ToWx(caption), MessageBoxStyleToWx(style));
  const MessageBoxLabels& labels = Labels();
  if (!labels.ok.empty() || !labels.cancel.empty() || !labels.yes.empty() || !labels.no.empty()) {
    ApplyLabels(dialog, style);
  }
  const MinimumBoxWidth width(MessageBoxWidthForTitle(caption));
  const int result = WxResultToId(dialog.ShowModal());
  // A box without a Cancel button can still be closed; answer as Windows would.
  if (result == IDCANCEL) return CancelAnswer(style);
  return result;
}

}  // namespace qm::ui
