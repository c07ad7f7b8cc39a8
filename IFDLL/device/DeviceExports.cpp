// The exports that talk to the machine: the calling thread's destination, the five
// machine operations and the interface version.
#include <limits>
#include <new>

#include "IFDLL/core/DataHandles.h"
#include "IFDLL/core/ExportGuard.h"
#include "IFDLL/core/LibraryWindows.h"
#include "IFDLL/device/DestinationDevice.h"
#include "IFDLL/device/DeviceOperations.h"
#include "Tolvexa.h"

namespace {

// Runs an operation; any exception in it becomes a status, never an exception across the
// library's boundary.
template <typename Operation>
uint32_t Guarded(Operation operation) {
  return GuardExport([&] {
    PrepareDeviceWindows();
    return operation();
  });
}

}  // namespace

extern "C" {

uint32_t AbifDevice_SetDestinationDevice(const ABIF_WCHAR* /*pszReserved*/, uint16_t wUseNetwork,
                                         const ABIF_WCHAR* pszAddress, uint32_t dwIfVersion) {
  if (dwIfVersion != CDestinationDevice::kInterfaceVersion) return ABIF_ERR_PARAM;
  return GuardExport([&] {
    CDestinationDevice::ForThisThread().Set(static_cast<std::int16_t>(wUseNetwork),
                                            pszAddress ? std::u16string_view(pszAddress) : std::u16string_view());
    return ABIF_OK;
  });
}

uint32_t AbifDevice_GetStatus(ABIF_WCHAR* pszDeviceName, uint32_t dwFlags) {
  return Guarded([&] { return DeviceGetStatus(pszDeviceName, dwFlags); });
}

uint32_t AbifDevice_CertificationPassword(ABIF_WCHAR* pszDeviceName, uint32_t dwFlags, ABIF_WCHAR* pszPasscode) {
  return Guarded([&] { return DeviceCertificationPassword(pszDeviceName, dwFlags, pszPasscode); });
}

uint32_t AbifDevice_ReadData(ABIF_WCHAR* pszDeviceName, CAbifData* hData, uint32_t dwFlags,
                             const ABIF_WCHAR* pszPasscode) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  return Guarded([&] { return DeviceReadData(pszDeviceName, hData, dwFlags, pszPasscode); });
}

uint32_t AbifDevice_UpdateData(ABIF_WCHAR* pszDeviceName, CAbifData* hBase, CAbifData* hNew, CAbifData* hOut,
                               uint32_t dwFlags, const ABIF_WCHAR* pszPasscode) {
  if (!IsDataHandle(hBase) || !IsDataHandle(hNew) || !IsDataHandle(hOut)) return ABIF_ERR_HANDLE;
  return Guarded([&] { return DeviceUpdateData(pszDeviceName, hBase, hNew, hOut, dwFlags, pszPasscode); });
}

// More destinations than the operation can count would leave some unhandled and unmarked.
uint32_t AbifDevice_WriteData(ABIF_WCHAR* pszDeviceName, CAbifData* hData, uint32_t dwFlags, DESTDEVICE* pDestinations,
                              uint32_t dwCount) {
  if (!IsDataHandle(hData)) return ABIF_ERR_HANDLE;
  if (dwCount > std::numeric_limits<WORD>::max()) return ABIF_ERR_PARAM;
  return Guarded(
      [&] { return DeviceWriteData(pszDeviceName, hData, dwFlags, pDestinations, static_cast<WORD>(dwCount)); });
}

uint32_t AbifDevice_GetIfVersion(uint32_t /*dwReserved1*/, uint32_t /*dwReserved2*/, uint32_t* pdwVersion) {
  if (pdwVersion) *pdwVersion = CDestinationDevice::kInterfaceVersion;
  return ABIF_OK;
}

}  // extern "C"
