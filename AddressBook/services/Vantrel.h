// The binder of the SNMP discovery library and the state of one search: the library's
// ten entry points, its handle from KDRInit and the search's cancel flag. Made fresh for
// each search and deleted, on the thread that made it, when the search has ended.
#pragma once

#include <atomic>
#include <cstdint>

#include "AddressBook/services/DynamicLoadLibrary.h"
#include "AddressBook/services/KdrDiscovery.h"

class CVantrel : public CDynamicLoadLibrary {
 public:
  // `cancel` is the search's stop request, set by the dialog's thread; it outlives the binder.
  explicit CVantrel(const std::atomic<bool>& cancel) : m_cancel(cancel) {}
  // Ends the use of the library handle (KDRUnInit), then frees the library.
  ~CVantrel() override;

  // Looks up the ten entry points by name; TRUE only when all ten exist.
  BOOL Bind(qm::DynLib& module) override;
  bool IsCancelled() const { return m_cancel.load(); }

  std::int32_t m_handle = 0;  // from KDRInit; 0 means none
  PFN_KDRInit m_init = nullptr;
  PFN_KDRUnInit m_unInit = nullptr;
  PFN_KDRCommandString m_commandString = nullptr;
  PFN_KDRFindDeviceSNMP m_findDevice = nullptr;
  PFN_KDRFindDeviceSNMPEx m_findDeviceEx = nullptr;
  PFN_KDRFindResetPosition m_findResetPosition = nullptr;
  PFN_KDRGetDeviceNext m_getDeviceNext = nullptr;
  PFN_KDRRefreshOptions m_refreshOptions = nullptr;
  PFN_KDRGetOptionValueString m_getOptionValueString = nullptr;
  PFN_KDRInitDeviceEx m_initDeviceEx = nullptr;

 private:
  const std::atomic<bool>& m_cancel;
};
