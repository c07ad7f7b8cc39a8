// The main program's gateway to the address-book library: moves a book, or one part of
// it, between the in-memory book and library data handles, calls the library's file,
// machine, backup, restore and export functions and answers with one ADRIO_* result.
// It keeps the handle last read from or written to the PC-Fax book file and the one last
// read from the machine: the expected copies that the library's updates compare with.
#pragma once

#include <string>

#include "AddressBook/model/AbifHandle.h"
#include "AddressBook/model/AdrData.h"
#include "IFDLL/include/Tolvexa.h"
#include "platform/base/WinTypes.h"

// Results of the bridge's operations.
inline constexpr WORD ADRIO_OK = 0;
inline constexpr WORD ADRIO_ERR_PARAM = 1;
inline constexpr WORD ADRIO_ERR_IMPORT = 2;
inline constexpr WORD ADRIO_ERR_CONVERT = 3;
inline constexpr WORD ADRIO_ERR_WRITE = 5;
inline constexpr WORD ADRIO_ERR_READ = 6;
inline constexpr WORD ADRIO_ERR_NOTREADY = 7;
inline constexpr WORD ADRIO_ERR_PASSWORD = 8;
inline constexpr WORD ADRIO_ERR_EXPORT = 9;
inline constexpr WORD ADRIO_CANCEL = 10;
inline constexpr WORD ADRIO_ERR_NOFREEID = 11;
inline constexpr WORD ADRIO_ERR_BUSY = 12;
inline constexpr WORD ADRIO_ERR_INUSE = 13;
inline constexpr WORD ADRIO_ERR_CORRUPT = 14;
inline constexpr WORD ADRIO_ERR_DELAYEDFAX = 15;

// Sources of an export, as the export dialog answers them.
inline constexpr int ADREXPORT_PCFAX = 0;
inline constexpr int ADREXPORT_CONTACT = 3;

// What an import brought in, for the document to show.
inline constexpr int ADRIMPORT_PCFAX = 0;
inline constexpr int ADRIMPORT_CONTACT = 3;

class CAdrInputOutput {
 public:
  static constexpr std::size_t kNameUnits = 261;

  // Initialises the library for the program's user-interface language.
  explicit CAdrInputOutput(LANGID language = 1033);
  CAdrInputOutput(const CAdrInputOutput&) = delete;
  CAdrInputOutput& operator=(const CAdrInputOutput&) = delete;
  virtual ~CAdrInputOutput();

  // Points the library at the machine (0 USB, 1 network); the library's status. The
  // passcode entered for the previous machine is forgotten.
  DWORD SetDestinationDevice(WORD connectionType, const std::u16string& address);

  // Replaces the book's PC-Fax entries and groups with the file's; the book is left as
  // it was on any failure. 0, 3, 6.
  WORD ReadPcFaxBook(CAdrData* book, const std::u16string& path);
  // Reads `path`, or the default book when it is empty; with `fallback` a book that
  // cannot be read is replaced by the default book. `path` reports what was opened
  // (empty: nothing). 0 or the read's result.
  WORD OpenPcFaxBook(std::u16string& path, CAdrData* book, BOOL fallback);
  // Writes the book's PC-Fax part to a new file. 0, 1, 3, 5.
  WORD WritePcFaxBook(const CAdrData* book, const std::u16string& path);
  // Updates the file against the kept handle, asking before it overwrites a file that
  // changed since. 0, 3, 5.
  WORD UpdatePcFaxBook(const CAdrData* book, const std::u16string& path);
  // Creates (when missing) and checks the default book; TRUE with its path when usable.
  static BOOL PrepareDefaultPcFaxBook(std::u16string& path);
  // "default.qad" in the program's folder under the user's Documents folder.
  static BOOL GetDefaultPcFaxBookPath(std::u16string& path);

  // Replaces the book's machine parts with the machine's book; the book is left as it
  // was on any failure. 0, 3, 6, 7, 8, 10, 12-15.
  WORD ReadMachineBook(CAdrData* book);
  // Writes the changed kinds against the kept machine handle; on success the book's
  // machine parts show the machine's new state. 0, 3, 5, 8, 10, 12-15.
  WORD UpdateMachineBook(CAdrData* book);
  // Writes the machine parts to every destination; each entry receives its own result.
  WORD DistributeMachineBook(const CAdrData* book, DESTDEVICE* destinations, WORD count);

  // Asks for a backup file and writes the machine parts to it. 0, 3, 5, 10.
  static WORD BackupMachineBook(const CAdrData* book);
  // Asks for a backup file and replaces the book's machine parts with it; the book is
  // left as it was on any failure. 0, 3, 6, 10.
  static WORD RestoreMachineBook(CAdrData* book);
  // Runs the library's import wizard for at most `pcFaxLimit` PC-Fax entries and
  // `contactLimit` contacts (the counts of free numbers) and adds what the user chose to
  // the book with new numbers: PC-Fax entries the lowest free ones, stamped with the
  // current time; contacts by `numberMode`. `importedKind` becomes ADRIMPORT_PCFAX or
  // ADRIMPORT_CONTACT when records came in (else it is left as it was); `fileType` the
  // source the user chose. The group limits are not used. 0, 2, 3, 10, 11.
  static WORD Import(CAdrData* book, BOOL machineAvailable, int numberMode, int pcFaxLimit, int faxGroupLimit,
                     int emailGroupLimit, int contactLimit, int& importedKind, int& fileType);
  // The import itself, handing `path` to the library (the program passes it empty).
  static WORD ImportInto(CAdrData* book, BOOL machineAvailable, int numberMode, int pcFaxLimit, int contactLimit,
                         int& importedKind, int& fileType, const std::u16string& path);
  // Writes the PC-Fax entries (ADREXPORT_PCFAX) or the contacts (ADREXPORT_CONTACT) to
  // the CSV file `path`. 0, 3, 9.
  static WORD Export(const CAdrData* book, int source, const std::u16string& path);

  bool HasPcFaxHandle() const { return static_cast<bool>(m_pcFaxHandle); }
  bool HasMachineHandle() const { return static_cast<bool>(m_machineHandle); }
  // The last UpdateMachineBook wrote to the machine (fully or in part), whatever came of
  // reading the machine's new state back.
  bool LastUpdateWrote() const { return m_updateWrote; }
  // The library status of the last PC-Fax book read (0 when the file was read, even if
  // its records could not be taken into the book), so that a failure can say why.
  DWORD LastPcFaxReadStatus() const { return m_pcFaxReadStatus; }

  // The library status as an ADRIO_* result; a status without its own result gives `fallback`.
  static WORD MapResult(WORD fallback, DWORD status);

  // Kind adders: put every record of one kind of the book into the handle in one call.
  // ADRIO_OK or ADRIO_ERR_CONVERT.
  static WORD AddMyFax(CAbifData* handle, const CAdrData* book);
  static WORD AddMyFaxGroup(CAbifData* handle, const CAdrData* book);
  static WORD AddFaxGroup(CAbifData* handle, const CAdrData* book);
  static WORD AddEMailGroup(CAbifData* handle, const CAdrData* book);
  static WORD AddContact(CAbifData* handle, const CAdrData* book);
  static WORD AddServerAddress(CAbifData* handle, const CAdrData* book);
  static WORD AddEMailSubjectBody(CAbifData* handle, const CAdrData* book);

  // Kind readers: store the handle's records of one kind in the book one by one.
  // ADRIO_OK, ADRIO_ERR_CONVERT or ADRIO_ERR_NOFREEID.
  static WORD GetMyFax(CAdrData* book, CAbifData* handle, BOOL newNumbers);
  static WORD GetMyFaxGroup(CAdrData* book, CAbifData* handle);
  static WORD GetFaxGroup(CAdrData* book, CAbifData* handle);
  static WORD GetEMailGroup(CAdrData* book, CAbifData* handle);
  static WORD GetContact(CAdrData* book, CAbifData* handle, BOOL newNumbers, int numberMode);
  static WORD GetServerAddress(CAdrData* book, CAbifData* handle);
  static WORD GetEMailSubjectBody(CAdrData* book, CAbifData* handle);

  // Fax groups, e-mail groups, contacts, server destinations, subject and body.
  static WORD MachineBookToAbif(const CAdrData* book, CAbifData* handle);
  static WORD MachineBookFromAbif(CAbifData* handle, CAdrData* book);
  // Removes contacts, server destinations with their share data, fax and e-mail groups.
  static void ClearMachineKinds(CAdrData* book);

 private:
  // Converts the handle's machine parts into a fresh book and, on success only, puts
  // them in place of the book's machine parts.
  static WORD ReplaceMachineParts(CAbifData* handle, CAdrData* book);
  // While the machine asks for its lock passcode: forgets the refused passcode, lets the
  // library ask for one and runs `operation` again. The last status, or the
  // passcode step's failure mapped to an ADRIO_* result in `result`.
  template <class Operation>
  DWORD WithPasscode(Operation operation, WORD& result);
  void ForgetPasscode();

  CAbifHandle m_pcFaxHandle;
  CAbifHandle m_machineHandle;
  ABIF_WCHAR m_deviceName[kNameUnits] = {};
  ABIF_WCHAR m_passcode[kNameUnits] = {};
  bool m_updateWrote = false;
  DWORD m_pcFaxReadStatus = 0;
};
