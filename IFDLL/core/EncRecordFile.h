// A record stream kept inside an enciphered container: the Unicode record file reads and
// writes its stream as the container's plain payload. The PC-Fax book and the backup
// file are both such files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "IFDLL/core/EncFile.h"
#include "IFDLL/core/UnicodeFile.h"

class CEncRecordFile : public CUnicodeFile, public CEncFile {
 protected:
  void ReserveStream(std::uint64_t bytes) override { ReservePayload(bytes); }
  std::span<const BYTE> PlainStream() override { return PayloadView(); }
  BYTE* StreamSpace(std::size_t bytes) override { return PayloadSpace(bytes); }
};
