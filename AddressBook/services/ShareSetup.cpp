/*
 * Carries folder-share requests across saves and re-reads of the address book and turns them into
 * real shares. A request is open while its share data has a linked server id, is marked requested
 * and is not marked created. KeepShareData and KeepOpenShareRequests move share data into a book
 * that came back without it, while CShareSetup acts on the requests and marks the ones that
 * succeed. The class works through references to the document's state, so the document must
 * outlive it.
 */
#include "AddressBook/services/ShareSetup.h"

#include <utility>
#include <vector>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AdrHistory.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/resources/Resource.h"
#include "AddressBook/services/ShareUtils.h"
#include "platform/ui/UiServices.h"

namespace {

// The server numbers that can carry share data.
constexpr WORD kFirstServerId = 1;
constexpr WORD kLastServerId = 32;

void ShowFailure(UINT message) { AppMessageBox(LoadAppString(message), qm::ui::MB_OK); }

}  // namespace

// Share data already present in `saved` wins, because only servers with a linked id of 0 are
// filled. The entry of `saved` is written back with the old share data beside it, so the machine's
// own answer for the server stays as it came.
void KeepShareData(const CAdrData& before, CAdrData& saved) {
  for (WORD id = kFirstServerId; id <= kLastServerId; ++id) {
    CAdrMemberAioServer server;
    CAdrShareData kept;
    if (saved.GetAioServer(id, &server, &kept) != ADR_OK || kept.m_linkedServerId != 0) continue;
    CAdrMemberAioServer old;
    CAdrShareData share;
    if (before.GetAioServer(id, &old, &share) != ADR_OK || share.m_linkedServerId == 0) continue;
    if (ShareMatchesServer(&share, &server)) saved.SetAioServer(&server, &share);
  }
}

// Requested 1 with created 0 is open; 1 with 1 is done, and 0 with 0 was never asked for. An id
// without a server gives false.
bool HasOpenShareRequest(const CAdrData& book, WORD id) {
  CAdrMemberAioServer server;
  CAdrShareData share;
  return book.GetAioServer(id, &server, &share) == ADR_OK && share.m_linkedServerId != 0 &&
         share.m_shareRequested != 0 && share.m_shareCreated == 0;
}

std::vector<std::u16string> KeepOpenShareRequests(const std::vector<const CAdrData*>& books, CAdrData& read) {
  std::vector<std::u16string> dropped;
  // Without a book shown there is nothing to report, and `read` stays untouched even if older
  // snapshots were given.
  if (books.empty() || books.front() == nullptr) return dropped;
  for (WORD id = kFirstServerId; id <= kLastServerId; ++id) {
    CAdrMemberAioServer server;
    CAdrShareData linked;
    // A server that carries share data now has it from a share that was made.
    const bool waiting = read.GetAioServer(id, &server, &linked) == ADR_OK && linked.m_linkedServerId == 0;
    bool kept = false;
    // The order of `books` decides: the first request that matches the server in `read` is taken
    // and ends the search, so an older snapshot cannot replace a newer request. Null snapshots are
    // skipped.
    for (const CAdrData* book : books) {
      if (!waiting || kept) break;
      if (book == nullptr || !HasOpenShareRequest(*book, id)) continue;
      CAdrMemberAioServer requested;
      CAdrShareData request;
      book->GetAioServer(id, &requested, &request);
      if (ShareMatchesServer(&request, &server)) {
        read.SetAioServer(&server, &request);
        kept = true;
      }
    }
    // Only the book shown can add a name here; a request found just in an older snapshot is passed
    // over silently when it does not match.
    if (!kept && HasOpenShareRequest(*books.front(), id)) {
      CAdrMemberAioServer shown;
      books.front()->GetAioServer(id, &shown);
      dropped.push_back(shown.GetName());
    }
  }
  return dropped;
}

// Works in two phases: each server with share data is set up first, and the history's list is
// stored and linked to the book once after the loop. Failures are held as copies in the meantime,
// since linking rewrites the share data in the book.
void CShareSetup::ApplyShareSettings(CAdrHistory& history, CAdrData* book) {
  if (book == nullptr) return;
  CAdrArray<CAdrShareData*> list;
  history.GetShareList(&list);
  std::vector<std::pair<CAdrMemberAioServer, CAdrShareData>> failed;
  for (WORD id = kFirstServerId; id <= kLastServerId; ++id) {
    CAdrMemberAioServer server;
    CAdrShareData share;
    if (book->GetAioServer(id, &server, &share) != ADR_OK || share.m_linkedServerId == 0) continue;
    if (SetupServerShare(&share) == 0) {
      failed.emplace_back(server, share);
      continue;
    }
    book->SetAioServer(&server, &share);
    list.Add(new CAdrShareData(share));
  }
  history.SetShareList(&list);
  history.AttachShares(book);
  // The share list holds only shares that were made: linking it leaves the servers whose
  // share failed without share data, yet their request stands for the next save.
  for (const auto& [server, share] : failed) book->SetAioServer(&server, &share);
}

// The account check comes before the test for an open request, so a server whose share was made
// earlier still gets a switched-off scan account enabled again.
int CShareSetup::SetupServerShare(CAdrShareData* share) {
  if (share == nullptr) return 0;
  // The scan-service account: whether it exists, and enabled again when it was switched
  // off, but only when it is the program's own.
  m_scanUserCreated = UserAccountExists(m_scanUserLogin) ? 1 : 0;
  if (m_scanUserCreated != 0 && IsScanServiceUser(m_scanUserLogin) && !IsUserEnabled(m_scanUserLogin)) {
    EnableUser(m_scanUserLogin, TRUE);
  }
  if (share->m_shareRequested == 0 || share->m_shareCreated != 0) return 1;
  if (share->m_createUser != 0 && !UserAccountExists(share->m_loginName)) {
    // A failed creation shows its message but does not end the set-up; the result of ShareFolder
    // alone decides whether the share counts as made.
    if (CreateUser(share->m_loginName, share->m_password) == 0) m_scanUserCreated = 1;
  }
  // A failed share keeps the request, so that the next save tries again.
  if (ShareFolder(share->m_folder, share->m_shareName, share->m_loginName, share->m_password) != 0) return 0;
  share->m_shareCreated = 1;
  return 1;
}

int CShareSetup::ShareFolder(std::u16string_view folder, std::u16string_view shareName, std::u16string_view user,
                             std::u16string_view password) {
  // Here 0 from the helper call means success, whereas the account calls below report success with
  // a non-zero value. Keep the two tests apart when changing either.
  if (EasySettingSetKyoyu(&m_helper, folder, shareName, user, password, LoadAppString(IDS_SCAN_SHARE_REMARK)) == 0) {
    return 0;
  }
  ShowFailure(IDS_CANNOT_SHARE_FOLDER);
  return -1;
}

int CShareSetup::CreateUser(std::u16string_view user, std::u16string_view password) {
  if (EasySettingCreateUser(&m_helper, user, password, LoadAppString(IDS_SCAN_USER_COMMENT)) != 0) return 0;
  ShowFailure(IDS_CANNOT_CREATE_SCAN_USER);
  return -1;
}

// Turns the helper's non-zero success into this class's 0 for done and -1 for failed.
int CShareSetup::EnableUser(std::u16string_view user, BOOL enable) {
  return EasySettingEnableUser(&m_helper, user, enable) != 0 ? 0 : -1;
}

BOOL CShareSetup::IsUserEnabled(std::u16string_view user) {
  return EasySettingIsEnableUserAccount(&m_helper, user) != 0 ? TRUE : FALSE;
}
