// Readers of system address books for the import wizard: the user picks entries in an
// address dialog, and every picked person (and every member of a picked list) becomes
// records of the destination kind. On this system both sources are vCard address books
// reached through a small provider interface (see AddressBookProvider.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "IFDLL/core/AbifData.h"
#include "IFDLL/import/AddressBookProvider.h"
#include "platform/base/WinTypes.h"

class CDumpLog;

// The reading and the record building shared by both sources; a subclass opens the book.
class CMapiCtrl {
 public:
  // Lists inside lists are followed this deep (a picked list is depth 1); a deeper list,
  // and a list already on the way down (a cycle), is passed over.
  static constexpr std::size_t kMaxListDepth = 8;
  // People and lists opened in one import, repeats counted: lists that hold other lists
  // many times over could otherwise make the walk endless. Beyond it the import fails.
  static constexpr std::size_t kMaxEntriesOpened = 20000;

  virtual ~CMapiCtrl();
  CMapiCtrl(const CMapiCtrl&) = delete;
  CMapiCtrl& operator=(const CMapiCtrl&) = delete;

  // Opens the book (`path` for a book file, empty = the default book), lets the user
  // pick entries and adds records of `kind` to `store`. 0, ABIF_ERR_CANCELED when the
  // user cancelled, ABIF_ERR_FAILED (or ABIF_ERR_LIMIT for a full store) otherwise.
  virtual DWORD Import(wxWindow* parent, std::u16string_view path, int kind, CAbifData& store);

 protected:
  CMapiCtrl();
  explicit CMapiCtrl(CDumpLog& log);

  // Opens the book into m_addrBook: 0 or the failure to return.
  virtual DWORD Open(std::u16string_view path) = 0;
  // Releases the book; 0.
  virtual DWORD Close() = 0;

  DWORD Address(std::vector<AbRow>& picked);
  DWORD ReadAdrList(const std::vector<AbRow>& list, int kind, CAbifData& store);
  DWORD GetIndividualData(std::string_view entryId, int kind, CAbifData& store);
  DWORD GetGroupData(std::string_view entryId, int kind, CAbifData& store);
  void DumpProps(IAbMailUser& mailUser);
  static void GetNameProps(const CAbPropertySet& props, std::u16string& name, std::u16string& company,
                           std::u16string& note);
  DWORD AddFaxNumbers(const CAbPropertySet& props, std::u16string_view name, std::u16string_view company,
                      std::u16string_view note, int kind, CAbifData& store);
  DWORD AddMailAddresses(const CAbPropertySet& props, std::u16string_view name, CAbifData& store);
  static DWORD AddPcFaxRecord(std::u16string_view name, std::u16string_view fax, std::u16string_view company,
                              std::u16string_view note, int kind, CAbifData& store);
  static DWORD AddContactFax(std::u16string_view name, std::u16string_view fax, CAbifData& store);
  static DWORD AddContactMail(std::u16string_view name, std::u16string_view mail, CAbifData& store);

  wxWindow* m_parent = nullptr;  // the window the address dialog belongs to
  std::unique_ptr<IAddressBook> m_addrBook;
  CDumpLog& m_log;

 private:
  DWORD WalkMembers(IAbDistList& list, int kind, CAbifData& store);
  // Counts one more entry opened; false (logged) once the import's budget is spent.
  bool CountOpen(const char16_t* step);

  // Entry identifiers of the lists being walked, outermost first.
  std::vector<std::string> m_listWalk;
  std::size_t m_entriesOpened = 0;
};

// True when the MAPI source can be offered on the wizard's first page.
bool IsMapiUsable();

// Imports from the MAPI address book of the default profile into `store`.
// 0, 0x20000004 when the user cancelled, 0x20000001 for every other failure.
DWORD ImportFromMapi(int kind, CAbifData& store, wxWindow* parent);

// Imports from a Windows Address Book file (`path`; empty = the user's default book).
DWORD ImportFromWab(std::u16string_view path, int kind, CAbifData& store, wxWindow* parent);
