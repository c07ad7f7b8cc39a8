// A discovery library for the binding tests that exports nine of the ten entry points:
// KDRFindDeviceSNMP, which the program never calls, is missing, so the program must not
// use it. Every function fails.
#include <cstdint>

#include "AddressBook/services/KdrDiscovery.h"

#define PARTIAL_EXPORT extern "C" __attribute__((visibility("default")))

PARTIAL_EXPORT std::int32_t KDRInit(std::int32_t* handle) {
  *handle = 1;
  return 0;
}
PARTIAL_EXPORT std::int32_t KDRUnInit(std::int32_t) { return 0; }
PARTIAL_EXPORT std::int32_t KDRCommandString(std::int32_t, const char*, const char*, std::int32_t*) { return -1; }
PARTIAL_EXPORT std::int32_t KDRFindDeviceSNMPEx(std::int32_t, const char*, std::int32_t, std::int32_t, KdrFindOptions,
                                                std::uint32_t, std::int32_t, std::uint32_t*) {
  return -1;
}
PARTIAL_EXPORT std::int32_t KDRFindResetPosition(std::int32_t) { return -1; }
PARTIAL_EXPORT std::int32_t KDRGetDeviceNext(std::int32_t, char*, char*, char*, char*) { return -1; }
PARTIAL_EXPORT std::int32_t KDRRefreshOptions(std::int32_t) { return -1; }
PARTIAL_EXPORT std::int32_t KDRGetOptionValueString(std::int32_t, const char*, std::int32_t, char*) { return -1; }
PARTIAL_EXPORT std::int32_t KDRInitDeviceEx(std::int32_t, const char*, std::int32_t, std::int32_t, KdrFindOptions,
                                            std::int32_t, std::int32_t) {
  return -1;
}
