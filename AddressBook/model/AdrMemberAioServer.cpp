/*
 * Copies and compares server entries and gives texts for showing them. CopyFrom does the checking
 * for the copy constructor too, and it alone reports a bad source to its caller. Because fields
 * are assigned one after another, a throw can leave the target with some new and some old values.
 */
#include "AddressBook/model/AdrMemberAioServer.h"

#include "AddressBook/model/AdrDefs.h"
#include "AddressBook/model/AppResources.h"
#include "AddressBook/model/SecretText.h"
#include "AddressBook/resources/Resource.h"
#include "platform/base/Text.h"

CAdrMemberAioServer::CAdrMemberAioServer(const CAdrMemberAioServer& src) : CAdrMember() {
  try {
    CopyFrom(&src);
  } catch (int) {
  }
}

// The wipe has to happen in this body, while m_password still exists; the members are destroyed
// right after it.
CAdrMemberAioServer::~CAdrMemberAioServer() { WipeSecret(m_password); }

void CAdrMemberAioServer::SetId(WORD id) { SetIdInRange(id, ADR_MAX_AIOSERVER); }

void CAdrMemberAioServer::CopyFrom(const CAdrMemberAioServer* src) {
  if (src == nullptr) ThrowAdrParam();
  if (src == this) return;
  SetId(src->GetId());
  m_name = src->m_name;
  // With a source type of 2 the target has the new ID and name but keeps its old type and every
  // later field.
  if (src->m_serverType != ADRSERVER_FTP && src->m_serverType != ADRSERVER_SMB) ThrowAdrParam();
  m_serverType = src->m_serverType;
  m_serverName = src->m_serverName;
  m_loginName = src->m_loginName;
  m_password = src->m_password;
  m_path = src->m_path;
  m_shareName = src->m_shareName;
  m_port = src->m_port;
  m_modified = src->m_modified;
}

BOOL CAdrMemberAioServer::IsEqual(const CAdrMemberAioServer* other) const {
  if (other == nullptr) return FALSE;
  if (other == this) return TRUE;
  return m_id == other->m_id && m_name == other->m_name && m_serverType == other->m_serverType &&
         m_serverName == other->m_serverName && m_loginName == other->m_loginName && m_password == other->m_password &&
         m_path == other->m_path && m_shareName == other->m_shareName && m_port == other->m_port;
}

std::u16string CAdrMemberAioServer::GetServerTypeText() const {
  return LoadAppString(m_serverType == ADRSERVER_SMB ? IDS_SERVERTYPE_SMB : IDS_SERVERTYPE_FTP);
}

std::u16string CAdrMemberAioServer::GetPortText() const { return qm::Format(u"%d", m_port); }
