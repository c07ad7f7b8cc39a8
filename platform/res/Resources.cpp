/*
 * Finds resources in static per-language tables and picks where those tables come from: built-in
 * data or a shared library loaded at run time. The public lookups all go through Resolve, which
 * chooses the language and hands the search of one language's tables to FindIn, getting back an
 * untyped pointer that the caller casts to the type matching the ResType it asked for. Results
 * point straight into the tables, so results from a bundle are valid only while some
 * ResourceModule copy still holds its library.
 */
#include "platform/res/Resources.h"

#include <algorithm>
#include <system_error>

#include "platform/base/DynLib.h"

namespace qm::res {

namespace {

// Scans linearly, so tables need no sorting, and the first entry wins when an id occurs twice. An
// empty table gives null.
template <typename T>
const T* FindById(std::span<const T> table, UINT id) {
  auto it = std::find_if(table.begin(), table.end(), [id](const T& entry) { return entry.id == id; });
  return it == table.end() ? nullptr : &*it;
}

const Image* FindImageIn(const LanguageTables& tables, ResType type, UINT id) {
  switch (type) {
    case ResType::Icon:
      return FindById(tables.icons, id);
    case ResType::Bitmap:
      return FindById(tables.bitmaps, id);
    case ResType::Cursor:
      return FindById(tables.cursors, id);
    default:
      return nullptr;
  }
}

// The pointer loses its type here, so each case must return the same struct that the matching Find
// method casts to. Image types are delegated because icons, bitmaps and cursors share one struct
// but keep separate tables, and so separate ids.
const void* FindIn(const LanguageTables& tables, ResType type, UINT id) {
  switch (type) {
    case ResType::String:
      return FindById(tables.strings, id);
    case ResType::Dialog:
      return FindById(tables.dialogs, id);
    case ResType::DialogInit:
      return FindById(tables.dialogInits, id);
    case ResType::Menu:
      return FindById(tables.menus, id);
    case ResType::Accelerator:
      return FindById(tables.accelerators, id);
    case ResType::Version:
      return FindById(tables.versions, id);
    case ResType::Icon:
    case ResType::Bitmap:
    case ResType::Cursor:
      return FindImageIn(tables, type, id);
  }
  // Reached only when the value is none of the listed enumerators; the resource then counts as
  // absent.
  return nullptr;
}

// The resource and the tables it came from, by exact language, then the primary
// language's default sublanguage, then any language in registration order.
std::pair<const void*, const LanguageTables*> Resolve(std::span<const LanguageTables> languages, ResType type, UINT id,
                                                      LANGID language) {
  // For 0x0C09 the second pass looks for (0x0C09 & 0x3FF) | 0x400 = 0x0409. If the request is
  // already 0x0409, both passes search the same tables, which costs time but changes nothing.
  for (LANGID wanted : {language, DefaultSubLanguage(language)}) {
    for (const LanguageTables& tables : languages) {
      if (tables.language != wanted) continue;
      // A language match without the resource does not end the search, so several table sets may
      // carry the same language and complement each other.
      if (const void* found = FindIn(tables, type, id)) return {found, &tables};
    }
  }
  // Registration order decides here, so the language meant as general fallback belongs first in
  // the array.
  for (const LanguageTables& tables : languages) {
    if (const void* found = FindIn(tables, type, id)) return {found, &tables};
  }
  return {nullptr, nullptr};
}

// Accepts 1 to 16 ASCII characters. With '/' and '.' excluded, a code such as "../x" is refused
// before a file name is built from it.
bool IsValidBundleCode(std::string_view code) {
  return !code.empty() && code.size() <= 16 && std::all_of(code.begin(), code.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

// Keeps only a view, so the array must outlive the module and its copies. library_ stays null,
// which is how IsBundle tells built-in tables apart.
ResourceModule::ResourceModule(std::span<const LanguageTables> languages) : languages_(languages) {}

std::optional<ResourceModule> ResourceModule::LoadBundle(const std::filesystem::path& file, std::string* error) {
  auto fail = [error](std::string reason) -> std::optional<ResourceModule> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  std::error_code ec;
  // The error_code overload returns false instead of throwing when the path cannot be examined.
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no resource bundle at " + file.string());
  auto library = std::make_shared<DynLib>();
  if (!library->Open(file.string())) return fail(library->Error());
  using Entry = const BundleTables* (*)();
  auto entry = library->Function<Entry>(kBundleEntryName);
  if (!entry) return fail(file.string() + " is not a resource bundle");
  const BundleTables* tables = entry();
  // The null test comes first, and both stamps are checked before languages is read, since its
  // layout is known only once they match. The size reflects LanguageTables alone: changing an
  // entry struct such as MenuItem leaves it the same and needs a new kBundleAbiVersion.
  if (!tables || tables->abiVersion != kBundleAbiVersion || tables->tablesSize != sizeof(LanguageTables)) {
    return fail(file.string() + " was built for another resource format");
  }
  ResourceModule module(tables->languages);
  // The spans point into the library's memory, so the module must share ownership of it.
  // shared_ptr<void> still destroys the object as a DynLib.
  module.library_ = std::move(library);
  return module;
}

std::filesystem::path ResourceModule::BundleFileName(std::string_view code) {
  return "QuillmateRes_" + std::string(code) + ".so";
}

ResourceModule ResourceModule::SelectForProgram(const std::filesystem::path& folder, std::string_view code,
                                                std::span<const LanguageTables> builtin) {
  // The code comes from settings; anything but a plain name must not steer the path.
  if (IsValidBundleCode(code)) {
    // No error pointer is passed, so a bundle that fails to load leads quietly to the built-in
    // tables.
    if (auto bundle = LoadBundle(folder / BundleFileName(code))) return *bundle;
  }
  return ResourceModule(builtin);
}

const StringEntry* ResourceModule::FindString(UINT id, LANGID language) const {
  return static_cast<const StringEntry*>(Resolve(languages_, ResType::String, id, language).first);
}

const DialogTemplate* ResourceModule::FindDialog(UINT id, LANGID language) const {
  return static_cast<const DialogTemplate*>(Resolve(languages_, ResType::Dialog, id, language).first);
}

const DialogInit* ResourceModule::FindDialogInit(UINT id, LANGID language) const {
  return static_cast<const DialogInit*>(Resolve(languages_, ResType::DialogInit, id, language).first);
}

const Menu* ResourceModule::FindMenu(UINT id, LANGID language) const {
  return static_cast<const Menu*>(Resolve(languages_, ResType::Menu, id, language).first);
}

const AcceleratorTable* ResourceModule::FindAccelerators(UINT id, LANGID language) const {
  return static_cast<const AcceleratorTable*>(Resolve(languages_, ResType::Accelerator, id, language).first);
}

const Image* ResourceModule::FindImage(ResType type, UINT id, LANGID language) const {
  // Without this check a type such as Menu would find a Menu entry, and the cast below would read
  // it as an Image.
  if (type != ResType::Icon && type != ResType::Bitmap && type != ResType::Cursor) return nullptr;
  return static_cast<const Image*>(Resolve(languages_, type, id, language).first);
}

const VersionInfo* ResourceModule::FindVersion(UINT id, LANGID language) const {
  return static_cast<const VersionInfo*>(Resolve(languages_, ResType::Version, id, language).first);
}

bool ResourceModule::Contains(ResType type, UINT id, LANGID language) const {
  return Resolve(languages_, type, id, language).first != nullptr;
}

// The answer can differ from the request: asking for 0x0407 yields 0x0409 when only the English
// tables hold the resource.
std::optional<LANGID> ResourceModule::ResolveLanguage(ResType type, UINT id, LANGID language) const {
  auto [found, tables] = Resolve(languages_, type, id, language);
  if (!found) return std::nullopt;
  return tables->language;
}

std::u16string ResourceModule::LoadString(UINT id, LANGID language) const {
  const StringEntry* entry = FindString(id, language);
  // A missing entry, a null text and an empty text all give an empty string; Contains tells a
  // missing entry from the other two.
  return entry && entry->text ? std::u16string(entry->text) : std::u16string();
}

std::u16string LoadString(const ResourceModule& module, UINT id, LANGID language) {
  return module.LoadString(id, language);
}

}  // namespace qm::res
