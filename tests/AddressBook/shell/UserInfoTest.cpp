/*
 * Exercises the address book's stored settings from both sides: raw registry bytes go in and a
 * CUserInfo getter reads them, or a CUserInfo setter runs and the raw value is read back. The
 * column table helpers and DeviceUriHost are also checked on their own, without a registry. Tests
 * that touch the registry hold a TempRoot, and table-driven ones make a new one for each case, so
 * a case expecting an absent value sees nothing left by an earlier one. DestType and DeviceURI
 * also get a machine-wide value in some cases, because their getters fall back to it. The last
 * test removes the profile key's name from the resources and checks what remains of every getter
 * and setter it calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AddressBook/settings/ColumnData.h"
#include "AddressBook/settings/UserInfo.h"
#include "ShellTestSupport.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "support/TempRoot.h"

namespace {

using shelltest::Bytes;
using shelltest::kProfileKey;
using shelltest::U32s;
constexpr qm::RegHive kUser = qm::RegHive::CurrentUser;

// A failed read is reported with the value's name but doesn't stop the test, since a gtest ASSERT
// can't be used in a function that returns a value.
std::vector<BYTE> StoredBinary(std::u16string_view name) {
  std::vector<BYTE> bytes;
  EXPECT_EQ(qm::RegReadBinary(kUser, kProfileKey, name, bytes), 0u) << qm::Utf16ToUtf8(name);
  return bytes;
}

// ColumnData records: {id, width} pairs as 8-byte records.
std::vector<BYTE> ColumnRecords(std::initializer_list<std::pair<WORD, INT>> records) {
  std::vector<BYTE> bytes;
  for (auto [id, width] : records) {
    // The id is widened to 32 bits, so the half-word after it is zero: {16, 80} becomes 10 00 00
    // 00 50 00 00 00. The cast lets a negative width through the braces, and -5 is stored as FB FF
    // FF FF.
    const auto record = U32s({id, static_cast<DWORD>(width)});
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

TEST(ColumnTable, DefaultsHaveEighteenColumnsWithTitlesWidthsAndOrder) {
  // Both vectors start with the wrong size and content, which shows that InitColumnTable replaces
  // what it is given instead of appending to it.
  std::vector<ColumnId> visible{9, 9};
  std::vector<_COLUMNDATA> table(3);
  InitColumnTable(visible, table);
  // Display order is not id order: 16 and 17 stand before 5. The table itself stays indexed by id.
  EXPECT_EQ(visible, (std::vector<ColumnId>{0, 1, 2, 3, 4, 16, 17, 5}));
  const std::pair<INT, std::u16string> expected[COLUMN_COUNT] = {
      {25, u"Type"},
      {25, u"Register / Group"},
      {70, u"ID"},
      {150, u"Name"},
      {150, u"Register / Group Information"},
      {150, u"Updated On"},
      {150, u"Fax Number"},
      {150, u"Email Address"},
      {150, u"Server Type"},
      {150, u"Server Name / IP Address"},
      {150, u"Share Name"},
      {150, u"Path"},
      {150, u"Login Name"},
      {150, u"Port Number"},
      {150, u"Company"},
      {150, u"Note"},
      {75, u"Index Key"},
      {75, u"Favorite"},
  };
  // This has to be fatal, because the loop below indexes the table up to COLUMN_COUNT.
  ASSERT_EQ(table.size(), COLUMN_COUNT);
  for (ColumnId id = 0; id < COLUMN_COUNT; ++id) {
    EXPECT_EQ(table[id].id, id);
    EXPECT_EQ(table[id].width, expected[id].first) << id;
    EXPECT_EQ(table[id].title, expected[id].second) << id;
    EXPECT_EQ(GetColumnTitle(id), expected[id].second) << id;
  }
  // 18 is the first id past the end; it gives an empty title and width 0.
  EXPECT_EQ(GetColumnTitle(18), u"");
  EXPECT_EQ(DefaultColumnWidth(18), 0);
}

// In `stored`, nullopt means the value is not written at all, while an empty vector is written
// with no bytes. `widths` lists just the columns worth checking, which may include hidden ones.
struct ColumnLoadCase {
  const char* name;
  std::optional<std::vector<BYTE>> stored;
  BOOL applied;
  std::vector<ColumnId> visible;
  std::vector<std::pair<ColumnId, INT>> widths;
};

TEST(UserInfo, LoadColumnDataTable) {
  // Columns 0 and 1 always lead the expected order: stored ids 16, 2, 3 load as 0, 1, 16, 2, 3,
  // and 5, 1, 0 load as 0, 1, 5 with the stored widths 30 and 40 still applied. Column 5 in the
  // first of these is hidden and keeps its default 150. An absent or empty value returns FALSE and
  // leaves the defaults.
  const ColumnLoadCase cases[] = {
      {"absent", std::nullopt, FALSE, {0, 1, 2, 3, 4, 16, 17, 5}, {{0, 25}, {2, 70}}},
      {"empty", std::vector<BYTE>{}, FALSE, {0, 1, 2, 3, 4, 16, 17, 5}, {{0, 25}, {2, 70}}},
      {"without 0 and 1",
       ColumnRecords({{16, 80}, {2, 60}, {3, 200}}),
       TRUE,
       {0, 1, 16, 2, 3},
       {{0, 25}, {1, 25}, {16, 80}, {2, 60}, {3, 200}, {5, 150}}},
      {"0 and 1 stored late", ColumnRecords({{5, 99}, {1, 40}, {0, 30}}), TRUE, {0, 1, 5}, {{0, 30}, {1, 40}, {5, 99}}},
      {"unknown ids skipped", ColumnRecords({{18, 10}, {0xFFFF, 10}, {17, 33}}), TRUE, {0, 1, 17}, {{17, 33}}},
      {"negative width", ColumnRecords({{4, -5}}), TRUE, {0, 1, 4}, {{4, -5}}},
      {"trailing partial record ignored",
       [] {
         // Eleven bytes make one whole record and three spare bytes. The spare ones begin with 7,
         // so reading them as a record would show column 7 or change its width from 150.
         auto b = ColumnRecords({{6, 120}});
         b.insert(b.end(), {7, 0, 0});
         return b;
       }(),
       TRUE,
       {0, 1, 6},
       {{6, 120}, {7, 150}}},
      {"unused half-word ignored", Bytes({3, 0, 0xAA, 0xBB, 90, 0, 0, 0}), TRUE, {0, 1, 3}, {{3, 90}}},
  };
  for (const auto& c : cases) {
    qm::test::TempRoot root;
    if (c.stored) {
      ASSERT_EQ(qm::RegWriteBinary(kUser, kProfileKey, u"ColumnData", *c.stored), 0u);
    }
    std::vector<ColumnId> visible;
    std::vector<_COLUMNDATA> table;
    // LoadColumnData works on a table that already holds the defaults, which is where widths
    // without a stored record come from.
    InitColumnTable(visible, table);
    EXPECT_EQ(CUserInfo().LoadColumnData(visible, table), c.applied) << c.name;
    EXPECT_EQ(visible, c.visible) << c.name;
    for (auto [id, width] : c.widths) EXPECT_EQ(table[id].width, width) << c.name << " column " << id;
  }
}

TEST(UserInfo, SaveColumnDataWritesOneRecordPerVisibleColumnAndReadsBack) {
  qm::test::TempRoot root;
  std::vector<ColumnId> visible;
  std::vector<_COLUMNDATA> table;
  InitColumnTable(visible, table);
  // 16 stands before 9 so that the saved records can be seen to follow the visible order, not the
  // ids. 0 and 1 come first because loading puts them there, and the comparison after reading back
  // relies on that.
  visible = {0, 1, 16, 9};
  table[16].width = 88;
  table[9].width = 301;
  ASSERT_TRUE(CUserInfo().SaveColumnData(visible, table));
  EXPECT_EQ(StoredBinary(u"ColumnData"), ColumnRecords({{0, 25}, {1, 25}, {16, 88}, {9, 301}}));

  // Fresh vectors keep the edited ones from hiding a failed load. Records carry no titles, so the
  // title checked below comes from InitColumnTable.
  std::vector<ColumnId> loadedVisible;
  std::vector<_COLUMNDATA> loadedTable;
  InitColumnTable(loadedVisible, loadedTable);
  ASSERT_TRUE(CUserInfo().LoadColumnData(loadedVisible, loadedTable));
  EXPECT_EQ(loadedVisible, visible);
  EXPECT_EQ(loadedTable[9].width, 301);
  EXPECT_EQ(loadedTable[9].title, u"Server Name / IP Address");
}

TEST(UserInfo, ConfigTable) {
  // Only a value of exactly 16 bytes is used: 12, 20 or 0 bytes give the defaults {1, 1, 1, 0} as
  // a whole, with no field taken from the stored data. The DWORDs are read as signed, so
  // 0xFFFFFFFF is -1.
  const std::pair<std::optional<std::vector<BYTE>>, UserConfig> cases[] = {
      {std::nullopt, {1, 1, 1, 0}},
      {U32s({0, 0, 2, 1}), {0, 0, 2, 1}},
      {U32s({1, 1, 0xFFFFFFFF, 0x80000000}), {1, 1, -1, INT32_MIN}},
      {U32s({0, 0, 2}), {1, 1, 1, 0}},
      {U32s({0, 0, 2, 1, 7}), {1, 1, 1, 0}},
      {std::vector<BYTE>{}, {1, 1, 1, 0}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [stored, expected] = cases[i];
    qm::test::TempRoot root;
    if (stored) {
      ASSERT_EQ(qm::RegWriteBinary(kUser, kProfileKey, u"Config", *stored), 0u);
    }
    // No case expects 9, so a field that GetConfig left untouched would fail. An absent or wrongly
    // sized value still returns TRUE.
    UserConfig config{9, 9, 9, 9};
    EXPECT_TRUE(CUserInfo().GetConfig(config));
    const auto index = &stored - &cases[0].first;
    EXPECT_EQ(config.machineAccess, expected.machineAccess) << index;
    EXPECT_EQ(config.realTimeSearch, expected.realTimeSearch) << index;
    EXPECT_EQ(config.speedDialRule, expected.speedDialRule) << index;
    EXPECT_EQ(config.flags, expected.flags) << index;
  }
}

TEST(UserInfo, SetConfigWritesSixteenBytes) {
  qm::test::TempRoot root;
  ASSERT_TRUE(CUserInfo().SetConfig({1, 0, 2, CONFIG_FLAG_HIDE_CONNECT_CAUTION}));
  // The final 1 also pins the stored bit of CONFIG_FLAG_HIDE_CONNECT_CAUTION.
  EXPECT_EQ(StoredBinary(u"Config"), U32s({1, 0, 2, 1}));
}

TEST(UserInfo, LastFileNameTable) {
  // The bytes are little-endian UTF-16 and the text ends at the first zero unit, so a, 0, b reads
  // as "a". In the last case D83D DE00 is a surrogate pair that must survive as one character.
  const std::pair<std::optional<std::vector<BYTE>>, std::u16string> cases[] = {
      {std::nullopt, u""},
      {Bytes({'a', 0, '.', 0, 'q', 0, 0, 0}), u"a.q"},
      {Bytes({'a', 0, 0, 0, 'b', 0, 0, 0}), u"a"},
      {Bytes({'a', 0, 'b', 0}), u"ab"},       // no terminator: every unit stored
      {Bytes({'a', 0, 'b', 0, 'c'}), u"ab"},  // an odd byte is not a unit
      {Bytes({0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0}), u"\u00e9\U0001F600"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [stored, expected] = cases[i];
    qm::test::TempRoot root;
    if (stored) {
      ASSERT_EQ(qm::RegWriteBinary(kUser, kProfileKey, u"LastFileName", *stored), 0u);
    }
    // The old text must be gone even when nothing is stored.
    std::u16string path = u"old";
    EXPECT_TRUE(CUserInfo().GetLastFileName(path));
    EXPECT_EQ(path, expected) << i;
  }
}

TEST(UserInfo, SetLastFileNameStoresTextWithTerminator) {
  qm::test::TempRoot root;
  ASSERT_TRUE(CUserInfo().SetLastFileName(u"/d/\u00e9.qad"));
  EXPECT_EQ(StoredBinary(u"LastFileName"),
            Bytes({'/', 0, 'd', 0, '/', 0, 0xE9, 0, '.', 0, 'q', 0, 'a', 0, 'd', 0, 0, 0}));
  // An empty path is stored as the two-byte terminator alone, replacing the earlier value rather
  // than deleting it.
  ASSERT_TRUE(CUserInfo().SetLastFileName(u""));
  EXPECT_EQ(StoredBinary(u"LastFileName"), Bytes({0, 0}));
}

struct DestTypeCase {
  std::optional<DWORD> profile;
  std::optional<std::string> machine;  // REGEDIT4 datum
  int expected;
};

TEST(UserInfo, DestTypeFallsBackToMachineWideValue) {
  // A profile value wins over the machine's, and 0 counts as a value: profile 0 with machine 1
  // gives 0. Profile 0xFFFFFFFF equals -1, the unset result, so the machine's 0 is taken instead.
  const DestTypeCase cases[] = {
      {std::nullopt, std::nullopt, -1},
      {std::nullopt, "dword:00000001", 1},
      {0xFFFFFFFF, "dword:00000000", 0},
      {0, "dword:00000001", 0},
      {1, std::nullopt, 1},
      {std::nullopt, "\"1\"", -1},  // not a DWORD
  };
  for (const auto& c : cases) {
    qm::test::TempRoot root;
    if (c.profile) {
      ASSERT_EQ(qm::RegWriteDword(kUser, kProfileKey, u"DestType", *c.profile), 0u);
    }
    if (c.machine)
      shelltest::WriteMachineHive({{"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate", "DestType", *c.machine}});
    EXPECT_EQ(CUserInfo().GetDestType(), c.expected) << (&c - cases);
  }
}

TEST(UserInfo, DeviceUriHostTable) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"http://192.168.1.5:80/aio-svc/abook", u"192.168.1.5"},
      {u"http://printer.local", u"printer.local"},
      {u"http://printer.local/path", u"printer.local/path"},
      {u"192.168.1.5", u"192.168.1.5"},
      {u"HTTP://host:80", u"HTTP://host:80"},
      {u"http://[fe80::1]:80", u"[fe80::1]"},
      {u"http://[fe80::1%eth0]", u"[fe80::1%eth0]"},
      {u"http://[fe80::1", u"[fe80::1"},
      {u"http://", u""},
      {u"[fe80::1]", u"[fe80::1]"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [stored, host] = cases[i];
    EXPECT_EQ(DeviceUriHost(stored), host) << qm::Utf16ToUtf8(stored);
  }
}

TEST(UserInfo, DeviceUriFromProfileElseMachineWideUnchanged) {
  struct Case {
    std::optional<std::u16string> profile;
    std::optional<std::string> machine;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"http://[fe80::1]:80", std::nullopt, u"[fe80::1]"},
      {u"", "\"10.0.0.1\"", u""},
      {std::nullopt, "\"http://10.0.0.1:80\"", u"http://10.0.0.1:80"},
      {std::nullopt, std::nullopt, u""},
      {u"DUMMY_DATA", "\"10.0.0.2\"", u"10.0.0.2"},
  };
  for (const auto& c : cases) {
    qm::test::TempRoot root;
    if (c.profile) {
      ASSERT_EQ(qm::RegWriteString(kUser, kProfileKey, u"DeviceURI", *c.profile), 0u);
    }
    if (c.machine)
      shelltest::WriteMachineHive({{"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate", "DeviceURI", *c.machine}});
    EXPECT_EQ(CUserInfo().GetDeviceURI(), c.expected) << (&c - cases);
  }
}

TEST(UserInfo, DiscoveryTimeOutOutsideOneToSixtyReadsAsFour) {
  // Both ends of the range are valid. Values outside it are not clamped to the nearer end: 61
  // gives 4, not 60.
  const std::pair<std::optional<DWORD>, int> cases[] = {
      {std::nullopt, 4}, {0, 4}, {61, 4}, {60, 60}, {1, 1}, {0xFFFFFFFF, 4}, {30, 30},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [stored, expected] = cases[i];
    qm::test::TempRoot root;
    if (stored) {
      ASSERT_EQ(qm::RegWriteDword(kUser, kProfileKey, u"DiscoveryTimeOut", *stored), 0u);
    }
    EXPECT_EQ(CUserInfo().GetDiscoveryTimeOut(), expected) << i;
  }
}

TEST(UserInfo, PlainValuesHaveTheirDefaultsAndRoundTrip) {
  qm::test::TempRoot root;
  CUserInfo info;
  EXPECT_EQ(info.GetConTypeSave(), 1);
  EXPECT_EQ(info.GetCommunityName(), u"public");
  EXPECT_EQ(info.GetSubnet(), u"");
  EXPECT_EQ(info.GetDebugFlag(), 0);

  // Any nonzero argument is meant as true, so 5 reads back as 1.
  EXPECT_TRUE(info.SetConTypeSave(5));
  EXPECT_EQ(info.GetConTypeSave(), 1);
  EXPECT_TRUE(info.SetConTypeSave(FALSE));
  EXPECT_EQ(info.GetConTypeSave(), 0);
  EXPECT_TRUE(info.SetDestType(1));
  EXPECT_EQ(info.GetDestType(), 1);
  EXPECT_TRUE(info.SetDeviceURI(u"10.1.2.3"));
  EXPECT_EQ(info.GetDeviceURI(), u"10.1.2.3");
  EXPECT_TRUE(info.SetCommunityName(u"private"));
  EXPECT_EQ(info.GetCommunityName(), u"private");
  EXPECT_TRUE(info.SetDiscoveryTimeOut(12));
  EXPECT_EQ(info.GetDiscoveryTimeOut(), 12);
  EXPECT_TRUE(info.SetSubnet(u"192.168.0.0/24"));
  EXPECT_EQ(info.GetSubnet(), u"192.168.0.0/24");
  // GetDebugFlag has already returned 0 on this same object, so getting 3 now shows that it reads
  // the registry again.
  ASSERT_EQ(qm::RegWriteDword(kUser, kProfileKey, u"DebugFlag", 3), 0u);
  EXPECT_EQ(info.GetDebugFlag(), 3);

  // The values live directly in the profile key under their string-table names.
  std::vector<std::u16string> names;
  ASSERT_EQ(qm::RegEnumValues(kUser, kProfileKey, names), 0u);
  // Names are expected in the order they were first written. ConTypeSave was set twice but appears
  // once, and the getters called before the setters created no values.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"ConTypeSave", u"DestType", u"DeviceURI", u"CommunityName",
                                                u"DiscoveryTimeOut", u"Subnet", u"DebugFlag"}));
}

TEST(UserInfo, WithoutProfileKeyGettersGiveTheirFallbackAndSettersWriteNothing) {
  qm::test::TempRoot root;
  // Written while the key's name is still available, this 0 is a marker: a getter that still
  // reached the key would return it, while -1 is expected below.
  ASSERT_EQ(qm::RegWriteDword(kUser, kProfileKey, u"ConTypeSave", 0), 0u);
  shelltest::ScopedAppResources resources(shelltest::ResourcesWithoutProfileKey());
  CUserInfo info;
  std::vector<ColumnId> visible;
  std::vector<_COLUMNDATA> table;
  InitColumnTable(visible, table);
  EXPECT_FALSE(info.LoadColumnData(visible, table));
  EXPECT_FALSE(info.SaveColumnData(visible, table));
  UserConfig config{7, 7, 7, 7};
  EXPECT_FALSE(info.GetConfig(config));
  // Without the key GetConfig returns FALSE and leaves the caller's fields alone, unlike a missing
  // Config value, which fills in the defaults and returns TRUE.
  EXPECT_EQ(config.machineAccess, 7);
  EXPECT_FALSE(info.SetConfig({}));
  std::u16string path;
  EXPECT_FALSE(info.GetLastFileName(path));
  EXPECT_FALSE(info.SetLastFileName(u"x"));
  EXPECT_EQ(info.GetDestType(), -1);
  EXPECT_FALSE(info.SetDestType(1));
  EXPECT_EQ(info.GetDeviceURI(), u"");
  EXPECT_FALSE(info.SetDeviceURI(u"h"));
  // Here the fallback is -1, not the 1 given when the key is known but the value is absent.
  EXPECT_EQ(info.GetConTypeSave(), -1);
  EXPECT_FALSE(info.SetConTypeSave(TRUE));
  EXPECT_EQ(info.GetCommunityName(), u"public");
  EXPECT_FALSE(info.SetCommunityName(u"c"));
  EXPECT_EQ(info.GetDiscoveryTimeOut(), 4);
  EXPECT_FALSE(info.SetDiscoveryTimeOut(9));
  EXPECT_EQ(info.GetSubnet(), u"");
  EXPECT_FALSE(info.SetSubnet(u"s"));
  EXPECT_EQ(info.GetDebugFlag(), 0);

  std::vector<std::u16string> names;
  // The key is named by the test's own constant, so it can be listed while the resources are still
  // swapped. Finding just the marker proves that no setter wrote there.
  ASSERT_EQ(qm::RegEnumValues(kUser, kProfileKey, names), 0u);
  EXPECT_EQ(names, std::vector<std::u16string>{u"ConTypeSave"});
}

}  // namespace
