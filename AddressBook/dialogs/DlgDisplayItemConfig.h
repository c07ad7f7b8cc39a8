// "Customize View": which list columns are shown and in which order. The available
// columns ("Select items") and the shown ones ("Items to Display") move between the two
// lists with Add and Delete, a double-click, or by dragging; the shown ones are ordered
// with Up and Down, and Reset brings back the default layout. On OK the caller's
// shown-column array is rewritten: 0 and 1 first, then the shown list in its order.
#pragma once

#include <wx/defs.h>
#include <wx/dragimag.h>
#include <wx/listctrl.h>

#include <memory>
#include <vector>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/rules/DisplayItemConfigRules.h"
#include "platform/ui/wx/DlgListCtrl.h"

inline constexpr DWORD kHelpCustomizeView = 1011;

class CDlgDisplayItemConfig : public CAppDialog {
 public:
  // `shown` is rewritten on OK only; the table is copied.
  CDlgDisplayItemConfig(wxWindow* parent, std::vector<ColumnId>* shown, const std::vector<_COLUMNDATA>& table);
  ~CDlgDisplayItemConfig() override;

  CDlgListCtrl* DisplayList() const { return m_displayList; }
  CDlgListCtrl* AvailableList() const { return m_availableList; }

  void OnAdd();
  void OnDelete();
  void OnUp();
  void OnDown();
  void OnReset();
  // 0 none, 1 the available list, 2 the display list: where a drag started.
  int DragSource() const { return m_dragSource; }

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  static void Fill(wxListCtrl& list, const std::vector<ColumnChoice>& choices);
  static void MoveSelection(wxListCtrl& source, wxListCtrl& destination);
  // Binds (or unbinds) the lists' selection changes to OnListItemChanged.
  void BindListChanges(bool bind);
  void OnListItemChanged(wxListEvent& event);
  void UpdateAddDelete();
  void UpdateUpDown();
  void MoveShown(int step);
  // The list under the pointer: 1 available, 2 display, 0 neither.
  int ListUnderPointer() const;
  void OnBeginDrag();
  void OnDragMove();
  void OnDrop();
  void CancelDrag();
  void OnDoubleClick();

  std::vector<ColumnId>* m_shown;
  std::vector<_COLUMNDATA> m_table;
  CDlgListCtrl* m_displayList = nullptr;
  CDlgListCtrl* m_availableList = nullptr;
  int m_dragSource = 0;
  std::unique_ptr<wxDragImage> m_dragImage;
};
