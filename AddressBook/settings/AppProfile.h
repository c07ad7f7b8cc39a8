// The application profile: the per-user settings key "Software\<string 61210>\Quillmate"
// of the user hive, whose values sit directly in that key, and the machine-wide defaults
// beside it. The framework's profile functions, over the registry stand-in.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

inline constexpr std::u16string_view kProfileName = u"Quillmate";
// The machine-wide defaults of the connection settings (read only).
inline constexpr std::u16string_view kMachineDefaultsKey = u"Software\\Tessaril\\Ovalyne QX21x w\\Quillmate";

// The profile key; nothing when string 61210 is missing, so that no value is read or
// written under a key of the wrong name.
std::optional<std::u16string> ProfileKey();

// Reads of one profile value; nothing when there is no profile, the value is absent or
// it is stored with another type.
std::optional<std::vector<BYTE>> GetProfileBinary(std::u16string_view name);
std::optional<DWORD> GetProfileDword(std::u16string_view name);
std::optional<std::u16string> GetProfileText(std::u16string_view name);

// Writes of one profile value; FALSE when there is no profile or the write failed.
BOOL WriteProfileBinary(std::u16string_view name, std::span<const BYTE> bytes);
// Changes a binary value in place under the profile's lock: `change` gets the stored
// bytes (none when absent) and returns false to leave them.
BOOL UpdateProfileBinary(std::u16string_view name, const std::function<bool(std::vector<BYTE>&)>& change);
BOOL WriteProfileDword(std::u16string_view name, DWORD value);
BOOL WriteProfileText(std::u16string_view name, std::u16string_view text);
