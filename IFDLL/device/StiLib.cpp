/*
 * Binds the still-image library at run time: Load builds the path from the INI setting or the
 * default folder, opens the module and looks up both exports, and Unload undoes this on a missing
 * export or on destruction.
 */
#include "IFDLL/device/StiLib.h"

#include "IFDLL/core/IniFile.h"
#include "IFDLL/core/LibrarySettings.h"
#include "platform/base/Paths.h"

namespace {

constexpr const char* kModelFolder = "Tessaril Ovalyne QX21x w";
constexpr const char* kLibraryName = "libqvsSTILibx64.so";
constexpr std::size_t kMaxPath = 260;

}  // namespace

CStiLib::~CStiLib() { Unload(); }

std::filesystem::path CStiLib::LibraryPath() {
  const CIniFile ini(LibraryIniPath());
  std::filesystem::path twain = ini.GetString("Device", "Twain32Folder", "");
  if (twain.empty()) twain = qm::AppDataFolder() / "twain_32";
  return twain / kModelFolder / kLibraryName;
}

bool CStiLib::Load() {
  if (IsLoaded()) return true;
  const std::string path = LibraryPath().string();
  if (path.size() >= kMaxPath) return false;
  if (!m_module.Open(path)) return false;
  m_command = m_module.Function<PFN_StiCommand>("StiCommand");
  m_getStatus = m_module.Function<PFN_StiGetStatus>("StiGetStatus");
  // IsLoaded tests only m_command, so a half-made binding must be undone here, or the next Load
  // could report success without m_getStatus.
  if (m_command == nullptr || m_getStatus == nullptr) {
    Unload();
    return false;
  }
  return true;
}

void CStiLib::Unload() {
  // Cleared first, so neither pointer outlives the module it points into.
  m_command = nullptr;
  m_getStatus = nullptr;
  m_module.Close();
}
