// The data handles that the library has given out and not yet deleted. A handle is
// accepted only while it is live here, so a stale or foreign pointer is recognised
// without being dereferenced.
#pragma once

class CAbifData;

// A new empty store, registered as live; nullptr when memory runs out.
CAbifData* CreateDataHandle();
// Destroys a live handle; anything else (nullptr, stale or foreign) is ignored.
void DeleteDataHandle(CAbifData* handle);
// True for a handle made by CreateDataHandle and not yet deleted.
bool IsDataHandle(const CAbifData* handle);
