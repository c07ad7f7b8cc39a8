// The windows at hand: in the static build of the library's code that the tests use, and in
// the companion itself; usable once a wx application runs.
#include "IFDLL/core/LibraryWindows.h"

extern "C" const TolvexaWindowsApi* TolvexaWindows_Api();

const TolvexaWindowsApi* FindLibraryWindows() { return TolvexaWindows_Api(); }
