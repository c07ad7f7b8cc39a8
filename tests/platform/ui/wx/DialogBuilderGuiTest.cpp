/*
 * Builds real wx dialogs from in-memory Windows dialog templates and checks geometry, control
 * classes, styles, list contents, id mapping, and modal behaviour. One English template feeds most
 * tests: the fixture builds a new dialog from it for each test, and the tests look its controls up
 * by Windows id. The modal tests derive from CTemplateDialog and override its hooks. They queue
 * the user's actions with CallAfter before DoModal, because DoModal returns only when the dialog
 * has ended, so the queued code has to run inside its event loop.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>

#include "platform/ui/wx/DialogBuilder.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "support/DialogInput.h"
#include "support/WxTestSupport.h"

namespace qm::ui {
namespace {

using namespace qm::res;
using qmtest::Press;

constexpr UINT IDD_SAMPLE = 130;
constexpr UINT IDC_NAME = 1001, IDC_PASSWORD = 1002, IDC_NOTES = 1003, IDC_KIND = 1004, IDC_SERVER = 1005,
               IDC_MODE = 1006, IDC_FAX = 1007, IDC_MAIL = 1008, IDC_SECURE = 1009, IDC_ENTRIES = 1010,
               IDC_FOLDERS = 1011, IDC_NAMES = 1012, IDC_PROGRESS = 1013, IDC_HIDDEN = 1014, IDC_DISABLED = 1015,
               IDC_ADDRESS = 1016, IDC_LINE = 1017, IDC_PLAIN = 1018;

// Carries WS_VISIBLE, so a control that must start hidden uses bare WS_CHILD instead, as
// IDC_HIDDEN does.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Positions and sizes are in dialog units, in the order x, y, cx, cy. Order matters for the radio
// buttons: WS_GROUP on IDC_FAX starts a group and IDC_MAIL, next and without it, joins it. One
// combo box class is written in lower case to show that class names match regardless of case.
constexpr DialogControl kControls[] = {
    {IDC_STATIC, u"STATIC", u"&Name:", 7, 9, 40, 8, kChild | SS_LEFT},
    {IDC_NAME, u"EDIT", u"Anna", 50, 7, 100, 14, kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {IDC_PASSWORD, u"EDIT", u"", 50, 25, 100, 14, kChild | WS_TABSTOP | ES_PASSWORD, WS_EX_CLIENTEDGE},
    {IDC_NOTES, u"EDIT", u"", 50, 43, 100, 30, kChild | ES_MULTILINE | ES_READONLY | WS_VSCROLL, WS_EX_CLIENTEDGE},
    {IDC_KIND, u"COMBOBOX", u"", 50, 77, 100, 60, kChild | CBS_DROPDOWNLIST | WS_VSCROLL},
    {IDC_SERVER, u"combobox", u"ldap.example.org", 50, 95, 100, 60, kChild | CBS_DROPDOWN},
    {IDC_MODE, u"BUTTON", u"Mode", 160, 7, 90, 60, kChild | BS_GROUPBOX},
    {IDC_FAX, u"BUTTON", u"&Fax", 167, 19, 70, 10, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {IDC_MAIL, u"BUTTON", u"&E-mail", 167, 31, 70, 10, kChild | BS_AUTORADIOBUTTON},
    {IDC_SECURE, u"BUTTON", u"&Secure", 167, 45, 70, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {IDC_ENTRIES, u"SysListView32", u"", 7, 115, 120, 50, kChild | LVS_REPORT | LVS_SINGLESEL, WS_EX_CLIENTEDGE},
    {IDC_FOLDERS, u"SysTreeView32", u"", 130, 115, 60, 50, kChild | TVS_HASBUTTONS | TVS_LINESATROOT, WS_EX_CLIENTEDGE},
    {IDC_NAMES, u"LISTBOX", u"", 195, 115, 55, 50, kChild | LBS_NOTIFY | LBS_SORT | WS_VSCROLL, WS_EX_CLIENTEDGE},
    {IDC_PROGRESS, u"msctls_progress32", u"", 7, 170, 120, 8, kChild | PBS_SMOOTH},
    {IDC_HIDDEN, u"BUTTON", u"Hidden", 160, 70, 40, 14, WS_CHILD},
    {IDC_DISABLED, u"BUTTON", u"Disabled", 205, 70, 45, 14, kChild | WS_DISABLED},
    {IDC_ADDRESS, u"SysIPAddress32", u"", 160, 88, 90, 14, kChild},
    {IDC_LINE, u"STATIC", u"", 7, 182, 243, 1, kChild | SS_ETCHEDHORZ},
    {IDC_PLAIN, u"STATIC", u"100% & more", 130, 170, 60, 8, kChild | SS_NOPREFIX | SS_RIGHT},
    {IDOK, u"BUTTON", u"OK", 145, 190, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, u"BUTTON", u"Cancel", 200, 190, 50, 14, kChild | WS_TABSTOP},
};
// 257 by 210 is the client area in dialog units; caption and frame come on top of it.
constexpr DialogTemplate kEnglishDialogs[] = {{IDD_SAMPLE, u"Sample", 0, 0, 257, 210,
                                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, u"MS Shell Dlg",
                                               8, kControls}};
// The order counts: the combo box has no sort style, so "Both" stays at index 2, which the data
// exchange test relies on.
constexpr const char16_t* kKinds[] = {u"Fax", u"E-mail", u"Both"};
// Deliberately out of alphabetical order, so that sorting by the list box is visible.
constexpr const char16_t* kNames[] = {u"Zoe", u"Adam"};
constexpr DialogInitEntry kInitEntries[] = {{IDC_KIND, kKinds}, {IDC_NAMES, kNames}};
// List contents are kept apart from the template and tied to it by dialog id, then to each control
// by control id.
constexpr DialogInit kEnglishInits[] = {{IDD_SAMPLE, kInitEntries}};

// Far smaller than the English dialog under the same id; the language test tells the two apart by
// caption.
constexpr DialogControl kGermanControls[] = {{IDOK, u"BUTTON", u"OK", 10, 10, 50, 14, kChild | BS_DEFPUSHBUTTON}};
constexpr DialogTemplate kGermanDialogs[] = {
    {IDD_SAMPLE, u"Beispiel", 0, 0, 100, 40, WS_POPUP | WS_CAPTION, 0, u"MS Shell Dlg", 8, kGermanControls}};

// 1033 is US English and 1031 is German as spoken in Germany. German has no dialogInits.
constexpr LanguageTables kLanguages[] = {
    {.language = 1033, .dialogs = kEnglishDialogs, .dialogInits = kEnglishInits},
    {.language = 1031, .dialogs = kGermanDialogs},
};

class DialogBuilderTest : public ::testing::Test {
 protected:
  // A new dialog for each test, so a value changed in one test cannot leak into the next.
  void SetUp() override { dialog_ = std::make_unique<CTemplateDialog>(nullptr, module_, IDD_SAMPLE, 1033); }
  void TearDown() override { dialog_.reset(); }

  // Declared before dialog_, so it is destroyed after the dialog that was built from it.
  ResourceModule module_{kLanguages};
  std::unique_ptr<CTemplateDialog> dialog_;
};

TEST_F(DialogBuilderTest, ControlsSitAtTheirDialogUnitRectangles) {
  ASSERT_TRUE(dialog_->IsBuilt());
  EXPECT_EQ(dialog_->TemplateId(), IDD_SAMPLE);
  EXPECT_EQ(dialog_->GetTitle(), "Sample");
  // Expected pixels come from the dialog's own conversion, which depends on its font, so no pixel
  // figures are fixed here.
  EXPECT_EQ(dialog_->GetClientSize(), dialog_->ConvertDialogToPixels(wxSize(257, 210)));
  for (const DialogControl& control : kControls) {
    // Labels share this id, so it names no single control and GetDlgItem returns null for it.
    if (control.id == IDC_STATIC) continue;
    SCOPED_TRACE(control.id);
    wxWindow* window = dialog_->GetDlgItem(control.id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetPosition(), dialog_->ConvertDialogToPixels(wxPoint(control.x, control.y)));
    const wxSize expected = dialog_->ConvertDialogToPixels(wxSize(control.cx, control.cy));
    // The width is compared for combo boxes too; only their height is exempt.
    EXPECT_EQ(window->GetSize().x, expected.x);
    // A combo box's template height is its dropped list; the box keeps its natural height.
    if (control.id != IDC_KIND && control.id != IDC_SERVER) {
      EXPECT_EQ(window->GetSize().y, expected.y);
    }
  }
}

TEST_F(DialogBuilderTest, EachClassBecomesTheMatchingControl) {
  struct Case {
    UINT id;
    std::function<bool(wxWindow*)> isExpected;
  };
  // The pointer argument is always null and serves only to deduce T. The returned check uses
  // dynamic_cast, which yields null for a null window, so a missing control fails its case instead
  // of crashing the test.
  auto is = []<typename T>(T*) { return [](wxWindow* w) { return dynamic_cast<T*>(w) != nullptr; }; };
  const Case cases[] = {
      {IDC_NAME, is((wxTextCtrl*)nullptr)},    {IDC_PASSWORD, is((wxTextCtrl*)nullptr)},
      {IDC_NOTES, is((wxTextCtrl*)nullptr)},   {IDC_KIND, is((wxComboBox*)nullptr)},
      {IDC_SERVER, is((wxComboBox*)nullptr)},  {IDC_MODE, is((wxStaticBox*)nullptr)},
      {IDC_FAX, is((wxRadioButton*)nullptr)},  {IDC_MAIL, is((wxRadioButton*)nullptr)},
      {IDC_SECURE, is((wxCheckBox*)nullptr)},  {IDC_ENTRIES, is((wxListCtrl*)nullptr)},
      {IDC_FOLDERS, is((wxTreeCtrl*)nullptr)}, {IDC_NAMES, is((wxListBox*)nullptr)},
      {IDC_PROGRESS, is((wxGauge*)nullptr)},   {IDC_HIDDEN, is((wxButton*)nullptr)},
      {IDC_ADDRESS, is((wxPanel*)nullptr)},    {IDC_LINE, is((wxStaticLine*)nullptr)},
      {IDC_PLAIN, is((wxStaticText*)nullptr)}, {IDOK, is((wxButton*)nullptr)},
      {IDCANCEL, is((wxButton*)nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(c.isExpected(dialog_->GetDlgItem(c.id)));
  }
  // The control exists but is a text field, so asking for it as a button gives null rather than a
  // bad cast.
  EXPECT_EQ(dialog_->FindControl<wxButton>(IDC_NAME), nullptr);
  EXPECT_EQ(dialog_->GetDlgItem(4242), nullptr);
  EXPECT_EQ(dialog_->GetDlgItem(IDC_STATIC), nullptr);
}

// Checks each Windows style through its wx counterpart, either a window flag or the state the
// control reports.
TEST_F(DialogBuilderTest, StylesAreCarriedOver) {
  auto* name = dialog_->FindControl<wxTextCtrl>(IDC_NAME);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetValue(), "Anna");
  EXPECT_TRUE(name->IsEditable());
  EXPECT_FALSE(name->HasFlag(wxTE_PASSWORD));
  EXPECT_TRUE(dialog_->FindControl<wxTextCtrl>(IDC_PASSWORD)->HasFlag(wxTE_PASSWORD));
  auto* notes = dialog_->FindControl<wxTextCtrl>(IDC_NOTES);
  EXPECT_TRUE(notes->IsMultiLine());
  EXPECT_FALSE(notes->IsEditable());

  auto* kind = dialog_->FindControl<wxComboBox>(IDC_KIND);
  // CBS_DROPDOWNLIST allows only listed values, hence read-only; CBS_DROPDOWN below leaves the
  // text editable and keeps the template's text as its value.
  EXPECT_TRUE(kind->HasFlag(wxCB_READONLY));
  auto* server = dialog_->FindControl<wxComboBox>(IDC_SERVER);
  EXPECT_FALSE(server->HasFlag(wxCB_READONLY));
  EXPECT_EQ(server->GetValue(), "ldap.example.org");

  auto* fax = dialog_->FindControl<wxRadioButton>(IDC_FAX);
  auto* mail = dialog_->FindControl<wxRadioButton>(IDC_MAIL);
  // WS_GROUP becomes wxRB_GROUP on the first button only; if the second had it too, each would be
  // its own group and both could be selected.
  EXPECT_TRUE(fax->HasFlag(wxRB_GROUP));
  EXPECT_FALSE(mail->HasFlag(wxRB_GROUP));
  mail->SetValue(true);
  EXPECT_FALSE(fax->GetValue());  // one group: choosing one clears the other

  auto* entries = dialog_->FindControl<wxListCtrl>(IDC_ENTRIES);
  EXPECT_TRUE(entries->InReportView());
  EXPECT_TRUE(entries->HasFlag(wxLC_SINGLE_SEL));
  auto* folders = dialog_->FindControl<wxTreeCtrl>(IDC_FOLDERS);
  // A wx tree has one root, while a Windows tree may have several top-level items. Hiding the root
  // lets its children stand as those items.
  EXPECT_TRUE(folders->HasFlag(wxTR_HIDE_ROOT));
  EXPECT_TRUE(folders->HasFlag(wxTR_HAS_BUTTONS));
  EXPECT_TRUE(folders->HasFlag(wxTR_LINES_AT_ROOT));

  EXPECT_FALSE(dialog_->GetDlgItem(IDC_HIDDEN)->IsShown());
  EXPECT_TRUE(dialog_->GetDlgItem(IDC_NAME)->IsShown());
  EXPECT_FALSE(dialog_->GetDlgItem(IDC_DISABLED)->IsEnabled());
  EXPECT_TRUE(dialog_->GetDlgItem(IDC_SECURE)->IsEnabled());

  // SS_NOPREFIX makes the ampersand plain text, but a wx label reads a single one as a mnemonic
  // mark. It is therefore doubled, and GetLabel returns the doubled form.
  EXPECT_EQ(dialog_->FindControl<wxStaticText>(IDC_PLAIN)->GetLabel(), "100% && more");
  // The window carries wx's stock id while lookup still goes by the Windows id.
  EXPECT_EQ(dialog_->GetDlgItem(IDOK)->GetId(), wxID_OK);
  EXPECT_EQ(dialog_->GetDlgItem(IDCANCEL)->GetId(), wxID_CANCEL);
  EXPECT_EQ(dialog_->GetDefaultItem(), dialog_->GetDlgItem(IDOK));
}

TEST_F(DialogBuilderTest, InitialisationDataFillsComboAndListBoxes) {
  auto* kind = dialog_->FindControl<wxComboBox>(IDC_KIND);
  ASSERT_EQ(kind->GetCount(), 3u);
  EXPECT_EQ(kind->GetString(1), "E-mail");
  auto* names = dialog_->FindControl<wxListBox>(IDC_NAMES);
  ASSERT_EQ(names->GetCount(), 2u);
  EXPECT_EQ(names->GetString(0), "Adam");  // LBS_SORT
}

TEST_F(DialogBuilderTest, TemplateFollowsTheModuleLanguageRule) {
  // Swiss German, 2055 (0x807), has no table but shares the low ten bits, 7, with 1031 (0x407), so
  // it gets the German dialog. French, 1036, matches neither and gets the English one.
  struct Case {
    LANGID language;
    const char* caption;
  } const cases[] = {{1031, "Beispiel"}, {2055, "Beispiel"}, {1033, "Sample"}, {1036, "Sample"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    CTemplateDialog dialog(nullptr, module_, IDD_SAMPLE, c.language);
    EXPECT_EQ(dialog.GetTitle(), c.caption);
  }
  // An unknown template id still yields a usable object: IsBuilt tells the failure, and lookups
  // return null, even for OK.
  CTemplateDialog missing(nullptr, module_, 999, 1033);
  EXPECT_FALSE(missing.IsBuilt());
  EXPECT_EQ(missing.GetDlgItem(IDOK), nullptr);
}

TEST(DialogBuilderIdTest, WindowsIdsMapToWxIds) {
  EXPECT_EQ(DialogBuilder::ToWxId(IDOK), wxID_OK);
  EXPECT_EQ(DialogBuilder::ToWxId(IDCANCEL), wxID_CANCEL);
  EXPECT_EQ(DialogBuilder::ToWxId(IDC_STATIC), wxID_ANY);
  EXPECT_EQ(DialogBuilder::ToWxId(1234), 1234);
  // The round trip must be exact, also for 0xE100 (57600), which lies above 32767, the largest
  // signed 16-bit value. IDC_STATIC is left out because it maps to wxID_ANY.
  for (UINT id : {UINT(IDOK), UINT(IDCANCEL), UINT(1234), UINT(0xE100)})
    EXPECT_EQ(DialogBuilder::FromWxId(DialogBuilder::ToWxId(id)), id);
}

// A dialog with the hooks a system dialog overrides.
class NameDialog : public CTemplateDialog {
 public:
  explicit NameDialog(const ResourceModule& module) : CTemplateDialog(nullptr, module, IDD_SAMPLE, 1033) {}

  int initCalls = 0;
  int okCalls = 0;
  wxString acceptedName;

 protected:
  bool OnInitDialog() override {
    ++initCalls;
    // Clears the template's "Anna", so that the first OK finds an empty name and is refused.
    FindControl<wxTextCtrl>(IDC_NAME)->SetValue("");
    return true;
  }
  // Closing is the base method's work, so returning without calling it keeps the dialog open.
  // Refused presses are counted too.
  void OnOK() override {
    ++okCalls;
    acceptedName = FindControl<wxTextCtrl>(IDC_NAME)->GetValue();
    if (acceptedName.empty()) return;  // refuse to close without a name
    CTemplateDialog::OnOK();
  }
};

TEST_F(DialogBuilderTest, ModalDialogRunsHooksAndReturnsWindowsIds) {
  NameDialog dialog(module_);
  // Queued now, run once the modal loop is going. Both presses happen in one callback, and the
  // check between them proves that the first did not end the loop.
  dialog.CallAfter([&] {
    Press(dialog, IDOK);  // refused: the name is empty
    EXPECT_TRUE(dialog.IsModal());
    dialog.FindControl<wxTextCtrl>(IDC_NAME)->SetValue("Bea");
    Press(dialog, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.initCalls, 1);
  EXPECT_EQ(dialog.okCalls, 2);
  EXPECT_EQ(dialog.acceptedName, "Bea");

  // Shown again: OnInitDialog is not repeated; the Cancel button gives IDCANCEL.
  dialog.CallAfter([&] { Press(dialog, IDCANCEL); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.initCalls, 1);

  // Closing the window cancels too.
  dialog.CallAfter([&] { dialog.Close(); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);

  // Any other id given to EndDialog comes back unchanged.
  dialog.CallAfter([&] { dialog.EndDialog(IDC_SECURE); });
  // 1009 is not a standard button id, so this shows that the result is not limited to OK and
  // Cancel.
  EXPECT_EQ(dialog.DoModal(), static_cast<int>(IDC_SECURE));
}

// Members moved to and from the controls by DoDataExchange, as a system dialog does.
class SettingsDialog : public CTemplateDialog {
 public:
  explicit SettingsDialog(const ResourceModule& module) : CTemplateDialog(nullptr, module, IDD_SAMPLE, 1033) {}

  // These starting values differ from what the template sets, such as "Carl" against "Anna", so
  // finding them in the controls proves the fill took place.
  std::u16string name = u"Carl";
  bool secure = true;
  int kind = 2;
  int mode = 1;
  bool refuse = false;
  int exchanges = 0;

 protected:
  // One list of calls serves both directions: with save false the members go to the controls, with
  // save true the controls go to the members.
  bool DoDataExchange(bool save) override {
    ++exchanges;
    DdxText(save, IDC_NAME, name);
    DdxCheck(save, IDC_SECURE, secure);
    DdxListIndex(save, IDC_KIND, kind);
    // Takes the first button of the group; mode is the index within it, 0 for IDC_FAX and 1 for
    // IDC_MAIL.
    DdxRadio(save, IDC_FAX, mode);
    // Only a save can be refused. The members have already been overwritten by then, so a refusal
    // keeps the dialog open but does not restore the old values.
    return !(save && refuse);
  }
};

TEST_F(DialogBuilderTest, DataExchangeFillsControlsAndReadsThemBackOnOk) {
  SettingsDialog dialog(module_);
  // The checks come first and see the filled controls before anything is changed.
  dialog.CallAfter([&] {
    EXPECT_EQ(dialog.GetDlgItemText(IDC_NAME), u"Carl");
    EXPECT_TRUE(dialog.FindControl<wxCheckBox>(IDC_SECURE)->GetValue());
    EXPECT_EQ(dialog.FindControl<wxComboBox>(IDC_KIND)->GetSelection(), 2);
    EXPECT_TRUE(dialog.FindControl<wxRadioButton>(IDC_MAIL)->GetValue());
    EXPECT_EQ(dialog.GetDlgItemText(IDC_KIND), u"Both");

    // A letter outside ASCII checks the text conversion in both directions.
    dialog.SetDlgItemText(IDC_NAME, u"D\u00f6rte");
    dialog.FindControl<wxCheckBox>(IDC_SECURE)->SetValue(false);
    dialog.FindControl<wxComboBox>(IDC_KIND)->SetSelection(0);
    dialog.FindControl<wxRadioButton>(IDC_FAX)->SetValue(true);
    dialog.refuse = true;
    Press(dialog, IDOK);  // refused by DoDataExchange: stays open
    EXPECT_TRUE(dialog.IsModal());
    dialog.refuse = false;
    Press(dialog, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.name, u"D\u00f6rte");
  EXPECT_FALSE(dialog.secure);
  EXPECT_EQ(dialog.kind, 0);
  EXPECT_EQ(dialog.mode, 0);
  // 1 fill when the dialog opens, 1 refused save and 1 accepted save make 3.
  EXPECT_EQ(dialog.exchanges, 3);  // fill once, two saves

  // The controls outlive the modal loop, so they can still be read and written. An unknown id
  // reads as empty text.
  EXPECT_EQ(dialog.GetDlgItemText(4242), u"");
  dialog.SetDlgItemText(IDC_MODE, u"Delivery");
  EXPECT_EQ(dialog.GetDlgItemText(IDC_MODE), u"Delivery");
}

}  // namespace
}  // namespace qm::ui
