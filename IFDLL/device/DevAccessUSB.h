// The USB transport: hands every request, as a whole transfer descriptor, to the maker's
// still-image library, loaded on the first operation and unloaded with the transport.
#pragma once

#include "IFDLL/device/DevCarrierAccess.h"
#include "IFDLL/device/StiLib.h"

class CDevAccessUSB : public CDevCarrierAccess {
 public:
  DWORD Open(std::u16string_view name) override;
  DWORD Close() override;
  DWORD Lock() override;
  DWORD Unlock() override;
  DWORD GetStatus() override;

 private:
  DWORD Command(DWORD command, void* argument);
  // StiCommand with STI_TRANSFER, once the library is loaded.
  DWORD GetCarrier(DevCarrier& carrier) override;

  CStiLib m_sti;
};
