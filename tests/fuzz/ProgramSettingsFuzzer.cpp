// The program's settings on a hostile user hive: the input is the hive file, and every
// setting the program reads at start-up (columns, configuration, last book, connection,
// discovery, window placement and bars) is read from it and used as the program uses it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "AddressBook/settings/FrameSettings.h"
#include "AddressBook/settings/UserInfo.h"
#include "FuzzSupport.h"
#include "platform/base/FileUtil.h"
#include "platform/base/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path hive = [] {
    fuzz::Root();
    const std::filesystem::path path = qm::RegHivePath(qm::RegHive::CurrentUser);
    qm::EnsureFolder(path.parent_path());
    return path;
  }();
  fuzz::WriteFile(hive, std::span<const std::uint8_t>(data, size));

  CUserInfo settings;
  std::vector<ColumnId> visible;
  std::vector<_COLUMNDATA> table(COLUMN_COUNT);
  settings.LoadColumnData(visible, table);
  UserConfig config;
  settings.GetConfig(config);
  std::u16string text;
  settings.GetLastFileName(text);
  settings.GetDebugFlag();
  settings.GetDestType();
  settings.GetDeviceURI();
  settings.GetConTypeSave();
  settings.GetCommunityName();
  settings.GetDiscoveryTimeOut();
  settings.GetSubnet();

  const RectL workArea{0, 0, 1279, 1023};
  const std::optional<FramePlacement> placement = LoadFramePlacement();
  ChooseFramePlacement(placement, workArea);
  if (placement) {
    ChooseFirstWindowLayout(workArea, placement->treePane.cx, placement->listPane.cx, placement->listPane.cy,
                            {placement->treePane.cy, 0});
  }
  LoadToolbarVisibility();
  return 0;
}
