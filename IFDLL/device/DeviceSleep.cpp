/*
 * Waits through the installed sleeper, or really sleeps when none is installed.
 */
#include "IFDLL/device/DeviceSleep.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace {

std::mutex g_sleeperMutex;
DeviceSleeper g_sleeper;

}  // namespace

void DeviceSleep(DWORD milliseconds) {
  // Copied under the lock but called after its release, so a long wait does not block
  // SetDeviceSleeper.
  DeviceSleeper sleeper;
  {
    std::lock_guard lock(g_sleeperMutex);
    sleeper = g_sleeper;
  }
  if (sleeper) {
    sleeper(milliseconds);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

DeviceSleeper SetDeviceSleeper(DeviceSleeper sleeper) {
  std::lock_guard lock(g_sleeperMutex);
  return std::exchange(g_sleeper, std::move(sleeper));
}
