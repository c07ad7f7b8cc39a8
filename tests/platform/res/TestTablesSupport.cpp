/*
 * Holds the constant tables behind TestLanguages(), built from the inside out: entries first, then
 * the dialogs, menus and other resources that refer to them, and last the list of languages.
 * English has an entry in each kind of table used here, while the other three languages have only
 * some strings. Those gaps are what the lookup tests rely on to reach the fallback steps, so
 * filling one changes their expected results.
 */
#include "TestTables.h"
#include "test_platform_res_embedded.h"

namespace qm::res::test {
namespace {

using namespace qm::embedded::test_platform_res;

constexpr StringEntry kEnglishStrings[] = {
    {IDS_HELLO, u"Hello"},
    {IDS_ENGLISH_ONLY, u"Only in English"},
    {IDS_COLOUR, u"Color"},
    {IDS_EMPTY, u""},
};
constexpr StringEntry kBritishStrings[] = {{IDS_COLOUR, u"Colour"}};
constexpr StringEntry kTraditionalStrings[] = {{IDS_HELLO, u"\u54c8\u56c9"}, {IDS_COLOUR, u"\u984f\u8272"}};
constexpr StringEntry kKoreanStrings[] = {{IDS_HELLO, u"\uc548\ub155"}};

// Only the edit control gives the last value, the extended style; the others leave it out, and the
// tests expect 0 there.
constexpr DialogControl kAboutControls[] = {
    {IDC_STATIC, u"STATIC", u"&Name:", 7, 9, 40, 8, WS_CHILD | WS_VISIBLE | SS_LEFT},
    {IDC_NAME, u"EDIT", u"", 50, 7, 100, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {IDC_KIND, u"COMBOBOX", u"", 50, 25, 100, 60, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST},
    {1, u"BUTTON", u"OK", 50, 45, 50, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON},
};
constexpr DialogTemplate kEnglishDialogs[] = {
    {IDD_ABOUT, u"About", 0, 0, 160, 66, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, u"MS Shell Dlg", 8,
     kAboutControls},
};
constexpr const char16_t* kKinds[] = {u"Fax", u"E-mail"};
constexpr DialogInitEntry kAboutInit[] = {{IDC_KIND, kKinds}};
constexpr DialogInit kEnglishInits[] = {{IDD_ABOUT, kAboutInit}};

// The separator has a null text, so code walking the items must not read the text unchecked.
constexpr MenuItem kFileItems[] = {
    {ID_FILE_OPEN, u"&Open...\tCtrl+O", MF_STRING},
    {0, nullptr, MF_SEPARATOR},
    {ID_APP_EXIT, u"E&xit", MF_STRING},
};
constexpr MenuItem kMainItems[] = {{0, u"&File", MF_POPUP, kFileItems}};
constexpr Menu kEnglishMenus[] = {{IDR_MAIN, kMainItems}};
constexpr Accelerator kMainAccelerators[] = {{FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN}};
constexpr AcceleratorTable kEnglishAccelerators[] = {{IDR_MAIN, kMainAccelerators}};
constexpr Image kEnglishIcons[] = {{IDI_APP, dot_png}};
constexpr VersionString kVersionStrings[] = {{u"ProductName", u"Quillmate"}};
constexpr VersionInfo kEnglishVersions[] = {{VS_VERSION_INFO, {1, 2, 3, 4}, {1, 2, 0, 0}, kVersionStrings}};

// Order matters: English comes first because a lookup with no closer match takes the first
// registered language.
constexpr LanguageTables kLanguages[] = {
    {.language = 1033,
     .strings = kEnglishStrings,
     .dialogs = kEnglishDialogs,
     .dialogInits = kEnglishInits,
     .menus = kEnglishMenus,
     .accelerators = kEnglishAccelerators,
     .icons = kEnglishIcons,
     .versions = kEnglishVersions},
    {.language = 2057, .strings = kBritishStrings},
    {.language = 1028, .strings = kTraditionalStrings},
    {.language = 1042, .strings = kKoreanStrings},
};

}  // namespace

// The span refers to arrays with static storage, so it stays valid after the call and the caller
// owns nothing.
std::span<const LanguageTables> TestLanguages() { return kLanguages; }

}  // namespace qm::res::test
