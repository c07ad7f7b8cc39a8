/*
 * Turns one record of the snapshot into the flat list of texts for the detail panel.
 * BuildDetailTexts picks a builder from the kind bytes of the key; the builder looks its record up
 * first and adds texts only after that succeeded, so a failed lookup leaves the list as it was.
 * Group builders pass a lookup of their own to CollectMembers, and AppendMemberList then sorts and
 * writes the lines. Labels and values alternate throughout, and the order of the calls is the
 * order on the panel.
 */
#include "AddressBook/views/rules/DetailTexts.h"

#include <algorithm>

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/views/rules/ListRowTexts.h"
#include "AddressBook/views/rules/LocaleCompare.h"
#include "platform/base/Text.h"

namespace {

// Adds label and value together, which keeps labels at even and values at odd positions.
// LayoutDetail relies on this when it takes text 2n as a label and 2n + 1 as its value.
void AddPair(std::vector<std::u16string>& texts, UINT labelId, std::u16string value) {
  texts.push_back(LoadAppString(labelId) + u" : ");
  texts.push_back(std::move(value));
}

// The members of a group that can be looked up, each as (ID, name, " (" + address + ")").
// A member that is not in the snapshot is passed over; the members after it are listed.
template <class Lookup>
std::vector<_DETAILSORTIF> CollectMembers(const CAdrGroup& group, Lookup lookup) {
  std::vector<_DETAILSORTIF> lines;
  for (const auto& [memberId, flag] : group.m_memberSet) {
    // Being in m_memberSet is not enough: an entry with flag 0 does not count as a member.
    if (flag == 0) continue;
    std::u16string name;
    std::u16string address;
    if (!lookup(memberId, name, address)) continue;
    // The address goes into the suffix and not into the name, so it has no part in the sorting.
    lines.push_back({memberId, name, u" (" + address + u")"});
  }
  return lines;
}

// Serves fax and e-mail groups alike, since it uses only accessors that both have. The members
// come by value because AppendMemberList reorders them.
template <class Group>
BOOL BuildMachineGroupDetail(const Group& group, std::vector<_DETAILSORTIF> members,
                             std::vector<std::u16string>& texts) {
  AddPair(texts, IDS_ID, group.GetIdText());
  AddPair(texts, IDS_GROUP_NAME, group.GetName());
  AddPair(texts, IDS_INDEX_KEY, group.GetIndexKey());
  AddPair(texts, IDS_FAVORITE, FavoriteText(group.m_favorite));
  AppendMemberList(members, texts, IDS_DETAIL_MEMBERS_IN_GROUP, TRUE);
  return TRUE;
}

}  // namespace

// Computes each collation key once and sorts by the stored keys, instead of building keys again in
// every comparison.
void SortDetailList(std::vector<_DETAILSORTIF>& lines) {
  std::vector<std::pair<std::wstring, _DETAILSORTIF>> keyed;
  keyed.reserve(lines.size());
  // The line is moved from inside emplace_back, after CollationKey has read its name, so the order
  // of the two arguments does not matter.
  for (auto& line : lines) keyed.emplace_back(CollationKey(line.name), std::move(line));
  // Compares the keys alone, as _DETAILSORTIF has no ordering of its own. The stable sort is what
  // keeps lines with equal names in their earlier order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  lines.clear();
  for (auto& [key, line] : keyed) lines.push_back(std::move(line));
}

void AppendMemberList(std::vector<_DETAILSORTIF>& lines, std::vector<std::u16string>& texts, UINT headingId,
                      BOOL numbered) {
  // Without this return an empty list would still be harmless, but the heading belongs to a first
  // line, so no lines means no heading.
  if (lines.empty()) return;
  SortDetailList(lines);
  bool first = true;
  for (const auto& line : lines) {
    // Later lines get an empty label rather than none, because a missing text would shift all
    // following labels and values.
    texts.push_back(first ? LoadAppString(headingId) : std::u16string());
    first = false;
    // Id 7 with name "Sales" and suffix " (555)" gives "007. Sales (555)" when numbered and "Sales
    // (555)" when not.
    texts.push_back(numbered ? qm::Format(u"%03d. %s", line.id, line.name + line.suffix) : line.name + line.suffix);
  }
}

BOOL BuildContactDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key) {
  CAdrMemberAioContact contact;
  if (snapshot.GetAioContact(KeyId(key), &contact) != ADR_OK) return FALSE;
  AddPair(texts, IDS_ID, contact.GetIdText());
  AddPair(texts, IDS_NAME, contact.GetName());
  AddPair(texts, IDS_INDEX_KEY, contact.GetIndexKey());
  AddPair(texts, IDS_EMAIL_ADDRESS, contact.GetEmailAddress());
  AddPair(texts, IDS_FAX_NUMBER, contact.GetFaxNumber());
  AddPair(texts, IDS_FAVORITE, FavoriteText(contact.m_favorite));
  return TRUE;
}

BOOL BuildServerDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key) {
  CAdrMemberAioServer server;
  if (snapshot.GetAioServer(KeyId(key), &server) != ADR_OK) return FALSE;
  AddPair(texts, IDS_ID, server.GetIdText());
  AddPair(texts, IDS_NAME, server.GetName());
  AddPair(texts, IDS_SERVER_NAME, server.GetServerName());
  AddPair(texts, IDS_SERVER_TYPE, server.GetServerTypeText());
  // Only an SMB server has this pair, so it shows eight pairs and other server types seven. Code
  // that finds a later field by its position must allow for that.
  if (server.m_serverType == ADRSERVER_SMB) AddPair(texts, IDS_SHARE_NAME, server.GetShareName());
  AddPair(texts, IDS_PATH, server.GetPath());
  AddPair(texts, IDS_LOGIN_NAME, server.GetLoginName());
  AddPair(texts, IDS_PORT_NUMBER, server.GetPortText());
  return TRUE;
}

BOOL BuildPcFaxDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key) {
  CAdrMemberPcFax entry;
  if (snapshot.GetPcFax(KeyId(key), &entry) != ADR_OK) return FALSE;
  AddPair(texts, IDS_NAME, entry.GetName());
  AddPair(texts, IDS_UPDATED_ON, entry.GetUpdatedOnText());
  AddPair(texts, IDS_FAX_NUMBER, entry.GetFaxNumber());
  AddPair(texts, IDS_COMPANY, entry.GetCompany());
  AddPair(texts, IDS_NOTE, entry.GetNote());

  std::vector<_DETAILSORTIF> groups;
  // The groups of an entry are found by going through all group numbers and searching their member
  // sets. A number without a group is skipped and does not end the search, so gaps are allowed.
  for (WORD groupId = 1; groupId <= ADR_MAX_PCFAXGROUP; ++groupId) {
    CAdrGroupPcFax group;
    if (snapshot.GetPcFaxGroup(groupId, &group) != ADR_OK) continue;
    for (const auto& [memberId, flag] : group.m_memberSet) {
      if (flag == 0 || memberId != entry.GetId()) continue;
      CAdrMemberPcFax member;
      // The group is listed only if the member's record can be read and bears the same name as the
      // entry.
      if (snapshot.GetPcFax(memberId, &member) == ADR_OK && member.GetName() == entry.GetName()) {
        groups.push_back({groupId, group.GetName(), {}});
      }
    }
  }
  AppendMemberList(groups, texts, IDS_MEMBER_OF, FALSE);
  return TRUE;
}

BOOL BuildFaxGroupDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key) {
  CAdrGroupAioFax group;
  if (snapshot.GetAioFaxGroup(KeyId(key), &group) != ADR_OK) return FALSE;
  auto members = CollectMembers(group, [&](WORD id, std::u16string& name, std::u16string& address) {
    CAdrMemberAioFax fax;
    // GetAioFax and GetAioEmail take the record first and the number second, the reverse of the
    // other getters used here.
    if (snapshot.GetAioFax(&fax, id) != ADR_OK) return false;
    name = fax.GetName();
    address = fax.GetFaxNumber();
    return true;
  });
  return BuildMachineGroupDetail(group, std::move(members), texts);
}

BOOL BuildEmailGroupDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key) {
  CAdrGroupAioEmail group;
  if (snapshot.GetAioEmailGroup(KeyId(key), &group) != ADR_OK) return FALSE;
  auto members = CollectMembers(group, [&](WORD id, std::u16string& name, std::u16string& address) {
    CAdrMemberAioEmail email;
    if (snapshot.GetAioEmail(&email, id) != ADR_OK) return false;
    name = email.GetName();
    address = email.GetEmailAddress();
    return true;
  });
  return BuildMachineGroupDetail(group, std::move(members), texts);
}

BOOL BuildPcFaxGroupDetail(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key) {
  CAdrGroupPcFax group;
  if (snapshot.GetPcFaxGroup(KeyId(key), &group) != ADR_OK) return FALSE;
  auto members = CollectMembers(group, [&](WORD id, std::u16string& name, std::u16string& address) {
    CAdrMemberPcFax entry;
    if (snapshot.GetPcFax(id, &entry) != ADR_OK) return false;
    name = entry.GetName();
    address = entry.GetFaxNumber();
    return true;
  });
  // Exactly two pairs come before the members, so the member list starts below the separator that
  // LayoutDetail puts ahead of the third pair.
  AddPair(texts, IDS_GROUP_NAME, group.GetName());
  AddPair(texts, IDS_UPDATED_ON, group.GetUpdatedOnText());
  AppendMemberList(members, texts, IDS_DETAIL_MEMBERS_IN_GROUP, FALSE);
  return TRUE;
}

BOOL BuildDetailTexts(const CAdrData& snapshot, std::vector<std::u16string>& texts, ItemKey key) {
  // Entry kinds fit in the low byte and can be compared with the ADRKIND constants directly. For
  // key 0x2000005 this byte is 0, the group byte is 0x02, and BuildEmailGroupDetail looks up
  // number 5.
  switch (MemberKindByte(key)) {
    case ADRKIND_AIOCONTACT:
      return BuildContactDetail(snapshot, texts, key);
    case ADRKIND_AIOSERVER:
      return BuildServerDetail(snapshot, texts, key);
    case ADRKIND_PCFAX:
      return BuildPcFaxDetail(snapshot, texts, key);
    case 0:
      break;
    default:
      return FALSE;
  }
  // Group kinds such as 0x200 do not fit in a byte, so the cases are the shifted values.
  switch (GroupKindByte(key)) {
    case 0x01:
      return BuildFaxGroupDetail(snapshot, texts, key);
    case 0x02:
      return BuildEmailGroupDetail(snapshot, texts, key);
    case 0x08:
      return BuildPcFaxGroupDetail(snapshot, texts, key);
    default:
      return FALSE;
  }
}
