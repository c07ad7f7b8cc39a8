/*
 * Keeps typed properties by tag and runs the one address dialog installed for the process. The
 * typed getters go through Find and then check the stored type, so a missing tag and a value of
 * another type look alike to the caller. Installing and running the dialog share one picker and
 * its mutex.
 */
#include "IFDLL/import/AddressBookProvider.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

// Built on first use, so a picker can be installed even while other static objects are still being
// initialized.
std::mutex& PickerMutex() {
  static std::mutex mutex;
  return mutex;
}

AddressPicker& InstalledPicker() {
  static AddressPicker picker;
  return picker;
}

}  // namespace

void CAbPropertySet::Set(ULONG tag, AbPropValue value) {
  for (AbProperty& property : m_properties) {
    if (property.tag == tag) {
      property.value = std::move(value);
      return;
    }
  }
  m_properties.push_back({tag, std::move(value)});
}

// The result points into the vector, so adding a tag or calling Clear can leave it dangling.
const AbPropValue* CAbPropertySet::Find(ULONG tag) const {
  const auto it = std::find_if(m_properties.begin(), m_properties.end(),
                               [tag](const AbProperty& property) { return property.tag == tag; });
  return it == m_properties.end() ? nullptr : &it->value;
}

const std::u16string* CAbPropertySet::GetString(ULONG tag) const {
  const AbPropValue* value = Find(tag);
  return value ? std::get_if<std::u16string>(value) : nullptr;
}

const std::vector<std::u16string>* CAbPropertySet::GetStrings(ULONG tag) const {
  const AbPropValue* value = Find(tag);
  return value ? std::get_if<std::vector<std::u16string>>(value) : nullptr;
}

std::optional<LONG> CAbPropertySet::GetLong(ULONG tag) const {
  const AbPropValue* value = Find(tag);
  const LONG* number = value ? std::get_if<LONG>(value) : nullptr;
  return number ? std::optional<LONG>(*number) : std::nullopt;
}

AddressPicker SetAddressPicker(AddressPicker picker) {
  std::lock_guard lock(PickerMutex());
  return std::exchange(InstalledPicker(), std::move(picker));
}

HRESULT RunAddressPicker(wxWindow* parent, const AbAddressParams& params, const std::vector<AbPickItem>& items,
                         std::vector<std::size_t>& picked) {
  AddressPicker picker;
  {
    // Copied under the lock and called outside it, so an open dialog does not block
    // SetAddressPicker, even when the picker itself calls it.
    std::lock_guard lock(PickerMutex());
    picker = InstalledPicker();
  }
  picked.clear();
  if (!picker) return MAPI_E_USER_CANCEL;
  const HRESULT result = picker(parent, params, items, picked);
  // Done on failure too; with 3 items, the picks 2, 3, 0 become 2, 0.
  std::erase_if(picked, [&items](std::size_t index) { return index >= items.size(); });
  return result;
}
