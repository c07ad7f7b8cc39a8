// Help > About: a picture dialog with the model name, the program name and version in
// bold, and a button that opens the maker's web site. It sizes itself to its picture.
#pragma once

#include <string>

#include "AddressBook/dialogs/AppDialog.h"

class CAboutDlg : public CAppDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);

  // "Version %s" filled with the program's product version, its commas turned into dots;
  // false when the format string is missing.
  static bool GetProductVersion(std::u16string& text);

 protected:
  bool OnInitDialog() override;

 private:
  void LayoutAboutDialog();
  // Keeps each text within the picture it is drawn on, clear of the Web Site button and of
  // the text below it.
  void KeepTextsOnPicture();
  void OnPaint(wxPaintEvent& event);

  wxBitmap m_picture;
  wxPoint m_pictureOrigin;
};

// Opens the maker's web site (string 103 of the program's own resources) in the browser;
// 0 when it opened, -1 otherwise.
int OpenWebSite();
