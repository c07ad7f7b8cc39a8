// The server destination editor: a folder on a computer reached by SMB or a site on an
// FTP server, where the machine sends scans. It works on an entry and its share data
// that its caller owns, with a copy of the book for the checks. Share data that the
// scan-folder set-up filled stays linked to the entry while the server, share name,
// path, login name and password it gave stay unchanged; those fields are then locked.
#pragma once

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/DlgCtrlEdit.h"
#include "AddressBook/dialogs/EditBoxByteLimit.h"
#include "AddressBook/dialogs/rules/AioServerMemberChecks.h"
#include "AddressBook/dialogs/rules/ScanFolderChecks.h"
#include "AddressBook/model/AdrMemberAioServer.h"

class CAdrData;
class CAdrShareData;

class CDlgAioServerMember : public CAppDialog {
 public:
  // `scanSetup` is the document's scan-service account and set-up helper, for the
  // scan-folder wizard; without it the wizard keeps its proposed account to itself.
  CDlgAioServerMember(wxWindow* parent, const CAdrData& book, CAdrMemberAioServer& entry, CAdrShareData& share,
                      const ScanSetupState& scanSetup = {});

 protected:
  bool DoDataExchange(bool save) override;
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  void OnSmb();
  void OnFtp();
  void OnDefaultPort();
  void OnSpecify();
  void OnWizard();
  void UpdateTitle();
  // Makes the six fields of the scan-folder set-up read-only, or writable again.
  void LockShareFields(bool locked);

  const CAdrData& m_book;
  CAdrMemberAioServer& m_entry;
  CAdrShareData& m_share;
  CAdrMemberAioServer m_opened;  // the entry as it came; its number is the one it had
  std::u16string m_openingIdText;
  ServerInput m_input;
  bool m_specify = false;
  bool m_defaultPort = true;
  bool m_linked = false;
  ServerShareValues m_snapshot;
  ScanSetupState m_scanSetup;
  CDlgCtrlEdit m_idEdit;
  CEditBoxByteLimit m_nameEdit;
};
