// A resource bundle for the tests: Simplified Chinese strings and one dialog.
#include "platform/res/Resources.h"

namespace {

using namespace qm::res;

constexpr StringEntry kStrings[] = {{1, u"\u4f60\u597d"}, {3, u"\u989c\u8272"}};
constexpr DialogControl kControls[] = {{1, u"BUTTON", u"\u786e\u5b9a", 10, 10, 50, 14, WS_CHILD | WS_VISIBLE}};
constexpr DialogTemplate kDialogs[] = {
    {100, u"\u5173\u4e8e", 0, 0, 120, 40, WS_POPUP | WS_CAPTION, 0, u"MS Shell Dlg", 9, kControls}};
constexpr LanguageTables kLanguages[] = {{.language = 2052, .strings = kStrings, .dialogs = kDialogs}};

}  // namespace

QM_RESOURCE_BUNDLE(kLanguages)
