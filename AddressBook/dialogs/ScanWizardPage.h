// Base of the wizard's pages: the page's title and subtitle above the controls of its
// dialog template; the sheet asks it before leaving by Next, Back or Finish.
#pragma once

#include <wx/wizard.h>

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CDlgSMBEasySettingWizard;

class CScanWizardPage : public wxWizardPage {
 public:
  CScanWizardPage(CDlgSMBEasySettingWizard& sheet, UINT templateId, UINT title, UINT subtitle, DWORD help);

  wxWizardPage* GetPrev() const override { return m_prev; }
  wxWizardPage* GetNext() const override { return m_next; }
  void Link(wxWizardPage* prev, wxWizardPage* next) {
    m_prev = prev;
    m_next = next;
  }
  DWORD HelpContext() const { return m_help; }

  // The control of the template with id `id`, or nullptr.
  wxWindow* GetDlgItem(UINT id) const;
  template <typename T>
  T* FindControl(UINT id) const {
    return dynamic_cast<T*>(GetDlgItem(id));
  }
  std::u16string GetText(UINT id) const;
  void SetText(UINT id, std::u16string_view text);
  bool GetCheck(UINT id) const;
  void SetCheck(UINT id, bool checked);
  void EnableControl(UINT id, bool enable);
  void SetReadOnly(UINT id, bool readOnly);

  // Runs once the page's controls exist.
  virtual void OnInitDialog() {}
  // Runs every time the page is shown.
  virtual void OnSetActive() {}
  // false keeps the page.
  virtual bool OnWizardNext() { return true; }
  virtual bool OnWizardBack() { return true; }
  virtual bool OnWizardFinish() { return true; }

 protected:
  CDlgSMBEasySettingWizard& m_sheet;
  wxWizardPage* m_prev = nullptr;
  wxWizardPage* m_next = nullptr;

 private:
  DWORD m_help;
  wxWindow* m_body = nullptr;
};
