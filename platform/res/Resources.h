// The resource system: resources are static C++ tables grouped per language, and a
// resource is found by (module, type, id, language). A module is either built into a
// program or library, or a resource-only bundle `QuillmateRes_<code>.so` loaded at run
// time that exposes the same tables through one C entry function.
//
// Writing tables (in a module's resources/<lang>/ folder):
//   constexpr qm::res::StringEntry kStrings[] = {{IDS_HELLO, u"Hello"}};
//   constexpr qm::res::DialogControl kAboutControls[] = {
//       {IDOK, u"BUTTON", u"OK", 100, 80, 50, 14, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON}};
//   constexpr qm::res::DialogTemplate kDialogs[] = {
//       {IDD_ABOUT, u"About", 0, 0, 160, 100, DS_MODALFRAME | WS_CAPTION, 0, u"MS Shell Dlg", 8, kAboutControls}};
//   extern const qm::res::LanguageTables kEnglish{.language = 0x0409, .strings = kStrings, .dialogs = kDialogs};
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/res/WindowStyles.h"

namespace qm::res {

// Resource types, numbered as the Windows resource types.
enum class ResType : WORD {
  Cursor = 1,
  Bitmap = 2,
  Icon = 3,
  Menu = 4,
  Dialog = 5,
  String = 6,
  Accelerator = 9,
  Version = 16,
  DialogInit = 240,
};

inline constexpr LANGID LANG_NEUTRAL_ID = 0x0000;
inline constexpr LANGID LANG_ENGLISH_US = 0x0409;

struct StringEntry {
  UINT id;
  const char16_t* text;
};

// One control of a dialog template; rectangle in dialog units, styles as Windows bits.
struct DialogControl {
  UINT id;
  const char16_t* className;  // u"BUTTON", u"EDIT", u"STATIC", u"COMBOBOX", u"LISTBOX", u"SysListView32"...
  const char16_t* text;
  short x, y, cx, cy;
  DWORD style;
  DWORD exStyle = 0;
};

struct DialogTemplate {
  UINT id;
  const char16_t* caption;
  short x, y, cx, cy;
  DWORD style;
  DWORD exStyle;
  const char16_t* fontName;
  WORD pointSize;
  std::span<const DialogControl> controls = {};
};

// Initial strings of one combo box (or list box) of a dialog.
struct DialogInitEntry {
  UINT controlId;
  std::span<const char16_t* const> strings = {};
};

// Dialog initialisation data; `id` is the dialog's id.
struct DialogInit {
  UINT id;
  std::span<const DialogInitEntry> entries = {};
};

// A menu item; a popup (MF_POPUP) holds its items in `children`, a separator has MF_SEPARATOR.
// Text carries '&' mnemonics and a "\t" before the accelerator's name.
//   constexpr MenuItem kFile[] = {{ID_FILE_OPEN, u"&Open...\tCtrl+O", MF_STRING}, {0, nullptr, MF_SEPARATOR}};
//   constexpr MenuItem kBar[] = {{0, u"&File", MF_POPUP, kFile}};
struct MenuItem {
  UINT id;
  const char16_t* text;
  UINT flags;
  std::span<const MenuItem> children = {};
};

struct Menu {
  UINT id;
  std::span<const MenuItem> items = {};
};

struct Accelerator {
  BYTE flags;  // FVIRTKEY | FSHIFT | FCONTROL | FALT
  WORD key;    // virtual key code, or a character when FVIRTKEY is absent
  WORD command;
};

struct AcceleratorTable {
  UINT id;
  std::span<const Accelerator> entries = {};
};

// An icon, bitmap or cursor as PNG bytes (embedded with qm_embed_files).
struct Image {
  UINT id;
  std::span<const unsigned char> png = {};
  WORD hotspotX = 0;  // cursors only
  WORD hotspotY = 0;
};

struct VersionString {
  const char16_t* key;
  const char16_t* value;
};

struct VersionInfo {
  UINT id;
  std::array<WORD, 4> fileVersion;
  std::array<WORD, 4> productVersion;
  std::span<const VersionString> strings = {};
};

// All tables of one language of a module.
struct LanguageTables {
  LANGID language = 0;
  std::span<const StringEntry> strings = {};
  std::span<const DialogTemplate> dialogs = {};
  std::span<const DialogInit> dialogInits = {};
  std::span<const Menu> menus = {};
  std::span<const AcceleratorTable> accelerators = {};
  std::span<const Image> icons = {};
  std::span<const Image> bitmaps = {};
  std::span<const Image> cursors = {};
  std::span<const VersionInfo> versions = {};
};

// What a bundle's entry function returns. The version and the size of LanguageTables
// guard against a bundle built from other headers.
inline constexpr std::uint32_t kBundleAbiVersion = 1;
struct BundleTables {
  std::uint32_t abiVersion;
  std::uint32_t tablesSize;
  std::span<const LanguageTables> languages = {};
};
inline constexpr const char* kBundleEntryName = "QmResourceBundleTables";

// The primary language's default sublanguage: (L & 0x3FF) | 0x400.
constexpr LANGID DefaultSubLanguage(LANGID language) { return static_cast<LANGID>((language & 0x3FF) | 0x400); }

// A set of language tables, found by the library's rule: exact language, then the
// primary language's default sublanguage, then any language (in registration order).
// The rule applies per resource, so a language missing one resource borrows it.
// Copies share a loaded bundle, which stays loaded while any copy lives.
class ResourceModule {
 public:
  ResourceModule() = default;
  explicit ResourceModule(std::span<const LanguageTables> languages);

  // Loads a resource-only bundle; nothing (and a reason in *error) when the file is
  // missing, not a bundle, or built from other headers.
  static std::optional<ResourceModule> LoadBundle(const std::filesystem::path& file, std::string* error = nullptr);
  // The main program's rule: `<folder>/QuillmateRes_<code>.so` when it exists and
  // loads, else the built-in tables. `code` must be letters, digits or '_'.
  static ResourceModule SelectForProgram(const std::filesystem::path& folder, std::string_view code,
                                         std::span<const LanguageTables> builtin);
  static std::filesystem::path BundleFileName(std::string_view code);

  bool IsBundle() const { return library_ != nullptr; }
  bool Empty() const { return languages_.empty(); }
  std::span<const LanguageTables> Languages() const { return languages_; }

  const StringEntry* FindString(UINT id, LANGID language) const;
  const DialogTemplate* FindDialog(UINT id, LANGID language) const;
  const DialogInit* FindDialogInit(UINT id, LANGID language) const;
  const Menu* FindMenu(UINT id, LANGID language) const;
  const AcceleratorTable* FindAccelerators(UINT id, LANGID language) const;
  // type is Icon, Bitmap or Cursor.
  const Image* FindImage(ResType type, UINT id, LANGID language) const;
  const VersionInfo* FindVersion(UINT id, LANGID language) const;
  bool Contains(ResType type, UINT id, LANGID language) const;

  // The language whose tables provide (type, id) for `language`; nothing when absent.
  std::optional<LANGID> ResolveLanguage(ResType type, UINT id, LANGID language) const;

  // The string's text; empty when the module has no such string.
  std::u16string LoadString(UINT id, LANGID language) const;

 private:
  std::span<const LanguageTables> languages_;
  std::shared_ptr<void> library_;
};

// Loads a string by id; empty when missing.
std::u16string LoadString(const ResourceModule& module, UINT id, LANGID language);

}  // namespace qm::res

// Defines a bundle's entry function over a static array of LanguageTables.
#define QM_RESOURCE_BUNDLE(languagesArray)                                                                       \
  extern "C" __attribute__((visibility("default"))) const ::qm::res::BundleTables* QmResourceBundleTables() {    \
    static const ::qm::res::BundleTables tables{::qm::res::kBundleAbiVersion, sizeof(::qm::res::LanguageTables), \
                                                std::span<const ::qm::res::LanguageTables>(languagesArray)};     \
    return &tables;                                                                                              \
  }
