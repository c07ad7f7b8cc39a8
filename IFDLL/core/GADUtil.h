// The PC-Fax book file operations behind the AbifGADFile_* exports: read, write, update
// with a conflict check, add with renumbering, and lock and unlock.
//
// Each content operation opens its own CGADFile and returns 0, an ABIF_* status or the
// Windows error code of the real file. A failure logs one GAD error line and abandons the
// file without saving, so a failed operation never leaves a half-written book; a file of
// another kind or enciphered with another key is never touched. A failed read leaves the
// caller's store as it was.
#pragma once

#include <filesystem>
#include <string_view>

#include "IFDLL/core/AbifData.h"
#include "platform/base/WinTypes.h"

class CDumpLog;
class CGADFile;

class CGADUtil {
 public:
  // Logs to the process's library log.
  CGADUtil();
  // Logs to `log` (not owned; must outlive the object).
  explicit CGADUtil(CDumpLog& log);

  // Replaces the store's contents by the file's entries and groups, sorted.
  DWORD Read(const std::filesystem::path& path, CAbifData& store);
  // Writes the store's PC-Fax entries and groups as the file, creating it when missing.
  DWORD Write(const std::filesystem::path& path, const CAbifData& store);
  // Writes `newData` when the file still holds `expected`'s PC-Fax lists; a file changed
  // meanwhile is overwritten after an OK to the question (ABIF_FLAG_CONFIRM_OVERWRITE),
  // refused (ABIF_FLAG_REFUSE_OVERWRITE, or Cancel) with ABIF_ERR_CANCELED, or else
  // overwritten silently. A file that holds no readable book (new, empty, damaged stream)
  // is written without a question and its read status returned, `output` unchanged;
  // otherwise `output` receives the file's final contents.
  DWORD Update(const std::filesystem::path& path, const CAbifData& expected, const CAbifData& newData,
               CAbifData& output, DWORD flags);
  // Appends the store's records to the file, each under the next unused number of its
  // list; ABIF_ERR_DUPLICATE (file unchanged) when an entry with the same name and fax
  // number is there, ABIF_ERR_LIMIT when not all fitted (those that did are written).
  // A file whose stream cannot be read to its end is left unchanged with the read status.
  DWORD Add(const std::filesystem::path& path, const CAbifData& store);

  // Keeps the file open for reading and writing (created when missing) with other writers
  // barred, in this process too; nullptr when it cannot be opened.
  static CGADFile* Lock(const std::filesystem::path& path);
  // Closes and frees a lock made by Lock; anything else, nullptr included, is ignored.
  static void Unlock(const void* lock);
  // True for a lock made by Lock and not yet unlocked.
  static bool IsLock(const void* lock);

 private:
  CDumpLog& m_log;
};
