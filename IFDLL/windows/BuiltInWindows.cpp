// The library's code built together with its windows (the static build the tests use, and
// the companion's own copy): the windows are at hand, and usable once a wx application runs.
#include "IFDLL/core/LibraryWindows.h"

extern "C" const TolvexaWindowsApi* TolvexaWindows_Api();

const TolvexaWindowsApi* FindLibraryWindows() { return TolvexaWindows_Api(); }
