// The program's single top-level window: menu bar, toolbar and search bar side by side at
// the top, status bar, and two splitters holding the tree, the list and the detail panel.
// It keeps its placement, pane sizes and bar visibility in the user settings, routes menu
// and toolbar commands to the active view, the document, itself and the application (in
// that order, as a document/view framework does), runs the close road, and answers a
// request from another process to close.
#pragma once

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <memory>
#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/shell/TpDlgBar.h"
#include "AddressBook/views/rules/ItemKeys.h"
#include "platform/base/WinTypes.h"

class CQuillmateDoc;
class CQmtDetailView;
class CQmtListView;
class CQmtTreeView;
class CQmtSplitterWnd;

class CMainFrame : public wxFrame {
 public:
  // Builds the frame for `document` (not owned). IsCreated() tells whether every bar,
  // splitter and view could be made.
  explicit CMainFrame(CQuillmateDoc* document);
  ~CMainFrame() override;

  bool IsCreated() const { return m_created; }
  CQuillmateDoc* GetDocument() const { return m_document; }

  CQmtDetailView* m_pDetailView = nullptr;
  CQmtListView* m_pListView = nullptr;
  CQmtTreeView* m_pTreeView = nullptr;

  // The current text of the search bar's edit; empty when the bar has none.
  std::u16string GetSearchText() const;
  // Fits the tree column to the tree's items (a double-click on the outer splitter's bar).
  void OnFitTreePane();
  // The first update of the three views once the frame is the application's main window.
  void InitialUpdateViews();
  // The document is going away before the frame: the frame and its views forget it.
  void DetachDocument();
  // Fills `menu` with the New entries of a tree node kind (1-8) from the menu resources:
  // for the Address Books node "New" with the machine's and the PC-Fax book's New menus
  // (the PC-Fax one only without machine data), for the machine's nodes their entries
  // (none without machine data), for the PC Fax Address Book node its two entries. The
  // Server node's menu carries Paste unless `omitPaste`. FALSE, nothing built, when the
  // node has no New menu.
  BOOL BuildNewMenu(wxMenu* menu, WORD nodeKind, BOOL machine, BOOL omitPaste);
  // Inserts a copy of every item of `source` (submenus copied whole, with labels, ids and
  // states) in front of the item of command `before` in `destination` or any of its
  // submenus; at the end when `before` is 0 or not held. FALSE when a menu is missing or an
  // insertion fails.
  static BOOL CopyMenu(UINT before, wxMenu* destination, wxMenu* source);
  // The view that commands reach first: the pane the person last worked in (focus or a
  // mouse button in the tree, the list or the detail panel), else the list.
  wxWindow* GetActiveView() const { return ActiveView(); }
  // A request from another process to close: 0 (and nothing happens) while a book is
  // modified, else the frame closes and the answer is 1.
  int OnRequestClose();
  // 1 tree, 2 list, 3 detail panel, 0 none: the active view (the pane last worked in).
  int GetActivePaneKind() const;
  // Runs a command as its accelerator does: the command's state is asked first, as for the
  // menu, and a greyed command does nothing (false).
  bool RunCommand(int id);
  // Tab between the panes: from the list or the detail panel to the tree, else to the list.
  void CyclePane();

  wxToolBar* StandardToolBar() const { return m_toolBar; }
  CTpDlgBar* SearchBar() const { return m_searchBar; }
  bool IsStandardToolBarShown() const { return m_toolBarShown; }
  bool IsSearchBarShown() const { return m_searchBarShown; }

  // Lays the bars and views out in the client area, never in less than the frame's
  // minimum client size (the rest is clipped).
  bool Layout() override;

 protected:
  bool TryBefore(wxEvent& event) override;
  bool TryAfter(wxEvent& event) override;

 private:
  bool CreateBars();
  bool CreateClient();
  void AddToolButtons();
  void ApplyPlacement();
  // Before any placement was stored: sizes the frame and the panes for what the filled
  // views show (every tree label whole, the list with most of the height) within the work
  // area, once.
  void FitFirstWindow();
  void LoadToolbarState();
  void SaveToolbarState();
  void SaveWindowPlacement();
  // Where the frame stands (its outer top-left corner) with the size of its client area.
  // The placement keeps the client size, not the outer one: the frame's borders are only
  // known once the window manager has framed the window, so an outer size set at start-up
  // is kept only when the toolkit guessed them right, while a client size is kept as set.
  wxRect NormalRect() const;
  void ShowToolbarDropDown(UINT command);
  wxWindow* ActiveView() const;
  // Makes the view that holds `window` the active view; nothing for a window outside them.
  void NoteActiveView(const wxWindow* window);
  // The command of the frame's accelerator that `event` presses; wxID_NONE for other keys.
  int AcceleratorCommand(const wxKeyEvent& event) const;

  void OnClose(wxCloseEvent& event);
  void OnViewStandardToolbar(wxCommandEvent& event);
  void OnViewSearchBar(wxCommandEvent& event);
  void OnViewStatusBar(wxCommandEvent& event);
  void OnUpdateViewStandardToolbar(wxUpdateUIEvent& event);
  void OnUpdateViewSearchBar(wxUpdateUIEvent& event);
  void OnUpdateViewStatusBar(wxUpdateUIEvent& event);
  void OnToolDropDown(wxCommandEvent& event);
  void OnSearchTextChange(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);
  // Edits a text field's text for an editing key (copy, cut, paste, undo, redo, select all,
  // delete) that is also an accelerator; false for other keys.
  static bool HandleTextEditKey(wxTextCtrl& edit, const wxKeyEvent& event);
  void OnSysColourChanged(wxSysColourChangedEvent& event);
  void OnMoveOrSize(wxEvent& event);

  class ActiveViewTracker;

  CQuillmateDoc* m_document;
  bool m_created = false;
  wxPanel* m_rebar = nullptr;
  wxToolBar* m_toolBar = nullptr;
  CTpDlgBar* m_searchBar = nullptr;
  bool m_searchBarShown = true;
  bool m_toolBarShown = true;
  CQmtSplitterWnd* m_outerSplitter = nullptr;
  wxSplitterWindow* m_innerSplitter = nullptr;
  wxWindow* m_lastActiveView = nullptr;
  bool m_fitFirstWindow = false;
  std::vector<wxAcceleratorEntry> m_accelerators;
  std::unique_ptr<ActiveViewTracker> m_activeViewTracker;
  // The last NormalRect while neither maximised nor minimised: the placement's normal
  // rectangle.
  wxRect m_normalRect;
};

// The application's main window, or nullptr before it exists (and after it closed).
CMainFrame* GetMainFrame();

// Whether the copy buffer fits a node (ClipboardFitsNode), asked only while the list or
// the tree is the active view; NODE_NONE stands for the tree's selected node. FALSE
// without a main window, list or tree.
BOOL HasClipboardDataFor(const CAdrData& clipboard, BOOL machine, NodeKind node);
