// Owner of one library loaded at run time, whose derived class looks up the entry points
// it needs: the library stays loaded only while every one of them was found.
#pragma once

#include "platform/base/DynLib.h"
#include "platform/base/WinTypes.h"

class CDynamicLoadLibrary {
 public:
  CDynamicLoadLibrary() = default;
  CDynamicLoadLibrary(const CDynamicLoadLibrary&) = delete;
  CDynamicLoadLibrary& operator=(const CDynamicLoadLibrary&) = delete;
  // Frees the library when one is loaded.
  virtual ~CDynamicLoadLibrary() = default;

  // Looks the entry points up in `module`; TRUE only when every one was found.
  virtual BOOL Bind(qm::DynLib& module) = 0;

  // Loads the library at `path` and binds it; keeps it on success, else frees it.
  BOOL LoadAndBind(const std::string& path);
  bool IsLoaded() const { return m_module.IsOpen(); }

 protected:
  qm::DynLib m_module;
};
