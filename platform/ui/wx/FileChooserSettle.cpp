#include "platform/ui/wx/FileChooserSettle.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>

#include <chrono>
#include <thread>

#include "platform/ui/wx/LoadedSymbol.h"

namespace qm::ui {

namespace {

// The toolkit's functions, looked up in the libraries that wx has loaded: the program is
// built without the toolkit's headers.
using GType = std::size_t;
using TypeGetter = GType (*)();
using IsA = int (*)(void*, GType);
using Callback = void (*)(void*, void*);
using ForAll = void (*)(void*, Callback, void*);
using FindByUserData = void* (*)(void*, void*);

struct Toolkit {
  IsA isA = LoadedSymbol<IsA>("g_type_check_instance_is_a");
  TypeGetter containerType = LoadedSymbol<TypeGetter>("gtk_container_get_type");
  TypeGetter chooserType = LoadedSymbol<TypeGetter>("gtk_file_chooser_widget_get_type");
  ForAll forAll = LoadedSymbol<ForAll>("gtk_container_forall");
  FindByUserData findSource = LoadedSymbol<FindByUserData>("g_main_context_find_source_by_user_data");

  bool Complete() const { return isA && containerType && chooserType && forAll && findSource; }
};

struct Search {
  const Toolkit& toolkit;
  void* found = nullptr;
};

// Walks the widget tree below `widget` (internal children included) for the chooser.
void FindChooser(void* widget, void* data) {
  auto& search = *static_cast<Search*>(data);
  if (search.found != nullptr) return;
  if (search.toolkit.isA(widget, search.toolkit.chooserType())) {
    search.found = widget;
    return;
  }
  if (search.toolkit.isA(widget, search.toolkit.containerType())) search.toolkit.forAll(widget, &FindChooser, data);
}

}  // namespace

void SettleFileChooser(wxDialog& dialog) {
  static const Toolkit toolkit;
  dialog.Hide();
  void* handle = dialog.GetHandle();
  if (!toolkit.Complete() || handle == nullptr) return;
  Search search{toolkit};
  FindChooser(handle, &search);
  if (search.found == nullptr) return;
  // The chooser's timers carry the chooser as their data; the longest of them runs a few
  // hundred milliseconds. Input events stay queued for the program's own loop.
  const wxEventLoopGuarantor loop;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (toolkit.findSource(nullptr, search.found) != nullptr && std::chrono::steady_clock::now() < deadline) {
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace qm::ui
