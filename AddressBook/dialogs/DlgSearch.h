// "Search": the modeless search window over the record list. The user types words, picks
// how they must match (any, all, none, start, end) and the direction, and presses Next;
// the dialog asks its owner to find and select the next matching row, and when nothing
// more is found offers to go on from the beginning. The owner keeps one at a time and is
// told when it closes; the dialog deletes itself after its window is gone.
#pragma once

#include "AddressBook/dialogs/AppDialog.h"
#include "AddressBook/dialogs/SearchRequest.h"

inline constexpr DWORD kHelpSearch = 1012;
// The longest search text.
inline constexpr int kMaxSearchText = 254;

class CDlgSearch : public CAppDialog {
 public:
  CDlgSearch(wxWindow* parent, CSearchOwner* owner);

  // Shows the window: opening runs Clear.
  void Create();
  // The owner is going away: requests find nothing and nobody is told of the closing.
  void DetachOwner() { m_owner = nullptr; }

  // Next: asks the owner for the next match and, when there is none, whether to go on
  // from the beginning (as often as the user says yes).
  void OnNext();
  void OnClear();

  std::u16string m_searchText;

 protected:
  bool OnInitDialog() override;
  bool DoDataExchange(bool save) override;
  void OnCancel() override;

 private:
  LRESULT SendRequest(INT restart);
  void OnTextChange();

  CSearchOwner* m_owner;
};
