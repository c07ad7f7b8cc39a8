#include "IFDLL/core/CSVFile.h"

#include <new>
#include <optional>

#include "IFDLL/core/AnsiCodePage.h"
#include "IFDLL/core/FileException.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"

namespace {

constexpr std::size_t kReadAheadSize = 4096;
constexpr BYTE kLineFeed = '\n';
constexpr BYTE kCarriageReturn = '\r';
constexpr char16_t kQuote = u'"';
constexpr char16_t kComma = u',';

bool NeedsQuotes(std::u16string_view field) { return field.find_first_of(u"\",\r\n") != std::u16string_view::npos; }

// Doubles the quotes, turns CR LF and then each remaining CR into a line feed, and
// encloses the result in quotes.
std::u16string Quote(std::u16string_view field) {
  std::u16string quoted(1, kQuote);
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char16_t c = field[i];
    if (c == kQuote) {
      quoted += u"\"\"";
    } else if (c == u'\r') {
      quoted += u'\n';
      if (i + 1 < field.size() && field[i + 1] == u'\n') ++i;
    } else {
      quoted += c;
    }
  }
  quoted += kQuote;
  return quoted;
}

}  // namespace

CCSVFile::CCSVFile() : CCSVFile(::GetAnsiCodePage()) {}

CCSVFile::CCSVFile(UINT ansiCodePage) : m_ansiCodePage(ansiCodePage) {}

CCSVFile::~CCSVFile() = default;

void CCSVFile::DropReadAhead() {
  const std::size_t unread = m_readAhead.size() - m_readAheadPos;
  if (unread) CFile::Seek(-static_cast<std::int64_t>(unread), current);
  m_readAhead.clear();
  m_readAheadPos = 0;
}

// A failed read is reported with the generic cause, keeping the system's code and the
// file name, as a text stream reports it.
bool CCSVFile::FillReadAhead() {
  m_readAhead.resize(kReadAheadSize);
  m_readAheadPos = 0;
  UINT got = 0;
  try {
    got = CFile::Read(m_readAhead.data(), static_cast<UINT>(m_readAhead.size()));
  } catch (CFileException& e) {
    m_readAhead.clear();
    e.m_cause = CFileException::genericException;
    throw;
  }
  m_readAhead.resize(got);
  return got != 0;
}

bool CCSVFile::PeekByte(BYTE& byte) {
  if (m_readAheadPos == m_readAhead.size() && !FillReadAhead()) return false;
  byte = m_readAhead[m_readAheadPos];
  return true;
}

bool CCSVFile::NextByte(BYTE& byte) {
  if (!PeekByte(byte)) return false;
  ++m_readAheadPos;
  return true;
}

CCSVFile::LineResult CCSVFile::ReadLineBytes(std::string& bytes) {
  bytes.clear();
  BYTE byte = 0;
  bool any = false;
  while (NextByte(byte)) {
    any = true;
    if (byte == kCarriageReturn && m_textMode) {
      BYTE next = 0;
      if (PeekByte(next) && next == kLineFeed) continue;  // CR LF arrives as a line feed
    }
    bytes.push_back(static_cast<char>(byte));
    if (byte == kLineFeed) break;
    if (bytes.size() > kMaxLineBytes) return LineResult::TooLong;
  }
  return any ? LineResult::Line : LineResult::End;
}

std::u16string CCSVFile::Decode(std::string_view bytes) const {
  if (m_nMode == kModeUtf8) return qm::Utf8ToUtf16(bytes);
  std::optional<std::u16string> text = qm::CodePageToUtf16(bytes, m_ansiCodePage);
  if (!text) ThrowOsError(ABIF_ERR_FAILED);  // no converter for the ANSI code page
  return std::move(*text);
}

BOOL CCSVFile::ReadString(std::u16string& line) {
  line.clear();
  m_lineTooLong = false;
  if (m_nMode != kModeAnsi && m_nMode != kModeUtf8) return FALSE;
  std::string bytes;
  const LineResult result = ReadLineBytes(bytes);
  m_lineTooLong = result == LineResult::TooLong;
  if (result != LineResult::Line) return FALSE;
  if (!bytes.empty() && bytes.back() == static_cast<char>(kLineFeed)) bytes.pop_back();
  line = Decode(bytes);
  return TRUE;
}

void CCSVFile::WriteString(std::u16string_view text) {
  std::string bytes;
  if (m_nMode == kModeUtf8) {
    bytes = qm::Utf16ToUtf8(text);
  } else if (m_nMode == kModeAnsi) {
    std::optional<std::string> converted = qm::Utf16ToCodePage(text, m_ansiCodePage);
    if (!converted) ThrowOsError(ABIF_ERR_FAILED);  // no converter for the ANSI code page
    bytes = std::move(*converted);
  } else {
    return;
  }
  if (!bytes.empty()) Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Walks the line with a position, so that every character is looked at a bounded
// number of times however many fields and doubled quotes the line holds.
INT CCSVFile::ReadRecord(std::vector<std::u16string>& fields) {
  try {
    m_textMode = true;
    fields.clear();
    INT count = 0;
    std::u16string line;
    if (!ReadString(line)) return m_lineTooLong ? kLineTooLong : kEndOfFile;
    std::size_t pos = 0;
    while (pos < line.size()) {
      std::size_t comma = 0;
      if (line[pos] != kQuote) {
        comma = line.find(kComma, pos);
        fields.push_back(line.substr(pos, comma == std::u16string::npos ? comma : comma - pos));
      } else {
        std::u16string value;
        for (;;) {
          ++pos;  // the opening quote, or the second of a doubled one
          std::size_t quote = line.find(kQuote, pos);
          while (quote == std::u16string::npos) {
            value.append(line, pos);
            value += u"\r\n";
            if (!ReadString(line)) return m_lineTooLong ? kLineTooLong : kEndOfFile;
            pos = 0;
            quote = line.find(kQuote);
          }
          value.append(line, pos, quote - pos);
          pos = quote + 1;
          if (pos == line.size() || line[pos] != kQuote) break;
          value += kQuote;
        }
        // Text between the closing quote and the next comma belongs to the field.
        comma = line.find(kComma, pos);
        value.append(line, pos, comma == std::u16string::npos ? comma : comma - pos);
        fields.push_back(std::move(value));
      }
      ++count;
      if (comma == std::u16string::npos) break;
      pos = comma + 1;
      // A comma that ends the line adds one more, empty field that is not counted.
      if (pos == line.size()) fields.emplace_back();
    }
    return count;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

INT CCSVFile::WriteRecord(const std::vector<std::u16string>& fields) {
  try {
    m_textMode = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) WriteString(u",");
      if (NeedsQuotes(fields[i])) {
        WriteString(Quote(fields[i]));
      } else {
        WriteString(fields[i]);
      }
    }
    WriteString(u"\r\n");
    return static_cast<INT>(fields.size());
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

void CCSVFile::Close() {
  m_readAhead.clear();
  m_readAheadPos = 0;
  CFile::Close();
}

void CCSVFile::Abort() {
  m_readAhead.clear();
  m_readAheadPos = 0;
  CFile::Abort();
}

std::uint64_t CCSVFile::GetPosition() const { return CFile::GetPosition() - (m_readAhead.size() - m_readAheadPos); }

std::uint64_t CCSVFile::Seek(std::int64_t offset, UINT from) {
  DropReadAhead();
  return CFile::Seek(offset, from);
}

UINT CCSVFile::Read(void* buffer, UINT count) {
  DropReadAhead();
  return CFile::Read(buffer, count);
}

void CCSVFile::Write(const void* buffer, UINT count) {
  DropReadAhead();
  CFile::Write(buffer, count);
}

void CCSVFile::SetLength(std::uint64_t newLength) {
  DropReadAhead();
  CFile::SetLength(newLength);
}
