// Builds every dialog of the program and its main window in English and in each language
// of its bundles: each control lies inside its window and shows its whole text (the
// template's and those the program puts in when the dialog opens), and the main window's
// menus, toolbar tips, tree, list headers and status bar speak the installed language. A
// picture of each window goes to build/screenshots/<code>/ for review.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AddressBook/dialogs/AboutDlg.h"
#include "AddressBook/dialogs/DlgDisplayItemConfig.h"
#include "AddressBook/dialogs/DlgSMBEasySettingWizard.h"
#include "AddressBook/model/AdrShareData.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/views/QmtListHeader.h"
#include "AddressBook/views/ProgramFixture.h"
#include "LanguageTestSupport.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/TemplateDialog.h"
#include "platform/ui/wx/TextLanguage.h"
#include "platform/ui/wx/WxText.h"
#include "support/ControlTextFit.h"
#include "support/ListInput.h"
#include "support/Screenshot.h"
#include "support/ModalStepDriver.h"
#include "support/TempRoot.h"
#include "support/WindowManager.h"
#include "support/WxTestSupport.h"

namespace {

using namespace qm::res;
using namespace langtest;
using qm::ui::ToWx;
namespace fs = std::filesystem;

// English (built in) and every language with a bundle.
std::vector<ProgramLanguage> AllLanguages() {
  std::vector<ProgramLanguage> languages = {{"eng", LANG_ENGLISH_US}};
  for (const ProgramLanguage& language : BundleLanguages()) languages.push_back(language);
  return languages;
}

// The module the program uses in `language`: its built-in tables for English, else the
// bundle beside the program.
ResourceModule ModuleOf(const ProgramLanguage& language) {
  if (language.code == "eng") return English();
  std::optional<ResourceModule> bundle = LoadBundle(language.code);
  return bundle ? *bundle : ResourceModule();
}

// A text that the program puts into a dialog's control when the dialog opens.
struct RunTimeText {
  UINT templateId;
  UINT controlId;
  std::u16string (*text)(const ResourceModule& module, LANGID language);
};

template <UINT Id>
std::u16string String(const ResourceModule& module, LANGID language) {
  return module.LoadString(Id, language);
}
// The group confirmation names a group of the longest name the machine takes, and many
// members.
std::u16string ConfirmMembers(const ResourceModule& module, LANGID language) {
  return qm::Format(module.LoadString(IDS_CONFIRM_MEMBERS, language), std::u16string(u"WWWWWWWWWWWWWWWW"));
}
std::u16string EntryCount(const ResourceModule& module, LANGID language) {
  return qm::Format(module.LoadString(IDS_ENTRY_COUNT, language), 300);
}

// In the order they are tried; the last one of a control stays for the picture.
constexpr RunTimeText kRunTimeTexts[] = {
    {IDD_MEMBERSHIP, IDC_MEMBERSHIP_SELECTABLE_LABEL, String<IDS_SELECTABLE_GROUPS>},
    {IDD_MEMBERSHIP, IDC_MEMBERSHIP_CHOSEN_LABEL, String<IDS_ENTRY_MEMBER_OF>},
    {IDD_MEMBERSHIP, IDC_MEMBERSHIP_SELECTABLE_LABEL, String<IDS_SELECTABLE_REGISTERS>},
    {IDD_MEMBERSHIP, IDC_MEMBERSHIP_CHOSEN_LABEL, String<IDS_MEMBERS_IN_GROUP>},
    {IDD_GROUP_CONFIRM, IDC_CONFIRM_TEXT, ConfirmMembers},
    {IDD_GROUP_CONFIRM, IDC_CONFIRM_COUNT, EntryCount},
};

// Waits until the window has painted itself, so that the checks see laid-out controls.
void ShowAndWait(wxWindow& window) {
  auto painted = std::make_shared<bool>(false);
  window.Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
    *painted = true;
    event.Skip();
  });
  window.Show();
  ASSERT_TRUE(qm::ui::test::PumpEventsUntil([&] { return *painted; }));
  wxYield();
}

void ExpectControlsFit(wxWindow& parent) {
  const wxRect client(wxPoint(0, 0), parent.GetClientSize());
  for (wxWindow* control : parent.GetChildren()) {
    if (!control->IsShown()) continue;
    EXPECT_TRUE(client.Contains(control->GetRect()))
        << "control " << control->GetId() << " at " << control->GetRect().x << "," << control->GetRect().y << " "
        << control->GetRect().width << "x" << control->GetRect().height << " outside " << client.width << "x"
        << client.height;
    EXPECT_TRUE(qmtest::TextFits(*control));
  }
}

class ProgramDialogsTest : public ::testing::TestWithParam<ProgramLanguage> {
 protected:
  void SetUp() override {
    wxImage::AddHandler(new wxPNGHandler);
    m_module = ModuleOf(GetParam());
    ASSERT_FALSE(m_module.Empty());
    // The dialogs' pictures and icons come from the program's current resources; their
    // texts are laid out in the language's fonts, as in the program.
    SetAppResources(m_module, GetParam().language);
    ASSERT_TRUE(qm::ui::SetTextLanguage(TextLanguageTag(GetParam().language)));
  }
  void TearDown() override {
    SetAppResources(ResourceModule(QuillmateBuiltinResources()), LANG_ENGLISH_US);
    qm::ui::SetTextLanguage("");
  }

  ResourceModule m_module;
};

TEST_P(ProgramDialogsTest, EveryDialogShowsItsWholeTexts) {
  const ProgramLanguage language = GetParam();
  for (const DialogTemplate* english :
       EnglishEntries<DialogTemplate>([](const LanguageTables& t) { return t.dialogs; })) {
    SCOPED_TRACE(testing::Message() << language.code << " dialog " << english->id);
    auto* dialog = new qm::ui::CTemplateDialog(nullptr, m_module, english->id, language.language);
    ASSERT_TRUE(dialog->IsBuilt());
    const DialogTemplate* tmpl = m_module.FindDialog(english->id, language.language);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(dialog->GetChildren().size(), tmpl->controls.size());
    ShowAndWait(*dialog);
    // Built from the language's own template.
    EXPECT_EQ(dialog->GetTitle(), ToWx(tmpl->caption));
    for (const DialogControl& control : tmpl->controls) {
      // Labels, buttons and boxes show their template's text; lists and edits have none.
      const std::u16string className = control.className;
      if (control.id == IDC_STATIC || (className != u"STATIC" && className != u"BUTTON")) continue;
      wxWindow* built = dialog->GetDlgItem(control.id);
      ASSERT_NE(built, nullptr) << "control " << control.id;
      if (dynamic_cast<wxTextCtrl*>(built) == nullptr) {
        EXPECT_EQ(built->GetLabel(), ToWx(control.text));
      }
    }
    ExpectControlsFit(*dialog);
    for (const RunTimeText& text : kRunTimeTexts) {
      if (text.templateId != english->id) continue;
      wxWindow* control = dialog->GetDlgItem(text.controlId);
      ASSERT_NE(control, nullptr) << "control " << text.controlId;
      control->SetLabel(ToWx(text.text(m_module, language.language)));
      EXPECT_TRUE(qmtest::TextFits(*control));
    }
    EXPECT_TRUE(qmtest::SaveScreenshot(*dialog, wxString::Format("%s/%u", language.code, english->id)));
    // Hidden at once, so that the next dialog's picture cannot catch this one.
    dialog->Hide();
    dialog->Destroy();
    wxYield();
  }
}

// Relative luminance of a screen colour, as text contrast is measured (sRGB).
double Luminance(unsigned char red, unsigned char green, unsigned char blue) {
  const auto linear = [](unsigned char channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The lines a text control drew: the bands of rows of `area` where the window with the
// texts differs from the window without them, each as the box of its changed pixels.
std::vector<wxRect> DrawnLines(const wxImage& withText, const wxImage& without, const wxRect& area) {
  std::vector<wxRect> lines;
  std::optional<wxRect> line;
  for (int y = area.GetTop(); y <= area.GetBottom() + 1; ++y) {
    std::optional<wxRect> row;
    for (int x = area.GetLeft(); y <= area.GetBottom() && x <= area.GetRight(); ++x) {
      const unsigned char* a = withText.GetData() + 3 * (y * withText.GetWidth() + x);
      const unsigned char* b = without.GetData() + 3 * (y * without.GetWidth() + x);
      if (std::equal(a, a + 3, b)) continue;
      row = row ? row->Union(wxRect(x, y, 1, 1)) : wxRect(x, y, 1, 1);
    }
    if (row) {
      line = line ? line->Union(*row) : *row;
    } else if (line) {
      lines.push_back(*line);
      line.reset();
    }
  }
  return lines;
}

// The About window of the language, as Help > About shows it: each line of its texts
// (model, product line, legal line) is drawn, clear of the other texts and the buttons,
// and stands out from what lies under it, the picture or the window's own background, by
// a contrast of at least 4.5 to 1.
TEST_P(ProgramDialogsTest, AboutShowsEveryLineReadable) {
  const ProgramLanguage language = GetParam();
  auto* about = new CAboutDlg(nullptr);
  about->InitDialog();
  ShowAndWait(*about);
  EXPECT_TRUE(qmtest::SaveScreenshot(*about, wxString::Format("%s/CAboutDlg", language.code)));
  const std::optional<wxImage> withTexts = qmtest::SettledPicture(*about);
  ASSERT_TRUE(withTexts.has_value());
  const wxRect client(wxPoint(0, 0), withTexts->GetSize());
  std::vector<wxRect> drawn;
  for (const UINT id : {IDC_ABOUT_MODEL, IDC_ABOUT_PRODUCT, IDC_ABOUT_LEGAL}) {
    wxWindow* text = about->GetDlgItem(id);
    SCOPED_TRACE(testing::Message() << language.code << " text " << id << " \"" << text->GetLabel().utf8_string()
                                    << "\"");
    // What lies under the text: the window without it.
    text->Hide();
    about->Refresh();
    const std::optional<wxImage> under = qmtest::SettledPicture(*about);
    text->Show();
    about->Refresh();
    ASSERT_TRUE(under.has_value());
    ASSERT_EQ(under->GetSize(), withTexts->GetSize());
    const std::vector<wxRect> lines = DrawnLines(*withTexts, *under, text->GetRect().Intersect(client));
    EXPECT_FALSE(lines.empty()) << "nothing drawn";
    const wxColour colour = text->GetForegroundColour();
    const double foreground = Luminance(colour.Red(), colour.Green(), colour.Blue());
    for (const wxRect& line : lines) {
      for (const wxRect& other : drawn) {
        EXPECT_FALSE(line.Intersects(other)) << "line at " << line.x << "," << line.y << " runs into another text";
      }
      for (const UINT button : {static_cast<UINT>(IDC_ABOUT_WEB_SITE), static_cast<UINT>(qm::ui::IDOK)}) {
        EXPECT_FALSE(line.Intersects(about->GetDlgItem(button)->GetRect()))
            << "line at " << line.x << "," << line.y << " runs under button " << button;
      }
      double sum = 0;
      for (int y = line.GetTop(); y <= line.GetBottom(); ++y) {
        for (int x = line.GetLeft(); x <= line.GetRight(); ++x) {
          sum += Luminance(under->GetRed(x, y), under->GetGreen(x, y), under->GetBlue(x, y));
        }
      }
      const double background = sum / (line.GetWidth() * line.GetHeight());
      EXPECT_GE(Contrast(foreground, background), 4.5)
          << "line at " << line.x << "," << line.y << " " << line.width << "x" << line.height << ": text luminance "
          << foreground << " on " << background;
    }
    drawn.insert(drawn.end(), lines.begin(), lines.end());
  }
  about->Hide();
  about->Destroy();
  wxYield();
}

// Customize View with every column on one side, then on the other: each list shows every
// column's name whole, one below the other in one column, scrolled to as a person scrolls
// to it (no second column cut off at the list's edge).
TEST_P(ProgramDialogsTest, CustomizeViewShowsEveryColumnNameWhole) {
  const ProgramLanguage language = GetParam();
  std::vector<ColumnId> defaults;
  std::vector<_COLUMNDATA> table;
  InitColumnTable(defaults, table);
  std::vector<ColumnId> all;
  for (const _COLUMNDATA& column : table) all.push_back(column.id);
  const struct {
    const char* name;
    std::vector<ColumnId> shown;
  } layouts[] = {{"AllShown", all}, {"NoneShown", {COLUMN_TYPE, COLUMN_REGISTER_GROUP}}};
  for (const auto& layout : layouts) {
    SCOPED_TRACE(testing::Message() << language.code << " " << layout.name);
    std::vector<ColumnId> shown = layout.shown;
    auto* dialog = new CDlgDisplayItemConfig(nullptr, &shown, table);
    dialog->InitDialog();
    ShowAndWait(*dialog);
    for (wxListCtrl* list :
         {static_cast<wxListCtrl*>(dialog->AvailableList()), static_cast<wxListCtrl*>(dialog->DisplayList())}) {
      wxWindow& rows = *selecttest::RowsWindow(*list);
      const wxSize client = rows.GetClientSize();
      int firstLeft = 0;
      for (long item = 0; item < list->GetItemCount(); ++item) {
        const wxString text = list->GetItemText(item);
        SCOPED_TRACE(text.utf8_string());
        list->EnsureVisible(item);
        wxYield();
        wxRect label;
        ASSERT_TRUE(list->GetItemRect(item, label, wxLIST_RECT_LABEL));
        if (item == 0) firstLeft = label.x;
        EXPECT_EQ(label.x, firstLeft) << "in a second column";
        const int width = list->GetTextExtent(text).x;
        EXPECT_GE(label.width, width) << "the column cuts the name";
        // Scrolled into sight from top to bottom; sideways as far as the list scrolls.
        const wxRect row = label.Intersect(wxRect(wxPoint(label.x, 0), wxSize(label.width, client.y)));
        EXPECT_EQ(row.height, label.height) << "not scrolled into sight";
        EXPECT_GE(rows.GetVirtualSize().x, label.x + width - firstLeft) << "the list cannot scroll to its end";
      }
    }
    if (layout.shown.size() == all.size()) {
      EXPECT_TRUE(
          qmtest::SaveScreenshot(*dialog, wxString::Format("%s/CDlgDisplayItemConfig_AllShown", language.code)));
    }
    dialog->Hide();
    dialog->Destroy();
    wxYield();
  }
}

// The scan-folder wizard on its first page, laid out as when it runs.
class ShownScanWizard : public CDlgSMBEasySettingWizard {
 public:
  ShownScanWizard(CAdrShareData* share) : CDlgSMBEasySettingWizard(nullptr, share, ScanSetupState{}) {}
  void ShowFirstPage() {
    DoWizardLayout();
    ShowPage(dynamic_cast<wxWizardPage*>(GetPageAreaSizer()->GetItem(std::size_t{0})->GetWindow()), true);
  }
  // Shows page `index` (folder, new account, existing account, confirmation) as the
  // wizard's own page change does.
  void ShowPageAt(std::size_t index) {
    ShowPage(dynamic_cast<wxWizardPage*>(GetPageAreaSizer()->GetItem(index)->GetWindow()), true);
  }
};

// The marked key of every control shown in `window` and the windows inside it.
void CollectShownKeys(wxWindow& window, std::vector<std::pair<char16_t, wxString>>& keys) {
  for (wxWindow* child : window.GetChildren()) {
    if (!child->IsShown() || child->IsTopLevel()) continue;
    if (dynamic_cast<wxControl*>(child) != nullptr) {
      const wxString label = child->GetLabel();
      if (const std::optional<char16_t> key = MnemonicKey(qm::ui::FromWx(label))) keys.emplace_back(*key, label);
    }
    CollectShownKeys(*child, keys);
  }
}

wxButton* OwnButton(const wxWindow& window, wxWindowID id) {
  for (wxWindow* child : window.GetChildren()) {
    if (child->GetId() == id) {
      if (auto* button = dynamic_cast<wxButton*>(child)) return button;
    }
  }
  return nullptr;
}

TEST_P(ProgramDialogsTest, ScanWizardButtonsSpeakTheLanguage) {
  const ProgramLanguage language = GetParam();
  CAdrShareData share;
  auto* wizard = new ShownScanWizard(&share);
  wizard->ShowFirstPage();
  ShowAndWait(*wizard);
  // Titled as its pages' templates are.
  const DialogTemplate* page = m_module.FindDialog(IDD_SCAN_FOLDER, language.language);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(wizard->GetTitle(), ToWx(page->caption));
  const struct {
    wxWindowID id;
    UINT text;
  } buttons[] = {
      {wxID_BACKWARD, IDS_WIZ_BACK_BUTTON},
      {wxID_FORWARD, IDS_WIZ_NEXT_BUTTON},
      {wxID_CANCEL, IDS_WIZ_CANCEL_BUTTON},
      {wxID_HELP, IDS_WIZ_HELP_BUTTON},
  };
  const wxRect client(wxPoint(0, 0), wizard->GetClientSize());
  for (const auto& expected : buttons) {
    wxButton* button = OwnButton(*wizard, expected.id);
    ASSERT_NE(button, nullptr) << expected.id;
    EXPECT_EQ(button->GetLabel(), ToWx(m_module.LoadString(expected.text, language.language))) << expected.id;
    EXPECT_TRUE(client.Contains(button->GetRect())) << expected.id;
    EXPECT_TRUE(qmtest::TextFits(*button));
  }
  // Finish takes Next's place and size on the last page.
  wxButton* next = OwnButton(*wizard, wxID_FORWARD);
  next->SetLabel(ToWx(m_module.LoadString(IDS_WIZ_FINISH_BUTTON, language.language)));
  EXPECT_TRUE(qmtest::TextFits(*next));
  next->SetLabel(ToWx(m_module.LoadString(IDS_WIZ_NEXT_BUTTON, language.language)));
  EXPECT_TRUE(qmtest::SaveScreenshot(*wizard, wxString::Format("%s/ScanWizard", language.code)));
  wizard->Hide();
  wizard->Destroy();
  wxYield();
}

// On each page of the scan-folder wizard as it shows, the wizard's own buttons and the
// page's controls together mark each key once: a key leads to one control.
TEST_P(ProgramDialogsTest, ScanWizardKeysLeadToOneControlOnEachPage) {
  const ProgramLanguage language = GetParam();
  CAdrShareData share;
  auto* wizard = new ShownScanWizard(&share);
  wizard->ShowFirstPage();
  ShowAndWait(*wizard);
  const char* pages[] = {"folder", "new account", "existing account", "confirmation"};
  for (std::size_t page = 0; page < std::size(pages); ++page) {
    SCOPED_TRACE(testing::Message() << language.code << " " << pages[page] << " page");
    if (page > 0) wizard->ShowPageAt(page);
    wxYield();
    std::vector<std::pair<char16_t, wxString>> keys;
    CollectShownKeys(*wizard, keys);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      for (std::size_t j = i + 1; j < keys.size(); ++j) {
        EXPECT_NE(keys[i].first, keys[j].first)
            << "\"" << keys[i].second.utf8_string() << "\" and \"" << keys[j].second.utf8_string() << "\"";
      }
    }
    EXPECT_TRUE(qmtest::SaveScreenshot(*wizard, wxString::Format("%s/ScanWizard_page%zu", language.code, page + 1)));
  }
  wizard->Hide();
  wizard->Destroy();
  wxYield();
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramDialogsTest, ::testing::ValuesIn(AllLanguages()), LanguageName);

// The program started in-process with the language installed, against the simulator.
class ProgramWindowLanguageTest : public viewgui::ProgramTest, public ::testing::WithParamInterface<ProgramLanguage> {
 protected:
  void SetUp() override {
    viewgui::ProgramTest::SetUp();
    const std::string code = GetParam().code;
    std::string text = "REGEDIT4\n";
    text += "\n[HKEY_LOCAL_MACHINE\\Software\\Tessaril\\Quillmate]\n\"QMTLANG_QX210/212 w\"=\"" + code + "\"\n";
    const fs::path hive = qm::RegHivePath(qm::RegHive::LocalMachine);
    fs::create_directories(hive.parent_path());
    std::ofstream(hive, std::ios::binary) << text;
    m_module = ModuleOf(GetParam());
    ASSERT_FALSE(m_module.Empty());
  }
  void TearDown() override {
    viewgui::ProgramTest::TearDown();
    SetAppResources(ResourceModule(QuillmateBuiltinResources()), LANG_ENGLISH_US);
    qm::ui::SetTextLanguage("");
  }
  std::u16string String(UINT id) const { return m_module.LoadString(id, GetParam().language); }

  qm::test::TempRoot m_root;
  ResourceModule m_module;
};

// A label as the toolkit writes it: '_' before a mnemonic, "__" for a '_'.
wxString GtkMnemonics(const wxString& text) {
  wxString out;
  for (std::size_t i = 0; i < text.length(); ++i) {
    if (text[i] == '_') {
      out += "__";
    } else if (text[i] == '&' && i + 1 < text.length() && text[i + 1] == '&') {
      out += '&';
      ++i;
    } else {
      out += text[i] == '&' ? wxUniChar('_') : text[i];
    }
  }
  return out;
}

// Answers Cancel to every message box shown while it lives and records its text and buttons.
class MessageButtons : public wxModalDialogHook {
 public:
  struct Box {
    wxString text;
    wxString ok;
    wxString cancel;
  };
  MessageButtons() { Register(); }
  ~MessageButtons() override { Unregister(); }
  const std::vector<Box>& Shown() const { return m_shown; }

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (message == nullptr) return wxID_NONE;
    m_shown.push_back({message->GetMessage(), message->GetOKLabel(), message->GetCancelLabel()});
    return wxID_CANCEL;
  }
  void Exit(wxDialog*) override {}

 private:
  std::vector<Box> m_shown;
};

// A menu text as the menu reads it back: without its mnemonic (a Korean or Chinese "(&F)"
// with it) and accelerator.
wxString Shown(const char16_t* text) { return wxMenuItem::GetLabelText(ToWx(text)); }

void ExpectMenuTexts(wxMenu& menu, std::span<const MenuItem> items, const std::string& where) {
  for (const MenuItem& item : items) {
    if (item.flags & MF_SEPARATOR) continue;
    if (item.flags & MF_POPUP) {
      wxMenu* submenu = nullptr;
      for (wxMenuItem* shown : menu.GetMenuItems()) {
        if (shown->IsSubMenu() && shown->GetItemLabelText() == Shown(item.text)) submenu = shown->GetSubMenu();
      }
      ASSERT_NE(submenu, nullptr) << where << ": no submenu \"" << Utf8(item.text) << "\"";
      ExpectMenuTexts(*submenu, item.children, where + " > " + Utf8(item.text));
      continue;
    }
    const wxMenuItem* shown = menu.FindChildItem(qm::ui::ToWxCommandId(item.id));
    ASSERT_NE(shown, nullptr) << where << ": command " << item.id;
    EXPECT_EQ(shown->GetItemLabelText(), Shown(item.text)) << where << ": command " << item.id;
  }
}

TEST_P(ProgramWindowLanguageTest, MainWindowSpeaksTheInstalledLanguage) {
  const ProgramLanguage language = GetParam();
  StartOnMachine();
  EXPECT_EQ(AppLanguage(), language.language);
  EXPECT_EQ(AppResourceModule().IsBundle(), language.code != "eng");

  // The menu bar, every menu and command.
  const Menu* menu = m_module.FindMenu(IDR_MAINFRAME, language.language);
  ASSERT_NE(menu, nullptr);
  wxMenuBar* bar = Frame().GetMenuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetMenuCount(), menu->items.size());
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    EXPECT_EQ(bar->GetMenuLabelText(i), Shown(menu->items[i].text));
    ExpectMenuTexts(*bar->GetMenu(i), menu->items[i].children, Utf8(menu->items[i].text));
  }

  // The toolbar's tips: the part of each command's prompt after its line break.
  wxToolBar* toolbar = Frame().StandardToolBar();
  ASSERT_NE(toolbar, nullptr);
  int tips = 0;
  for (std::size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
    const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
    if (tool->IsSeparator()) continue;
    const std::u16string prompt = String(qm::ui::FromWxCommandId(tool->GetId()));
    const std::size_t newline = prompt.find(u'\n');
    ASSERT_NE(newline, std::u16string::npos) << tool->GetId();
    EXPECT_EQ(tool->GetShortHelp(), ToWx(prompt.substr(newline + 1)));
    ++tips;
  }
  EXPECT_GT(tips, 0);

  // The tree's nodes.
  const std::pair<NodeKind, UINT> nodes[] = {
      {NODE_ADDRESS_BOOKS, IDS_NODE_ADDRESS_BOOKS},
      {NODE_MACHINE, IDS_NODE_MACHINE},
      {NODE_CONTACT, IDS_NODE_CONTACT},
      {NODE_GROUP, IDS_NODE_GROUP},
      {NODE_FAX, IDS_NODE_FAX},
      {NODE_EMAIL, IDS_NODE_EMAIL},
      {NODE_SERVER, IDS_NODE_SERVER},
      {NODE_PCFAX, IDS_NODE_PCFAX},
  };
  for (const auto& [node, id] : nodes) {
    const wxTreeItemId item = Tree().GetNode(node);
    ASSERT_TRUE(item.IsOk()) << node;
    EXPECT_TRUE(Tree().GetItemText(item).StartsWith(ToWx(String(id)))) << node;
  }

  // The list's headers are column names of the language; the status bar counts in it.
  SelectNode(NODE_CONTACT);
  const std::set<std::string> columnNames = [&] {
    std::set<std::string> names;
    for (UINT id :
         {IDS_TYPE, IDS_REGISTER_GROUP, IDS_ID, IDS_NAME, IDS_REGISTER_GROUP_INFO, IDS_UPDATED_ON, IDS_FAX_NUMBER,
          IDS_EMAIL_ADDRESS, IDS_SERVER_TYPE, IDS_SERVER_NAME, IDS_SHARE_NAME, IDS_PATH, IDS_LOGIN_NAME,
          IDS_PORT_NUMBER, IDS_COMPANY, IDS_NOTE, IDS_INDEX_KEY, IDS_FAVORITE, IDS_FAX_OR_EMAIL}) {
      names.insert(Utf8(String(id)));
    }
    return names;
  }();
  const std::vector<std::string> titles = Titles();
  ASSERT_FALSE(titles.empty());
  for (const std::string& title : titles) EXPECT_TRUE(columnNames.contains(title)) << title;
  ASSERT_NE(Frame().GetStatusBar(), nullptr);
  const std::u16string entries = String(IDS_STATUS_ENTRIES);
  EXPECT_TRUE(Frame().GetStatusBar()->GetStatusText(0).StartsWith(ToWx(entries.substr(0, entries.find(u'%')))))
      << Frame().GetStatusBar()->GetStatusText(0);

  EXPECT_TRUE(qmtest::SaveScreenshot(Frame(), wxString::Format("%s/MainFrame", language.code)));

  // Delete asks in the language, on buttons labelled in it.
  SelectRows({0});
  Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
  const wxMenuItem* remove = bar->FindItem(qm::ui::ToWxCommandId(ID_EDIT_DELETE));
  ASSERT_NE(remove, nullptr);
  ASSERT_TRUE(remove->IsEnabled());
  MessageButtons boxes;
  wxCommandEvent command(wxEVT_MENU, qm::ui::ToWxCommandId(ID_EDIT_DELETE));
  command.SetEventObject(&Frame());
  Frame().ProcessWindowEvent(command);
  Pump();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  const MessageButtons::Box& box = boxes.Shown()[0];
  EXPECT_EQ(box.text, ToWx(String(IDS_CONFIRM_DELETE)));
  // The toolkit writes a mnemonic with '_'.
  EXPECT_EQ(box.ok, GtkMnemonics(ToWx(String(IDS_MSGBOX_OK))));
  EXPECT_EQ(box.cancel, GtkMnemonics(ToWx(String(IDS_MSGBOX_CANCEL))));
  EXPECT_EQ(List().GetRowCount(), 36);  // answered Cancel
}

// The list's columns show their whole titles in the installed language, also where a
// title is wider than its column's default width (the Thai "Favorite", the Vietnamese
// "Index Key") and whichever titles a node gives the number and information columns: the
// toolkit's header keeps 5 px on either side of a title and cuts one that does not fit
// between them. The two picture columns show pictures instead.
TEST_P(ProgramWindowLanguageTest, ListColumnsShowTheirWholeTitles) {
  StartOnMachine();
  for (const NodeKind node : {NODE_MACHINE, NODE_CONTACT, NODE_GROUP, NODE_SERVER, NODE_PCFAX}) {
    SCOPED_TRACE(node);
    SelectNode(node);
    Pump();
    CQmtListHeader& header = *List().Header();
    ASSERT_GT(header.GetColumnCount(), 2u);
    for (unsigned int index = 0; index < header.GetColumnCount(); ++index) {
      const unsigned int position = header.GetColumnPos(index);
      if (position < 2) continue;
      const wxString title = header.GetColumnTitle(index);
      const int extent = header.GetTextExtent(title).GetWidth();
      EXPECT_GE(header.GetColumnWidth(index), extent + 10) << title.utf8_string() << ": " << extent;
      EXPECT_EQ(Rows().GetColumnWidth(static_cast<int>(position)), header.GetColumnWidth(index))
          << title.utf8_string();
    }
    if (node == NODE_CONTACT) {
      EXPECT_TRUE(qmtest::SaveScreenshot(List(), wxString::Format("%s/ListColumns", GetParam().code)));
    }
  }
}

// The file choosers of the PC-Fax book, Backup and Restore, chosen from the menu bar under
// a window manager: each carries a title in the installed language, "Open" or "Save As" as
// the system's own choosers are titled, that the X server shows on the chooser's window,
// and Escape closes it without a file.
TEST_P(ProgramWindowLanguageTest, FileChoosersAreTitledInTheLanguage) {
  const qmtest::WindowManager manager;
  ASSERT_TRUE(manager.Running());
  StartOnMachine();
  const struct {
    UINT command;
    UINT title;
    const char* name;
  } choosers[] = {
      {ID_FILE_OPEN_PCFAX, IDS_FILE_OPEN_TITLE, "OpenPcFax"},
      {ID_FILE_SAVE_PCFAX_AS, IDS_FILE_SAVE_TITLE, "SavePcFaxAs"},
      {ID_FILE_BACKUP, IDS_FILE_SAVE_TITLE, "Backup"},
      {ID_FILE_RESTORE, IDS_FILE_OPEN_TITLE, "Restore"},
  };
  for (const auto& chooser : choosers) {
    const wxString title = ToWx(String(chooser.title));
    SCOPED_TRACE(testing::Message() << GetParam().code << " " << chooser.name << " \"" << title.utf8_string() << "\"");
    ASSERT_FALSE(title.empty());
    // The window manager's active window: the main window, or a window over it.
    const std::string main = Frame().GetTitle().utf8_string();
    const auto active = [] { return qmtest::ActiveWindowOf(getpid()); };
    std::string shownTitle;
    qmtest::ModalStepDriver driver;
    driver
        .Then(
            "a chooser over the main window",
            [&] {
              const std::optional<qmtest::ActiveWindow> now = active();
              return now && now->title != main;
            },
            [&] {
              // What the window manager shows once the chooser is up, its title bar over it
              // in the picture.
              qm::ui::test::PumpEventsUntil([] { return false; }, std::chrono::milliseconds(700));
              if (const std::optional<qmtest::ActiveWindow> chooserWindow = active()) {
                shownTitle = chooserWindow->title;
                qmtest::SaveScreenArea(chooserWindow->frame,
                                       wxString::Format("%s/FileChooser_%s", GetParam().code, chooser.name));
              }
              wxUIActionSimulator().Char(WXK_ESCAPE);
            });
    driver.RunSteps([&] {
      wxCommandEvent command(wxEVT_MENU, qm::ui::ToWxCommandId(chooser.command));
      command.SetEventObject(&Frame());
      Frame().ProcessWindowEvent(command);
      return 0;
    });
    EXPECT_EQ(shownTitle, title.utf8_string());
    // Escape closed the chooser: the main window is the active one again.
    EXPECT_TRUE(qm::ui::test::PumpEventsUntil(
        [&] {
          const std::optional<qmtest::ActiveWindow> now = active();
          return now && now->title == main;
        },
        std::chrono::seconds(10)))
        << qmtest::WindowsOf(getpid());
    Pump();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramWindowLanguageTest, ::testing::ValuesIn(AllLanguages()), LanguageName);

// Han characters whose forms differ between Chinese, Japanese and Korean fonts.
const wxString kHan = wxString::FromUTF8("\xe7\x9b\xb4\xe9\xaa\xa8\xe8\x8d\x89");  // 直骨草

wxImage Drawn(const wxFont& font, const wxString& text) {
  wxBitmap bitmap(160, 48);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(text, 2, 2);
  }
  return bitmap.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b) {
  return a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

wxFont WithFace(wxFont font, const wxString& face) {
  font.SetFaceName(face);
  return font;
}

// The installed language and the font family whose glyph forms its text must show,
// against the family that a locale without a language picks among those installed.
struct GlyphCase {
  const char* code;
  const char* family;
  const char* other;
};

constexpr GlyphCase kGlyphCases[] = {
    {"sch", "Noto Sans CJK SC", "Noto Sans CJK JP"},
    {"tch", "Noto Sans CJK TC", "Noto Sans CJK JP"},
    {"kor", "Noto Sans CJK KR", "Noto Sans CJK SC"},
};

void PrintTo(const GlyphCase& c, std::ostream* out) { *out << c.code; }

class ProgramGlyphsTest : public viewgui::ProgramTest, public ::testing::WithParamInterface<GlyphCase> {
 protected:
  void TearDown() override {
    viewgui::ProgramTest::TearDown();
    SetAppResources(ResourceModule(QuillmateBuiltinResources()), LANG_ENGLISH_US);
    qm::ui::SetTextLanguage("");
  }
  qm::test::TempRoot m_root;
};

TEST_P(ProgramGlyphsTest, HanCharactersTakeTheFormsOfTheInstalledLanguage) {
  const GlyphCase c = GetParam();
  for (const char* family : {c.family, c.other}) {
    if (!wxFontEnumerator::IsValidFacename(family)) GTEST_SKIP() << family << " is not installed";
  }
  const std::string datum = std::string("\"") + c.code + "\"";
  const fs::path hive = qm::RegHivePath(qm::RegHive::LocalMachine);
  fs::create_directories(hive.parent_path());
  std::ofstream(hive, std::ios::binary)
      << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tessaril\\Quillmate]\n\"QMTLANG_QX210/212 w\"=" << datum << "\n";
  StartOffline();
  const wxFont font = Tree().GetFont();
  const wxImage shown = Drawn(font, kHan);
  EXPECT_TRUE(SamePixels(shown, Drawn(WithFace(font, c.family), kHan))) << c.code;
  EXPECT_FALSE(SamePixels(shown, Drawn(WithFace(font, c.other), kHan))) << c.code;
}

INSTANTIATE_TEST_SUITE_P(Languages, ProgramGlyphsTest, ::testing::ValuesIn(kGlyphCases),
                         [](const ::testing::TestParamInfo<GlyphCase>& info) { return std::string(info.param.code); });

}  // namespace
