// The import wizard: four pages on a wx wizard, sharing the state of one import run.
// Each page is a library property page made from its template in the calling thread's
// language and hosted in a wizard page; the pages hear of activation, leaving, Next,
// Back, Finish, Cancel and Help as property pages of a wizard do. The wizard's own buttons
// speak the calling thread's language too.
#pragma once

#include <wx/font.h>
#include <wx/wizard.h>

#include <vector>

#include "IFDLL/import/ImportWizardRun.h"
#include "IFDLL/ui/L10NPropPage.h"

// Wizard button flags of SetWizardButtons.
inline constexpr DWORD PSWIZB_BACK = 0x1;
inline constexpr DWORD PSWIZB_NEXT = 0x2;
inline constexpr DWORD PSWIZB_FINISH = 0x4;
inline constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;

class CImportWizPageHost;

class CImportWizard : public wxWizard, public ImportWizardState {
 public:
  CImportWizard();
  ~CImportWizard() override;

  // Adds `page` (owned by the wizard's window from now on) after the others.
  void AddPage(CL10NPropPage* page);
  // Builds the pages and runs the wizard from the first page that accepts activation.
  // IDOK (Finish) or IDCANCEL; -1 without showing anything when a page cannot be made.
  int DoModal();

  std::size_t GetPageCount() const { return m_pages.size(); }
  CL10NPropPage* GetPage(std::size_t index) const { return m_pages.at(index); }
  int GetPageIndex(const CL10NPropPage* page) const;
  CL10NPropPage* GetActivePage() const;

  // Back and Next/Finish as a property sheet wizard sets them (PSWIZB_* flags).
  void SetWizardButtons(DWORD flags);
  // Shows or hides the Back button (hidden on the first page).
  void ShowBackButton(bool show);
  // Ends the modal run at once with `result` (IDOK or IDCANCEL).
  void EndDialog(int result);

  // The bold font of the pages' title lines, made once from `base` when first asked for.
  const wxFont& GetTitleFont(const wxFont& base);

 private:
  friend class CImportWizPageHost;

  void OnBeforePageChanged(wxWizardEvent& event);
  void OnPageChanged(wxWizardEvent& event);
  void OnWizardCancel(wxWizardEvent& event);
  void OnWizardHelp(wxWizardEvent& event);
  void ApplyWizardButtons();
  // Labels Back, Next/Finish, Cancel and Help from the library's strings and sizes them alike.
  void LabelButtons();
  // From `from` (exclusive) in steps of `step`: the first page whose OnSetActive accepts,
  // or -1.
  int ActivateFrom(int from, int step);
  void RememberShown(CL10NPropPage* page);

  std::vector<CL10NPropPage*> m_pages;
  std::vector<CImportWizPageHost*> m_hosts;
  std::vector<CL10NPropPage*> m_shown;
  DWORD m_dwButtons = PSWIZB_NEXT;
  bool m_bBuilt = false;
  bool m_bEnded = false;
  wxFont m_fontTitle;
};
