/*
 * Turns a Windows dialog template into live wx controls. Build sets the title and hands over to
 * BuildControls, which sizes the parent, walks the template in order and lets CreateControl choose
 * a creation function by window class; the initial list strings go in last, once their controls
 * exist. The creation functions translate style bits into wx flags and share no state. The
 * controls are allocated with new and belong to the parent window, which deletes them, so callers
 * keep plain pointers at most.
 */
#include "platform/ui/wx/DialogBuilder.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <string_view>

#include "platform/ui/UiServices.h"
#include "platform/ui/wx/UpDownCtrl.h"
#include "platform/ui/wx/WxText.h"

namespace qm::ui {

using namespace qm::res;

namespace {

enum class ControlClass { Button, Edit, Static, ComboBox, ListBox, ListView, TreeView, Progress, UpDown, Other };

// Compares without regard to case for ASCII letters only, so "Button" matches u"BUTTON". The sizes
// are compared first because std::equal reads as many characters from the expected name as the
// actual one has. A null name matches nothing, which makes ClassOf return Other.
bool SameClassName(const char16_t* name, std::u16string_view expected) {
  if (!name) return false;
  std::u16string_view actual(name);
  return actual.size() == expected.size() &&
         std::equal(actual.begin(), actual.end(), expected.begin(), [](char16_t a, char16_t b) {
           auto lower = [](char16_t c) {
             return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
           };
           return lower(a) == lower(b);
         });
}

ControlClass ClassOf(const char16_t* name) {
  static constexpr std::pair<std::u16string_view, ControlClass> kClasses[] = {
      {u"BUTTON", ControlClass::Button},          {u"EDIT", ControlClass::Edit},
      {u"STATIC", ControlClass::Static},          {u"COMBOBOX", ControlClass::ComboBox},
      {u"LISTBOX", ControlClass::ListBox},        {u"SysListView32", ControlClass::ListView},
      {u"SysTreeView32", ControlClass::TreeView}, {u"msctls_progress32", ControlClass::Progress},
      {u"msctls_updown32", ControlClass::UpDown},
  };
  for (const auto& [className, kind] : kClasses) {
    if (SameClassName(name, className)) return kind;
  }
  return ControlClass::Other;
}

// Either the plain border bit or one of the two extended edge styles counts as a frame; the
// creation functions for edits, lists and trees use this to choose their border flag.
bool HasFrame(const DialogControl& control) {
  return (control.style & WS_BORDER) || (control.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
}

wxWindow* CreateButton(wxWindow& parent, wxWindowID id, const wxString& text, const DialogControl& control,
                       const wxPoint& pos, const wxSize& size, bool startsRadioGroup) {
  // Used for check boxes and radio buttons alone: it puts the mark to the right of the text.
  const long alignRight = (control.style & BS_LEFTTEXT) ? wxALIGN_RIGHT : 0;
  // The type is a number in the low bits, not a set of flags, so it is masked and compared whole.
  // The AUTO types share a case with the plain ones because wx changes the state on a click by
  // itself.
  switch (control.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      return new wxCheckBox(&parent, id, text, pos, size, alignRight);
    case BS_3STATE:
    case BS_AUTO3STATE:
      // Without the second flag only code could set the third state; with it the user's clicks
      // reach it as well.
      return new wxCheckBox(&parent, id, text, pos, size, alignRight | wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return new wxRadioButton(&parent, id, text, pos, size, alignRight | (startsRadioGroup ? wxRB_GROUP : 0));
    case BS_GROUPBOX:
      // The box is a sibling of the controls drawn inside it: they all get the same parent, so
      // template coordinates need no shift.
      return new wxStaticBox(&parent, id, text, pos, size);
    default: {
      auto* button = new wxButton(&parent, id, text, pos, size);
      if ((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) button->SetDefault();
      return button;
    }
  }
}

wxWindow* CreateEdit(wxWindow& parent, wxWindowID id, const wxString& text, const DialogControl& control,
                     const wxPoint& pos, const wxSize& size) {
  const DWORD style = control.style;
  // wx gives a text control a border by default, so the frameless case has to be asked for and the
  // framed one needs no flag.
  long flags = HasFrame(control) ? 0 : wxBORDER_NONE;
  if (style & ES_MULTILINE) {
    flags |= wxTE_MULTILINE;
    if ((style & ES_AUTOHSCROLL) || (style & WS_HSCROLL)) flags |= wxTE_DONTWRAP;
  } else if (style & ES_PASSWORD) {
    flags |= wxTE_PASSWORD;  // as on Windows, a multiline edit ignores the password style
  }
  if (style & ES_READONLY) flags |= wxTE_READONLY;
  // The low two bits hold the alignment as a value, hence the comparison after masking; left
  // alignment is the case where neither line applies.
  if ((style & 0x3) == ES_CENTER) flags |= wxTE_CENTRE;
  if ((style & 0x3) == ES_RIGHT) flags |= wxTE_RIGHT;
  auto* edit = new wxTextCtrl(&parent, id, text, pos, size, flags);
  // The validator is a temporary; SetValidator keeps its own clone.
  if (style & ES_NUMBER) edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  if (style & ES_UPPERCASE) edit->ForceUpper();
  return edit;
}

wxWindow* CreateStatic(wxWindow& parent, wxWindowID id, const wxString& text, const DialogControl& control,
                       const wxPoint& pos, const wxSize& size) {
  const DWORD style = control.style;
  long border = 0;
  // A sunken edge wins when both border styles are set.
  if (style & SS_SUNKEN)
    border = wxBORDER_SUNKEN;
  else if (style & WS_BORDER)
    border = wxBORDER_SIMPLE;
  switch (style & SS_TYPEMASK) {
    case SS_ETCHEDHORZ:
      return new wxStaticLine(&parent, id, pos, size, wxLI_HORIZONTAL);
    case SS_ETCHEDVERT:
      return new wxStaticLine(&parent, id, pos, size, wxLI_VERTICAL);
    case SS_ICON:
    case SS_BITMAP:
      // Created with an empty bitmap, since this function is given no image; the control holds the
      // place and id until one is set.
      return new wxStaticBitmap(&parent, id, wxNullBitmap, pos, size, border);
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
      return new wxPanel(&parent, id, pos, size, border);
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
    case SS_ETCHEDFRAME:
      // The frame types need a visible edge, so the theme border steps in when the style bits
      // asked for none.
      return new wxPanel(&parent, id, pos, size, border ? border : static_cast<long>(wxBORDER_THEME));
    default:
      break;
  }
  long align = wxALIGN_LEFT;
  if ((style & SS_TYPEMASK) == SS_CENTER) align = wxALIGN_CENTRE_HORIZONTAL;
  if ((style & SS_TYPEMASK) == SS_RIGHT) align = wxALIGN_RIGHT;
  // Created empty because the text goes in below in one of two ways. wxST_NO_AUTORESIZE keeps the
  // template's rectangle when the label is set, which right and centre alignment depend on.
  auto* label = new wxStaticText(&parent, id, wxString(), pos, size, align | wxST_NO_AUTORESIZE | border);
  // SetLabelText shows "&" as it is, while SetLabel takes it as the mark of a shortcut letter, as
  // in "&Name".
  if (style & SS_NOPREFIX)
    label->SetLabelText(text);
  else
    label->SetLabel(text);
  // A single line centred in the control's height.
  if (style & SS_CENTERIMAGE) {
    // The smaller height keeps the offset from going negative. A control 20 high with text 14 high
    // moves down by (20 - 14) / 2 = 3; one 12 high with text 16 high stays in place at height 12.
    const int height = std::min(size.GetHeight(), label->GetBestSize().GetHeight());
    label->SetSize(pos.x, pos.y + (size.GetHeight() - height) / 2, size.GetWidth(), height);
  }
  return label;
}

wxWindow* CreateComboBox(wxWindow& parent, wxWindowID id, const wxString& text, const DialogControl& control,
                         const wxPoint& pos, const wxSize& size) {
  long flags = 0;
  switch (control.style & CBS_TYPEMASK) {
    case CBS_DROPDOWNLIST:
      flags |= wxCB_READONLY;
      break;
    case CBS_SIMPLE:
      flags |= wxCB_SIMPLE;
      break;
    default:
      flags |= wxCB_DROPDOWN;
      break;
  }
  if (control.style & CBS_SORT) flags |= wxCB_SORT;
  // The template's height is that of the dropped list; the closed box keeps its natural height.
  auto* combo = new wxComboBox(&parent, id, wxString(), pos, wxSize(size.x, wxDefaultCoord), 0, nullptr, flags);
  // A read-only combo box accepts only text from its list, which is still empty here. ChangeValue
  // sets the text without sending a change event.
  if (!(flags & wxCB_READONLY)) combo->ChangeValue(text);
  return combo;
}

wxWindow* CreateListBox(wxWindow& parent, wxWindowID id, const DialogControl& control, const wxPoint& pos,
                        const wxSize& size) {
  long flags = wxLB_SINGLE;
  // These two assignments replace the selection mode, so extended selection wins when both bits
  // are set. The sort and border flags are added afterwards, or the assignments would drop them.
  if (control.style & LBS_MULTIPLESEL) flags = wxLB_MULTIPLE;
  if (control.style & LBS_EXTENDEDSEL) flags = wxLB_EXTENDED;
  if (control.style & LBS_SORT) flags |= wxLB_SORT;
  if (HasFrame(control)) flags |= wxBORDER_THEME;
  return new wxListBox(&parent, id, pos, size, 0, nullptr, flags);
}

wxWindow* CreateListView(wxWindow& parent, wxWindowID id, const DialogControl& control, const wxPoint& pos,
                         const wxSize& size) {
  long flags = 0;
  // The view mode is a value under the mask; the icon view is 0 on Windows and so falls to the
  // default case.
  switch (control.style & LVS_TYPEMASK) {
    case LVS_REPORT:
      flags |= wxLC_REPORT;
      break;
    case LVS_SMALLICON:
      flags |= wxLC_SMALL_ICON;
      break;
    case LVS_LIST:
      flags |= wxLC_LIST;
      break;
    default:
      flags |= wxLC_ICON;
      break;
  }
  if (control.style & LVS_SINGLESEL) flags |= wxLC_SINGLE_SEL;
  if (control.style & LVS_EDITLABELS) flags |= wxLC_EDIT_LABELS;
  if (control.style & LVS_NOCOLUMNHEADER) flags |= wxLC_NO_HEADER;
  if (HasFrame(control)) flags |= wxBORDER_THEME;
  // Sorting is left to the owner: wx honours the sort styles on Windows only.
  return new wxListCtrl(&parent, id, pos, size, flags);
}

wxWindow* CreateTreeView(wxWindow& parent, wxWindowID id, const DialogControl& control, const wxPoint& pos,
                         const wxSize& size) {
  // A Windows tree may have several top-level items but a wx tree has one root. The root is hidden
  // so that its children look like the top level; code filling the tree must add that root first.
  long flags = wxTR_HIDE_ROOT | wxTR_SINGLE;
  flags |= (control.style & TVS_HASBUTTONS) ? wxTR_HAS_BUTTONS : wxTR_NO_BUTTONS;
  // wx draws lines unless told not to, so this test is the reverse of the ones around it.
  if (!(control.style & TVS_HASLINES)) flags |= wxTR_NO_LINES;
  if (control.style & TVS_LINESATROOT) flags |= wxTR_LINES_AT_ROOT;
  if (control.style & TVS_EDITLABELS) flags |= wxTR_EDIT_LABELS;
  if (control.style & TVS_FULLROWSELECT) flags |= wxTR_FULL_ROW_HIGHLIGHT;
  if (HasFrame(control)) flags |= wxBORDER_THEME;
  return new wxTreeCtrl(&parent, id, pos, size, flags);
}

wxWindow* CreateProgress(wxWindow& parent, wxWindowID id, const DialogControl& control, const wxPoint& pos,
                         const wxSize& size) {
  long flags = (control.style & PBS_VERTICAL) ? wxGA_VERTICAL : wxGA_HORIZONTAL;
  if (control.style & PBS_SMOOTH) flags |= wxGA_SMOOTH;
  // The range of 100 matches the default range of a Windows progress bar.
  return new wxGauge(&parent, id, 100, pos, size, flags);
}

// The class has to be checked along with the type bits, as other classes use the same bits for
// other things: ES_MULTILINE has the value 4, just like BS_RADIOBUTTON.
bool IsRadioButton(const DialogControl& control) {
  const DWORD type = control.style & BS_TYPEMASK;
  return ClassOf(control.className) == ControlClass::Button && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
}

}  // namespace

// OK and Cancel become the stock wx ids, on which wx bases its own handling of these buttons and
// of the Escape key. The ids that mark unnamed controls become wxID_ANY, so wx picks an id for
// each. Other ids pass through unchanged, and code can find the control by ToWxId of its template
// id.
wxWindowID DialogBuilder::ToWxId(UINT id) {
  switch (id) {
    case IDOK:
      return wxID_OK;
    case IDCANCEL:
      return wxID_CANCEL;
    case IDC_STATIC:
    case 0xFFFFFFFF:
      return wxID_ANY;
    default:
      return static_cast<wxWindowID>(id);
  }
}

UINT DialogBuilder::FromWxId(wxWindowID id) {
  switch (id) {
    case wxID_OK:
      return IDOK;
    case wxID_CANCEL:
      return IDCANCEL;
    default:
      // The negative ids, among them those wx picks for wxID_ANY, come back as IDC_STATIC, so
      // 0xFFFFFFFF does not survive a round trip.
      return id < 0 ? IDC_STATIC : static_cast<UINT>(id);
  }
}

// Template coordinates are dialog units, which depend on the parent's font. The font must
// therefore be set before the controls are built, or positions and sizes are worked out for the
// wrong one.
wxRect DialogBuilder::ControlRect(wxWindow& parent, const DialogControl& control) {
  return wxRect(parent.ConvertDialogToPixels(wxPoint(control.x, control.y)),
                parent.ConvertDialogToPixels(wxSize(control.cx, control.cy)));
}

// Build does not apply these flags: it receives a finished dialog, so a caller that wants them
// passes them when creating it.
long DialogBuilder::DialogStyleToWx(DWORD style) {
  long flags = 0;
  if (style & WS_CAPTION) flags |= wxCAPTION;
  if (style & WS_SYSMENU) flags |= wxSYSTEM_MENU | wxCLOSE_BOX;
  if (style & WS_THICKFRAME) flags |= wxRESIZE_BORDER;
  // With a system menu these bits are the minimise and maximise boxes (otherwise group and tab stop).
  if ((style & WS_SYSMENU) && (style & WS_MINIMIZEBOX)) flags |= wxMINIMIZE_BOX;
  if ((style & WS_SYSMENU) && (style & WS_MAXIMIZEBOX)) flags |= wxMAXIMIZE_BOX;
  return flags;
}

// Only radio buttons use startsRadioGroup. The list, tree, progress and up-down controls have no
// use for the template's text.
wxWindow* DialogBuilder::CreateControl(wxWindow& parent, const DialogControl& control, bool startsRadioGroup) {
  const wxRect rect = ControlRect(parent, control);
  const wxWindowID id = ToWxId(control.id);
  const wxString text = ToWx(control.text);
  wxWindow* window = nullptr;
  switch (ClassOf(control.className)) {
    case ControlClass::Button:
      window = CreateButton(parent, id, text, control, rect.GetPosition(), rect.GetSize(), startsRadioGroup);
      break;
    case ControlClass::Edit:
      window = CreateEdit(parent, id, text, control, rect.GetPosition(), rect.GetSize());
      break;
    case ControlClass::Static:
      window = CreateStatic(parent, id, text, control, rect.GetPosition(), rect.GetSize());
      break;
    case ControlClass::ComboBox:
      window = CreateComboBox(parent, id, text, control, rect.GetPosition(), rect.GetSize());
      break;
    case ControlClass::ListBox:
      window = CreateListBox(parent, id, control, rect.GetPosition(), rect.GetSize());
      break;
    case ControlClass::ListView:
      window = CreateListView(parent, id, control, rect.GetPosition(), rect.GetSize());
      break;
    case ControlClass::TreeView:
      window = CreateTreeView(parent, id, control, rect.GetPosition(), rect.GetSize());
      break;
    case ControlClass::Progress:
      window = CreateProgress(parent, id, control, rect.GetPosition(), rect.GetSize());
      break;
    case ControlClass::UpDown:
      window = new CUpDownCtrl(&parent, id, rect.GetPosition(), rect.GetSize());
      break;
    case ControlClass::Other:
      // A class we do not know still takes its place and id, so code finding it by id works.
      window = new wxPanel(&parent, id, rect.GetPosition(), rect.GetSize());
      break;
  }
  // A hidden control is still created, so code can find it by id and show it later.
  if (!(control.style & WS_VISIBLE)) window->Hide();
  if (control.style & WS_DISABLED) window->Disable();
  return window;
}

void DialogBuilder::ApplyInit(wxWindow& parent, const DialogInit& init) {
  for (const DialogInitEntry& entry : init.entries) {
    // A cross-cast, since wxItemContainer is a separate base of list and combo boxes. It gives
    // null both for an id that is not found and for a control without a list, and such entries are
    // skipped.
    auto* container = dynamic_cast<wxItemContainer*>(parent.FindWindow(ToWxId(entry.controlId)));
    if (!container) continue;
    for (const char16_t* text : entry.strings) container->Append(ToWx(text));
  }
}

void DialogBuilder::BuildControls(wxWindow& parent, const res::DialogTemplate& tmpl, const DialogInit* init) {
  parent.SetClientSize(parent.ConvertDialogToPixels(wxSize(tmpl.cx, tmpl.cy)));
  bool previousWasRadio = false;
  // Template order matters: wx takes the tab order from the order of creation, and a radio button
  // without the group flag joins the group before it.
  for (const DialogControl& control : tmpl.controls) {
    const bool radio = IsRadioButton(control);
    // As on Windows, WS_GROUP starts a group; so does a radio button after any other control.
    CreateControl(parent, control, radio && (!previousWasRadio || (control.style & WS_GROUP)));
    previousWasRadio = radio;
  }
  // Comes after the loop because the entries look up their controls by id.
  if (init) ApplyInit(parent, *init);
}

void DialogBuilder::Build(wxDialog& dialog, const res::DialogTemplate& tmpl, const DialogInit* init) {
  dialog.SetTitle(ToWx(tmpl.caption));
  BuildControls(dialog, tmpl, init);
}

}  // namespace qm::ui
