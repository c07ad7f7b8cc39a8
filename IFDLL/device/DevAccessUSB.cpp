/*
 * Forwards each operation to the command or status entry of the still-image library, making sure
 * first that the library is loaded; a failed load ends the operation with ABIF_ERR_NO_LIBRARY.
 * Transfers reach the same command entry through the carrier handed to the base class.
 */
#include "IFDLL/device/DevAccessUSB.h"

#include <string>

#include "IFDLL/core/AnsiCodePage.h"
#include "IFDLL/device/DevTransfer.h"
#include "Tolvexa.h"
#include "platform/base/Text.h"

namespace {

// The device name in the ANSI code page; characters it cannot hold become '?'.
std::string ToAnsi(std::u16string_view name) {
  // A failed conversion gives an empty name, which is still passed to STI_OPEN.
  return qm::Utf16ToCodePage(name, GetAnsiCodePage()).value_or(std::string());
}

}  // namespace

DWORD CDevAccessUSB::Command(DWORD command, void* argument) {
  if (!m_sti.Load()) return ABIF_ERR_NO_LIBRARY;
  return m_sti.Command()(command, argument);
}

DWORD CDevAccessUSB::GetCarrier(DevCarrier& carrier) {
  if (!m_sti.Load()) return ABIF_ERR_NO_LIBRARY;
  // The carrier captures this object, so it must not outlive the transport.
  carrier = [this](_DEVTRANSFER& transfer) { return m_sti.Command()(STI_TRANSFER, &transfer); };
  return 0;
}

DWORD CDevAccessUSB::Open(std::u16string_view name) {
  if (!m_sti.Load()) return ABIF_ERR_NO_LIBRARY;
  std::string ansi = ToAnsi(name);
  return m_sti.Command()(STI_OPEN, ansi.data());
}

DWORD CDevAccessUSB::Close() { return Command(STI_CLOSE, nullptr); }

DWORD CDevAccessUSB::Lock() { return Command(STI_LOCK, nullptr); }

DWORD CDevAccessUSB::Unlock() { return Command(STI_UNLOCK, nullptr); }

DWORD CDevAccessUSB::GetStatus() {
  if (!m_sti.Load()) return ABIF_ERR_NO_LIBRARY;
  STI_STATUS status{};
  status.size = sizeof status;
  status.version = 1;
  if (const DWORD result = m_sti.GetStatus()(&status); result != 0) return result;
  // Keeps the low 24 status bits and drops the top byte.
  return ABIF_DEVICE_READY | (status.deviceStatus & 0x00FFFFFFu);
}
