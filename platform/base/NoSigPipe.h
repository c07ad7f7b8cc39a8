// Writes into a pipe whose reader has gone without ending the process: while a NoSigPipe
// lives, SIGPIPE is blocked on the thread that made it, so such a write fails with EPIPE
// instead; a SIGPIPE raised meanwhile is taken before the old mask returns.
#pragma once

#include <signal.h>

namespace qm {

class NoSigPipe {
 public:
  NoSigPipe();
  ~NoSigPipe();
  NoSigPipe(const NoSigPipe&) = delete;
  NoSigPipe& operator=(const NoSigPipe&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
};

}  // namespace qm
