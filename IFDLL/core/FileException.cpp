/*
 * Builds the file exception for a Windows error code: OsErrorToCause picks the cause, and
 * FromOsError stores it beside the untouched code and file name, so codes that share a cause can
 * still be told apart.
 */
#include "IFDLL/core/FileException.h"

CFileException CFileException::FromOsError(DWORD error, std::u16string fileName) {
  return CFileException(OsErrorToCause(error), error, std::move(fileName));
}

int CFileException::OsErrorToCause(DWORD error) {
  switch (error) {
    case WinError::FileNotFound:
      return fileNotFound;
    case WinError::PathNotFound:
    case WinError::InvalidName:
    case WinError::FilenameExcedRange:
      return badPath;
    case WinError::TooManyOpenFiles:
      return tooManyOpenFiles;
    case WinError::AccessDenied:
    case WinError::WriteProtect:
      return accessDenied;
    case WinError::InvalidHandle:
      return invalidFile;
    case WinError::SharingViolation:
      return sharingViolation;
    case WinError::LockViolation:
      return lockViolation;
    case WinError::DiskFull:
      return diskFull;
    case WinError::HandleEof:
      return endOfFile;
    case kNegativeSeek:
      return badSeek;
    case WinError::ReadFault:
    case WinError::GenFailure:
      return hardIO;
    // A code without a case, 0 included, becomes genericException, so the mapping never yields
    // none.
    default:
      return genericException;
  }
}
