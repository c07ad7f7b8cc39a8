// The PC-Fax book file ("qad"): an enciphered container of the PC-Fax kind holding a
// record stream of PC-Fax entries (type 1) and then PC-Fax groups (type 2).
//
// A new object is a plain file (container mode off), which is how a book lock uses it;
// every content operation calls SetUpContainer before opening.
#pragma once

#include <vector>

#include "IFDLL/core/EncRecordFile.h"

class CGADFile : public CEncRecordFile {
 public:
  static constexpr WORD kMyFaxType = 1;
  static constexpr WORD kMyFaxGroupType = 2;
  // The plain signature that marks a PC-Fax book container.
  static constexpr BYTE kSignature[] = {0x84, 0xFE, 0x48, 0xF6, 0x85, 0x42, 0x63, 0x15};
  // Enciphered first in every PC-Fax book, so a wrong key shows before any content is used.
  static constexpr BYTE kCheckBlock[] = {0x51, 0x41, 0x44, 0x2D, 0x42, 0x4F, 0x4F, 0x4B};

  CGADFile() = default;

  // Container mode on, the PC-Fax signature and check block, and the key in force
  // (library setting Keys/PcFaxBook, else the built-in default).
  void SetUpContainer();
  // True when the container's plain content holds no byte (a new or 0-byte file).
  bool IsContentEmpty();

  // The longest valid book for a store with the limits of `store`: as many of the longest
  // entries and groups as the record limits allow (or the store's, when raised above
  // them). A longer file is refused before any of it is read.
  static std::uint64_t MaxStreamBytes(const CAbifData& store);
  DWORD ReadData(CAbifData& store) override;

 protected:
  DWORD ReadRecord(WORD type, CAbifData& store) override;
  // All PC-Fax entries, then all PC-Fax groups; the machine's lists are not stored.
  void WriteRecords(const CAbifData& store) override;

 private:
  DWORD ReadMyFax(CAbifData& store);
  DWORD ReadMyFaxGroup(CAbifData& store);
  void WriteMyFax(const CAbifMyFaxData& entry);
  void WriteMyFaxGroup(const CAbifMyFaxGroupData& group);

  // Kept from record to record, so that reading a record allocates nothing.
  RecordHead m_head;
  std::vector<WORD> m_members;
};
