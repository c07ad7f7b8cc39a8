// The library's translation units; the exported functions are added per record kind.
#include "Tolvexa.h"
