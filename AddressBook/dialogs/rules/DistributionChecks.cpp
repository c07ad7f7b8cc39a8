/*
 * Converts between the dialog's rows and what a send needs and returns. Password text is parsed
 * into a number kept in the row, BuildDestinations turns rows into library entries, and the
 * results that come back are summed up into one closing message. Negative passwords stand for
 * "none" throughout.
 */
#include "AddressBook/dialogs/rules/DistributionChecks.h"

#include "AddressBook/resources/Resource.h"
#include "common/IpAddress.h"
#include "platform/base/Text.h"

PasswordEntry ParsePanelPassword(std::u16string_view text) {
  if (text.empty()) return {true, -1};
  // The default entry has `valid` false, which is the refusal; only empty text means "remove the
  // password".
  if (text.size() != kPasswordDigits) return {};
  int value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return {};
    // "0042" gives 0, 0, 4, 42; PanelPasswordText restores the leading zeros.
    value = value * 10 + (c - u'0');
  }
  return {true, value};
}

std::u16string PanelPasswordText(int password) {
  return password < 0 ? std::u16string() : qm::Format(u"%04d", password);
}

bool MayTickAnother(int ticked) { return ticked + 1 <= kMaxTickedDevices; }

UINT DistributionStatusString(DWORD status) {
  switch (status) {
    case 0:
      return IDS_DIST_SUCCESSFUL;
    case kStatusPasswordError:
      return IDS_DIST_PASSWORD_ERROR;
    case kStatusCanceled:
      return IDS_DIST_CANCELED;
    case kStatusDelayedFax:
      return IDS_DIST_DELAYED_FAX;
    case kStatusConnectionError:
      return IDS_DIST_CONNECTION_ERROR;
    default:
      return IDS_DIST_FAILED;
  }
}

SendOutcome SummarizeSend(const std::vector<DWORD>& results) {
  SendOutcome outcome;
  outcome.total = static_cast<int>(results.size());
  bool canceled = false;
  bool failure = false;
  for (DWORD result : results) {
    // A delayed fax counts as updated here but also as a failure below, so results of 0 and
    // kStatusDelayedFax give 2 of 2 with IDS_DIST_SOME_FAILED.
    if (result == 0 || result == kStatusDelayedFax) ++outcome.updated;
    canceled = canceled || result == kStatusCanceled;
    failure = failure || result != 0;
  }
  // One canceled result decides the message, even when other machines failed.
  if (canceled) {
    outcome.message = IDS_DIST_SEND_CANCELED;
  } else if (failure) {
    outcome.message = IDS_DIST_SOME_FAILED;
  } else {
    outcome.message = IDS_DIST_SENT;
    outcome.information = true;
  }
  return outcome;
}

std::u16string DistributionSortKey(const _DEVICEITEMDATA& row, int column) {
  switch (column) {
    case 0:
      return row.name;
    case 1:
      return row.address;
    case 2:
      return row.password != -1 ? u"1" : u"0";
    default:
      return qm::Format(u"%d", row.status);
  }
}

std::vector<DESTDEVICE> BuildDestinations(const std::vector<std::pair<int, const _DEVICEITEMDATA*>>& rows,
                                          std::vector<std::u16string>& addresses) {
  addresses.clear();
  addresses.reserve(rows.size());
  for (const auto& [position, row] : rows) {
    BOOL isIPv6 = FALSE;
    const BOOL valid = IsValidIPAddress(row->address, isIPv6);
    // The brackets depend on a valid address; text that is not one goes through as it stands.
    addresses.push_back(valid && isIPv6 ? u"[" + row->address + u"]" : row->address);
  }
  std::vector<DESTDEVICE> destinations;
  destinations.reserve(rows.size());
  // The pointers are taken only after `addresses` is complete, because growing or changing the
  // vector could leave them dangling.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    DESTDEVICE entry{};
    entry.dwRow = static_cast<uint32_t>(rows[i].first);
    entry.wUseNetwork = 1;
    entry.pszAddress = reinterpret_cast<const ABIF_WCHAR*>(addresses[i].c_str());
    entry.wPasscode = rows[i].second->password < 0 ? kNoPanelPassword : static_cast<WORD>(rows[i].second->password);
    // The preset is not 0, so an entry that still holds it counts as a failure in SummarizeSend.
    entry.dwResult = kDestinationPreset;
    destinations.push_back(entry);
  }
  return destinations;
}
