/*
 * Opens a library and keeps it in `m_module` only once Bind has succeeded.
 */
#include "AddressBook/dialogs/DynamicLoadLibrary.h"

BOOL CDynamicLoadLibrary::LoadAndBind(const std::string& path) {
  qm::DynLib module;
  if (!module.Open(path)) return FALSE;
  if (!Bind(module)) return FALSE;
  m_module = std::move(module);
  return TRUE;
}
