// The scan-service account store "Data.dat" on hostile content: the input is the store's
// bytes, read as the program reads it at start-up (protected and legacy forms alike).
#include <cstddef>
#include <cstdint>
#include <string>

#include "AddressBook/services/AccountStore.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Root();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CAccountStore store([](std::u16string_view) { return true; },
                            [&bytes](const std::filesystem::path&, std::string& out) -> DWORD {
                              out = bytes;
                              return 0;
                            });
  ScanServiceAccount account;
  store.Load(account);
  ClearScanServiceAccount(account);
  return 0;
}
