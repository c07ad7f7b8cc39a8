// The import's CSV readers on hostile files: the first line (the column titles) and every
// row into records of each destination kind, in ANSI and UTF-8 files alike.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/ImportTypes.h"
#include "platform/base/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::filesystem::path file = fuzz::Root() / "in.csv";
  static const std::u16string path = qm::Utf8ToUtf16(file.string());
  static CDumpLog log(fuzz::Root() / "none.ini", fuzz::Root() / "none.log", CDumpLog::SystemClock());
  // The first byte picks the code page of ANSI files, the kind and the title row.
  static constexpr UINT kCodePages[] = {1252, 936, 950, 949, 874, 1258};
  static constexpr int kKinds[] = {IMPKIND_FAX, IMPKIND_PCFAX, IMPKIND_CONTACT};
  const UINT codePage = kCodePages[data[0] % 6];
  const int kind = kKinds[(data[0] >> 3) % 3];
  fuzz::WriteFile(file, std::span<const std::uint8_t>(data + 1, size - 1));

  std::vector<std::u16string> titles;
  ReadCsvFirstLine(path, titles, log, codePage);
  const CsvColumnMap map = {0, 1, 2, 3, 4};
  CAbifData store;
  ReadCsvAll(path, kind, store, map, (data[0] & 0x80) ? TRUE : FALSE, log, codePage);
  return 0;
}
