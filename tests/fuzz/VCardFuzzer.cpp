// The address-book reader on hostile vCard files: the book is read as the import reads
// it, every entry is picked, and every picked person and list (lists within lists too)
// becomes records of each destination kind.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "IFDLL/core/AbifData.h"
#include "IFDLL/core/DumpLog.h"
#include "IFDLL/import/AddressBookProvider.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/WabCtrl.h"
#include "platform/base/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const std::filesystem::path file = fuzz::Root() / "book.vcf";
  static const std::u16string path = qm::Utf8ToUtf16(file.string());
  static CDumpLog log(fuzz::Root() / "none.ini", fuzz::Root() / "none.log", CDumpLog::SystemClock());
  static const bool pickerInstalled = [] {
    SetAddressPicker([](wxWindow*, const AbAddressParams&, const std::vector<AbPickItem>& items,
                        std::vector<std::size_t>& picked) {
      for (std::size_t i = 0; i < items.size(); ++i) picked.push_back(i);
      return AB_OK;
    });
    return true;
  }();
  (void)pickerInstalled;
  static constexpr int kKinds[] = {IMPKIND_FAX, IMPKIND_PCFAX, IMPKIND_CONTACT};
  fuzz::WriteFile(file, std::span<const std::uint8_t>(data + 1, size - 1));
  CAbifData store;
  store.m_arrMyFax.SetLimit(-1);
  store.m_arrContact.SetLimit(-1);
  CWabCtrl reader(log);
  reader.Import(nullptr, path, kKinds[data[0] % 3], store);
  return 0;
}
