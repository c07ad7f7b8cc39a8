/* Interface of the SNMP discovery library that the program finds in its own folder and
 * binds at run time: ten plain C functions over a 32-bit library handle. Every text passed
 * in or out is 8-bit; option values come back as UTF-8. */
#ifndef KDRDISCOVERY_H
#define KDRDISCOVERY_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The option block of one search, passed by value to every find pass and device
 * initialisation: all zero but three -1 values at byte offsets 64, 68 and 72. */
typedef struct KdrFindOptions {
  uint8_t reserved[64];
  int32_t value64;
  int32_t value68;
  int32_t value72;
  uint8_t tail[640];
} KdrFindOptions;

#ifdef __cplusplus
static_assert(sizeof(KdrFindOptions) == 716, "the option block is 716 bytes");
#else
_Static_assert(sizeof(KdrFindOptions) == 716, "the option block is 716 bytes");
#endif

#define KDR_DEVICE_TEXT_SIZE 256  /* each text buffer of KDRGetDeviceNext */
#define KDR_OPTION_VALUE_SIZE 260 /* the value buffer of KDRGetOptionValueString */

/* Pass selectors of KDRFindDeviceSNMPEx and KDRInitDeviceEx: the address family (A) and
 * the SNMP version of the requests (B). */
#define KDR_PASS_IPV4 1
#define KDR_PASS_IPV6 5
#define KDR_PASS_SNMPV1 0
#define KDR_PASS_SNMPV2C 2

/* KDRFindDeviceSNMPEx: an IPv6 pass that finds no IPv6 on this computer. */
#define KDR_NO_IPV6 (-1)

/* Commands of KDRCommandString. The two community commands set the community of the find
 * requests and of the device requests; the cancel command may come from any thread and
 * ends a pass or a device wait of the handle at once, and every later one. */
#define KDR_CMD_COMMUNITY_FIND "CmdSetCommunityFind"
#define KDR_CMD_COMMUNITY_GET_OPTION "CmdSetCommunityGetOption"
#define KDR_CMD_CANCEL "CmdCancel"

/* Options of the device last initialised, read after KDRRefreshOptions. */
#define KDR_OPTION_SYS_NAME "SysName"
#define KDR_OPTION_SYS_LOCATION "SysLocation"

typedef int32_t (*PFN_KDRInit)(int32_t* handle);
typedef int32_t (*PFN_KDRUnInit)(int32_t handle);
typedef int32_t (*PFN_KDRCommandString)(int32_t handle, const char* command, const char* value, int32_t* result);
typedef int32_t (*PFN_KDRFindDeviceSNMP)(int32_t handle, const char* subnet, uint32_t timeoutMs, uint32_t* count);
typedef int32_t (*PFN_KDRFindDeviceSNMPEx)(int32_t handle, const char* subnet, int32_t selectorA, int32_t selectorB,
                                           KdrFindOptions options, uint32_t timeoutMs, int32_t reserved,
                                           uint32_t* count);
typedef int32_t (*PFN_KDRFindResetPosition)(int32_t handle);
typedef int32_t (*PFN_KDRGetDeviceNext)(int32_t handle, char* address, char* second, char* third, char* fourth);
typedef int32_t (*PFN_KDRRefreshOptions)(int32_t handle);
typedef int32_t (*PFN_KDRGetOptionValueString)(int32_t handle, const char* name, int32_t reserved, char* value);
typedef int32_t (*PFN_KDRInitDeviceEx)(int32_t handle, const char* address, int32_t selectorA, int32_t selectorB,
                                       KdrFindOptions options, int32_t seconds, int32_t reserved);

#ifdef __cplusplus
}
#endif

#endif /* KDRDISCOVERY_H */
