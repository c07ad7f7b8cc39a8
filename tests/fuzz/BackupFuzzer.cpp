// The backup reader on hostile files. The first byte says what the rest is: the whole
// file as it lies on disk, or a plain record stream, which is put into a valid container
// under the key of no password first so that the stream's reader is reached.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/GBKFile.h"
#include "IFDLL/core/GBKUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::filesystem::path backup = fuzz::Root() / "machine.qbk";
  static const auto key = *CGBKFile::MakeKey(u"", 1252, kDefaultBackupKey);
  static CDumpLog log(fuzz::Root() / "none.ini", fuzz::Root() / "none.log", CDumpLog::SystemClock());
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1) {
    fuzz::WriteFile(backup, fuzz::Container(CGBKFile::kSignature, CGBKFile::kCheckBlock, key, rest));
  } else {
    fuzz::WriteFile(backup, rest);
  }
  CAbifData store;
  char16_t password[CGBKUtil::kPasswordBufferSize] = {};
  CGBKUtil(log, 1252, kDefaultBackupKey).Restore(backup, store, 0, password);
  return 0;
}
