// What the Search dialog asks of the list that owns it, for the time of one call: find
// the next row matching the text in a match mode, downwards or upwards, from the
// selection or from the first (last) row, and the owner that answers it.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

// The dialog's private messages to its owner (the system's numbers).
inline constexpr UINT WM_SEARCHDLG_CLOSED = 0x80C8;
inline constexpr UINT WM_SEARCHDLG_FIND = 0x80C9;

struct _SEARCHREQUEST {
  std::u16string text;
  WORD mode = 0;       // match mode 0-4 (MatchWords.h)
  INT down = 1;        // 1 towards the end of the list, 0 towards its start
  INT matchCase = 0;   // the dialog always sends 0: letter case is ignored
  INT restart = 0;     // 1 starts at the first (last) row instead of at the selection
};

// The window that owns a Search dialog and answers its two messages, called
// synchronously by the dialog.
class CSearchOwner {
 public:
  virtual ~CSearchOwner() = default;
  // WM_SEARCHDLG_FIND: positive when a matching row was found and selected.
  virtual LRESULT OnSearchDlgFind(const _SEARCHREQUEST* request) = 0;
  // WM_SEARCHDLG_CLOSED: the dialog is going away; it may be told more than once.
  virtual LRESULT OnSearchDlgClosed() = 0;
};
