/* Public C interface of the address-book library Tolvexa. */
#ifndef TOLVEXA_H
#define TOLVEXA_H

#include <stdint.h>

#endif
