// The registry's hive reader on hostile files: the input is the user hive, and every key
// and every value in it is read back as each type.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/base/FileUtil.h"
#include "platform/base/Registry.h"

namespace {

void ReadKey(const std::u16string& key, int depth) {
  std::vector<std::u16string> names;
  if (qm::RegEnumValues(qm::RegHive::CurrentUser, key, names) == 0) {
    for (const std::u16string& name : names) {
      DWORD number = 0;
      std::u16string text;
      std::vector<BYTE> bytes;
      qm::RegReadDword(qm::RegHive::CurrentUser, key, name, number);
      qm::RegReadString(qm::RegHive::CurrentUser, key, name, text);
      qm::RegReadBinary(qm::RegHive::CurrentUser, key, name, bytes);
    }
  }
  if (depth == 8 || qm::RegEnumKeys(qm::RegHive::CurrentUser, key, names) != 0) return;
  for (const std::u16string& name : names) ReadKey(key.empty() ? name : key + u"\\" + name, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path hive = [] {
    const std::filesystem::path path = qm::RegHivePath(qm::RegHive::CurrentUser);
    qm::EnsureFolder(path.parent_path());
    return path;
  }();
  fuzz::WriteFile(hive, std::span<const std::uint8_t>(data, size));
  ReadKey(u"", 0);
  qm::RegHiveProblem(qm::RegHive::CurrentUser);
  return 0;
}
