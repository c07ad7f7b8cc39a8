// Vietnamese resources of the library; what is missing here comes from English.
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"

namespace {

using namespace qm::res;

constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"Tệp sẽ bị ghi đè. Bạn có chắc không?"},
    {IDS_WARNING, u"Cảnh báo"},
    {IDS_INFORMATION, u"Thông tin"},
};

constexpr LanguageTables kVietnamese{.language = kLangVietnamese, .strings = kStrings};

}  // namespace

const LanguageTables& TolvexaVietnameseResources() { return kVietnamese; }
