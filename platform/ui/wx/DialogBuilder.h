// Builds windows from dialog templates: each control at its dialog-unit rectangle
// (converted with the parent's ConvertDialogToPixels), with its id, class and style
// mapped to the matching wx control:
//   STATIC -> wxStaticText (wxStaticLine for etched lines, wxStaticBitmap for icons/bitmaps)
//   EDIT -> wxTextCtrl (password, multiline, read-only, alignment, digits only, upper/lower case)
//   BUTTON -> wxButton (default button set as default), wxCheckBox, wxRadioButton, wxStaticBox
//   COMBOBOX -> wxComboBox (read-only for drop-down lists; natural height, as the template's
//               height is that of the dropped list), LISTBOX -> wxListBox,
//   SysListView32 -> wxListCtrl, SysTreeView32 -> wxTreeCtrl (with a hidden root, since a
//               Windows tree has several top-level items: call AddRoot first and add items under it),
//   msctls_progress32 -> wxGauge, msctls_updown32 -> CUpDownCtrl; any other class -> an empty wxPanel holding the id.
// Ids: IDOK and IDCANCEL become wxID_OK and wxID_CANCEL, IDC_STATIC lets wx choose.
#pragma once

#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

#include "platform/res/Resources.h"

namespace qm::ui {

class DialogBuilder {
 public:
  // The wx id of a template control id, and back.
  static wxWindowID ToWxId(UINT id);
  static UINT FromWxId(wxWindowID id);

  // Sets caption, style-dependent behaviour and client size of `dialog`, creates every
  // control and fills combo and list boxes from `init` (may be null).
  static void Build(wxDialog& dialog, const res::DialogTemplate& tmpl, const res::DialogInit* init);
  // Creates the controls of `tmpl` as children of `parent` (a dialog, or a panel used as a
  // property page or wizard page) and sizes its client area to the template.
  static void BuildControls(wxWindow& parent, const res::DialogTemplate& tmpl, const res::DialogInit* init);
  static wxWindow* CreateControl(wxWindow& parent, const res::DialogControl& control, bool startsRadioGroup);
  // Adds the strings of `init` to the combo and list boxes of `parent`.
  static void ApplyInit(wxWindow& parent, const res::DialogInit& init);

  // The control's rectangle in pixels of `parent`.
  static wxRect ControlRect(wxWindow& parent, const res::DialogControl& control);
  // wxDialog style flags for a template's window style.
  static long DialogStyleToWx(DWORD style);
};

}  // namespace qm::ui
