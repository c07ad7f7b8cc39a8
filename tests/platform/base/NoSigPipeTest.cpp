/*
 * Checks that a write to a pipe without a reader fails with EPIPE under a NoSigPipe guard instead
 * of raising a signal, and that the guard restores the signal mask.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/NoSigPipe.h"

namespace qm {
namespace {

bool SigPipeBlocked() {
  sigset_t mask;
  // With a null set the mask is read and not changed.
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return sigismember(&mask, SIGPIPE) == 1;
}

TEST(NoSigPipe, WriteWithoutReaderFailsAndTheMaskReturns) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  const bool blockedBefore = SigPipeBlocked();
  {
    const NoSigPipe guard;
    EXPECT_TRUE(SigPipeBlocked());
    errno = 0;
    EXPECT_EQ(write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
  }
  EXPECT_EQ(SigPipeBlocked(), blockedBefore);
  // Matters if SIGPIPE was blocked beforehand: a leftover signal would then stay pending
  // unnoticed, where otherwise it would already have ended the process.
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  close(fds[1]);
}

}  // namespace
}  // namespace qm
