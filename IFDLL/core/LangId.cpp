/*
 * Keeps one language record per thread, built on first use and gone with the thread.
 */
#include "IFDLL/core/LangId.h"

CLangId& CLangId::ForThisThread() {
  thread_local CLangId record;
  return record;
}
