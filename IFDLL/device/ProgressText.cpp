/*
 * Turns step counts and elapsed time into progress figures, and puts a single number into a
 * library text of the chosen language.
 */
#include "IFDLL/device/ProgressText.h"

#include "IFDLL/core/L10N.h"
#include "IFDLL/resources/DeviceResource.h"

ProgressFigures ComputeProgress(DWORD firstStep, DWORD totalSteps, DWORD currentStep, DWORD elapsedMs) {
  ProgressFigures figures;
  const DWORD done = currentStep - firstStep;
  const DWORD span = totalSteps - firstStep;
  if (span == 0) return figures;
  // Widened to 64 bits because done * 100 would wrap in 32 bits once done passes 42,949,672.
  figures.percent = static_cast<DWORD>(static_cast<std::uint64_t>(done) * 100 / span);
  if (done > 0) {
    const DWORD remaining = (totalSteps - currentStep) * elapsedMs / done;
    // Adding 999 rounds up: 40 of 100 steps in 10,100 ms leave 15,150 ms, given as 16 seconds.
    figures.secondsLeft = (remaining + 999) / 1000;
  }
  return figures;
}

std::u16string ProgressPercentText(DWORD percent, LANGID langId) {
  return qm::FormatString(L10NString(IDS_PROGRESS_PERCENT, langId), {qm::detail::ToFormatArg(percent)});
}

std::u16string ProgressTimeLeftText(DWORD seconds, LANGID langId) {
  return qm::FormatString(L10NString(IDS_PROGRESS_TIME_LEFT, langId), {qm::detail::ToFormatArg(seconds)});
}
