// A language bundle for the tests: the program's title in Korean.
#include "AddressBook/resources/Resource.h"
#include "platform/res/Resources.h"

namespace {

constexpr qm::res::StringEntry kStrings[] = {{IDS_APP_TITLE, u"\ud034\ubc0b"}};
constexpr qm::res::LanguageTables kLanguages[] = {{.language = 1042, .strings = kStrings}};

}  // namespace

QM_RESOURCE_BUNDLE(kLanguages)
