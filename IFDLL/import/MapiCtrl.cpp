/*
 * Carries out one address book import, from the picker dialog to the records in the caller's
 * store. Import opens the book through the subclass, Address collects the picked rows, and
 * ReadAdrList sends people to GetIndividualData and lists to GetGroupData, which walks the members
 * and comes back to the same two methods. A person's properties are fetched as one set, from which
 * the Add methods build fax, PC-fax or contact records. Entries that yield no usable record are
 * passed over with ABIF_OK, while any other result stops the walk and is returned. Records added
 * before a failure stay in the store.
 */
#include "IFDLL/import/MapiCtrl.h"

#include <algorithm>
#include <array>
#include <optional>

#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/import/CsvImport.h"
#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/resources/ImportResource.h"
#include "Tolvexa.h"
#include "platform/base/Clock.h"
#include "platform/base/Text.h"

namespace {

constexpr std::u16string_view kFax = u"FAX";
// Both type names are compared with exact case, so a provider has to deliver them in capitals.
constexpr std::u16string_view kSmtp = u"SMTP";

// The properties read from every mail user, in this order.
constexpr std::array<ULONG, 12> kUserTags = {
    PR_NORMALIZED_SUBJECT, PR_DISPLAY_NAME,
    PR_COMPANY_NAME,       PR_COMMENT,
    PR_PRIMARY_FAX_NUMBER, PR_BUSINESS_FAX_NUMBER,
    PR_HOME_FAX_NUMBER,    PR_EMAIL_ADDRESS,
    PR_ADDRTYPE,           PR_CONTACT_EMAIL_ADDRESSES,
    PR_CONTACT_ADDRTYPES,  PR_CONTACT_DEFAULT_ADDRESS_INDEX,
};

// Property names of the diagnostic trace. A string property is named in both its
// 8-bit and its wide form.
struct TraceName {
  ULONG tag;
  const char16_t* name;
};
constexpr TraceName kTraceNames[] = {
    {0x0E1D001F, u"PR_NORMALIZED_SUBJECT"},
    {0x0FF90102, u"PR_RECORD_KEY"},
    {0x0FFE0003, u"PR_OBJECT_TYPE"},
    {0x0FFF0102, u"PR_ENTRYID"},
    {0x3001001F, u"PR_DISPLAY_NAME"},
    {0x3002001F, u"PR_ADDRTYPE"},
    {0x3003001F, u"PR_EMAIL_ADDRESS"},
    {0x30080040, u"PR_LAST_MODIFICATION_TIME"},
    {0x300B0102, u"PR_SEARCH_KEY"},
    {0x39000003, u"PR_DISPLAY_TYPE"},
    {0x3A06001F, u"PR_GIVEN_NAME"},
    {0x3A11001F, u"PR_SURNAME"},
    {0x3A120102, u"PR_ORIGINAL_ENTRYID"},
    {0x3A13001F, u"PR_ORIGINAL_DISPLAY_NAME"},
    {0x3A16001F, u"PR_COMPANY_NAME"},
    {0x3A17001F, u"PR_TITLE"},
    {0x3A20001F, u"PR_TRANSMITABLE_DISPLAY_NAME"},
    {0x3A24001F, u"PR_BUSINESS_FAX_NUMBER"},
    {0x3A25001F, u"PR_HOME_FAX_NUMBER"},
    {0x3A26001F, u"PR_COUNTRY"},
    {0x3A27001F, u"PR_LOCALITY"},
    {0x3A28001F, u"PR_STATE_OR_PROVINCE"},
    {0x3A40000B, u"PR_SEND_RICH_INFO"},
    {0x3A54101F, u"PR_CONTACT_ADDRTYPES"},
    {0x3A550003, u"PR_CONTACT_DEFAULT_ADDRESS_INDEX"},
    {0x3A56101F, u"PR_CONTACT_EMAIL_ADDRESSES"},
};

// Leaving out the lowest bit makes the 8-bit and wide types equal, and leaving out 0x1000 does the
// same for multi-valued ones: 0x001E, 0x001F and 0x101F all give 0x001E.
constexpr ULONG kStringTypeMask = 0x0FFE;  // 0x001E and 0x001F, single or multi-valued
constexpr ULONG kStringType = 0x001E;

bool IsStringTag(ULONG tag) { return (tag & kStringTypeMask) == kStringType; }

std::u16string_view TraceNameOf(ULONG tag) {
  for (const TraceName& known : kTraceNames) {
    if (known.tag == tag) return known.name;
    // Setting the lowest bit on both sides lets 0x3001001E find the entry 0x3001001F. The 0x1000
    // bit still counts here, so a single-valued tag does not take the name of a multi-valued one.
    if (IsStringTag(known.tag) && IsStringTag(tag) && (known.tag | 1) == (tag | 1)) return known.name;
  }
  return u"---";
}

// The fax numbers of a person that the e-mail address names, else all of them.
std::vector<std::u16string_view> FaxNumbersToUse(const CAbPropertySet& props) {
  // The views point into the strings held by `props`, so the property set must outlive the
  // returned vector.
  std::vector<std::u16string_view> numbers;
  for (ULONG tag : {PR_PRIMARY_FAX_NUMBER, PR_BUSINESS_FAX_NUMBER, PR_HOME_FAX_NUMBER}) {
    // An empty number would match every address and makes no record anyway.
    if (const std::u16string* number = props.GetString(tag); number && !number->empty()) numbers.push_back(*number);
  }
  const std::u16string* mail = props.GetString(PR_EMAIL_ADDRESS);
  const std::size_t at = mail ? mail->rfind(u'@') : std::u16string::npos;
  if (at == std::u16string::npos) return numbers;
  // Only the part from the last '@' on is compared. With the numbers 555100 and 555200, the
  // address "FAX@555200" selects 555200 alone. The first match in the order primary, business,
  // home wins, and an address that matches none leaves all the numbers in use.
  const std::u16string_view tail = std::u16string_view(*mail).substr(at);
  for (std::u16string_view number : numbers) {
    if (tail.ends_with(number)) return {number};
  }
  return numbers;
}

// Builds a contact with either a fax number or a mail address; the callers pass an empty text for
// the other. The number is one above the current record count, so a record that is later rejected
// uses none up.
CAbifContactData BuildContact(std::u16string_view name, std::u16string_view fax, std::u16string_view mail,
                              const CAbifData& store) {
  CAbifContactData record{};
  record.wNo = static_cast<WORD>(store.m_arrContact.GetSize() + 1);
  const std::u16string builtName = TruncateUtf8Text(name, kImportNameBytes);
  SetFieldText(record, &CAbifContactData::szName, builtName);
  // The key is cut from the name that was already shortened, so it cannot hold text that the
  // stored name lacks.
  SetFieldText(record, &CAbifContactData::szIndexKey, TruncateUtf8Text(builtName, kImportIndexKeyBytes));
  SetFieldText(record, &CAbifContactData::szFaxNo, fax.substr(0, kImportFaxUnits));
  SetFieldText(record, &CAbifContactData::szMailAddress, mail.substr(0, kImportMailUnits));
  return record;
}

// A record that fails the validity test counts as success, so one unusable entry does not end the
// import. What Add returns is passed on, which is how a full store stops the walk.
DWORD AddContactRecord(const CAbifContactData& record, CAbifData& store) {
  if (!IsValidContactRecord(record)) return ABIF_OK;
  return store.m_arrContact.Add(record);
}

}  // namespace

CMapiCtrl::CMapiCtrl() : CMapiCtrl(GetDumpLog()) {}

// The log is held by reference and must outlive this object.
CMapiCtrl::CMapiCtrl(CDumpLog& log) : m_log(log) {}

CMapiCtrl::~CMapiCtrl() = default;

DWORD CMapiCtrl::Import(wxWindow* parent, std::u16string_view path, int kind, CAbifData& store) {
  m_parent = parent;
  // The budget covers one import, so it starts again here when the object is reused.
  m_entriesOpened = 0;
  DWORD result = Open(path);
  // A failed Open returns without Close, so a subclass must leave nothing half open when it
  // reports a failure.
  if (result != ABIF_OK) return result;
  std::vector<AbRow> picked;
  result = Address(picked);
  if (result == ABIF_OK) result = ReadAdrList(picked, kind, store);
  // Once Open has succeeded, Close runs even after a cancel or an error. Its own result matters
  // only when the steps before it went well.
  const DWORD closed = Close();
  return result != ABIF_OK ? result : closed;
}

DWORD CMapiCtrl::Address(std::vector<AbRow>& picked) {
  const LANGID lang = L10NGetLangId();
  const AbAddressParams params{L10NString(IDS_ADDR_CAPTION, lang), L10NString(IDS_ADDR_WELLS, lang),
                               L10NString(IDS_ADDR_SELECT, lang)};
  const HRESULT result = m_addrBook->Address(m_parent, params, picked);
  if (result == AB_OK) return ABIF_OK;
  // A cancel has its own result and is not logged, since it is the user's choice and not a
  // failure.
  if (result == MAPI_E_USER_CANCEL) return ABIF_ERR_CANCELED;
  m_log.Error(CDumpLog::kCategoryImport, u"Address: %08x\n", static_cast<DWORD>(result));
  return ABIF_ERR_FAILED;
}

DWORD CMapiCtrl::ReadAdrList(const std::vector<AbRow>& list, int kind, CAbifData& store) {
  for (const AbRow& row : list) {
    // A row that is neither a person nor a list keeps this value and is skipped.
    DWORD result = ABIF_OK;
    if (row.objectType == MAPI_MAILUSER) result = GetIndividualData(row.entryId, kind, store);
    if (row.objectType == MAPI_DISTLIST) result = GetGroupData(row.entryId, kind, store);
    if (result != ABIF_OK) return result;
  }
  return ABIF_OK;
}

bool CMapiCtrl::CountOpen(const char16_t* step) {
  // The count goes up before the test, so entry 20000 is still opened and the next one fails the
  // import.
  if (++m_entriesOpened <= kMaxEntriesOpened) return true;
  m_log.Error(CDumpLog::kCategoryImport, u"%s: more than %d entries\n", step, static_cast<int>(kMaxEntriesOpened));
  return false;
}

DWORD CMapiCtrl::GetIndividualData(std::string_view entryId, int kind, CAbifData& store) {
  if (!CountOpen(u"GetIndividualData")) return ABIF_ERR_FAILED;
  std::unique_ptr<IAbMailUser> mailUser;
  HRESULT hr = m_addrBook->OpenMailUser(entryId, mailUser);
  if (hr != AB_OK) {
    m_log.Error(CDumpLog::kCategoryImport, u"GetIndividualData:OpenEntry %08x\n", static_cast<DWORD>(hr));
    return ABIF_ERR_FAILED;
  }
  // The trace comes before the regular read, so a person whose GetProps fails can still be seen in
  // the log.
  DumpProps(*mailUser);
  CAbPropertySet props;
  hr = mailUser->GetProps(kUserTags, props);
  if (hr != AB_OK) {
    m_log.Error(CDumpLog::kCategoryImport, u"GetIndividualData:GetProps %08x\n", static_cast<DWORD>(hr));
    return ABIF_ERR_FAILED;
  }
  std::u16string name, company, note;
  GetNameProps(props, name, company, note);
  // No record is made without a name; the person is skipped and the import goes on.
  if (name.empty()) return ABIF_OK;
  if (kind == IMPKIND_FAX || kind == IMPKIND_PCFAX) return AddFaxNumbers(props, name, company, note, kind, store);
  if (kind != IMPKIND_CONTACT) return ABIF_OK;
  // A contact import can make several records for one person: first one per fax number, then one
  // per mail address. The mail step is left out when the fax step fails.
  const DWORD result = AddFaxNumbers(props, name, company, note, kind, store);
  return result == ABIF_OK ? AddMailAddresses(props, name, store) : result;
}

DWORD CMapiCtrl::GetGroupData(std::string_view entryId, int kind, CAbifData& store) {
  // The walk holds the lists from the picked one down to the current one. A list found in it would
  // contain itself, and with eight lists in it a ninth level is refused. This test precedes
  // CountOpen, so a list passed over costs nothing from the budget.
  if (m_listWalk.size() >= kMaxListDepth ||
      std::find(m_listWalk.begin(), m_listWalk.end(), entryId) != m_listWalk.end()) {
    m_log.Info(CDumpLog::kCategoryImport, u"GetGroupData: list passed over (depth %d)\n",
               static_cast<int>(m_listWalk.size()));
    return ABIF_OK;
  }
  if (!CountOpen(u"GetGroupData")) return ABIF_ERR_FAILED;
  std::unique_ptr<IAbDistList> list;
  const HRESULT hr = m_addrBook->OpenDistList(entryId, list);
  if (hr != AB_OK) {
    m_log.Error(CDumpLog::kCategoryImport, u"GetGroupData:OpenEntry %08x\n", static_cast<DWORD>(hr));
    return ABIF_ERR_FAILED;
  }
  m_listWalk.emplace_back(entryId);
  const DWORD result = WalkMembers(*list, kind, store);
  // Removing the list on success and failure alike keeps the walk limited to the current path. A
  // list reached by two separate branches is therefore read twice, and only a real cycle is cut.
  m_listWalk.pop_back();
  return result;
}

DWORD CMapiCtrl::WalkMembers(IAbDistList& list, int kind, CAbifData& store) {
  for (;;) {
    std::optional<AbRow> row;
    const HRESULT hr = list.QueryRow(row);
    if (hr != AB_OK) {
      m_log.Error(CDumpLog::kCategoryImport, u"GetGroupData:QueryRows %08x\n", static_cast<DWORD>(hr));
      return ABIF_ERR_FAILED;
    }
    // An empty row with a good result marks the end of the list, so an empty list is a success.
    if (!row) return ABIF_OK;
    DWORD result = ABIF_OK;
    if (row->objectType == MAPI_MAILUSER) result = GetIndividualData(row->entryId, kind, store);
    if (row->objectType == MAPI_DISTLIST) result = GetGroupData(row->entryId, kind, store);
    if (result != ABIF_OK) return result;
  }
}

void CMapiCtrl::DumpProps(IAbMailUser& mailUser) {
  // Reading all properties is extra work for the trace alone, so it is skipped when the log would
  // drop the lines. A failed read is ignored for the same reason and does not affect the import.
  if (!m_log.IsEnabled(CDumpLog::kLevelInfo, CDumpLog::kCategoryImport)) return;
  CAbPropertySet all;
  if (mailUser.GetAllProps(all) != AB_OK) return;
  m_log.Info(CDumpLog::kCategoryImport, u"lpMailUser->GetProps\n");
  for (const AbProperty& property : all.All()) {
    const std::u16string head = qm::Format(u"%08x(%s): ", property.tag, TraceNameOf(property.tag));
    if (const LONG* number = std::get_if<LONG>(&property.value)) {
      m_log.Info(CDumpLog::kCategoryImport, u"%s%d\n", head, *number);
    } else if (const std::u16string* text = std::get_if<std::u16string>(&property.value)) {
      m_log.Info(CDumpLog::kCategoryImport, u"%s[%s]\n", head, *text);
    } else if (const auto* texts = std::get_if<std::vector<std::u16string>>(&property.value)) {
      m_log.Info(CDumpLog::kCategoryImport, u"%sMV[%d]\n", head, static_cast<int>(texts->size()));
      for (const std::u16string& value : *texts) m_log.Info(CDumpLog::kCategoryImport, u"  [%s]\n", value);
    } else {
      m_log.Info(CDumpLog::kCategoryImport, u"%s---\n", head);
    }
  }
}

void CMapiCtrl::GetNameProps(const CAbPropertySet& props, std::u16string& name, std::u16string& company,
                             std::u16string& note) {
  const std::u16string* subject = props.GetString(PR_NORMALIZED_SUBJECT);
  const std::u16string* display = props.GetString(PR_DISPLAY_NAME);
  // The subject wins whenever it is present, even when empty; the display name is used only when
  // there is no subject property.
  name = subject ? *subject : display ? *display : u"";
  const std::u16string* companyName = props.GetString(PR_COMPANY_NAME);
  company = companyName ? *companyName : u"";
  const std::u16string* comment = props.GetString(PR_COMMENT);
  note = comment ? *comment : u"";
}

DWORD CMapiCtrl::AddFaxNumbers(const CAbPropertySet& props, std::u16string_view name, std::u16string_view company,
                               std::u16string_view note, int kind, CAbifData& store) {
  const std::u16string* addrType = props.GetString(PR_ADDRTYPE);
  // Fax numbers are skipped only when three things hold together: the address type is present and
  // not FAX, a normalized subject exists, and there is no list of contact addresses. People from
  // CVCardBook carry no normalized subject, so their numbers are used.
  if (addrType && *addrType != kFax && props.GetString(PR_NORMALIZED_SUBJECT) &&
      !props.GetStrings(PR_CONTACT_EMAIL_ADDRESSES)) {
    return ABIF_OK;
  }
  for (std::u16string_view fax : FaxNumbersToUse(props)) {
    DWORD result = ABIF_OK;
    // The plain fax kind passes empty texts because its records carry no company or note.
    if (kind == IMPKIND_FAX) result = AddPcFaxRecord(name, fax, u"", u"", kind, store);
    if (kind == IMPKIND_PCFAX) result = AddPcFaxRecord(name, fax, company, note, kind, store);
    if (kind == IMPKIND_CONTACT) result = AddContactFax(name, fax, store);
    if (result != ABIF_OK) return result;
  }
  return ABIF_OK;
}

DWORD CMapiCtrl::AddMailAddresses(const CAbPropertySet& props, std::u16string_view name, CAbifData& store) {
  const std::vector<std::u16string>* addresses = props.GetStrings(PR_CONTACT_EMAIL_ADDRESSES);
  const std::vector<std::u16string>* types = props.GetStrings(PR_CONTACT_ADDRTYPES);
  const std::optional<LONG> defaultIndex = props.GetLong(PR_CONTACT_DEFAULT_ADDRESS_INDEX);
  const std::u16string* defaultAddress = nullptr;
  if (addresses) {
    for (std::size_t i = 0; i < addresses->size(); ++i) {
      // The types run parallel to the addresses; an address past their end has no type
      // and is taken.
      if (types && i < types->size() && (*types)[i] != kSmtp) continue;
      const DWORD result = AddContactMail(name, (*addresses)[i], store);
      if (result != ABIF_OK) return result;
      // Remembered only for an address that was really added. If the default entry is skipped for
      // its type, PR_EMAIL_ADDRESS is still considered below. A negative index becomes a huge
      // unsigned value and matches nothing.
      if (defaultIndex && static_cast<std::size_t>(*defaultIndex) == i) defaultAddress = &(*addresses)[i];
    }
  }
  const std::u16string* mail = props.GetString(PR_EMAIL_ADDRESS);
  if (!mail) return ABIF_OK;
  const std::u16string* addrType = props.GetString(PR_ADDRTYPE);
  if (addrType && *addrType != kSmtp) return ABIF_OK;
  // The single address often repeats the default one. With the addresses a and b, default index 1
  // and PR_EMAIL_ADDRESS b, the loop adds a and b, and this test prevents a second b.
  if (defaultAddress && *defaultAddress == *mail) return ABIF_OK;
  return AddContactMail(name, *mail, store);
}

DWORD CMapiCtrl::AddPcFaxRecord(std::u16string_view name, std::u16string_view fax, std::u16string_view company,
                                std::u16string_view note, int kind, CAbifData& store) {
  CAbifMyFaxData record{};
  record.wNo = static_cast<WORD>(store.m_arrMyFax.GetSize() + 1);
  const std::u16string builtName = TruncateUtf8Text(name, kImportNameBytes);
  const std::u16string_view builtFax = fax.substr(0, kImportFaxUnits);
  SetFieldText(record, &CAbifMyFaxData::szName, builtName);
  SetFieldText(record, &CAbifMyFaxData::szFaxNo, builtFax);
  if (kind == IMPKIND_PCFAX) {
    SetFieldText(record, &CAbifMyFaxData::szCompany, company.substr(0, kImportCompanyUnits));
    SetFieldText(record, &CAbifMyFaxData::szNote, note.substr(0, kImportNoteUnits));
  }
  record.tUpdated = qm::CurrentClock().UtcNow();
  // The number is tested in its shortened form, as it would be stored. A missing name, a missing
  // number or a character that is not allowed drops the record without an error.
  if (builtName.empty() || builtFax.empty() || !IsFaxChars(builtFax)) return ABIF_OK;
  return store.m_arrMyFax.Add(record);
}

DWORD CMapiCtrl::AddContactFax(std::u16string_view name, std::u16string_view fax, CAbifData& store) {
  return AddContactRecord(BuildContact(name, fax, u"", store), store);
}

DWORD CMapiCtrl::AddContactMail(std::u16string_view name, std::u16string_view mail, CAbifData& store) {
  return AddContactRecord(BuildContact(name, u"", mail, store), store);
}
