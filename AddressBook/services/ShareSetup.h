// The set-up after a machine save: for every server entry whose share data the scan-folder
// wizard filled, make sure the scan-service account exists and is enabled, create the scan
// user when asked, and share the folder. The work goes to the privileged helper through
// the document's helper slot; the document calls this class on its own state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AddressBook/services/EasySettingClient.h"
#include "platform/base/WinTypes.h"

class CAdrData;
class CAdrHistory;
class CAdrShareData;

// A save puts the machine's answer in place of the servers, and the machine keeps no share
// data: each server of `saved` that is still the destination it was in `before` takes the
// share data it had there.
void KeepShareData(const CAdrData& before, CAdrData& saved);
// The share data of server `id` of `book` asks for a folder share that is not made yet.
bool HasOpenShareRequest(const CAdrData& book, WORD id);
// The machine's book read again (`read`) in place of the book shown (the first of `books`,
// then its older undo snapshots, newest first): for each server that `read` holds as the
// destination an open share request of `books` was made for, the newest such request goes
// into `read`, so that the share is made at the next save. The names of the servers whose
// open request in the book shown is not kept that way come back, in number order.
std::vector<std::u16string> KeepOpenShareRequests(const std::vector<const CAdrData*>& books, CAdrData& read);

class CShareSetup {
 public:
  // The document's scan-service account and its helper slot.
  CShareSetup(BYTE& scanUserCreated, const std::u16string& scanUserLogin, EasySettingSlot& helper)
      : m_scanUserCreated(scanUserCreated), m_scanUserLogin(scanUserLogin), m_helper(helper) {}

  // Sets up the share data of the servers 1 to 32 of `book` (a copy taken before the
  // save), stores what succeeded back into `book` and appends it to the history's share
  // list. A server whose set-up failed keeps its share data, request included, in `book`.
  // A null book does nothing.
  void ApplyShareSettings(CAdrHistory& history, CAdrData* book);
  // 1 done or nothing to do, 0 the share was not made (or no share data was given).
  int SetupServerShare(CAdrShareData* share);
  // 0 shared, -1 failed (message 11319 shown).
  int ShareFolder(std::u16string_view folder, std::u16string_view shareName, std::u16string_view user,
                  std::u16string_view password);
  // 0 created, -1 failed (message 11318 shown).
  int CreateUser(std::u16string_view user, std::u16string_view password);
  // 0 done, -1 failed; no message.
  int EnableUser(std::u16string_view user, BOOL enable);
  BOOL IsUserEnabled(std::u16string_view user);

 private:
  BYTE& m_scanUserCreated;
  const std::u16string& m_scanUserLogin;
  EasySettingSlot& m_helper;
};
