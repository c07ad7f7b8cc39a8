/*
 * Keeps two maps in step, one per direction; ToWxCommandId fills both and FromWxCommandId only
 * reads.
 */
#include "platform/ui/wx/CommandIds.h"

#include <wx/window.h>

#include <map>

namespace qm::ui {

namespace {

constexpr UINT kFirstMappedId = 0x7FFF;

std::map<UINT, int>& ToWx() {
  static std::map<UINT, int> ids;
  return ids;
}

std::map<int, UINT>& FromWx() {
  static std::map<int, UINT> ids;
  return ids;
}

}  // namespace

int ToWxCommandId(UINT id) {
  if (id < kFirstMappedId) return static_cast<int>(id);
  // The 0 is replaced at once for a new id; asking for 0x8000 twice finds the first entry and
  // returns the same wx id.
  auto [it, added] = ToWx().try_emplace(id, 0);
  if (added) {
    it->second = wxWindow::NewControlId();  // reserved: wx hands it to nobody else
    FromWx()[it->second] = id;
  }
  return it->second;
}

UINT FromWxCommandId(int wxId) {
  auto it = FromWx().find(wxId);
  return it != FromWx().end() ? it->second : static_cast<UINT>(wxId);
}

}  // namespace qm::ui
