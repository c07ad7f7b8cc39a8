// Record builders for the views' tests.
#pragma once

#include <initializer_list>
#include <string>

#include "AddressBook/model/AdrData.h"

namespace viewtest {

// Builds a contact with an empty index key and favorite 0 unless the caller gives them. The texts
// are taken by value, so literals and temporaries can be moved into the record.
inline CAdrMemberAioContact Contact(WORD id, std::u16string name, std::u16string fax, std::u16string email,
                                    std::u16string indexKey = u"", WORD favorite = 0) {
  CAdrMemberAioContact contact;
  contact.SetId(id);
  contact.SetName(name);
  contact.m_faxNumber = std::move(fax);
  contact.m_emailAddress = std::move(email);
  contact.m_indexKey = std::move(indexKey);
  contact.m_favorite = favorite;
  return contact;
}

inline CAdrMemberAioServer Server(WORD id, std::u16string name, WORD type, std::u16string host,
                                  std::u16string share = u"Scans", WORD port = 21) {
  CAdrMemberAioServer server;
  server.SetId(id);
  server.SetName(name);
  server.m_serverType = type;
  server.m_serverName = std::move(host);
  server.m_shareName = std::move(share);
  // Path, login name and password are fixed, so servers built here differ only in what the caller
  // passes.
  server.m_path = u"/in";
  server.m_loginName = u"scanner";
  server.m_password = u"secret";
  server.m_port = port;
  return server;
}

// The update time defaults to 0, so entries built without one compare equal in that field.
inline CAdrMemberPcFax PcFax(WORD id, std::u16string name, std::u16string fax, std::u16string company = u"",
                             std::u16string note = u"", std::int64_t updated = 0) {
  CAdrMemberPcFax entry;
  entry.SetId(id);
  entry.SetName(name);
  entry.m_faxNumber = std::move(fax);
  entry.m_company = std::move(company);
  entry.m_note = std::move(note);
  entry.m_updateTime = updated;
  return entry;
}

// Group appears only in the return type and cannot be deduced, so callers must name it, as in
// MakeGroup<SomeGroup>(1, u"G", {1, 2}). Members are added one by one in list order through the
// group's own AddMember.
template <class Group>
Group MakeGroup(WORD id, std::u16string name, std::initializer_list<WORD> members) {
  Group group;
  group.SetId(id);
  group.m_name = std::move(name);
  for (WORD member : members) group.AddMember(member);
  return group;
}

}  // namespace viewtest
