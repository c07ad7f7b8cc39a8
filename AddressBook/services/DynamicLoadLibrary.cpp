#include "AddressBook/services/DynamicLoadLibrary.h"

BOOL CDynamicLoadLibrary::LoadAndBind(const std::string& path) {
  qm::DynLib module;
  // The discovery library's SNMP layer keeps process-wide state that it never frees; kept
  // mapped, a later search reuses it instead of losing it at every unload.
  if (!module.Open(path, true)) return FALSE;
  if (!Bind(module)) return FALSE;
  m_module = std::move(module);
  return TRUE;
}
