// Traditional Chinese resources of the library; what is missing here comes from English.
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"

namespace {

using namespace qm::res;

constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"檔案將被覆寫。是否確定？"},
    {IDS_WARNING, u"警告"},
    {IDS_INFORMATION, u"資訊"},
};

constexpr LanguageTables kChineseTraditional{.language = kLangChineseTraditional, .strings = kStrings};

}  // namespace

const LanguageTables& TolvexaChineseTraditionalResources() { return kChineseTraditional; }
