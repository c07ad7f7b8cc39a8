/*
 * Moves address book records between CAdrData and the library's handles, and through those handles
 * to and from PC-Fax book files, backups, import and export files and the machine. Outgoing
 * operations fill a new handle with the Add methods and pass it on; incoming ones have the library
 * fill a handle and convert it. Book reads and restores convert into a separate book first, so a
 * failed conversion leaves the caller's records alone, while an import stores straight into the
 * caller's book. The handle of the last read or update is kept and handed to the next update as
 * the earlier state.
 */
#include "AddressBook/model/AdrInputOutput.h"

#include <array>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/FileChoiceRules.h"
#include "AddressBook/model/RecordConversion.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Clock.h"
#include "platform/base/Paths.h"
#include "platform/base/Protect.h"
#include "platform/base/Text.h"
#include "platform/ui/UiServices.h"

namespace {

// Flag words handed to the library.
constexpr DWORD kFlagsNone = 0;
// Distribution to several machines uses these flags too, although it writes.
constexpr DWORD kFlagsDeviceRead = ABIF_FLAG_PANEL_LOCK;
constexpr DWORD kFlagsPasscode =
    ABIF_FLAG_PASSWORD | ABIF_FLAG_GIVEN_PASSWORD | ABIF_FLAG_PROMPT | ABIF_FLAG_PANEL_LOCK | ABIF_FLAG_THREE_TRIES;
constexpr DWORD kFlagsDeviceUpdate = ABIF_FLAG_CONFIRM_OVERWRITE | ABIF_FLAG_PANEL_LOCK;
constexpr DWORD kFlagsFileUpdate = ABIF_FLAG_CONFIRM_OVERWRITE;
constexpr DWORD kFlagsBackup = ABIF_FLAG_PASSWORD | ABIF_FLAG_GIVEN_PASSWORD | ABIF_FLAG_PROMPT | ABIF_FLAG_THREE_TRIES;
constexpr DWORD kDeviceIfVersion = 2;
// The status class of a device status (ready, error) in its highest byte; a device error
// carries the machine's answer in its lowest byte (0x83: address book in use).
constexpr DWORD kDeviceStatusClassMask = 0xFF000000u;
constexpr DWORD kDeviceAnswerMask = 0xFFu;
constexpr DWORD kDeviceBookInUse = 0x83u;
// The library's mark of an exchange that failed in the transport (connection refused or
// dropped, HTTP error, bad reply framing): the machine could not be reached.
constexpr DWORD kDeviceTransportFailure = ABIF_DEVICE_ERROR | 0x00010002u;
// How many times a refused passcode is asked for again (the library's prompt itself
// allows three tries each time) before the operation fails.
constexpr int kPasscodeRounds = 3;

// Destination kinds and caller flag of the import wizard: PC-Fax entries or machine
// contacts, PC-Fax entries only; every CSV record preselected.
constexpr int32_t kImportPcFaxOrContacts = 14;
constexpr int32_t kImportPcFaxOnly = 2;
constexpr int32_t kFlagsImportSelectAll = 0x200;

// Export kinds of Abif_Export.
constexpr int32_t kExportPcFax = 1;
constexpr int32_t kExportContacts = 6;

constexpr WORD kPcFaxKinds = ADRKIND_PCFAX | ADRKIND_PCFAXGROUP;
constexpr WORD kMachineKinds =
    ADRKIND_AIOCONTACT | ADRKIND_AIOSERVER | ADRKIND_AIOFAXGROUP | ADRKIND_AIOEMAILGROUP | ADRKIND_SUBCOMM;

constexpr std::u16string_view kBookFolder = u"Tessaril/Ovalyne QX21x w/Quillmate";

struct StatusResult {
  DWORD status;
  WORD result;
};
// Statuses that have a result of their own. The comparison is of the whole value, and a status
// without a row gets the fallback passed to MapResult, so ABIF_OK needs no row.
constexpr std::array<StatusResult, 7> kResultMap{{
    {kDeviceTransportFailure, ADRIO_ERR_NOTREADY},
    {ABIF_ERR_CANCELED, ADRIO_CANCEL},
    {ABIF_ERR_DEVICE_IN_USE, ADRIO_ERR_BUSY},
    {ABIF_ERR_BOOK_IN_USE, ADRIO_ERR_INUSE},
    {ABIF_ERR_CORRUPT, ADRIO_ERR_CORRUPT},
    {ABIF_ERR_PARTIAL, ADRIO_ERR_DELAYEDFAX},
    {ABIF_ERR_PASSWORD, ADRIO_ERR_PASSWORD},
}};

std::filesystem::path ToPath(const std::u16string& path) { return std::filesystem::path(qm::Utf16ToUtf8(path)); }
std::u16string FromPath(const std::filesystem::path& path) { return qm::Utf8ToUtf16(path.string()); }

// The error_code overload makes a failed query count as "not there" instead of throwing.
bool FileExists(const std::u16string& path) {
  std::error_code error;
  return std::filesystem::exists(ToPath(path), error);
}

// A record count of the library, or its status for a handle it refuses.
bool IsStatusNotCount(int32_t count) { return count < 0 || (static_cast<uint32_t>(count) & 0xF0000000u) != 0; }

// Walks the numbers of one kind in ascending order, converts each record the book
// holds and adds them all in one library call.
template <class Record, class Packed, class Get, class Convert, class Add>
WORD AddKind(CAbifData* handle, const CAdrData* book, WORD kind, Get get, Convert convert, Add add) {
  if (book == nullptr) return ADRIO_ERR_CONVERT;
  // A kind without records counts as success and makes no library call.
  if (book->GetCount(kind) == 0) return ADRIO_OK;
  std::vector<Packed> records;
  records.reserve(book->GetCount(kind));
  const WORD last = CAdrData::GetIdRange(kind, TRUE);
  for (WORD id = 1; id <= last; ++id) {
    // A gap in the numbers can show as a returned or as a thrown ADR_ERR_NOTFOUND, and both are
    // passed over. With entries 1, 3 and 7 the vector ends up with three records in that order.
    // Any other error gives up the whole kind, and since the add call follows the loop, nothing of
    // this kind has reached the handle by then.
    try {
      Record record;
      const int found = std::invoke(get, book, id, &record);
      if (found == ADR_ERR_NOTFOUND) continue;
      if (found != ADR_OK) return ADRIO_ERR_CONVERT;
      Packed packed{};
      if (!convert(&record, &packed)) return ADRIO_ERR_CONVERT;
      records.push_back(packed);
    } catch (int error) {
      if (error == ADR_ERR_NOTFOUND) continue;
      return ADRIO_ERR_CONVERT;
    }
  }
  if (add(handle, static_cast<int32_t>(records.size()), records.data()) != ABIF_OK) return ADRIO_ERR_CONVERT;
  return ADRIO_OK;
}

// Reads the handle's records of one kind and stores them one by one; an unreadable
// record is skipped.
template <class Record, class Packed, class Count, class GetAt, class Convert, class Store, class Renumber>
WORD GetKind(CAdrData* book, CAbifData* handle, Count count, GetAt getAt, Convert convert, Store store,
             Renumber renumber) {
  if (book == nullptr) return ADRIO_ERR_CONVERT;
  const int32_t records = count(handle);
  if (IsStatusNotCount(records)) return ADRIO_ERR_CONVERT;
  for (int32_t i = 0; i < records; ++i) {
    Packed packed{};
    if (getAt(handle, i, &packed) != ABIF_OK) continue;
    // Renumbering has to come before the conversion, because the record takes its content from
    // `packed`. The record is then stored within the same round, so the search for the next free
    // number already sees this one as taken.
    const WORD result = renumber(packed);
    if (result != ADRIO_OK) return result;
    Record record;
    if (!convert(&packed, &record)) return ADRIO_ERR_CONVERT;
    try {
      std::invoke(store, book, &record);
    } catch (int) {
      // Records stored in earlier rounds stay in the book after a failure; callers that must not
      // end up half filled pass a separate book.
      return ADRIO_ERR_CONVERT;
    }
  }
  return ADRIO_OK;
}

// The renumber step for kinds that are stored under the number the handle carries.
constexpr auto kKeepNumbers = [](const auto&) { return ADRIO_OK; };

// The backup file the user chooses; empty when cancelled. A typed name gets the backup
// extension before the question whether to replace an existing file, and a path longer
// than the library's path buffer is refused, since the library would read or write
// another file.
std::u16string ChooseBackupFile(bool save) {
  qm::ui::FileChoice choice;
  choice.save = save;
  choice.filters = FiltersFromText(LoadAppString(IDS_BACKUP_FILTER));
  choice.overwritePrompt = true;
  choice.mustExist = true;
  // One unit less than the buffer, which leaves room for the terminating zero.
  const auto chosen =
      ChooseFileWithExtension(choice, LoadAppString(IDS_BACKUP_EXTENSION), CAdrInputOutput::kNameUnits - 1);
  return chosen ? FromPath(*chosen) : std::u16string();
}

// A zero-filled text buffer of the bridge's size holding `text`, which the file choice
// has checked to fit.
std::vector<ABIF_WCHAR> PathBuffer(const std::u16string& text) {
  std::vector<ABIF_WCHAR> buffer(CAdrInputOutput::kNameUnits, u'\0');
  // The clamp keeps the last unit zero, so the buffer is terminated whatever the length of the
  // text.
  const std::size_t units = std::min(text.size(), buffer.size() - 1);
  std::copy_n(text.begin(), units, buffer.begin());
  return buffer;
}

}  // namespace

CAdrInputOutput::CAdrInputOutput(LANGID language) { Abif_Initialize(language); }

CAdrInputOutput::~CAdrInputOutput() {
  m_pcFaxHandle.Reset();
  m_machineHandle.Reset();
  // Wiped explicitly, since destroying the object would leave the passcode's bytes in memory.
  ForgetPasscode();
}

void CAdrInputOutput::ForgetPasscode() { qm::WipeBytes(m_passcode, sizeof(m_passcode)); }

WORD CAdrInputOutput::MapResult(WORD fallback, DWORD status) {
  // The machine's own answer that its address book is in use reaches the bridge as a
  // device error when it came to a read command rather than to the lock or a write: it is
  // the same state as the library's book-in-use status, not a failed read.
  if ((status & kDeviceStatusClassMask) == ABIF_DEVICE_ERROR && (status & kDeviceAnswerMask) == kDeviceBookInUse) {
    // Rewritten before the table is searched, because the table compares whole values while the
    // bytes between the class and the answer may differ. A device error ending in 0x83 thus
    // becomes ADRIO_ERR_INUSE. The transport failure ends in 0x02, passes this test unchanged and
    // finds its own row as ADRIO_ERR_NOTREADY.
    status = ABIF_ERR_BOOK_IN_USE;
  }
  for (const StatusResult& entry : kResultMap) {
    if (entry.status == status) return entry.result;
  }
  return fallback;
}

// ---- Kind adders and readers ----

WORD CAdrInputOutput::AddMyFax(CAbifData* handle, const CAdrData* book) {
  return AddKind<CAdrMemberPcFax, CAbifMyFaxData>(handle, book, ADRKIND_PCFAX, &CAdrData::GetPcFax, PcFaxToMyFax,
                                                  ABIFData_Add_MyFax);
}

WORD CAdrInputOutput::AddMyFaxGroup(CAbifData* handle, const CAdrData* book) {
  return AddKind<CAdrGroupPcFax, CAbifMyFaxGroupData>(handle, book, ADRKIND_PCFAXGROUP, &CAdrData::GetPcFaxGroup,
                                                      PcFaxGroupToMyFaxGroup, ABIFData_Add_MyFaxGroup);
}

WORD CAdrInputOutput::AddFaxGroup(CAbifData* handle, const CAdrData* book) {
  // The conversion function has the same name for both group types, so a lambda with fixed
  // parameter types picks the right one; the bare name could not be deduced as a template
  // argument.
  return AddKind<CAdrGroupAioFax, CAbifFaxGroupData>(
      handle, book, ADRKIND_AIOFAXGROUP, &CAdrData::GetAioFaxGroup,
      [](const CAdrGroupAioFax* g, CAbifFaxGroupData* p) { return AioGroupToFaxGroup(g, p); }, ABIFData_Add_FaxGroup);
}

WORD CAdrInputOutput::AddEMailGroup(CAbifData* handle, const CAdrData* book) {
  return AddKind<CAdrGroupAioEmail, CAbifEMailGroupData>(
      handle, book, ADRKIND_AIOEMAILGROUP, &CAdrData::GetAioEmailGroup,
      [](const CAdrGroupAioEmail* g, CAbifEMailGroupData* p) { return AioGroupToFaxGroup(g, p); },
      ABIFData_Add_EMailGroup);
}

WORD CAdrInputOutput::AddContact(CAbifData* handle, const CAdrData* book) {
  return AddKind<CAdrMemberAioContact, CAbifContactData>(handle, book, ADRKIND_AIOCONTACT, &CAdrData::GetAioContact,
                                                         AioContactToContact, ABIFData_Add_Contact);
}

WORD CAdrInputOutput::AddServerAddress(CAbifData* handle, const CAdrData* book) {
  return AddKind<CAdrMemberAioServer, CAbifServerAddressData>(
      handle, book, ADRKIND_AIOSERVER,
      [](const CAdrData* b, WORD id, CAdrMemberAioServer* s) { return b->GetAioServer(id, s); },
      AioServerToServerAddress, ABIFData_Add_ServerAddress);
}

// There is one subject and body record per book, so no numbers are walked. It is split into two
// library records, each added with a count of 1. If the body fails after the subject went in, the
// handle is left incomplete and the callers drop it.
WORD CAdrInputOutput::AddEMailSubjectBody(CAbifData* handle, const CAdrData* book) {
  if (book == nullptr) return ADRIO_ERR_CONVERT;
  try {
    CAdrSubComm subComm;
    book->GetSubComm(&subComm);
    CAbifEMailSubjectData subject{};
    CAbifEMailBodyData body{};
    if (!SubCommToSubjectBody(&subComm, &subject, &body)) return ADRIO_ERR_CONVERT;
    if (ABIFData_Add_EMailSubject(handle, 1, &subject) != ABIF_OK) return ADRIO_ERR_CONVERT;
    if (ABIFData_Add_EMailBody(handle, 1, &body) != ABIF_OK) return ADRIO_ERR_CONVERT;
  } catch (int) {
    return ADRIO_ERR_CONVERT;
  }
  return ADRIO_OK;
}

WORD CAdrInputOutput::GetMyFax(CAdrData* book, CAbifData* handle, BOOL newNumbers) {
  // The lambda may capture a null book: GetKind returns before it calls the renumber step in that
  // case.
  auto renumber = [book, newNumbers](CAbifMyFaxData& packed) -> WORD {
    if (!newNumbers) return ADRIO_OK;
    const int id = book->GetFreeId(ADRFREE_FIRST_GAP, ADRKIND_PCFAX);
    // Numbers start at 1, so anything lower means that no number was found. The import then stops,
    // with the records stored so far still in the book.
    if (id < 1) return ADRIO_ERR_NOFREEID;
    packed.wNo = static_cast<uint16_t>(id);
    // The update time is set just for entries that get a new number; entries read with their own
    // number keep the time they came with.
    packed.tUpdated = qm::CurrentClock().UtcNow();
    return ADRIO_OK;
  };
  return GetKind<CAdrMemberPcFax, CAbifMyFaxData>(book, handle, ABIFData_GetCount_MyFax, ABIFData_GetAt_MyFax,
                                                  MyFaxToPcFax, &CAdrData::SetPcFax, renumber);
}

WORD CAdrInputOutput::GetMyFaxGroup(CAdrData* book, CAbifData* handle) {
  return GetKind<CAdrGroupPcFax, CAbifMyFaxGroupData>(book, handle, ABIFData_GetCount_MyFaxGroup,
                                                      ABIFData_GetAt_MyFaxGroup, MyFaxGroupToPcFaxGroup,
                                                      &CAdrData::SetPcFaxGroup, kKeepNumbers);
}

WORD CAdrInputOutput::GetFaxGroup(CAdrData* book, CAbifData* handle) {
  return GetKind<CAdrGroupAioFax, CAbifFaxGroupData>(
      book, handle, ABIFData_GetCount_FaxGroup, ABIFData_GetAt_FaxGroup,
      [](const CAbifFaxGroupData* p, CAdrGroupAioFax* g) { return FaxGroupToAioGroup(p, g); },
      &CAdrData::SetAioFaxGroup, kKeepNumbers);
}

WORD CAdrInputOutput::GetEMailGroup(CAdrData* book, CAbifData* handle) {
  return GetKind<CAdrGroupAioEmail, CAbifEMailGroupData>(
      book, handle, ABIFData_GetCount_EMailGroup, ABIFData_GetAt_EMailGroup,
      [](const CAbifEMailGroupData* p, CAdrGroupAioEmail* g) { return FaxGroupToAioGroup(p, g); },
      &CAdrData::SetAioEmailGroup, kKeepNumbers);
}

WORD CAdrInputOutput::GetContact(CAdrData* book, CAbifData* handle, BOOL newNumbers, int numberMode) {
  auto renumber = [book, newNumbers, numberMode](CAbifContactData& packed) -> WORD {
    if (!newNumbers) return ADRIO_OK;
    // Unlike PC-Fax entries, which take the first gap, contacts are numbered in the mode the
    // caller chose.
    const int id = book->GetFreeId(numberMode, ADRKIND_AIOCONTACT);
    if (id < 1) return ADRIO_ERR_NOFREEID;
    packed.wNo = static_cast<uint16_t>(id);
    return ADRIO_OK;
  };
  return GetKind<CAdrMemberAioContact, CAbifContactData>(book, handle, ABIFData_GetCount_Contact,
                                                         ABIFData_GetAt_Contact, ContactToAioContact,
                                                         &CAdrData::SetAioContact, renumber);
}

WORD CAdrInputOutput::GetServerAddress(CAdrData* book, CAbifData* handle) {
  return GetKind<CAdrMemberAioServer, CAbifServerAddressData>(
      book, handle, ABIFData_GetCount_ServerAddress, ABIFData_GetAt_ServerAddress, ServerAddressToAioServer,
      [](CAdrData* b, const CAdrMemberAioServer* s) { b->SetAioServer(s, nullptr); }, kKeepNumbers);
}

WORD CAdrInputOutput::GetEMailSubjectBody(CAdrData* book, CAbifData* handle) {
  if (book == nullptr) return ADRIO_ERR_CONVERT;
  CAbifEMailSubjectData subject{};
  CAbifEMailBodyData body{};
  // A handle without a subject or without a body is no error: the book's own subject and body stay
  // as they are. ReplaceMachineParts relies on this.
  if (ABIFData_GetAt_EMailSubject(handle, 0, &subject) != ABIF_OK) return ADRIO_OK;
  if (ABIFData_GetAt_EMailBody(handle, 0, &body) != ABIF_OK) return ADRIO_OK;
  CAdrSubComm subComm;
  if (!SubjectBodyToSubComm(&subject, &body, &subComm)) return ADRIO_ERR_CONVERT;
  book->SetSubComm(&subComm);
  return ADRIO_OK;
}

// Stops at the first kind that fails and leaves the kinds before it in the handle, so a handle
// must not be used after an error.
WORD CAdrInputOutput::MachineBookToAbif(const CAdrData* book, CAbifData* handle) {
  for (auto add : {AddFaxGroup, AddEMailGroup, AddContact, AddServerAddress, AddEMailSubjectBody}) {
    const WORD result = add(handle, book);
    if (result != ADRIO_OK) return result;
  }
  return ADRIO_OK;
}

WORD CAdrInputOutput::MachineBookFromAbif(CAbifData* handle, CAdrData* book) {
  WORD result = GetFaxGroup(book, handle);
  if (result == ADRIO_OK) result = GetEMailGroup(book, handle);
  // With FALSE the contacts keep their numbers, and the number mode passed here has no effect.
  if (result == ADRIO_OK) result = GetContact(book, handle, FALSE, ADRFREE_FIRST_GAP);
  if (result == ADRIO_OK) result = GetServerAddress(book, handle);
  if (result == ADRIO_OK) result = GetEMailSubjectBody(book, handle);
  return result;
}

void CAdrInputOutput::ClearMachineKinds(CAdrData* book) {
  if (book == nullptr) return;
  // The subject and body are not removed here; ReplaceMachineParts overwrites them through the
  // copy, whose mask includes them.
  for (WORD kind : {ADRKIND_AIOCONTACT, ADRKIND_AIOSERVER, ADRKIND_AIOFAXGROUP, ADRKIND_AIOEMAILGROUP}) {
    book->RemoveAll(kind);
  }
}

// Needs a valid book, which its callers check beforehand. The conversion goes into `fresh`, and
// the caller's kinds are cleared after it has succeeded; clearing earlier would lose the old
// records when a single record cannot be converted.
WORD CAdrInputOutput::ReplaceMachineParts(CAbifData* handle, CAdrData* book) {
  CAdrData fresh;
  CAdrSubComm subComm;
  book->GetSubComm(&subComm);
  fresh.SetSubComm(&subComm);  // kept when the handle carries no subject and body
  const WORD result = MachineBookFromAbif(handle, &fresh);
  if (result != ADRIO_OK) return result;
  ClearMachineKinds(book);
  book->Copy(&fresh, kMachineKinds);
  return ADRIO_OK;
}

// ---- PC-Fax book ----

BOOL CAdrInputOutput::GetDefaultPcFaxBookPath(std::u16string& path) {
  const std::filesystem::path folder = qm::DocumentsFolder() / qm::Utf16ToUtf8(kBookFolder);
  std::error_code error;
  std::filesystem::create_directories(folder, error);  // an existing folder is fine
  const std::u16string name = LoadAppString(IDS_DEFAULT_BOOK_NAME) + u"." + LoadAppString(IDS_PCFAX_BOOK_EXTENSION);
  path = FromPath(folder / qm::Utf16ToUtf8(name));
  return TRUE;
}

// Makes sure the default book can be opened: an existing file is read as a test, a missing one is
// created by writing an empty handle. The handle is dropped afterwards, so the records have to be
// read again by ReadPcFaxBook. `path` stays empty unless this succeeds.
BOOL CAdrInputOutput::PrepareDefaultPcFaxBook(std::u16string& path) {
  path.clear();
  std::u16string defaultPath;
  GetDefaultPcFaxBookPath(defaultPath);
  CAbifHandle handle = CAbifHandle::Create();
  if (!handle) return FALSE;
  const DWORD status = FileExists(defaultPath) ? AbifGADFile_Read(defaultPath.c_str(), handle.Get(), kFlagsNone)
                                               : AbifGADFile_Write(defaultPath.c_str(), handle.Get(), kFlagsNone);
  if (status != ABIF_OK) return FALSE;
  path = defaultPath;
  return TRUE;
}

WORD CAdrInputOutput::ReadPcFaxBook(CAdrData* book, const std::u16string& path) {
  if (book == nullptr) return ADRIO_ERR_PARAM;
  CAbifHandle handle = CAbifHandle::Create();
  if (!handle) {
    m_pcFaxReadStatus = ABIF_ERR_MEMORY;
    return ADRIO_ERR_READ;
  }
  // The library's own status is kept beside the general ADRIO_ERR_READ. It stays ABIF_OK when the
  // file was read but a record could not be converted.
  m_pcFaxReadStatus = AbifGADFile_Read(path.c_str(), handle.Get(), kFlagsNone);
  if (m_pcFaxReadStatus != ABIF_OK) return ADRIO_ERR_READ;
  CAdrData fresh;
  WORD result = GetMyFax(&fresh, handle.Get(), FALSE);
  if (result == ADRIO_OK) result = GetMyFaxGroup(&fresh, handle.Get());
  if (result != ADRIO_OK) return result;
  book->RemoveAll(ADRKIND_PCFAX);
  book->RemoveAll(ADRKIND_PCFAXGROUP);
  book->Copy(&fresh, kPcFaxKinds);
  // Taken over last, so that the kept handle and the caller's records come from the same file even
  // after a failed read.
  m_pcFaxHandle = std::move(handle);
  return ADRIO_OK;
}

// With `fallback` set, an unreadable book still gives ADRIO_OK, and the caller must look at
// `path`: it names the book that was really opened, or is empty when there is none. Without
// `fallback` the error of the read is returned and a given path is left alone.
WORD CAdrInputOutput::OpenPcFaxBook(std::u16string& path, CAdrData* book, BOOL fallback) {
  if (path.empty() && !PrepareDefaultPcFaxBook(path)) return ADRIO_OK;
  const WORD result = ReadPcFaxBook(book, path);
  if (result == ADRIO_OK) return ADRIO_OK;
  if (!fallback) return result;
  std::u16string defaultPath;
  GetDefaultPcFaxBookPath(defaultPath);
  // When the default book is itself the one that failed, it is prepared once more, which creates
  // it if it is missing. If that fails too, a second read would be pointless and the book counts
  // as not opened. Coming from another path, the default book is read without being created.
  if (defaultPath == path) {
    std::u16string prepared;
    if (!PrepareDefaultPcFaxBook(prepared)) {
      path.clear();
      return ADRIO_OK;
    }
  }
  path = ReadPcFaxBook(book, defaultPath) == ADRIO_OK ? defaultPath : std::u16string();
  return ADRIO_OK;
}

WORD CAdrInputOutput::WritePcFaxBook(const CAdrData* book, const std::u16string& path) {
  if (book == nullptr) return ADRIO_ERR_PARAM;
  CAbifHandle handle = CAbifHandle::Create();
  if (!handle) return ADRIO_ERR_CONVERT;
  WORD result = AddMyFax(handle.Get(), book);
  if (result == ADRIO_OK) result = AddMyFaxGroup(handle.Get(), book);
  if (result != ADRIO_OK) return result;
  if (AbifGADFile_Write(path.c_str(), handle.Get(), kFlagsNone) != ABIF_OK) return ADRIO_ERR_WRITE;
  // The written handle now describes the file, so a later update starts from this state and not
  // from the one read earlier.
  m_pcFaxHandle = std::move(handle);
  return ADRIO_OK;
}

WORD CAdrInputOutput::UpdatePcFaxBook(const CAdrData* book, const std::u16string& path) {
  CAbifHandle fresh = CAbifHandle::Create();
  CAbifHandle output = CAbifHandle::Create();
  if (!fresh || !output) return ADRIO_ERR_CONVERT;
  WORD result = AddMyFax(fresh.Get(), book);
  if (result == ADRIO_OK) result = AddMyFaxGroup(fresh.Get(), book);
  if (result != ADRIO_OK) return result;
  // The library gets three handles: the state last read or written, the book as it is now, and an
  // empty one for the result. The result replaces the kept handle just on success; after a failure
  // the old state remains and the update can be tried again from it.
  const DWORD status =
      AbifGADFile_Update(path.c_str(), m_pcFaxHandle.Get(), fresh.Get(), output.Get(), kFlagsFileUpdate);
  if (status != ABIF_OK) return ADRIO_ERR_WRITE;
  m_pcFaxHandle = std::move(output);
  return ADRIO_OK;
}

// ---- Backup, restore, export ----

WORD CAdrInputOutput::BackupMachineBook(const CAdrData* book) {
  const std::u16string path = ChooseBackupFile(true);
  if (path.empty()) return ADRIO_CANCEL;
  CAbifHandle handle = CAbifHandle::Create();
  if (!handle) return ADRIO_ERR_CONVERT;
  std::vector<ABIF_WCHAR> pathBuffer = PathBuffer(path);
  std::vector<ABIF_WCHAR> password(kNameUnits, u'\0');
  const WORD result = MachineBookToAbif(book, handle.Get());
  if (result != ADRIO_OK) return result;
  const DWORD status = Abif_Backup(pathBuffer.data(), handle.Get(), kFlagsBackup, password.data());
  // Wiped before the status is looked at, so that no return after the call leaves the password in
  // memory.
  qm::WipeBytes(password.data(), password.size() * sizeof(ABIF_WCHAR));
  if (status == ABIF_OK) return ADRIO_OK;
  return status == ABIF_ERR_CANCELED ? ADRIO_CANCEL : ADRIO_ERR_WRITE;
}

WORD CAdrInputOutput::RestoreMachineBook(CAdrData* book) {
  if (book == nullptr) return ADRIO_ERR_PARAM;
  const std::u16string path = ChooseBackupFile(false);
  if (path.empty()) return ADRIO_CANCEL;
  CAbifHandle handle = CAbifHandle::Create();
  if (!handle) return ADRIO_ERR_READ;
  std::vector<ABIF_WCHAR> pathBuffer = PathBuffer(path);
  std::vector<ABIF_WCHAR> password(kNameUnits, u'\0');
  // Uses the same flags as the backup, so both sides handle the password in the same way.
  const DWORD status = Abif_Restore(pathBuffer.data(), handle.Get(), kFlagsBackup, password.data());
  qm::WipeBytes(password.data(), password.size() * sizeof(ABIF_WCHAR));
  if (status == ABIF_ERR_CANCELED) return ADRIO_CANCEL;
  if (status != ABIF_OK) return ADRIO_ERR_READ;
  // The book has not been touched up to here, so a cancelled or failed restore leaves it
  // unchanged.
  return ReplaceMachineParts(handle.Get(), book);
}

// The two group limits are accepted but have no effect, as an import takes over no groups.
WORD CAdrInputOutput::Import(CAdrData* book, BOOL machineAvailable, int numberMode, int pcFaxLimit,
                             int /*faxGroupLimit*/, int /*emailGroupLimit*/, int contactLimit, int& importedKind,
                             int& fileType) {
  return ImportInto(book, machineAvailable, numberMode, pcFaxLimit, contactLimit, importedKind, fileType, u"");
}

WORD CAdrInputOutput::ImportInto(CAdrData* book, BOOL machineAvailable, int numberMode, int pcFaxLimit,
                                 int contactLimit, int& importedKind, int& fileType, const std::u16string& path) {
  if (book == nullptr) return ADRIO_ERR_PARAM;
  CAbifHandle handle = CAbifHandle::Create();
  if (!handle) return ADRIO_ERR_IMPORT;
  // The wizard cannot choose more records than the book can number.
  ABIFData_SetLimit_MyFax(handle.Get(), pcFaxLimit);
  ABIFData_SetLimit_Contact(handle.Get(), contactLimit);
  const int32_t destinations = machineAvailable ? kImportPcFaxOrContacts : kImportPcFaxOnly;
  int32_t chosenType = 0;
  const DWORD status = Abif_Import_AdditionImportedFileType(0, path.c_str(), destinations, handle.Get(),
                                                            kFlagsImportSelectAll, &chosenType);
  // Set before the status is checked, so the caller gets the file type after a cancelled or failed
  // import as well.
  fileType = chosenType;
  if (status != ABIF_OK) return status == ABIF_ERR_CANCELED ? ADRIO_CANCEL : ADRIO_ERR_IMPORT;
  if (ABIFData_GetCount_MyFax(handle.Get()) > 0) {
    // Records go straight into the caller's book under new numbers and are added to what is there.
    // If the free numbers run out on the third of five records, the first two remain stored and
    // ADRIO_ERR_NOFREEID is returned.
    const WORD result = GetMyFax(book, handle.Get(), TRUE);
    if (result != ADRIO_OK) return result;
    importedKind = ADRIMPORT_PCFAX;
  }
  if (ABIFData_GetCount_Contact(handle.Get()) > 0) {
    const WORD result = GetContact(book, handle.Get(), TRUE, numberMode);
    if (result != ADRIO_OK) return result;
    // If the handle holds both kinds, contacts are reported; if it holds neither, `importedKind`
    // keeps the value the caller gave it.
    importedKind = ADRIMPORT_CONTACT;
  }
  return ADRIO_OK;
}

WORD CAdrInputOutput::Export(const CAdrData* book, int source, const std::u16string& path) {
  CAbifHandle handle = CAbifHandle::Create();
  if (!handle) return ADRIO_ERR_EXPORT;
  int32_t kind = 0;
  WORD result = ADRIO_OK;
  // One kind is exported per call, and groups are left out. The value is compared as a whole, so a
  // combination of both sources is refused.
  if (source == ADREXPORT_PCFAX) {
    result = AddMyFax(handle.Get(), book);
    kind = kExportPcFax;
  } else if (source == ADREXPORT_CONTACT) {
    result = AddContact(handle.Get(), book);
    kind = kExportContacts;
  } else {
    return ADRIO_ERR_EXPORT;
  }
  if (result != ADRIO_OK) return result;
  return Abif_Export(path.c_str(), kind, handle.Get(), kFlagsNone) == ABIF_OK ? ADRIO_OK : ADRIO_ERR_EXPORT;
}

// ---- Machine ----

DWORD CAdrInputOutput::SetDestinationDevice(WORD connectionType, const std::u16string& address) {
  // A passcode entered for one machine is never offered to another.
  ForgetPasscode();
  // The other device calls name the machine by m_deviceName, so this call has to come before them.
  return AbifDevice_SetDestinationDevice(m_deviceName, connectionType, address.c_str(), kDeviceIfVersion);
}

// Runs a device operation and asks for the passcode each time it is refused. A `result` other than
// ADRIO_OK means that the passcode step ended the attempt, and the caller returns it as it is. For
// other failures `result` stays ADRIO_OK and the returned status is left for the caller to map.
template <class Operation>
DWORD CAdrInputOutput::WithPasscode(Operation operation, WORD& result) {
  result = ADRIO_OK;
  DWORD status = operation();
  for (int round = 0; status == ABIF_ERR_PASSWORD; ++round) {
    // A machine that keeps refusing while the library finds no lock to ask about would
    // otherwise alternate between the two for ever.
    if (round == kPasscodeRounds) {
      result = ADRIO_ERR_PASSWORD;
      return status;
    }
    // The machine refused the kept passcode: offer it no more, so the library asks.
    ForgetPasscode();
    const DWORD answer = AbifDevice_CertificationPassword(m_deviceName, kFlagsPasscode, m_passcode);
    if (answer != ABIF_OK) {
      // A cancelled prompt becomes ADRIO_CANCEL through the table; a status without a row counts
      // as a passcode error.
      result = MapResult(ADRIO_ERR_PASSWORD, answer);
      return answer;
    }
    // The operation reads m_passcode when it is called, so this run already uses the newly entered
    // one.
    status = operation();
  }
  return status;
}

WORD CAdrInputOutput::ReadMachineBook(CAdrData* book) {
  if (book == nullptr) return ADRIO_ERR_PARAM;
  const DWORD ready = AbifDevice_GetStatus(m_deviceName, kFlagsNone);
  // Just the highest byte decides, so a ready machine may report further details in the lower
  // bytes.
  if ((ready & kDeviceStatusClassMask) != ABIF_DEVICE_READY) return MapResult(ADRIO_ERR_NOTREADY, ready);
  CAbifHandle handle = CAbifHandle::Create();
  if (!handle) return ADRIO_ERR_READ;
  WORD passcodeResult = ADRIO_OK;
  const DWORD status = WithPasscode(
      [&] { return AbifDevice_ReadData(m_deviceName, handle.Get(), kFlagsDeviceRead, m_passcode); }, passcodeResult);
  // Checked before `status`, because a failed prompt also returns its status there, and mapping
  // that again could turn a passcode error into a read error.
  if (passcodeResult != ADRIO_OK) return passcodeResult;
  if (status != ABIF_OK) return MapResult(ADRIO_ERR_READ, status);
  const WORD result = ReplaceMachineParts(handle.Get(), book);
  if (result != ADRIO_OK) return result;
  // Kept after the book has accepted the records, so that the next update compares against what
  // the user has in front of them.
  m_machineHandle = std::move(handle);
  return ADRIO_OK;
}

WORD CAdrInputOutput::UpdateMachineBook(CAdrData* book) {
  // Reset before the first return, so the flag never reports the write of an earlier call.
  m_updateWrote = false;
  if (book == nullptr) return ADRIO_ERR_PARAM;
  CAbifHandle fresh = CAbifHandle::Create();
  if (!fresh) return ADRIO_ERR_CONVERT;
  // The book is converted before the machine is contacted; a record that cannot be converted
  // leaves the machine unchanged.
  const WORD converted = MachineBookToAbif(book, fresh.Get());
  if (converted != ADRIO_OK) return converted;
  CAbifHandle output = CAbifHandle::Create();
  if (!output) return ADRIO_ERR_WRITE;
  WORD passcodeResult = ADRIO_OK;
  const DWORD status = WithPasscode(
      [&] {
        return AbifDevice_UpdateData(m_deviceName, m_machineHandle.Get(), fresh.Get(), output.Get(), kFlagsDeviceUpdate,
                                     m_passcode);
      },
      passcodeResult);
  if (passcodeResult != ADRIO_OK) return passcodeResult;
  // A partial update has changed the machine as well, so it goes on through the refresh like a
  // full one.
  if (status != ABIF_OK && status != ABIF_ERR_PARTIAL) return MapResult(ADRIO_ERR_WRITE, status);
  m_updateWrote = true;
  // The output holds what the machine now stores, whatever the book can make of it.
  const WORD refreshed = ReplaceMachineParts(output.Get(), book);
  // Moved after the refresh, which still reads from `output`, but before its result is checked:
  // the machine has already changed, and keeping the older handle would give the next update an
  // outdated state.
  m_machineHandle = std::move(output);
  if (refreshed != ADRIO_OK) return refreshed;
  // ABIF_OK has no row and comes back as ADRIO_OK, while ABIF_ERR_PARTIAL becomes
  // ADRIO_ERR_DELAYEDFAX, so the caller learns of it although the book was refreshed.
  return MapResult(ADRIO_OK, status);
}

WORD CAdrInputOutput::DistributeMachineBook(const CAdrData* book, DESTDEVICE* destinations, WORD count) {
  if (book == nullptr || destinations == nullptr || count == 0) return ADRIO_ERR_PARAM;
  CAbifHandle handle = CAbifHandle::Create();
  if (!handle) return ADRIO_ERR_CONVERT;
  for (auto add : {AddFaxGroup, AddEMailGroup, AddServerAddress, AddContact, AddEMailSubjectBody}) {
    const WORD result = add(handle.Get(), book);
    if (result != ADRIO_OK) return result;
  }
  // This call takes no passcode and is not repeated, so a refusal comes back as ADRIO_ERR_PASSWORD
  // at once. The kept machine handle stays as it was, since nothing is read back.
  const DWORD status = AbifDevice_WriteData(m_deviceName, handle.Get(), kFlagsDeviceRead, destinations, count);
  return status == ABIF_OK ? ADRIO_OK : MapResult(ADRIO_ERR_WRITE, status);
}
