// The record stream inside PC-Fax book and backup files: 16-bit little-endian units,
// the header "HEADER_2000" and 0x0004, then records (a type word, fields each followed by
// 0x0003, then 0x0004) up to the end of the content or a type word 0.
//
// ReadData and WriteData run the stream's skeleton; a file kind supplies its record types
// through ReadRecord and WriteRecords, built from the field readers and writers here.
// All reads and writes go through the file's operations, so in a file that is also a
// CEncFile they reach the container's plain payload.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/File.h"
#include "IFDLL/core/RecordFields.h"

class CUnicodeFile : public virtual CFile {
 public:
  static constexpr WORD kFieldEnd = 0x0003;
  static constexpr WORD kRecordEnd = 0x0004;  // also ends the header
  static constexpr WORD kDataEnd = 0x0000;    // in the place of a record type
  static constexpr std::u16string_view kHeaderText = u"HEADER_2000";
  // The byte range a writer locks while it rewrites the stream.
  static constexpr std::uint64_t kWriteLockLength = 0xFFFFFFFF;
  // Bounds of the head's texts, in UTF-16 units and UTF-8 bytes.
  static constexpr std::size_t kHeadNameUnits = 64;
  static constexpr std::size_t kHeadNameBytes = 64;
  static constexpr std::size_t kHeadShortTextUnits = 20;
  static constexpr std::size_t kHeadShortTextBytes = 20;

  // Units of the longest fields and heads as written and read: a text field of at most
  // `maxUnits` units and its field end; a word field; a time field; a record head (type
  // word, number, name, short text, tolerant word).
  static constexpr std::size_t TextFieldUnits(std::size_t maxUnits) { return maxUnits + 1; }
  static constexpr std::size_t kWordFieldUnits = 2;
  static constexpr std::size_t kTimeFieldUnits = 5;
  static constexpr std::size_t kMaxHeadUnits =
      1 + kWordFieldUnits + (kHeadNameUnits + 1) + (kHeadShortTextUnits + 1) + kWordFieldUnits;
  // Bytes of the header, and of the header plus a data end after the last record.
  static constexpr std::uint64_t kHeaderBytes = 2 * (kHeaderText.size() + 1);
  static constexpr std::uint64_t kFrameBytes = kHeaderBytes + 2;
  // Bytes of the records a file may hold for a list with the limit `limit`: the kind's
  // record limit `defaultLimit`, or the list's own when the caller raised it, of at most
  // `units` units each. A file with more records than a lower limit still reads up to it.
  static std::uint64_t RecordBytes(INT limit, INT defaultLimit, std::size_t units) {
    return static_cast<std::uint64_t>(std::max(limit, defaultLimit)) * units * 2;
  }

  // The fields that the numbered records of both file kinds start with: the number, the
  // name, a short text (a PC-Fax book's short name, a backup's index key) and the tolerant
  // word (0 in a PC-Fax book, a backup's favourite flag).
  struct RecordHead {
    WORD number = 0;
    std::u16string name;
    std::u16string shortText;
    WORD word = 0;
    // False when the tolerant word was missing: the record is then dropped without error.
    bool complete = false;
  };

  // Empties the store, checks the header, reads records until the data ends and sorts
  // the store (also after an error). Returns 0, ABIF_ERR_FORMAT or ABIF_ERR_LIMIT; the
  // records read before an error stay. File failures throw CFileException.
  virtual DWORD ReadData(CAbifData& store);
  // Writes the store sorted (through a sorted copy with the default limits when a list is
  // unsorted), with the whole file locked, and flushes. Returns 0; failures throw.
  virtual DWORD WriteData(const CAbifData& store);
  // Seeks to the start and checks the header: 0 or ABIF_ERR_FORMAT.
  virtual DWORD ReadHeader();
  // Truncates the content to 0 and writes the header.
  virtual void WriteHeader();

  // Reads 2 bytes; 0 when fewer were left.
  WORD ReadStreamWord();
  // The longest start of `text` whose UTF-8 size, counted unit by unit (surrogate halves
  // 3 bytes each), is at most `budget` bytes; stops at the first unit that does not fit,
  // and never between the two halves of a surrogate pair.
  static std::u16string TruncateUtf8(std::u16string_view text, std::size_t budget);

 protected:
  // The file kind's record reader for `type` (after its type word): 0 to go on, else the
  // status that ends the read (ABIF_ERR_FORMAT for a type this kind does not hold).
  virtual DWORD ReadRecord(WORD type, CAbifData& store) = 0;
  // Writes every record of the store in the kind's order of kinds. Its lists stand in
  // record order, but a group's members may not: groups are written through
  // WriteGroupMembers, which writes them sorted.
  virtual void WriteRecords(const CAbifData& store) = 0;
  // Told the stream's length in bytes before it is written: a kind that keeps its stream
  // in memory makes room for all of it at once.
  virtual void ReserveStream(std::uint64_t /*bytes*/) {}
  // The whole plain stream when this kind holds it in memory (nothing otherwise): ReadData
  // then reads it there instead of through Read.
  virtual std::span<const BYTE> PlainStream() { return {}; }
  // When this kind holds its stream in memory: room for the next `bytes` bytes at the write
  // position (the position moves past them), which the writers fill in place. Null
  // otherwise, and the writers go through Write.
  virtual BYTE* StreamSpace(std::size_t /*bytes*/) { return nullptr; }

  // Field readers: 0, or ABIF_ERR_FORMAT when the data ends inside the field or its
  // field end is missing.
  DWORD ReadWordField(WORD& value);
  DWORD ReadByteField(BYTE& value);
  DWORD ReadTimeField(std::int64_t& value);
  // Keeps at most `maxUnits` units; more units before the field end are malformed.
  DWORD ReadTextField(std::u16string& text, std::size_t maxUnits);
  // As above with a UTF-8 budget: once the kept units exceed it, one more unit is dropped
  // and the field end must follow.
  DWORD ReadTextField(std::u16string& text, std::size_t maxUnits, std::size_t utf8Budget);
  // As ReadTextField(text, maxUnits), stored into a record's text field as SetFieldText
  // stores a text; a stream held in memory is copied from where it lies, with no string
  // between.
  template <typename Rec, std::size_t N>
  DWORD ReadTextField(Rec& record, ABIF_WCHAR (Rec::*field)[N], std::size_t maxUnits) {
    return ReadTextIntoField(record.*field, N, maxUnits);
  }
  // The tolerant word field: false when the data ends inside it or no field end follows,
  // and the caller then drops the record without error.
  bool ReadTolerantWordField(WORD& value);
  // `count` member numbers in one field; a count above `capacity` is malformed.
  DWORD ReadMemberField(std::vector<WORD>& members, WORD count, std::size_t capacity);
  // The record end 0x0004 after the last field.
  DWORD ReadRecordEnd();
  // Reads a record's head after its type word: 0 (look at head.complete before reading
  // on), or the status that ends the read.
  DWORD ReadRecordHead(RecordHead& head);

  // Field writers: each field is followed by its field end.
  void WriteTypeWord(WORD type);
  void WriteWordField(WORD value);
  void WriteByteField(BYTE value);
  void WriteTimeField(std::int64_t value);
  // The text up to its first NUL, at most `maxUnits` units. The stream's control units
  // (0x0000, 0x0003, 0x0004) are written as spaces, so every text reads back.
  void WriteTextField(std::u16string_view text, std::size_t maxUnits);
  // As above, cut by TruncateUtf8 to `utf8Budget` bytes first.
  void WriteTextField(std::u16string_view text, std::size_t maxUnits, std::size_t utf8Budget);
  void WriteMemberField(std::span<const WORD> members);
  // A record's text field up to its NUL, written as WriteTextField writes a text; the
  // field is copied out by bytes, with no string between.
  template <typename Rec, std::size_t N>
  void WriteTextField(const Rec& record, ABIF_WCHAR (Rec::*field)[N], std::size_t maxUnits) {
    WriteTextField(CopyFieldUnits(record, field).View(), maxUnits);
  }
  template <typename Rec, std::size_t N>
  void WriteTextField(const Rec& record, ABIF_WCHAR (Rec::*field)[N], std::size_t maxUnits, std::size_t utf8Budget) {
    WriteTextField(CopyFieldUnits(record, field).View(), maxUnits, utf8Budget);
  }
  // A group's member count and member field: the used slots (never more than the record
  // holds), in ascending order as a sorted store keeps them.
  template <typename G>
  void WriteGroupMembers(const G& group) {
    WORD members[kMemberSlots<G>];
    const std::size_t count = CopySortedMembers(group, members);
    WriteWordField(static_cast<WORD>(count));
    WriteMemberField(std::span<const WORD>(members, count));
  }
  void WriteRecordEnd();
  // The type word and the head's fields, texts cut to their bounds.
  void WriteRecordHead(WORD type, WORD number, std::u16string_view name, std::u16string_view shortText, WORD word);

 private:
  // Reads one unit; false when fewer than 2 bytes were left.
  bool ReadUnit(WORD& unit);
  DWORD ReadFieldEnd();
  DWORD ReadText(std::u16string& text, std::size_t maxUnits, const std::size_t* utf8Budget);
  // ReadText on the stream in memory: the kept units are left in place, `kept` of them
  // from view offset `start`.
  DWORD ScanTextInView(std::size_t maxUnits, const std::size_t* utf8Budget, std::size_t& start, std::size_t& kept);
  DWORD ReadTextIntoField(void* field, std::size_t fieldUnits, std::size_t maxUnits);
  void WriteUnits(std::span<const WORD> units);

  // Read through the stream held in memory while ReadData has it, else through Read.
  UINT ReadStream(void* buffer, UINT count);

  // The text of a field read into a record without a stream in memory.
  std::u16string m_fieldText;
  // The units of the text field being written.
  std::vector<WORD> m_fieldUnits;
  // While set, writing only adds the bytes it would write here.
  std::uint64_t* m_measured = nullptr;
  // The plain stream that ReadData reads (null: none) and its read position.
  const BYTE* m_view = nullptr;
  std::size_t m_viewSize = 0;
  std::size_t m_viewPosition = 0;
};
