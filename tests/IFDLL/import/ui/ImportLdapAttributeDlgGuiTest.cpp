/*
 * Checks the dialog that edits the five attribute names of an LDAP settings block. Each test fills
 * a local block, hands its address to the dialog, and either reads the combos after InitDialog or
 * queues steps with WhenModal that run once DoModal has opened it. The block is then compared with
 * what was typed: it must change on an accepted OK and stay as it was after a refusal. Messages
 * shown during a press are collected, so their number, order, text and caption can be checked.
 */
#include <gtest/gtest.h>
#include <wx/combobox.h>

#include <string>
#include <vector>

#include "IFDLL/core/QVADBKIFApp.h"
#include "IFDLL/import/LdapSettings.h"
#include "IFDLL/import/ui/ImportLdapAttributeDlg.h"
#include "IFDLL/resources/ImportResource.h"
#include "LdapGuiSupport.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/wx/WxText.h"

namespace {

using namespace ldapgui;

const std::u16string kDuplicate = u"Duplicate attribute value. Select a unique attribute value.";

// The order matches the columns of the texts in the OK test, where the value at position i is
// typed into combo i. Both must change together.
constexpr UINT kCombos[] = {IDC_ATTR_NAME, IDC_ATTR_FAX, IDC_ATTR_MAIL, IDC_ATTR_COMPANY, IDC_ATTR_MEMO};

// Gives the offered entries in list order, or an empty vector if the combo is missing, so that the
// comparison fails instead of crashing.
std::vector<std::u16string> Items(const CImportLdapAttributeDlg& dialog, UINT id) {
  std::vector<std::u16string> items;
  auto* combo = dialog.FindControl<wxComboBox>(id);
  if (combo == nullptr) return items;
  for (unsigned i = 0; i < combo->GetCount(); ++i) items.push_back(qm::ui::FromWx(combo->GetString(i)));
  return items;
}

using ImportLdapAttributeDlgTest = LdapGuiTest;

TEST_F(ImportLdapAttributeDlgTest, CombosOfferTwoNamesAndShowTheBlocksNameSelectedOrAsFreeText) {
  alignas(4) LDAPSETTINGS block = DefaultLdapSettings();
  SetLdapText(block.faxAttr, u"telexNumber");  // offered by no combo
  SetLdapText(block.mailAttr, u"rfc822MailBox");
  SetLdapText(block.companyAttr, u"O");  // the offered "o" only without regard to case
  CImportLdapAttributeDlg dialog(&block);
  ASSERT_TRUE(dialog.IsBuilt());
  EXPECT_EQ(dialog.GetTitle(), "Attributes");
  dialog.InitDialog();

  // A selection of wxNOT_FOUND beside a text means the block's name stands in the edit field as
  // free text. "O" is such a case: the list offers "o", but entries are matched by exact case when
  // the dialog opens, unlike in the duplicate check on OK.
  const struct {
    UINT id;
    std::vector<std::u16string> offered;
    std::u16string text;
    int selection;
  } cases[] = {
      {IDC_ATTR_NAME, {u"cn", u"username"}, u"cn", 0},
      {IDC_ATTR_FAX, {u"facsimileTelephoneNumber", u"Fax"}, u"telexNumber", wxNOT_FOUND},
      {IDC_ATTR_MAIL, {u"mail", u"rfc822MailBox"}, u"rfc822MailBox", 1},
      {IDC_ATTR_COMPANY, {u"o", u"organizationname"}, u"O", wxNOT_FOUND},
      {IDC_ATTR_MEMO, {u"description", u"info"}, u"description", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto* combo = dialog.FindControl<wxComboBox>(c.id);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->HasFlag(wxCB_READONLY));
    EXPECT_EQ(Items(dialog, c.id), c.offered);
    EXPECT_EQ(TextOf(dialog, c.id), c.text);
    EXPECT_EQ(combo->GetSelection(), c.selection);
  }
}

// The result 3 comes back without any queued steps to close a dialog, so the call must end by
// itself.
TEST_F(ImportLdapAttributeDlgTest, WithoutABlockDoModalReturns3AtOnce) {
  CImportLdapAttributeDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), 3);
}

// The empty check runs first and the duplicate check follows it even when fields are empty. In the
// second case name and memo are both empty: the first message lists the two labels, and the second
// appears because two empty texts are equal. In the first case the fax field alone is empty, so
// nothing is duplicated and one message is shown.
TEST_F(ImportLdapAttributeDlgTest, OkChecksEmptyFieldsThenDuplicates) {
  const std::u16string fillIn = u"Fill in\n\n";
  const struct {
    std::vector<std::u16string> texts;  // name, fax, e-mail, company, memo
    std::vector<std::u16string> messages;
    std::u16string firstCaption;
  } cases[] = {
      {{u"cn", u"", u"mail", u"o", u"description"}, {fillIn + u"Attribute Name of Fax Number"}, u"Tolvexa"},
      {{u"", u"Fax", u"mail", u"o", u""},
       {fillIn + u"Attribute Name of Name\nAttribute Name of Memo", kDuplicate},
       u"Tolvexa"},
      {{u"cn", u"Fax", u"mail", u"o", u"cn"}, {kDuplicate}, u"Warning"},
      {{u"CN", u"Fax", u"mail", u"o", u"cn"}, {kDuplicate}, u"Warning"},
      {{u"cn", u"fax", u"mail", u"FAX", u"info"}, {kDuplicate}, u"Warning"},
      // Only ASCII letters compare without case.
      {{u"cn", u"Fax", u"mail", u"ö", u"Ö"}, {}, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qm::Utf16ToUtf8(c.texts[0] + u"," + c.texts[1] + u"," + c.texts[4]));
    alignas(4) LDAPSETTINGS block = DefaultLdapSettings();
    CImportLdapAttributeDlg dialog(&block);
    std::vector<qmtest::SeenMessage> shown;
    bool stayedOpen = false;
    // These steps only run inside DoModal below; until then the message list and the flag keep
    // their initial values.
    WhenModal(dialog, [&] {
      for (std::size_t i = 0; i < c.texts.size(); ++i) Type(dialog, kCombos[i], c.texts[i]);
      shown = Messages([&] { Press(dialog, qm::ui::IDOK); });
      stayedOpen = dialog.IsModal();
      // A refused OK leaves the dialog open, and without this Cancel DoModal would not return. In
      // the accepted case OK has already ended it.
      if (stayedOpen) Press(dialog, qm::ui::IDCANCEL);
    });
    const int result = dialog.DoModal();
    ASSERT_EQ(shown.size(), c.messages.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(TextOf(shown[i]), c.messages[i]);
    // Only the last case has no messages. The two umlauts differ in case alone and are accepted as
    // different names, so both must arrive in the block exactly as typed.
    if (c.messages.empty()) {
      EXPECT_EQ(result, qm::ui::IDOK);
      EXPECT_EQ(LdapText(block.companyAttr), u"ö");
      EXPECT_EQ(LdapText(block.memoAttr), u"Ö");
      continue;
    }
    EXPECT_EQ(shown[0].caption, qm::ui::ToWx(c.firstCaption));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result, qm::ui::IDCANCEL);
    // Nothing reaches the block while the names are refused.
    EXPECT_EQ(LdapText(block.nameAttr), u"cn");
    EXPECT_EQ(LdapText(block.faxAttr), u"facsimileTelephoneNumber");
  }
}

TEST_F(ImportLdapAttributeDlgTest, KoreanThreadGetsKoreanMessagesWithTheFillInBoxUnderTheApplicationTitle) {
  // The language is chosen before the dialog is made, since its texts and messages depend on it.
  Abif_Initialize(1042);
  alignas(4) LDAPSETTINGS block = DefaultLdapSettings();
  CImportLdapAttributeDlg dialog(&block);
  std::vector<qmtest::SeenMessage> shown;
  WhenModal(dialog, [&] {
    // Two empty fields bring up both messages at once: the list of missing names, then the
    // duplicate message for the two equal empty texts.
    Type(dialog, IDC_ATTR_FAX, u"");
    Type(dialog, IDC_ATTR_MEMO, u"");
    shown = Messages([&] { Press(dialog, qm::ui::IDOK); });
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(TextOf(shown[0]), u"다음 항목을 입력하십시오.\n\n팩스 번호의 특성 이름\n메모의 특성 이름");
  // The plain box keeps the application's title; the library's captioned box speaks Korean.
  EXPECT_EQ(shown[0].caption, qm::ui::ToWx(CQVADBKIFApp::kAppTitle));
  EXPECT_EQ(TextOf(shown[1]), u"특성 값이 중복됩니다. 고유한 특성 값을 선택하십시오.");
  EXPECT_EQ(shown[1].caption, qm::ui::ToWx(u"경고"));
}

TEST_F(ImportLdapAttributeDlgTest, EmptyFieldMovesTheFocusToTheFirstEmptyCombo) {
  alignas(4) LDAPSETTINGS block = DefaultLdapSettings();
  CImportLdapAttributeDlg dialog(&block);
  bool focused = false;
  WhenModal(dialog, [&] {
    Type(dialog, IDC_ATTR_MAIL, u"");
    Type(dialog, IDC_ATTR_MEMO, u"");
    Messages([&] { Press(dialog, qm::ui::IDOK); });
    wxWindow* focus = wxWindow::FindFocus();
    // The focus may be reported for the combo itself or for a window directly inside it, so either
    // one counts. Mail comes before memo, and it must get the focus although both are empty.
    focused = focus != nullptr &&
              (focus == dialog.GetDlgItem(IDC_ATTR_MAIL) || focus->GetParent() == dialog.GetDlgItem(IDC_ATTR_MAIL));
    Press(dialog, qm::ui::IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDCANCEL);
  EXPECT_TRUE(focused);
}

TEST_F(ImportLdapAttributeDlgTest, OkStoresTheFiveNamesAndLeavesTheRestOfTheBlock) {
  alignas(4) LDAPSETTINGS block = DefaultLdapSettings();
  SetLdapText(block.server, u"ldap.example.com");
  block.maxResults = 55;
  CImportLdapAttributeDlg dialog(&block);
  const std::u16string longName(70, u'a');
  WhenModal(dialog, [&] {
    auto* name = dialog.FindControl<wxComboBox>(IDC_ATTR_NAME);
    // Entry 1 of the name list is "username", so this covers a name chosen from the list, while
    // fax covers one that no list offers.
    name->SetSelection(1);
    Type(dialog, IDC_ATTR_FAX, u"telexNumber");
    auto* memo = dialog.FindControl<wxComboBox>(IDC_ATTR_MEMO);
    // The field is emptied first, or the characters written below would be added to the default
    // "description".
    memo->ChangeValue("");
    for (char16_t c : longName) memo->WriteText(qm::ui::ToWx(std::u16string(1, c)));  // typed one by one
    Press(dialog, qm::ui::IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), qm::ui::IDOK);
  EXPECT_EQ(LdapText(block.nameAttr), u"username");
  EXPECT_EQ(LdapText(block.faxAttr), u"telexNumber");
  EXPECT_EQ(LdapText(block.mailAttr), u"mail");
  EXPECT_EQ(LdapText(block.companyAttr), u"o");
  // Of the 70 characters written one at a time, the first 64 are kept and the other 6 are dropped.
  EXPECT_EQ(LdapText(block.memoAttr), longName.substr(0, 64));
  // Server and result limit were set before the dialog was made and have no field in it, so they
  // must come back unchanged.
  EXPECT_EQ(LdapText(block.server), u"ldap.example.com");
  EXPECT_EQ(block.maxResults, 55);
}

}  // namespace
