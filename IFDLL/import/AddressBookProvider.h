// The system address book as the MAPI and Windows Address Book readers see it: a book
// whose address dialog picks entries, mail users read as a small typed property set,
// and distribution lists walked member by member. The address dialog itself is a
// picker function that the window code installs; without one every pick is cancelled.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/WinTypes.h"

// The window the address dialog belongs to, passed through as itself: the code here never
// draws one, so it only names the type.
class wxWindow;

// Property tags (the wide-string forms of the string properties).
inline constexpr ULONG PR_NORMALIZED_SUBJECT = 0x0E1D001F;
inline constexpr ULONG PR_DISPLAY_NAME = 0x3001001F;
inline constexpr ULONG PR_COMPANY_NAME = 0x3A16001F;
inline constexpr ULONG PR_COMMENT = 0x3004001F;
inline constexpr ULONG PR_PRIMARY_FAX_NUMBER = 0x3A23001F;
inline constexpr ULONG PR_BUSINESS_FAX_NUMBER = 0x3A24001F;
inline constexpr ULONG PR_HOME_FAX_NUMBER = 0x3A25001F;
inline constexpr ULONG PR_EMAIL_ADDRESS = 0x3003001F;
inline constexpr ULONG PR_ADDRTYPE = 0x3002001F;
inline constexpr ULONG PR_CONTACT_EMAIL_ADDRESSES = 0x3A56101F;
inline constexpr ULONG PR_CONTACT_ADDRTYPES = 0x3A54101F;
inline constexpr ULONG PR_CONTACT_DEFAULT_ADDRESS_INDEX = 0x3A550003;
inline constexpr ULONG PR_ENTRYID = 0x0FFF0102;
inline constexpr ULONG PR_OBJECT_TYPE = 0x0FFE0003;

// Object types of entries and list rows.
inline constexpr LONG MAPI_MAILUSER = 6;
inline constexpr LONG MAPI_DISTLIST = 8;

// Results of the book's operations.
inline constexpr HRESULT AB_OK = 0;
inline constexpr HRESULT MAPI_E_CALL_FAILED = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT MAPI_E_NOT_FOUND = static_cast<HRESULT>(0x8004010Fu);
inline constexpr HRESULT MAPI_E_USER_CANCEL = static_cast<HRESULT>(0x80040113u);

// One property value: a 32-bit integer, a text, a list of texts or bytes.
using AbBinary = std::vector<BYTE>;
using AbPropValue = std::variant<LONG, std::u16string, std::vector<std::u16string>, AbBinary>;

struct AbProperty {
  ULONG tag;
  AbPropValue value;
};

// The properties of one entry in the order they were set; a tag is held at most once.
class CAbPropertySet {
 public:
  // Sets or replaces the value of `tag`.
  void Set(ULONG tag, AbPropValue value);
  // The value of `tag` when present with that type, else nothing.
  const std::u16string* GetString(ULONG tag) const;
  const std::vector<std::u16string>* GetStrings(ULONG tag) const;
  std::optional<LONG> GetLong(ULONG tag) const;
  const std::vector<AbProperty>& All() const { return m_properties; }
  void Clear() { m_properties.clear(); }

 private:
  const AbPropValue* Find(ULONG tag) const;

  std::vector<AbProperty> m_properties;
};

// One picked entry or one member row of a list: PR_ENTRYID, PR_OBJECT_TYPE (absent for
// a member the book cannot resolve) and PR_DISPLAY_NAME.
struct AbRow {
  std::string entryId;
  std::optional<LONG> objectType;
  std::u16string displayName;
};

class IAbMailUser {
 public:
  virtual ~IAbMailUser() = default;
  // The values of `tags` that the entry has; the others are left out.
  virtual HRESULT GetProps(std::span<const ULONG> tags, CAbPropertySet& values) = 0;
  // Every property of the entry.
  virtual HRESULT GetAllProps(CAbPropertySet& values) = 0;
};

class IAbDistList {
 public:
  virtual ~IAbDistList() = default;
  // The next member, or nothing when the list is done.
  virtual HRESULT QueryRow(std::optional<AbRow>& row) = 0;
};

// The texts of the address dialog.
struct AbAddressParams {
  std::u16string caption;     // the dialog's caption
  std::u16string wellsTitle;  // the title over the destination well
  std::u16string wellTitle;   // the well's button
};

class IAddressBook {
 public:
  virtual ~IAddressBook() = default;
  // Lets the user pick entries: AB_OK with the picked rows in order (possibly none),
  // MAPI_E_USER_CANCEL, or another failure.
  virtual HRESULT Address(wxWindow* parent, const AbAddressParams& params, std::vector<AbRow>& picked) = 0;
  virtual HRESULT OpenMailUser(std::string_view entryId, std::unique_ptr<IAbMailUser>& user) = 0;
  virtual HRESULT OpenDistList(std::string_view entryId, std::unique_ptr<IAbDistList>& list) = 0;
};

// One entry as the address dialog lists it.
struct AbPickItem {
  std::u16string name;
  std::u16string detail;  // e-mail address or fax number of a person
  bool isList = false;
};

// The address dialog: shows `items` and puts the indexes of the picked ones, in the
// order picked, into `picked`. AB_OK, MAPI_E_USER_CANCEL or another failure.
using AddressPicker = std::function<HRESULT(wxWindow* parent, const AbAddressParams& params,
                                            const std::vector<AbPickItem>& items, std::vector<std::size_t>& picked)>;

// Installs the process's address dialog (an empty function removes it); returns the
// one installed before.
AddressPicker SetAddressPicker(AddressPicker picker);
// Runs the installed address dialog; MAPI_E_USER_CANCEL when none is installed.
// Indexes outside `items` are dropped.
HRESULT RunAddressPicker(wxWindow* parent, const AbAddressParams& params, const std::vector<AbPickItem>& items,
                         std::vector<std::size_t>& picked);
