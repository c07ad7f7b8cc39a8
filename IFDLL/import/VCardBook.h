// An address book kept as a vCard file (versions 2.1, 3.0 and 4.0): the people and the
// lists in it, offered through the address-book interface of the import readers.
//
// Read from a card: FN (else N) as the display name, the first part of ORG as the
// company, NOTE as the comment, TEL of type fax as the primary (no work/home type),
// business (work) or home fax number, every EMAIL as an SMTP address (the first one
// preferred by PREF=1 or TYPE=pref is the default, else the first), UID to name the
// card, and KIND:group with MEMBER (or the X-ADDRESSBOOKSERVER- forms) for lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "IFDLL/import/AddressBookProvider.h"

class CVCardBook : public IAddressBook {
 public:
  // Larger files are refused rather than read into memory.
  static constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
  // E-mail addresses kept per card (each becomes a contact); further ones are passed over.
  static constexpr std::size_t kMaxEmails = 32;

  struct Entry {
    std::u16string uid;  // as written
    bool isList = false;
    std::u16string displayName;
    std::u16string company;
    std::u16string note;
    std::u16string primaryFax;
    std::u16string businessFax;
    std::u16string homeFax;
    std::vector<std::u16string> emails;
    std::size_t defaultEmail = 0;
    std::vector<std::u16string> members;  // UIDs of the members, in file order
  };

  // The user's own book: "addressbook.vcf" in the program's data folder.
  static std::filesystem::path DefaultPath();

  // Reads a book file. AB_OK; MAPI_E_NOT_FOUND when there is no such file;
  // MAPI_E_CALL_FAILED when it cannot be read, is too large or holds no vCard.
  HRESULT Load(const std::filesystem::path& path);
  // Reads the cards of a book's text (UTF-8, a byte-order mark is skipped). False when
  // the text holds something but no card; the entries read stay either way.
  bool Parse(std::string_view text);

  const std::vector<Entry>& Entries() const { return m_entries; }
  // The properties a mail user or list of this book shows.
  CAbPropertySet PropertiesOf(std::size_t index) const;

  HRESULT Address(wxWindow* parent, const AbAddressParams& params, std::vector<AbRow>& picked) override;
  HRESULT OpenMailUser(std::string_view entryId, std::unique_ptr<IAbMailUser>& user) override;
  HRESULT OpenDistList(std::string_view entryId, std::unique_ptr<IAbDistList>& list) override;

 private:
  // The index named by an entry identifier, or npos.
  std::size_t IndexOf(std::string_view entryId) const;
  AbRow RowOf(std::size_t index) const;
  void AddEntry(Entry entry);

  std::vector<Entry> m_entries;
  // Folded UID -> index of the first card with it.
  std::unordered_map<std::u16string, std::size_t> m_byUid;
};
