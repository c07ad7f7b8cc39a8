/*
 * Edits one contact by way of m_input, which stands between the contact and the controls.
 * OnInitDialog fills it from the contact, DoDataExchange carries it to and from the controls, and
 * OnOK checks it before storing it. The book and the contact are held by reference, so both must
 * outlive the dialog.
 */
#include "AddressBook/dialogs/DlgAioContactMember.h"

#include <wx/textctrl.h>

#include "AddressBook/dialogs/EditorWindow.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr DWORD kHelpContactMember = 1000;

}  // namespace

CDlgAioContactMember::CDlgAioContactMember(wxWindow* parent, const CAdrData& book, CAdrMemberAioContact& contact)
    : CAppDialog(parent, IDD_CONTACT_MEMBER), m_book(book), m_contact(contact), m_starting(contact) {
  m_idEdit.Attach(FindControl<wxTextCtrl>(IDC_CONTACT_ID));
  const struct {
    CEditBoxByteLimit& edit;
    int bytes;
    UINT id;
  } limited[] = {{m_nameEdit, kContactNameBytes, IDC_CONTACT_NAME},
                 {m_indexKeyEdit, kContactIndexKeyBytes, IDC_INDEX_KEY},
                 {m_emailEdit, kContactEmailBytes, IDC_CONTACT_EMAIL},
                 {m_faxEdit, kContactFaxBytes, IDC_CONTACT_FAX}};
  for (const auto& field : limited) {
    field.edit.SetLimit(field.bytes);
    field.edit.Attach(FindControl<wxTextCtrl>(field.id));
  }
  // The number is limited in characters, while the four fields above are limited in bytes.
  LimitText(*this, IDC_CONTACT_ID, kContactIdChars);
  if (wxWindow* specify = GetDlgItem(IDC_SPECIFY_NUMBER)) {
    specify->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnSpecify(); });
  }
  Bind(EVT_DLG_UPDATETITLE, [this](wxCommandEvent&) { UpdateTitle(); });
  BindHelp(IDC_DLG_HELP, kHelpContactMember);
}

bool CDlgAioContactMember::DoDataExchange(bool save) {
  DdxText(save, IDC_CONTACT_ID, m_input.idText);
  DdxCheck(save, IDC_SPECIFY_NUMBER, m_specify);
  DdxText(save, IDC_CONTACT_NAME, m_input.name);
  DdxText(save, IDC_INDEX_KEY, m_input.indexKey);
  DdxText(save, IDC_CONTACT_EMAIL, m_input.email);
  DdxText(save, IDC_CONTACT_FAX, m_input.fax);
  DdxCheck(save, IDC_FAVORITE, m_input.favorite);
  return true;
}

bool CDlgAioContactMember::OnInitDialog() {
  m_input.idText = m_contact.GetIdText();
  m_input.name = m_contact.GetName();
  m_input.indexKey = m_contact.m_indexKey;
  m_input.fax = m_contact.m_faxNumber;
  m_input.email = m_contact.m_emailAddress;
  m_input.favorite = m_contact.m_favorite != 0;
  // The controls must be filled before UpdateTitle runs, because it starts by reading them back
  // and would otherwise replace m_input with their initial contents.
  UpdateData(false);
  SetWindowIcon(*this, IDI_NODE_CONTACT);
  UpdateTitle();
  if (wxWindow* id = GetDlgItem(IDC_CONTACT_ID)) id->Enable(m_specify);
  return true;
}

void CDlgAioContactMember::OnSpecify() {
  // Reads the check box into m_specify, which the Enable call below depends on.
  UpdateData(true);
  // The number typed before the box was cleared stays and is used by OK.
  if (wxWindow* id = GetDlgItem(IDC_CONTACT_ID)) id->Enable(m_specify);
  UpdateData(false);
}

void CDlgAioContactMember::UpdateTitle() {
  UpdateData(true);
  // The title combines the number the contact came with and the name as typed now. An empty result
  // leaves the caption as it was.
  if (const std::u16string title = ContactTitle(m_starting.GetId(), m_input.name); !title.empty()) {
    SetTitle(qm::ui::ToWx(title));
  }
  UpdateData(false);
}

void CDlgAioContactMember::OnOK() {
  UpdateData(true);
  // Both checks come before StoreContactInput, so refused input leaves the caller's contact
  // untouched and the editor open.
  if (!Passed(*this, CheckContactByteLimits(m_input))) return;
  if (!Passed(*this, CheckContactInput(m_input, m_starting.GetId(), m_book))) {
    UpdateData(false);
    return;
  }
  StoreContactInput(m_input, m_contact);
  UpdateData(false);
  EndDialog(qm::ui::IDOK);
}
