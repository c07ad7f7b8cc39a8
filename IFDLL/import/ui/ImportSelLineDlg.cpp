#include "IFDLL/import/ui/ImportSelLineDlg.h"

#include "IFDLL/resources/ImportResource.h"

CImportSelLineDlg::CImportSelLineDlg(wxWindow* parent) : CL10NDialog(IDD_IMPORT_SELLINE, parent) {}

CImportSelLineDlg::~CImportSelLineDlg() = default;
