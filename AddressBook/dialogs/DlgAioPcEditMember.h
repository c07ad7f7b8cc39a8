// The membership chooser: entries that can still be chosen on the left, the chosen ones
// on the right, moved by the Add and Delete buttons, by double-click and by dragging a
// row onto the other list, never beyond the caller's maximum. On OK it hands back the
// right list in display order. Its caller says what the entries are.
#pragma once

#include <wx/cursor.h>

#include <optional>

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/MemberList.h"
#include "AddressBook/dialogs/rules/DialogListSort.h"
#include "AddressBook/dialogs/rules/MembershipChoice.h"
#include "platform/ui/wx/ListDragImage.h"

class CAdrData;
class CDlgListCtrl;
class wxListEvent;

class CDlgAioPcEditMember : public CAppDialog {
 public:
  // `result` receives the chosen entries on OK; `book` is read in the groups mode only.
  CDlgAioPcEditMember(wxWindow* parent, const EditMemberParam& param, IdMemberList* result, const CAdrData* book);

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  // Which list a drag comes from or the cursor is over.
  enum DragList { kDragNone = 0, kDragLeft = 1, kDragRight = 2 };

  bool HasNumberColumn() const { return m_param.noIdColumn == 0; }
  int NameColumn() const { return HasNumberColumn() ? 1 : 0; }
  void OnAdd();
  void OnDelete();
  // Moves the selected rows; additions to the right list are held to the maximum.
  void Move(MemberList& from, MemberList& to);
  void UpdateButtons();
  void OnColumnClick(wxListEvent& event);
  DragList ListUnderCursor() const;
  void StartDrag();
  void EndDrag();
  void OnBeginDrag(wxCommandEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnCharHook(wxKeyEvent& event);

  EditMemberParam m_param;
  IdMemberList* m_result;
  const CAdrData* m_book;
  CDlgListCtrl* m_leftCtrl = nullptr;
  CDlgListCtrl* m_rightCtrl = nullptr;
  MemberList m_left;
  MemberList m_right;
  DialogListSort m_leftSort;
  DialogListSort m_rightSort;
  MemberNames m_names;
  DragList m_dragSource = kDragNone;
  CListDragImage m_drag;
  wxCursor m_dropCursor;
  wxCursor m_noDropCursor;
};

// Opens the chooser over `editor` with `param`'s lists and rules, the editor's title and
// `icon` on the window and its rows: the entries chosen on OK, else nothing.
std::optional<IdMemberList> ChooseMembership(CAppDialog& editor, EditMemberParam param, UINT icon,
                                             const CAdrData& book);
// The chooser of the PC-Fax editors: PC-Fax entries or groups (`mode`) by name alone, at
// most 30 to a group, with the PC-Fax icon.
std::optional<IdMemberList> ChoosePcFaxMembership(CAppDialog& editor, WORD mode, const IdMemberList& selectable,
                                                  const IdMemberList& chosen, const CAdrData& book);
// Greys an editor's member list and its membership button when nothing is offered to choose.
void DisableMembershipWhenNoneOffered(CAppDialog& editor, MemberList& list, const IdMemberList& offered);
