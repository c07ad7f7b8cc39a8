// Thai resources of the library; what is missing here comes from English.
#include "IFDLL/resources/LibraryResources.h"
#include "IFDLL/resources/Resource.h"

namespace {

using namespace qm::res;

constexpr StringEntry kStrings[] = {
    {IDS_CONFIRM_OVERWRITE, u"ไฟล์จะถูกเขียนทับ คุณแน่ใจหรือไม่?"},
    {IDS_WARNING, u"คำเตือน"},
    {IDS_INFORMATION, u"ข้อมูล"},
};

constexpr LanguageTables kThai{.language = kLangThai, .strings = kStrings};

}  // namespace

const LanguageTables& TolvexaThaiResources() { return kThai; }
