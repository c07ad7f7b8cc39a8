/*
 * Keeps one program-wide pair of resource module and language, from which strings and message
 * boxes are drawn. SetAppResources replaces both, and later lookups use the new pair at once.
 */
#include "AddressBook/model/AppResources.h"

#include <utility>

#include "AddressBook/resources/BuiltinResources.h"
#include "AddressBook/resources/Resource.h"
#include "platform/ui/UiServices.h"

namespace {

struct AppResourceState {
  qm::res::ResourceModule module{QuillmateBuiltinResources()};
  LANGID language = qm::res::LANG_ENGLISH_US;
};

// Built on first use, so lookups work even before SetAppResources has been called.
AppResourceState& State() {
  static AppResourceState state;
  return state;
}

UINT WithDefaultIcon(UINT style) {
  // A caller's own icon wins; a button set not listed below stays without one.
  if ((style & qm::ui::MB_ICONMASK) != 0) return style;
  switch (style & qm::ui::MB_TYPEMASK) {
    case qm::ui::MB_OK:
    case qm::ui::MB_OKCANCEL:
      return style | qm::ui::MB_ICONWARNING;
    case qm::ui::MB_YESNO:
    case qm::ui::MB_YESNOCANCEL:
      return style | qm::ui::MB_ICONQUESTION;
    default:
      return style;
  }
}

}  // namespace

void SetAppResources(qm::res::ResourceModule module, LANGID language) {
  State().module = std::move(module);
  State().language = language;
}

const qm::res::ResourceModule& AppResourceModule() { return State().module; }

LANGID AppLanguage() { return State().language; }

std::u16string LoadAppString(UINT id) { return State().module.LoadString(id, State().language); }

int AppMessageBox(std::u16string_view text, UINT style) {
  return qm::ui::Services().MessageBox(text, LoadAppString(IDS_APP_TITLE), WithDefaultIcon(style));
}
