// One operation on a library file, run with the library's failure handling: the file is
// closed when the operation returns, and abandoned without saving when it throws.
#pragma once

#include <new>
#include <string_view>

#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/File.h"
#include "IFDLL/core/FileException.h"
#include "Tolvexa.h"
#include "platform/base/WinTypes.h"

// Runs `step` (returning a status) and closes `file`. A file error is logged with
// `logFormat` (cause, OS error, file name) in `category` and gives the error's code;
// running out of memory gives ABIF_ERR_MEMORY. Either way the file is abandoned.
template <typename Step>
DWORD RunFileStep(CDumpLog& log, int category, std::u16string_view logFormat, CFile& file, Step step) {
  try {
    const DWORD status = step();
    file.Close();
    return status;
  } catch (const CFileException& e) {
    log.Error(category, logFormat, e.m_cause, e.m_lOsError, e.m_strFileName);
    file.Abort();
    return e.m_lOsError;
  } catch (const std::bad_alloc&) {
    file.Abort();
    return ABIF_ERR_MEMORY;
  }
}
