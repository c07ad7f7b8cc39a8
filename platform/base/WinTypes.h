// Fixed-width aliases for the Windows types that the records, status codes and
// resources are written in. Our own definitions; no platform header is used.
#pragma once

#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::int32_t;
using LANGID = std::uint16_t;
using HRESULT = std::int32_t;
using WCHAR = char16_t;
using LPARAM = std::intptr_t;
using WPARAM = std::uintptr_t;
using LRESULT = std::intptr_t;

#ifndef TRUE
// The guards keep a TRUE or FALSE that another header defined earlier, so include order causes no
// redefinition clash.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Windows error codes the system reports for operating-system failures.
namespace WinError {
// The codes are typed DWORD, the unsigned 32-bit width of a Windows error code, and are compared
// by number, so the values must stay as Windows defines them.
inline constexpr DWORD Success = 0;
inline constexpr DWORD InvalidFunction = 1;
inline constexpr DWORD FileNotFound = 2;
inline constexpr DWORD PathNotFound = 3;
inline constexpr DWORD TooManyOpenFiles = 4;
inline constexpr DWORD AccessDenied = 5;
inline constexpr DWORD InvalidHandle = 6;
inline constexpr DWORD NotEnoughMemory = 8;
inline constexpr DWORD InvalidData = 13;
// Windows has two codes for memory shortage, 8 and 14, so a test for that condition has to accept
// both.
inline constexpr DWORD OutOfMemory = 14;
inline constexpr DWORD NotSameDevice = 17;
inline constexpr DWORD WriteProtect = 19;
inline constexpr DWORD ReadFault = 30;
inline constexpr DWORD GenFailure = 31;
inline constexpr DWORD SharingViolation = 32;
inline constexpr DWORD LockViolation = 33;
inline constexpr DWORD HandleEof = 38;
inline constexpr DWORD NotSupported = 50;
inline constexpr DWORD FileExists = 80;
inline constexpr DWORD InvalidParameter = 87;
inline constexpr DWORD BrokenPipe = 109;
inline constexpr DWORD DiskFull = 112;
inline constexpr DWORD InsufficientBuffer = 122;
inline constexpr DWORD InvalidName = 123;
inline constexpr DWORD DirNotEmpty = 145;
inline constexpr DWORD NotLocked = 158;
// Differs from FileExists (80): on Windows, creating a new file over an existing one gives 80,
// while creating a directory that exists gives 183.
inline constexpr DWORD AlreadyExists = 183;
// Spelled after the Windows name ERROR_FILENAME_EXCED_RANGE; reported when a name or path is too
// long.
inline constexpr DWORD FilenameExcedRange = 206;
inline constexpr DWORD BadDb = 1009;
inline constexpr DWORD Timeout = 1460;
inline constexpr DWORD UnsupportedType = 1630;
}  // namespace WinError
