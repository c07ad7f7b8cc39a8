/*
 * Turns one list of a data handle into CSV records, each entry passing through a field maker,
 * WriteList and CCSVFile. The shorter Export only adds the log and the current code page to the
 * call. The longer one owns the file and finishes with Close, which completes the replacement, or
 * with Abort after a failure.
 */
#include "IFDLL/core/CSVExport.h"

#include <new>
#include <string>
#include <vector>

#include "IFDLL/core/AnsiCodePage.h"
#include "IFDLL/core/CSVFile.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/FileException.h"
#include "IFDLL/core/RecordFields.h"

namespace {

using Fields = std::vector<std::u16string>;

Fields PcFaxFields(const CAbifMyFaxData& entry) {
  return {GetFieldText(entry, &CAbifMyFaxData::szName), GetFieldText(entry, &CAbifMyFaxData::szFaxNo),
          GetFieldText(entry, &CAbifMyFaxData::szCompany), GetFieldText(entry, &CAbifMyFaxData::szNote)};
}

Fields ContactFields(const CAbifContactData& contact) {
  const WORD number = contact.wNo;
  const BYTE favorite = contact.byFavorite;
  return {qm::FormatString(u"%d", {std::uint64_t{number}}),        GetFieldText(contact, &CAbifContactData::szName),
          GetFieldText(contact, &CAbifContactData::szIndexKey),    GetFieldText(contact, &CAbifContactData::szFaxNo),
          GetFieldText(contact, &CAbifContactData::szMailAddress), favorite ? u"ON" : u"OFF"};
}

// Writes one record per entry of `list`; false when a record could not be written.
template <typename T, typename MakeFields>
bool WriteList(CCSVFile& file, const CArray2<T>& list, MakeFields makeFields) {
  // WriteRecord is negative only when memory runs out; a failed write or a code page without a
  // converter throws CFileException past this loop.
  for (INT i = 0; i < list.GetSize(); ++i) {
    if (file.WriteRecord(makeFields(list.GetAt(i))) < 0) return false;
  }
  return true;
}

}  // namespace

DWORD Export(const std::filesystem::path& path, INT kind, const CAbifData& data, DWORD reserved) {
  return Export(path, kind, data, reserved, GetDumpLog(), GetAnsiCodePage());
}

DWORD Export(const std::filesystem::path& path, INT kind, const CAbifData& data, DWORD /*reserved*/, CDumpLog& log,
             UINT ansiCodePage) {
  CCSVFile file(ansiCodePage);
  try {
    // The CSV file is written beside the old one and takes its place only when complete.
    file.OpenReplacement(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite);
    // Needed before the first record: in the initial mode 0 WriteRecord writes nothing yet still
    // returns its count, so the export would report success with an empty file.
    file.SetMode(CCSVFile::kModeAnsi);
    bool written = true;
    if (kind == EXPKIND_PCFAX) written = WriteList(file, data.m_arrMyFax, PcFaxFields);
    if (kind == EXPKIND_CONTACT) written = WriteList(file, data.m_arrContact, ContactFields);
    if (!written) {
      file.Abort();
      return ABIF_ERR_MEMORY;
    }
    file.Close();
    return ABIF_OK;
  } catch (const CFileException& e) {
    log.Error(CDumpLog::kCategoryImport, u"Export: (%d, 0x%x, %s)\n", e.m_cause, e.m_lOsError, e.m_strFileName);
    file.Abort();
    return e.m_lOsError;
  } catch (const std::bad_alloc&) {
    // Reached when memory runs out outside WriteRecord, for instance while an entry's fields are
    // being built.
    file.Abort();
    return ABIF_ERR_MEMORY;
  }
}
