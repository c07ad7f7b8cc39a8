// The PC-Fax book reader on hostile files. The first byte says what the rest is: the whole
// file as it lies on disk, or a plain record stream, which is put into a valid container
// first so that the stream's reader is reached.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FuzzSupport.h"
#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/GADFile.h"
#include "IFDLL/core/GADUtil.h"
#include "IFDLL/core/LibrarySettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::filesystem::path book = fuzz::Root() / "book.qad";
  static const std::vector<BYTE> key = GetPcFaxBookKey();
  static CDumpLog log(fuzz::Root() / "none.ini", fuzz::Root() / "none.log", CDumpLog::SystemClock());
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1) {
    fuzz::WriteFile(book, fuzz::Container(CGADFile::kSignature, CGADFile::kCheckBlock, key, rest));
  } else {
    fuzz::WriteFile(book, rest);
  }
  CAbifData store;
  CGADUtil(log).Read(book, store);
  return 0;
}
