#include "AddressBook/dialogs/AboutDlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/wx/WxResources.h"
#include "platform/ui/wx/WxText.h"

namespace {

constexpr std::size_t kWebAddressLength = 255;
// Room kept between a text on the picture and the picture's edge or a button.
constexpr int kTextMargin = 2;

wxStaticLine* FindEtchedLine(wxWindow& dialog) {
  for (wxWindow* child : dialog.GetChildren()) {
    if (auto* line = dynamic_cast<wxStaticLine*>(child)) return line;
  }
  return nullptr;
}

void Shift(wxWindow* window, int dx, int dy, int widen = 0) {
  if (window == nullptr) return;
  const wxRect rect = window->GetRect();
  window->SetSize(rect.x + dx, rect.y + dy, rect.width + widen, rect.height);
}

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : CAppDialog(parent, IDD_ABOUTBOX) {
  OnButton(IDC_ABOUT_WEB_SITE, [] { OpenWebSite(); });
  Bind(wxEVT_PAINT, &CAboutDlg::OnPaint, this);
}

bool CAboutDlg::OnInitDialog() {
  LayoutAboutDialog();
  KeepTextsOnPicture();
  // OK is the default button and holds the focus: Enter closes the window rather than
  // opening the web site, whose button comes first in the tab order.
  if (auto* ok = FindControl<wxButton>(qm::ui::IDOK)) {
    ok->SetDefault();
    ok->SetFocus();
  }
  return false;
}

void CAboutDlg::LayoutAboutDialog() {
  auto* picture = FindControl<wxStaticBitmap>(IDC_ABOUT_PICTURE);
  wxStaticLine* line = FindEtchedLine(*this);
  if (picture && line) {
    if (const qm::res::Image* image =
            AppResourceModule().FindImage(qm::res::ResType::Bitmap, IDB_ABOUT, AppLanguage())) {
      m_picture = qm::ui::LoadBitmap(*image);
    }
    // The picture is painted as the dialog's background, under the texts.
    const wxRect pictureRect(picture->GetPosition(), m_picture.IsOk() ? m_picture.GetSize() : picture->GetSize());
    m_pictureOrigin = pictureRect.GetPosition();
    picture->Hide();
    const wxSize client = GetClientSize();
    const int dx = std::max(pictureRect.GetLeft(), pictureRect.GetRight() + 1) - client.GetWidth();
    const int dy = pictureRect.GetBottom() - line->GetRect().GetBottom();
    SetClientSize(client.GetWidth() + dx, client.GetHeight() + dy);
    Shift(GetDlgItem(IDC_ABOUT_PRODUCT), 8, 95, dx);
    Shift(GetDlgItem(IDC_ABOUT_LEGAL), 8, 80, dx);
    Shift(GetDlgItem(IDC_ABOUT_WEB_SITE), dx, dy);
    Shift(GetDlgItem(qm::ui::IDOK), dx, dy);
    if (wxWindow* hidden = GetDlgItem(IDC_ABOUT_SPARE)) hidden->Hide();
    line->Hide();
  }
  for (const UINT id : {IDC_ABOUT_MODEL, IDC_ABOUT_PRODUCT, IDC_ABOUT_LEGAL}) {
    if (wxWindow* text = GetDlgItem(id)) text->SetForegroundColour(*wxWHITE);
  }
  if (const std::u16string model = LoadAppString(IDS_MODEL_NAME); !model.empty()) {
    SetDlgItemText(IDC_ABOUT_MODEL, model);
  }
  std::u16string version;
  if (!GetProductVersion(version)) return;
  std::u16string title = LoadAppString(IDR_MAINFRAME);
  if (title.empty()) return;
  std::erase(title, u'\n');
  if (wxWindow* product = GetDlgItem(IDC_ABOUT_PRODUCT)) {
    wxFont bold = product->GetFont();
    bold.SetPointSize(9);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    if (bold.IsOk()) product->SetFont(bold);
  }
  SetDlgItemText(IDC_ABOUT_PRODUCT, title + u" " + version);
}

void CAboutDlg::KeepTextsOnPicture() {
  if (!m_picture.IsOk()) return;
  // The texts are white, for the picture only. The template places them in dialog units
  // and the picture is in pixels, so with a taller font a line can end below the picture,
  // on the window's light background, or run under the Web Site button. From the bottom
  // text up, each is lifted (never lowered) until its lines end on the picture and run
  // neither under the button nor into the texts already placed below it.
  const wxRect picture(m_pictureOrigin, m_picture.GetSize());
  const wxWindow* button = GetDlgItem(IDC_ABOUT_WEB_SITE);
  // Whether `lines` runs into `other` (beside it, and not clear of it by the margin).
  const auto runsInto = [](const wxRect& lines, const wxRect& other) {
    return lines.GetLeft() <= other.GetRight() && other.GetLeft() <= lines.GetRight() &&
           lines.GetTop() <= other.GetBottom() + kTextMargin && other.GetTop() <= lines.GetBottom() + kTextMargin;
  };
  std::vector<wxRect> obstacles;
  if (button != nullptr && button->IsShown()) obstacles.push_back(button->GetRect());
  for (const UINT id : {IDC_ABOUT_LEGAL, IDC_ABOUT_PRODUCT, IDC_ABOUT_MODEL}) {
    wxWindow* text = GetDlgItem(id);
    if (text == nullptr || !text->IsShown()) continue;
    wxClientDC dc(text);
    dc.SetFont(text->GetFont());
    const wxSize extent = dc.GetMultiLineTextExtent(wxControl::RemoveMnemonics(text->GetLabel()));
    // Where the text's lines are drawn: from the control's top left corner.
    wxRect lines(text->GetPosition(), wxSize(std::min(extent.x, text->GetSize().x), extent.y));
    lines.y = std::min(lines.y, picture.GetBottom() - kTextMargin - lines.height + 1);
    for (bool moved = true; moved;) {
      moved = false;
      for (const wxRect& obstacle : obstacles) {
        if (!runsInto(lines, obstacle)) continue;
        lines.y = obstacle.GetTop() - kTextMargin - lines.height;
        moved = true;
      }
    }
    if (lines.y != text->GetPosition().y) text->SetSize(text->GetPosition().x, lines.y, text->GetSize().x, extent.y);
    obstacles.push_back(lines);
  }
}

bool CAboutDlg::GetProductVersion(std::u16string& text) {
  const std::u16string format = LoadAppString(IDS_VERSION_FORMAT);
  if (format.empty()) return false;
  text.clear();
  const qm::res::VersionInfo* version = AppResourceModule().FindVersion(VS_VERSION_INFO, AppLanguage());
  if (version == nullptr) return true;
  std::u16string product;
  for (const qm::res::VersionString& entry : version->strings) {
    if (std::u16string_view(entry.key) == u"ProductVersion") product = entry.value;
  }
  const std::size_t at = format.find(u"%s");
  text = at == std::u16string::npos ? format : format.substr(0, at) + product + format.substr(at + 2);
  std::replace(text.begin(), text.end(), u',', u'.');
  return true;
}

void CAboutDlg::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (m_picture.IsOk()) dc.DrawBitmap(m_picture, m_pictureOrigin);
}

int OpenWebSite() {
  // The address comes from the program's own English tables, never from a language bundle.
  const qm::res::ResourceModule own(QuillmateBuiltinResources());
  std::u16string address = own.LoadString(IDS_MAKER_WEB_SITE, qm::res::LANG_ENGLISH_US);
  if (address.size() > kWebAddressLength) address.resize(kWebAddressLength);
  return !address.empty() && wxLaunchDefaultBrowser(qm::ui::ToWx(address)) ? 0 : -1;
}
