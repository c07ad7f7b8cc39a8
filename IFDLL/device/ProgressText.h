// The figures and texts of the progress window: the percentage done and the estimated
// seconds left, from the step count and the time since the count started.
#pragma once

#include <optional>
#include <string>

#include "platform/base/WinTypes.h"

struct ProgressFigures {
  DWORD percent = 0;
  // Nothing before the first step is done: no estimate can be made yet.
  std::optional<DWORD> secondsLeft;
};

// percent = done * 100 / span with done = current - first and span = total - first;
// time left = (total - current) * elapsed / done milliseconds, rounded up to seconds, in
// unsigned 32-bit arithmetic. An empty span gives 0 percent.
ProgressFigures ComputeProgress(DWORD firstStep, DWORD totalSteps, DWORD currentStep, DWORD elapsedMs);

// "%d%%" and "Estimated time to complete: %d seconds" in `langId`.
std::u16string ProgressPercentText(DWORD percent, LANGID langId);
std::u16string ProgressTimeLeftText(DWORD seconds, LANGID langId);
