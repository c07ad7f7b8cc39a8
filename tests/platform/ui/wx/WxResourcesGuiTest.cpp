/*
 * Turns static menu, accelerator and image tables into wx objects and checks the results. Command
 * ids link the parts: ToWxCommandId gives the wx id for a Windows command, and FromWxCommandId
 * leads back, so menu items and accelerators are looked up and compared through that pair. The
 * image test feeds raw bytes to the loaders and expects an invalid object, not a crash, when they
 * cannot be decoded.
 */
#include <gtest/gtest.h>

#include "support/WxTestSupport.h"
#include "platform/ui/wx/CommandIds.h"
#include "platform/ui/wx/WxResources.h"

namespace qm::ui {
namespace {

using namespace qm::res;

// All of these lie above 0x7FFF, so each menu lookup below also exercises the id mapping.
constexpr UINT ID_FILE_OPEN = 0xE101, ID_FILE_SAVE = 0xE103, ID_APP_EXIT = 0xE141, ID_VIEW_TOOLBAR = 0xE800,
               ID_VIEW_STATUS = 0xE801, ID_SORT_NAME = 0x8001, ID_SORT_NUMBER = 0x8002;

constexpr MenuItem kSortItems[] = {{ID_SORT_NAME, u"By &name", MF_STRING}, {ID_SORT_NUMBER, u"By n&umber", MF_STRING}};
// The text after the tab names the shortcut. A separator has neither id nor text.
constexpr MenuItem kFileItems[] = {
    {ID_FILE_OPEN, u"&Open...\tCtrl+O", MF_STRING},
    {ID_FILE_SAVE, u"&Save\tCtrl+S", MF_GRAYED},
    {0, nullptr, MF_SEPARATOR},
    {ID_APP_EXIT, u"E&xit", MF_STRING},
};
// A popup has id 0, since it opens a submenu rather than issuing a command; its items follow as a
// nested table.
constexpr MenuItem kViewItems[] = {
    {ID_VIEW_TOOLBAR, u"&Toolbar", MF_CHECKED},
    {ID_VIEW_STATUS, u"&Status Bar", MF_STRING},
    {0, u"S&ort", MF_POPUP, kSortItems},
};
constexpr MenuItem kBarItems[] = {
    {0, u"&File", MF_POPUP, kFileItems},
    {0, u"&View", MF_POPUP, kViewItems},
    {0, u"&Help", MF_POPUP | MF_GRAYED, {}},
};
constexpr Menu kMainMenu{128, kBarItems};

TEST(WxResourcesTest, MenuBarFollowsTheTable) {
  // The table marks an item as checkable only by showing it checked. Status Bar starts unchecked,
  // so it has to be listed here; Toolbar needs no entry because of MF_CHECKED.
  const UINT checkable[] = {ID_VIEW_STATUS};
  // The bar is never attached to a frame, so the test owns it and must delete it.
  std::unique_ptr<wxMenuBar> bar(CreateMenuBar(kMainMenu, checkable));
  ASSERT_EQ(bar->GetMenuCount(), 3u);
  EXPECT_EQ(bar->GetMenuLabel(0), "&File");
  EXPECT_FALSE(bar->IsEnabledTop(2));

  wxMenu* file = bar->GetMenu(0);
  // The separator counts as an item.
  ASSERT_EQ(file->GetMenuItemCount(), 4u);
  EXPECT_TRUE(file->FindItemByPosition(2)->IsSeparator());
  wxMenuItem* open = bar->FindItem(ToWxCommandId(ID_FILE_OPEN));
  ASSERT_NE(open, nullptr);
  // This label comes without the mnemonic mark and the shortcut text, unlike the menu label above,
  // which keeps its ampersand.
  EXPECT_EQ(open->GetItemLabelText(), "Open...");
  std::unique_ptr<wxAcceleratorEntry> accel(open->GetAccel());  // a new entry, the caller's to delete
  ASSERT_NE(accel, nullptr);
  EXPECT_EQ(accel->GetKeyCode(), 'O');
  EXPECT_TRUE(bar->IsEnabled(ToWxCommandId(ID_FILE_OPEN)));
  EXPECT_FALSE(bar->IsEnabled(ToWxCommandId(ID_FILE_SAVE)));

  EXPECT_TRUE(bar->FindItem(ToWxCommandId(ID_VIEW_TOOLBAR))->IsCheckable());
  EXPECT_TRUE(bar->IsChecked(ToWxCommandId(ID_VIEW_TOOLBAR)));
  EXPECT_TRUE(bar->FindItem(ToWxCommandId(ID_VIEW_STATUS))->IsCheckable());
  EXPECT_FALSE(bar->IsChecked(ToWxCommandId(ID_VIEW_STATUS)));
  EXPECT_FALSE(bar->FindItem(ToWxCommandId(ID_APP_EXIT))->IsCheckable());

  wxMenuItem* sortName = bar->FindItem(ToWxCommandId(ID_SORT_NAME));
  ASSERT_NE(sortName, nullptr);  // nested popup
  EXPECT_EQ(sortName->GetMenu()->GetMenuItemCount(), 2u);
}

TEST(WxResourcesTest, HighCommandIdsGetStableReservedWxIds) {
  EXPECT_EQ(ToWxCommandId(1001), 1001);
  // 0x7FFE (32766) still passes through unchanged; 0x8001 and 0xE101 are given other ids, which
  // must differ from each other and stay the same on every call.
  EXPECT_EQ(ToWxCommandId(0x7FFE), 0x7FFE);
  const int open = ToWxCommandId(ID_FILE_OPEN);
  const int sort = ToWxCommandId(ID_SORT_NAME);
  EXPECT_NE(open, sort);
  EXPECT_EQ(ToWxCommandId(ID_FILE_OPEN), open);
  EXPECT_EQ(FromWxCommandId(open), ID_FILE_OPEN);
  EXPECT_EQ(FromWxCommandId(sort), ID_SORT_NAME);
  EXPECT_EQ(FromWxCommandId(1001), 1001u);
  EXPECT_NE(wxWindow::NewControlId(), open);  // reserved: never handed out again
}

TEST(WxResourcesTest, AcceleratorsMapKeysAndModifiers) {
  struct Case {
    Accelerator accelerator;
    int flags;
    int key;
  } const cases[] = {
      {{FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN}, wxACCEL_CTRL, 'O'},
      {{FVIRTKEY | FCONTROL | FSHIFT, 'S', 2}, wxACCEL_CTRL | wxACCEL_SHIFT, 'S'},
      {{FVIRTKEY, VK_DELETE, 3}, wxACCEL_NORMAL, WXK_DELETE},
      {{FVIRTKEY, VK_F5, 4}, wxACCEL_NORMAL, WXK_F5},
      {{FVIRTKEY | FALT, VK_RETURN, 5}, wxACCEL_ALT, WXK_RETURN},
      {{FVIRTKEY, VK_NEXT, 6}, wxACCEL_NORMAL, WXK_PAGEDOWN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accelerator.command);
    wxAcceleratorEntry entry = ToWxAccelerator(c.accelerator);
    ASSERT_TRUE(entry.IsOk());
    EXPECT_EQ(entry.GetFlags(), c.flags);
    EXPECT_EQ(entry.GetKeyCode(), c.key);
    // The entry carries the wx id, so the command is mapped back before comparing.
    EXPECT_EQ(FromWxCommandId(entry.GetCommand()), c.accelerator.command);
  }
  EXPECT_FALSE(ToWxAccelerator({FVIRTKEY, 0xE9, 7}).IsOk());  // a key wx has no code for

  // One usable entry beside one that cannot be mapped: the bad one must not spoil the whole table.
  const Accelerator entries[] = {{FVIRTKEY | FCONTROL, 'O', 1}, {FVIRTKEY, 0xE9, 7}};
  EXPECT_TRUE(CreateAcceleratorTable({1, entries}).IsOk());
}

// A 2x2 PNG: a red and a blue pixel on each row.
constexpr unsigned char kDotPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0xff, 0x19, 0x60, 0x0c, 0x00, 0x43, 0xce, 0x07,
    0xf9, 0x58, 0xed, 0x66, 0xa0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// Only the six signature bytes of another image format, with no picture behind them.
constexpr unsigned char kNotPng[] = {'G', 'I', 'F', '8', '9', 'a'};

TEST(WxResourcesTest, ImagesDecodeFromPngBytes) {
  wxBitmap bitmap = LoadBitmap({1, kDotPng});
  ASSERT_TRUE(bitmap.IsOk());
  EXPECT_EQ(bitmap.GetSize(), wxSize(2, 2));
  wxImage image = bitmap.ConvertToImage();
  // Pixel (0, 0) is the red one and (1, 0) the blue one, so swapped colour channels or columns
  // would show.
  EXPECT_EQ(image.GetRed(0, 0), 255);
  EXPECT_EQ(image.GetBlue(1, 0), 255);
  EXPECT_TRUE(LoadIcon({1, kDotPng}).IsOk());
  EXPECT_TRUE(LoadCursor({1, kDotPng, 1, 1}).IsOk());

  EXPECT_FALSE(LoadBitmap({2, kNotPng}).IsOk());
  // No bytes at all must fail in the same way as wrong bytes.
  EXPECT_FALSE(LoadBitmap({3, {}}).IsOk());
  EXPECT_FALSE(LoadIcon({2, kNotPng}).IsOk());
}

}  // namespace
}  // namespace qm::ui
