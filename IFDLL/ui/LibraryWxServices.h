// Inside a wx application the library asks its questions with wx windows. The library
// carries its own copy of the UiServices facade (libTolvexa.so's, which the companion
// shares), so the services that the program installed in its copy do not reach it; the
// library installs wx services in its own.
#pragma once

// Installs the library's wx services when a wx application exists and nothing but the
// no-GUI default is installed; otherwise does nothing. Call on the UI thread.
void AttachLibraryWxServices();
