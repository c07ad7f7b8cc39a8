// The companion's UiServices facade is the library's: its windows and the wx glue linked
// into it ask and install through the facade of libTolvexa.so, which the library's own
// code uses. Defined here, these keep the platform's facade (platform/ui/UiServices.cpp)
// out of the companion.
#include "IFDLL/core/LibraryWindows.h"
#include "platform/ui/UiServices.h"

namespace qm::ui {

UiServices& Services() { return TolvexaInternal_Services(); }

UiServices* InstallServices(UiServices* services) { return TolvexaInternal_InstallServices(services); }

}  // namespace qm::ui
