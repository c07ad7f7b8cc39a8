#include "IFDLL/import/ui/ImportSelLineLdapDlg.h"

#include "IFDLL/resources/ImportResource.h"

CImportSelLineLdapDlg::CImportSelLineLdapDlg(wxWindow* parent) : CL10NDialog(IDD_LDAP_SELLINE, parent) {}

CImportSelLineLdapDlg::~CImportSelLineLdapDlg() = default;
