#include "IFDLL/import/CsvImport.h"

#include <climits>
#include <functional>
#include <new>

#include "IFDLL/core/AnsiCodePage.h"
#include "IFDLL/core/CSVFile.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/FileException.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/core/UnicodeFile.h"
#include "IFDLL/import/ImportTypes.h"
#include "Tolvexa.h"
#include "common/EmailAddress.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"

namespace {

constexpr std::u16string_view kFaxSymbols = u"*#:=-";

enum class Encoding { Ansi, Utf8, Utf16 };

// Looks at the first bytes and leaves the file at the first byte of text.
Encoding DetectEncoding(CCSVFile& file) {
  BYTE head[3] = {};
  const UINT got = file.Read(head, sizeof head);
  if (got >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) return Encoding::Utf8;
  if (got >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF))) {
    return Encoding::Utf16;
  }
  file.SeekToBegin();
  return Encoding::Ansi;
}

// Read-only, others free to read and write meanwhile; failures throw.
void OpenCsv(CCSVFile& file, std::u16string_view path) {
  file.Open(std::filesystem::path(qm::Utf16ToUtf8(path)), CFile::modeRead | CFile::shareDenyNone);
}

// Sets the text mode from the first bytes; ABIF_ERR_FAILED for a UTF-16 file.
DWORD SetModeFromMark(CCSVFile& file) {
  switch (DetectEncoding(file)) {
    case Encoding::Utf8:
      file.SetMode(CCSVFile::kModeUtf8);
      return ABIF_OK;
    case Encoding::Ansi:
      file.SetMode(CCSVFile::kModeAnsi);
      return ABIF_OK;
    case Encoding::Utf16:
      break;
  }
  return ABIF_ERR_FAILED;
}

// The fields of one row and the map that picks from them.
class Row {
 public:
  Row(const std::vector<std::u16string>& fields, INT count, const CsvColumnMap& map)
      : m_fields(fields), m_count(count < 0 ? 0 : static_cast<std::size_t>(count)), m_map(map) {
    if (m_count > m_fields.size()) m_count = m_fields.size();
  }

  // Whether target row `slot` is fed by a field that this record has.
  bool IsAssigned(int slot) const {
    const int index = m_map[slot];
    return index >= 0 && static_cast<std::size_t>(index) < m_count;
  }
  // The field of target row `slot`; empty when unassigned for this record.
  std::u16string_view Get(int slot) const {
    return IsAssigned(slot) ? std::u16string_view(m_fields[static_cast<std::size_t>(m_map[slot])]) : u"";
  }

 private:
  const std::vector<std::u16string>& m_fields;
  std::size_t m_count;
  const CsvColumnMap& m_map;
};

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// "ON" in any mix of upper and lower case.
bool IsOn(std::u16string_view text) {
  return text.size() == 2 && (text[0] == u'O' || text[0] == u'o') && (text[1] == u'N' || text[1] == u'n');
}

std::u16string_view Prefix(std::u16string_view text, std::size_t units) { return text.substr(0, units); }

// A decimal number as wcstol reads it in base 10 with a 32-bit long: leading blanks,
// an optional sign, digits up to the first other character, clamped on overflow.
long ParseDecimal(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > std::int64_t{INT32_MAX} + 1) break;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<long>(value);
}

CAbifMyFaxData BuildMyFax(const Row& row, int kind, WORD number) {
  CAbifMyFaxData record{};
  record.wNo = number;
  SetFieldText(record, &CAbifMyFaxData::szName, TruncateUtf8Text(row.Get(0), kImportNameBytes));
  SetFieldText(record, &CAbifMyFaxData::szFaxNo, Prefix(row.Get(1), kImportFaxUnits));
  if (kind == IMPKIND_PCFAX) {
    SetFieldText(record, &CAbifMyFaxData::szCompany, Prefix(row.Get(2), kImportCompanyUnits));
    SetFieldText(record, &CAbifMyFaxData::szNote, Prefix(row.Get(3), kImportNoteUnits));
    if (row.IsAssigned(4)) record.byCommMode = static_cast<BYTE>(ParseDecimal(row.Get(4)) & 0xFF);
    record.tUpdated = qm::CurrentClock().UtcNow();
  }
  return record;
}

CAbifContactData BuildContact(const Row& row, WORD number) {
  CAbifContactData record{};
  record.wNo = number;
  const std::u16string name = TruncateUtf8Text(row.Get(0), kImportNameBytes);
  SetFieldText(record, &CAbifContactData::szName, name);
  const std::u16string_view indexKey = row.Get(1);
  SetFieldText(record, &CAbifContactData::szIndexKey,
               TruncateUtf8Text(indexKey.empty() ? name : indexKey, kImportIndexKeyBytes));
  SetFieldText(record, &CAbifContactData::szFaxNo, Prefix(row.Get(2), kImportFaxUnits));
  SetFieldText(record, &CAbifContactData::szMailAddress, Prefix(row.Get(3), kImportMailUnits));
  record.byFavorite = IsOn(row.Get(4)) ? 1 : 0;
  return record;
}

// Builds the record of `kind` from one row and adds it when it passes the checks.
// 0 when added or skipped, else the store's failure.
DWORD AddRow(const Row& row, int kind, CAbifData& store) {
  if (row.Get(0).empty()) return ABIF_OK;
  if (kind == IMPKIND_FAX || kind == IMPKIND_PCFAX) {
    const CAbifMyFaxData record = BuildMyFax(row, kind, static_cast<WORD>(store.m_arrMyFax.GetSize() + 1));
    const std::u16string fax = GetFieldText(record, &CAbifMyFaxData::szFaxNo);
    if (GetFieldText(record, &CAbifMyFaxData::szName).empty() || fax.empty() || !IsFaxChars(fax)) return ABIF_OK;
    return store.AddMyFax(1, &record);
  }
  if (kind == IMPKIND_CONTACT) {
    const CAbifContactData record = BuildContact(row, static_cast<WORD>(store.m_arrContact.GetSize() + 1));
    if (!IsValidContactRecord(record)) return ABIF_OK;
    return store.AddContact(1, &record);
  }
  return ABIF_OK;
}

// Reads records to the end of the file, adding one record per accepted row. 0, the
// last failed add's result, or ABIF_ERR_MEMORY.
DWORD ReadRows(CCSVFile& file, int kind, CAbifData& store, const CsvColumnMap& map, bool skipTitle) {
  DWORD result = ABIF_OK;
  std::vector<std::u16string> fields;
  for (;;) {
    const INT count = file.ReadRecord(fields);
    if (count == CCSVFile::kOutOfMemory) return ABIF_ERR_MEMORY;
    if (count == CCSVFile::kLineTooLong) return ABIF_ERR_FORMAT;
    if (count < 0) return result;
    if (skipTitle) {
      skipTitle = false;
      continue;
    }
    const DWORD added = AddRow(Row(fields, count, map), kind, store);
    if (added != ABIF_OK) result = added;
  }
}

// Opens the file, decides its encoding and runs `read` on it; `opened` runs once the file
// is open. The file is closed, or abandoned after a file error, on every path. 0, the
// system error code of a file error, 0x20000001 for UTF-16, 0x20000008 for a line longer
// than the reader takes, 0x2000000b out of memory. A line too long is logged as such.
DWORD ReadCsv(std::u16string_view path, UINT ansiCodePage, CDumpLog& log, const std::function<DWORD(CCSVFile&)>& read,
              const std::function<void()>& opened = nullptr) {
  CCSVFile file(ansiCodePage);
  DWORD result = ABIF_OK;
  try {
    OpenCsv(file, path);
    if (opened) opened();
    result = SetModeFromMark(file);
    if (result == ABIF_OK) result = read(file);
    if (file.LineTooLong()) {
      log.Error(CDumpLog::kCategoryImport, u"ReadCsv: a line is longer than %u bytes\n",
                static_cast<std::uint64_t>(CCSVFile::kMaxLineBytes));
    }
    file.Close();
  } catch (const CFileException& e) {
    file.Abort();
    result = e.m_lOsError;
  } catch (const std::bad_alloc&) {
    file.Abort();
    result = ABIF_ERR_MEMORY;
  }
  return result;
}

}  // namespace

DWORD ReadCsvFirstLine(void* /*parent*/, std::u16string_view path, std::vector<std::u16string>& titles) {
  return ReadCsvFirstLine(path, titles, GetDumpLog(), GetAnsiCodePage());
}

DWORD ReadCsvFirstLine(std::u16string_view path, std::vector<std::u16string>& titles, CDumpLog& log,
                       UINT ansiCodePage) {
  log.Info(CDumpLog::kCategoryImport, u"ReadCsvFirstLine: Start\n");
  const DWORD result = ReadCsv(path, ansiCodePage, log, [&titles](CCSVFile& file) -> DWORD {
    const INT count = file.ReadRecord(titles);
    if (count != CCSVFile::kOutOfMemory && count != CCSVFile::kLineTooLong) return ABIF_OK;
    titles.clear();
    return count == CCSVFile::kOutOfMemory ? ABIF_ERR_MEMORY : ABIF_ERR_FORMAT;
  });
  log.Result(result == ABIF_OK, CDumpLog::kCategoryImport, u"ReadCsvFirstLine: (0x%x)\n", result);
  return result;
}

DWORD ReadCsvAll(void* /*parent*/, std::u16string_view path, int kind, CAbifData& store, const CsvColumnMap& map,
                 BOOL firstRowIsTitle) {
  return ReadCsvAll(path, kind, store, map, firstRowIsTitle, GetDumpLog(), GetAnsiCodePage());
}

DWORD ReadCsvAll(std::u16string_view path, int kind, CAbifData& store, const CsvColumnMap& map, BOOL firstRowIsTitle,
                 CDumpLog& log, UINT ansiCodePage) {
  log.Info(CDumpLog::kCategoryImport, u"ReadCsvAll: Start\n");
  const DWORD result = ReadCsv(
      path, ansiCodePage, log,
      [&](CCSVFile& file) -> DWORD { return ReadRows(file, kind, store, map, firstRowIsTitle != FALSE); },
      [&store] {
        // Emptied once the file is open, so adding cannot fail on a limit.
        store.RemoveAll();
        store.m_arrMyFax.SetLimit(INT_MAX);
        store.m_arrContact.SetLimit(INT_MAX);
      });
  log.Result(result == ABIF_OK, CDumpLog::kCategoryImport, u"ReadCsvAll: (0x%x)\n", result);
  return result;
}

BOOL IsValidContactRecord(const CAbifContactData& record) {
  if (GetFieldText(record, &CAbifContactData::szName).empty()) return FALSE;
  const std::u16string fax = GetFieldText(record, &CAbifContactData::szFaxNo);
  const std::u16string mail = GetFieldText(record, &CAbifContactData::szMailAddress);
  if (fax.empty() && mail.empty()) return FALSE;
  if (!IsFaxChars(fax)) return FALSE;
  return mail.empty() || IsValidEmailAddress(mail) ? TRUE : FALSE;
}

std::u16string LoadOneLineText(std::u16string_view text) {
  std::u16string line;
  line.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      line += u' ';
      ++i;
    } else {
      line += text[i];
    }
  }
  return line;
}

// Cut unit by unit to the UTF-8 budget. A high surrogate whose low half was cut off goes
// too, so the cut never leaves half a character.
std::u16string TruncateUtf8Text(std::u16string_view text, unsigned budget) {
  std::u16string cut = CUnicodeFile::TruncateUtf8(text, budget);
  if (cut.size() > budget) cut.resize(budget);
  if (!cut.empty() && cut.size() < text.size() && IsHighSurrogate(cut.back()) && IsLowSurrogate(text[cut.size()])) {
    cut.pop_back();
  }
  return cut;
}

void TruncateUtf8Copy(char16_t* buffer, std::u16string_view text, unsigned budget) {
  const std::u16string kept = TruncateUtf8Text(text, budget);
  kept.copy(buffer, kept.size());
  buffer[kept.size()] = u'\0';
}

bool IsFaxChars(std::u16string_view fax) {
  for (char16_t c : fax) {
    if ((c < u'0' || c > u'9') && kFaxSymbols.find(c) == std::u16string_view::npos) return false;
  }
  return true;
}
