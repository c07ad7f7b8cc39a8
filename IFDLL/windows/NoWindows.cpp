// The library built without its windows: no window is ever shown.
#include "IFDLL/core/LibraryWindows.h"

const TolvexaWindowsApi* FindLibraryWindows() { return nullptr; }
