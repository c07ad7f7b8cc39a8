/*
 * Blocks SIGPIPE for one scope, then polls pending ones away with a zero timeout before restoring
 * the saved mask.
 */
#include "platform/base/NoSigPipe.h"

#include <pthread.h>

#include <ctime>

namespace qm {

NoSigPipe::NoSigPipe() {
  sigemptyset(&pipe_);
  sigaddset(&pipe_, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
}

NoSigPipe::~NoSigPipe() {
  const timespec none = {0, 0};
  while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
  }
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace qm
