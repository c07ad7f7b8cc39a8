// Run-time binding of the maker's still-image library, which carries the machine's
// transfers over USB. Looked for in a per-model folder under the "twain_32" folder.
#pragma once

#include <filesystem>

#include "IFDLL/device/StiInterface.h"
#include "platform/base/DynLib.h"

class CStiLib {
 public:
  CStiLib() = default;
  virtual ~CStiLib();
  CStiLib(const CStiLib&) = delete;
  CStiLib& operator=(const CStiLib&) = delete;

  // Binds the library and both exports; true once bound. A library that cannot be loaded
  // or lacks an export leaves the binding empty.
  bool Load();
  bool IsLoaded() const { return m_command != nullptr; }

  PFN_StiCommand Command() const { return m_command; }
  PFN_StiGetStatus GetStatus() const { return m_getStatus; }

  // <twain_32 folder>/Tessaril Ovalyne QX21x w/libqvsSTILibx64.so. The folder is the
  // setting "Twain32Folder" of section "Device" in the library INI, by default
  // <data folder>/quillmate/twain_32.
  static std::filesystem::path LibraryPath();

 private:
  void Unload();

  qm::DynLib m_module;
  PFN_StiCommand m_command = nullptr;
  PFN_StiGetStatus m_getStatus = nullptr;
};
