/*
 * Checks the built-in resource tables in two ways. Some tests walk the raw tables language by
 * language, which catches faults in the entries that are present; others ask one shared
 * ResourceModule for a given id in US English, which catches entries that are absent. Menus are
 * flattened into one line of text, so that nesting, order, ids and captions are compared in a
 * single equality, and images are measured by reading the size out of their PNG header. The tests
 * only read the shared module, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/resources/Resource.h"

namespace {

using namespace qm::res;

// The local static is built on the first call and then shared by the tests of this program file,
// so the module is constructed once.
const ResourceModule& Module() {
  static const ResourceModule module(QuillmateBuiltinResources());
  return module;
}

std::u16string String(UINT id) { return Module().LoadString(id, LANG_ENGLISH_US); }

// A menu written out as text: "Popup{...}", "id:Text" for commands, "-" for separators.
std::u16string Describe(std::span<const MenuItem> items) {
  std::u16string text;
  for (const MenuItem& item : items) {
    // Each item adds at least one character, so empty text here means the first item; later ones
    // get a space in front. A separator and an item 57637 "Paste" come out as "- 57637:Paste".
    if (!text.empty()) text += u' ';
    if (item.flags & MF_SEPARATOR) {
      text += u'-';
    } else if (item.flags & MF_POPUP) {
      // A popup's own id is not written, only its caption and, by recursion, its children between
      // braces.
      text += std::u16string(item.text) + u'{' + Describe(item.children) + u'}';
    } else {
      // to_string yields ASCII digits only, so widening them char by char gives valid UTF-16.
      const std::string id = std::to_string(item.id);
      text += std::u16string(id.begin(), id.end()) + u':' + item.text;
    }
  }
  return text;
}

// Walks depth first and in menu order. A popup is entered but not itself visited, and separators
// are skipped, so the visitor sees commands only.
void ForEachCommand(std::span<const MenuItem> items, const std::function<void(const MenuItem&)>& visit) {
  for (const MenuItem& item : items) {
    if (item.flags & MF_POPUP)
      ForEachCommand(item.children, visit);
    else if (!(item.flags & MF_SEPARATOR))
      visit(item);
  }
}

// A PNG starts with an 8-byte signature, then the length and type of the IHDR chunk, 4 bytes each;
// the width follows at offset 16 and the height at 20, both big-endian. The bytes 00 00 01 F0, for
// instance, give 496.
std::pair<std::uint32_t, std::uint32_t> PngSize(const Image& image) {
  auto be32 = [&](std::size_t at) {
    return std::uint32_t(image.png[at]) << 24 | std::uint32_t(image.png[at + 1]) << 16 |
           std::uint32_t(image.png[at + 2]) << 8 | image.png[at + 3];
  };
  // Both numbers end at byte 24. A shorter image yields 0 x 0, which no test expects, so it fails
  // the comparison and nothing is read past its end.
  return image.png.size() < 24 ? std::pair<std::uint32_t, std::uint32_t>{0, 0} : std::pair{be32(16), be32(20)};
}

TEST(ResourceTablesTest, StringTableIsSortedByIdWithoutDuplicates) {
  for (const LanguageTables& tables : QuillmateBuiltinResources()) {
    // Starts at 1 so that entry i - 1 exists; a table with no or one string passes without a
    // comparison. The strict "less than" between neighbours rules out equal ids as well as wrong
    // order.
    for (std::size_t i = 1; i < tables.strings.size(); ++i) {
      EXPECT_LT(tables.strings[i - 1].id, tables.strings[i].id) << "after string " << tables.strings[i - 1].id;
    }
  }
}

// The expected texts begin with a brace because the outermost popup of these menus has no caption.
// The submenu variants hold a captioned popup inside it, as in "{New{32860:}}", where the command
// 32860 has an empty caption.
TEST(ResourceTablesTest, PopupMenusHoldTheirCommandsInOrder) {
  const struct {
    UINT menu;
    std::u16string items;
  } cases[] = {
      {IDR_SAVE_MENU, u"{32777:Save All 32778:Save PC Fax Address Book 32779:Save Machine Address Book}"},
      {IDR_NEW_MACHINE_MENU, u"{32868:Contact... Group{32813:&Fax... 32815:&Email...} 32808:Server...}"},
      {IDR_NEW_PCFAX_MENU, u"{32809:New Entry... 32810:New Group...}"},
      {IDR_LIST_MENU_EMPTY, u"{32860: - 57642:Select All 57636:Search... - 57637:Paste}"},
      {IDR_LIST_MENU_ROWS, u"{32806:Edit... - 57642:Select All 57636:Search... - 57634:Copy 32783:Delete}"},
      {IDR_NEW_MACHINE_SUBMENU,
       u"{New (Machine Address Book){32868:Contact... Group{32813:&Fax... 32815:&Email...} 32808:Server...}}"},
      {IDR_NEW_SUBMENU, u"{New{32860:}}"},
      {IDR_TREE_MENU, u"{32860: - 57637:Paste}"},
      {IDR_TREE_MENU_CONTACT, u"{32860: - 32807:Email Message Settings... - 57637:Paste}"},
      {IDR_NEW_SERVER_MENU, u"{32808:New... - 57637:Paste}"},
      {IDR_NEW_PCFAX_SUBMENU, u"{New (PC Fax Address Book){32809:New Entry... 32810:New Group...}}"},
      {IDR_NEW_CONTACT_MENU, u"{32868:New...}"},
      {IDR_NEW_FAX_GROUP_MENU, u"{32813:New...}"},
      {IDR_NEW_EMAIL_GROUP_MENU, u"{32815:New...}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    const Menu* menu = Module().FindMenu(c.menu, LANG_ENGLISH_US);
    // Must stop the test on null, since the next line dereferences the pointer. The trace above
    // adds the menu id to either failure.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Describe(menu->items), c.items);
  }
}

TEST(ResourceTablesTest, EveryMenuCommandHasAPromptAndToolbarCommandsATooltip) {
  for (const LanguageTables& tables : QuillmateBuiltinResources()) {
    for (const Menu& menu : tables.menus) {
      ForEachCommand(menu.items, [&](const MenuItem& item) {
        // The placeholder command is exempt from needing a prompt.
        if (item.id != ID_MENU_PLACEHOLDER) {
          EXPECT_FALSE(String(item.id).empty()) << "command " << item.id;
        }
      });
    }
  }
  // A toolbar command's string holds the prompt, a line feed and then the tooltip, so the text
  // after the first line feed has to equal the one listed here.
  const struct {
    UINT command;
    std::u16string tooltip;
  } toolbar[] = {
      {ID_TOOLBAR_NEW_MACHINE, u"New (Machine Address Book)"},
      {ID_TOOLBAR_NEW_PCFAX, u"New (PC Fax Address Book)"},
      {ID_TOOL_EDIT, u"Edit"},
      {ID_FILE_SAVE_ALL, u"Save All"},
      {ID_EDIT_COPY, u"Copy"},
      {ID_EDIT_PASTE, u"Paste"},
      {ID_EDIT_DELETE, u"Delete"},
      {ID_EDIT_UNDO, u"Undo"},
      {ID_EDIT_REDO, u"Redo"},
      {ID_EDIT_FIND, u"Search"},
  };
  for (const auto& button : toolbar) {
    const std::u16string prompt = String(button.command);
    const auto lineBreak = prompt.find(u'\n');
    // Has to be fatal: npos + 1 wraps to 0, and the tooltip check below would then compare the
    // whole string.
    ASSERT_NE(lineBreak, std::u16string::npos) << "command " << button.command;
    // A line feed at position 0 would mean a tooltip without a prompt.
    EXPECT_GT(lineBreak, 0u) << "command " << button.command;
    EXPECT_EQ(prompt.substr(lineBreak + 1), button.tooltip);
  }
}

TEST(ResourceTablesTest, AcceleratorsSendCommandsOfTheMenuBar) {
  const Menu* bar = Module().FindMenu(IDR_MAINFRAME, LANG_ENGLISH_US);
  const AcceleratorTable* accelerators = Module().FindAccelerators(IDR_MAINFRAME, LANG_ENGLISH_US);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(accelerators, nullptr);
  std::vector<UINT> commands;
  // Only membership counts below, so neither the order of the commands nor one that appears twice
  // in the bar matters.
  ForEachCommand(bar->items, [&](const MenuItem& item) { commands.push_back(item.id); });
  for (const Accelerator& accelerator : accelerators->entries) {
    EXPECT_NE(std::find(commands.begin(), commands.end(), accelerator.command), commands.end())
        << "accelerator for " << accelerator.command;
  }
}

TEST(ResourceTablesTest, ImagesHaveTheSizesTheWindowsExpect) {
  for (const LanguageTables& tables : QuillmateBuiltinResources()) {
    for (const Image& icon : tables.icons) {
      // The program's icon and the e-mail message settings' picture are large icons.
      const std::uint32_t side = icon.id == IDR_MAINFRAME || icon.id == IDI_EMAIL_MESSAGE ? 32 : 16;
      EXPECT_EQ(PngSize(icon), std::pair(side, side)) << "icon " << icon.id;
    }
    for (const Image& bitmap : tables.bitmaps) {
      // Bitmaps are 32 x 32 unless their id is named in one of the exceptions below.
      std::pair<std::uint32_t, std::uint32_t> size{32, 32};
      if (bitmap.id == IDB_HEADER_TYPE || bitmap.id == IDB_HEADER_GROUP) size = {16, 16};
      if (bitmap.id == IDB_ABOUT) size = {496, 328};
      EXPECT_EQ(PngSize(bitmap), size) << "bitmap " << bitmap.id;
    }
    for (const Image& cursor : tables.cursors) {
      EXPECT_EQ(PngSize(cursor), std::pair(32u, 32u)) << "cursor " << cursor.id;
    }
  }
  // Everything the tree, the toolbar, the list, the editors and the About dialog load is there.
  for (UINT id : {IDR_MAINFRAME, IDI_NODE_MACHINE, IDI_NODE_CONTACT, IDI_NODE_GROUP, IDI_NODE_FAX, IDI_NODE_EMAIL,
                  IDI_NODE_SERVER, IDI_NODE_PCFAX, IDI_NODE_MACHINE_OFF, IDI_NODE_CONTACT_OFF, IDI_NODE_GROUP_OFF,
                  IDI_NODE_FAX_OFF, IDI_NODE_EMAIL_OFF, IDI_NODE_SERVER_OFF, IDI_SORT_ASCENDING, IDI_SORT_DESCENDING,
                  IDI_EMAIL_MESSAGE}) {
    // The loops above measure only the images that are in the tables and would pass if one were
    // left out, hence the lookup by id.
    EXPECT_TRUE(Module().Contains(ResType::Icon, id, LANG_ENGLISH_US)) << "icon " << id;
  }
  for (UINT id : {IDB_TOOLBAR_NEW_MACHINE, IDB_TOOLBAR_NEW_PCFAX, IDB_TOOLBAR_EDIT, IDB_TOOLBAR_SAVE_ALL,
                  IDB_TOOLBAR_COPY, IDB_TOOLBAR_PASTE, IDB_TOOLBAR_DELETE, IDB_TOOLBAR_UNDO, IDB_TOOLBAR_REDO,
                  IDB_TOOLBAR_SEARCH, IDB_HEADER_TYPE, IDB_HEADER_GROUP, IDB_ABOUT}) {
    EXPECT_TRUE(Module().Contains(ResType::Bitmap, id, LANG_ENGLISH_US)) << "bitmap " << id;
  }
}

TEST(ResourceTablesTest, VersionIsOneZeroZeroZero) {
  const VersionInfo* version = Module().FindVersion(VS_VERSION_INFO, LANG_ENGLISH_US);
  ASSERT_NE(version, nullptr);
  const std::array<WORD, 4> expected{1, 0, 0, 0};
  EXPECT_EQ(version->fileVersion, expected);
  EXPECT_EQ(version->productVersion, expected);
  // Stays empty if no entry has the wanted key, and then the last check fails. The version is kept
  // twice, as numbers and as text, and both must be changed together.
  std::u16string productVersion;
  for (const VersionString& entry : version->strings) {
    if (std::u16string_view(entry.key) == u"ProductVersion") productVersion = entry.value;
  }
  EXPECT_EQ(productVersion, u"1, 0, 0, 0");
}

}  // namespace
