// A comma-separated file of the import and the export: one physical line at a time in
// the ANSI code page or in UTF-8, records split into fields with double-quote quoting,
// and records written with quoting where a field needs it. It knows nothing of
// address-book fields; its callers map columns to records.
//
// Reading works like a text stream: a CR LF line end arrives as a line feed and a lone
// CR stays in the text. Writing is binary, each record ending in CR LF. No byte-order
// mark is read or written: a caller that finds one seeks past it and sets UTF-8 mode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "IFDLL/core/File.h"
#include "platform/base/WinTypes.h"

class CCSVFile : public CFile {
 public:
  // Text modes; with any other value lines are neither read nor written.
  static constexpr int kModeAnsi = 1;
  static constexpr int kModeUtf8 = 2;
  // The record operations' result when memory runs out; negative like end of file.
  static constexpr INT kOutOfMemory = static_cast<INT>(0x80000000u);
  static constexpr INT kEndOfFile = -1;
  // The record operations' result for a line longer than kMaxLineBytes.
  static constexpr INT kLineTooLong = -2;
  // The longest physical line read, in bytes without its line end: far beyond any book's
  // fields, and a bound on what a file without line ends can make the reader hold.
  static constexpr std::size_t kMaxLineBytes = 1024 * 1024;

  // `ansiCodePage` is the code page of ANSI mode (the setting in use by default).
  CCSVFile();
  explicit CCSVFile(UINT ansiCodePage);
  ~CCSVFile() override;

  void SetMode(int mode) { m_nMode = mode; }
  UINT GetAnsiCodePage() const { return m_ansiCodePage; }

  // Reads one physical line without its line feed, converted from the mode's code page;
  // FALSE at the end of the file, in an unknown mode, or for a line longer than
  // kMaxLineBytes (LineTooLong() then says so). Read errors throw CFileException, and so
  // does an ANSI code page without a converter (with 0x20000001).
  virtual BOOL ReadString(std::u16string& line);
  // Whether the last ReadString stopped at a line longer than kMaxLineBytes.
  bool LineTooLong() const { return m_lineTooLong; }
  // Converts the text to the mode's code page (ANSI: unrepresentable characters become
  // '?') and writes the bytes; nothing in an unknown mode. Write errors throw, and so does
  // an ANSI code page without a converter (with 0x20000001), rather than write nothing.
  virtual void WriteString(std::u16string_view text);

  // Reads one record into `fields` (emptied first): the number of fields, kEndOfFile at
  // the end of the file (also inside a quoted field, the fields completed before stay),
  // kLineTooLong, kOutOfMemory. Linear in the length of the record. A line ending in a comma gives one more, empty
  // field that is not counted, so the count never exceeds the fields returned.
  INT ReadRecord(std::vector<std::u16string>& fields);
  // Writes the fields as one record ended by CR LF; returns the number of fields, or
  // kOutOfMemory. In an unknown mode nothing is written and the count is still returned.
  INT WriteRecord(const std::vector<std::u16string>& fields);

  // The operations of the real file, kept in step with the bytes read ahead.
  void Close() override;
  void Abort() override;
  std::uint64_t GetPosition() const override;
  std::uint64_t Seek(std::int64_t offset, UINT from) override;
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  void SetLength(std::uint64_t newLength) override;

 private:
  // Puts the real file back at the first byte not yet taken and drops the read-ahead.
  void DropReadAhead();
  // The next byte of the file; false at its end.
  bool NextByte(BYTE& byte);
  bool PeekByte(BYTE& byte);
  bool FillReadAhead();
  enum class LineResult { Line, End, TooLong };
  // Reads the bytes of one line up to and including its line feed, or up to the end of
  // the file; End when no byte was left, TooLong past kMaxLineBytes.
  LineResult ReadLineBytes(std::string& bytes);
  std::u16string Decode(std::string_view bytes) const;

  int m_nMode = 0;
  UINT m_ansiCodePage;
  // Reading converts CR LF to a line feed, as a text stream does; writing is binary.
  bool m_textMode = true;
  std::vector<BYTE> m_readAhead;
  std::size_t m_readAheadPos = 0;
  bool m_lineTooLong = false;
};
