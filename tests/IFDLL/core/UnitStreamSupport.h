// Helpers of the record stream tests: how the library opens its stream files, a whole
// book written to or read from one, and the plain content of a stream file as 16-bit
// units, joined with +, turned into the little-endian bytes a file holds and back, and
// read whole from an open file.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/File.h"
#include "IFDLL/core/UnicodeFile.h"
#include "platform/base/WinTypes.h"

namespace streamtest {

using Bytes = std::vector<BYTE>;
using Units = std::vector<WORD>;

inline constexpr UINT kWriteFlags =
    CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyWrite;
inline constexpr UINT kReadFlags = CFile::modeRead | CFile::shareDenyNone;

// Writes `data` as the whole content of `file` (set up, not open) at `path`; the status.
inline DWORD WriteBook(CUnicodeFile& file, const std::filesystem::path& path, const CAbifData& data) {
  file.Open(path, kWriteFlags);
  const DWORD status = file.WriteData(data);
  file.Close();
  return status;
}

// Reads the whole content of `file` (set up, not open) at `path` into `data`; the status.
inline DWORD ReadBook(CUnicodeFile& file, const std::filesystem::path& path, CAbifData& data) {
  file.Open(path, kReadFlags);
  const DWORD status = file.ReadData(data);
  file.Close();
  return status;
}

inline Units TextUnits(std::u16string_view text) { return Units(text.begin(), text.end()); }

inline Units operator+(Units a, const Units& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Bytes ToBytes(const Units& units) {
  Bytes bytes;
  for (WORD unit : units) {
    bytes.push_back(static_cast<BYTE>(unit));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  return bytes;
}

inline Units ToUnits(const Bytes& bytes) {
  Units units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<WORD>(bytes[i] | bytes[i + 1] << 8));
  return units;
}

// Everything `file` (open for reading) holds, from its start.
inline Bytes ReadAll(CFile& file) {
  Bytes bytes(static_cast<std::size_t>(file.Seek(0, CFile::end)));
  file.SeekToBegin();
  bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  return bytes;
}

}  // namespace streamtest
