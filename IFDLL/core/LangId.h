// The user-interface language of the calling thread: set by Abif_Initialize, read
// whenever the library loads a string or a window. A thread that never set it has 0.
#pragma once

#include "platform/base/WinTypes.h"

class CLangId {
 public:
  // The calling thread's record, zero-filled on the thread's first use.
  static CLangId& ForThisThread();

  LANGID m_wLangId = 0;
};
