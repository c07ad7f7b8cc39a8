// The exception the library's file classes throw: a cause in the framework's terms, the
// Windows error code (or, for the container's own failures, a library status) and the
// file name. File operations catch it at their end and return the error code.
#pragma once

#include <exception>
#include <string>

#include "platform/base/WinTypes.h"

class CFileException : public std::exception {
 public:
  // Causes, with the framework's values.
  enum Cause : int {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  // Windows code for a seek before the start of a file (not among the platform's codes).
  static constexpr DWORD kNegativeSeek = 131;

  CFileException(int cause, DWORD error, std::u16string fileName = {})
      : m_cause(cause), m_lOsError(error), m_strFileName(std::move(fileName)) {}

  // The exception for a Windows error code met on `fileName`.
  static CFileException FromOsError(DWORD error, std::u16string fileName);
  // The cause that matches a Windows error code.
  static int OsErrorToCause(DWORD error);

  const char* what() const noexcept override { return "file exception"; }

  int m_cause;
  DWORD m_lOsError;
  std::u16string m_strFileName;
};
