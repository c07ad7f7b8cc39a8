/* Interface of the still-image library that carries the machine's transfers over USB:
 * one command function (open, close, transfer, lock, unlock) and one status query. The
 * library loads it at run time (StiLib.h); the stand-in in stand-ins/sti implements it. */
#ifndef QM_IFDLL_DEVICE_STIINTERFACE_H
#define QM_IFDLL_DEVICE_STIINTERFACE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define STI_OPEN 1u     /* argument: the device name, NUL-terminated ANSI text */
#define STI_CLOSE 2u    /* no argument */
#define STI_TRANSFER 6u /* argument: the address of a 64-byte transfer descriptor */
#define STI_LOCK 8u     /* no argument */
#define STI_UNLOCK 9u   /* no argument */

/* Status block of StiGetStatus. The caller zeroes it and sets size 24 and version 1. */
typedef struct STI_STATUS {
  uint32_t size;
  uint32_t version;
  uint32_t deviceStatus;
  uint8_t reserved[12];
} STI_STATUS;

#ifdef __cplusplus
static_assert(sizeof(STI_STATUS) == 24, "status block is 24 bytes");
#else
_Static_assert(sizeof(STI_STATUS) == 24, "status block is 24 bytes");
#endif

/* Both return 0 on success, else a Windows-style failure code. */
typedef uint32_t (*PFN_StiCommand)(uint32_t command, void* argument);
typedef uint32_t (*PFN_StiGetStatus)(STI_STATUS* status);

uint32_t StiCommand(uint32_t command, void* argument);
uint32_t StiGetStatus(STI_STATUS* status);

#ifdef __cplusplus
}
#endif

#endif
