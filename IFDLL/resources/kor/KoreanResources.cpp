// Korean resources of the library; what is missing here comes from English.
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"

namespace {

using namespace qm::res;

constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"파일을 덮어씁니다. 계속하시겠습니까?"},
    {IDS_WARNING, u"경고"},
    {IDS_INFORMATION, u"정보"},
};

constexpr LanguageTables kKorean{.language = kLangKorean, .strings = kStrings};

}  // namespace

const LanguageTables& TolvexaKoreanResources() { return kKorean; }
