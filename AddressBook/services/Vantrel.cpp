/*
 * Fills the table of library entry points for one search and gives the library handle back when
 * the search object goes away. Bind must succeed before the function pointers are called.
 */
#include "AddressBook/services/Vantrel.h"

CVantrel::~CVantrel() {
  // A derived destructor body runs before the base destructor, so the library is still loaded for
  // this call. Without a bound function or a handle it is skipped.
  if (m_unInit != nullptr && m_handle != 0) m_unInit(m_handle);
  m_handle = 0;
}

BOOL CVantrel::Bind(qm::DynLib& module) {
  m_init = module.Function<PFN_KDRInit>("KDRInit");
  m_unInit = module.Function<PFN_KDRUnInit>("KDRUnInit");
  m_commandString = module.Function<PFN_KDRCommandString>("KDRCommandString");
  m_findDevice = module.Function<PFN_KDRFindDeviceSNMP>("KDRFindDeviceSNMP");
  m_findDeviceEx = module.Function<PFN_KDRFindDeviceSNMPEx>("KDRFindDeviceSNMPEx");
  m_findResetPosition = module.Function<PFN_KDRFindResetPosition>("KDRFindResetPosition");
  m_getDeviceNext = module.Function<PFN_KDRGetDeviceNext>("KDRGetDeviceNext");
  m_refreshOptions = module.Function<PFN_KDRRefreshOptions>("KDRRefreshOptions");
  m_getOptionValueString = module.Function<PFN_KDRGetOptionValueString>("KDRGetOptionValueString");
  m_initDeviceEx = module.Function<PFN_KDRInitDeviceEx>("KDRInitDeviceEx");
  const bool all = m_init && m_unInit && m_commandString && m_findDevice && m_findDeviceEx && m_findResetPosition &&
                   m_getDeviceNext && m_refreshOptions && m_getOptionValueString && m_initDeviceEx;
  // One missing name clears the whole table, so it is either complete or empty and a partly
  // matching library is never used.
  if (!all) {
    m_init = nullptr;
    m_unInit = nullptr;
    m_commandString = nullptr;
    m_findDevice = nullptr;
    m_findDeviceEx = nullptr;
    m_findResetPosition = nullptr;
    m_getDeviceNext = nullptr;
    m_refreshOptions = nullptr;
    m_getOptionValueString = nullptr;
    m_initDeviceEx = nullptr;
  }
  return all ? TRUE : FALSE;
}
