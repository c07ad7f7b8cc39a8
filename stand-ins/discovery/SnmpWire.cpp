/*
 * Turns a list of system-group objects into the bytes of one GET message, and a received datagram
 * back into typed values, without touching a socket. Both directions use the same OID tables, so
 * an object that was asked for is recognised in the reply. Each call builds its own session and
 * PDU under a shared lock; matching a reply to its request by id is left to the caller.
 */
#include "stand-ins/discovery/SnmpWire.h"

// clang-format off
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
// clang-format on

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace kdr {

namespace {

// Seven arcs for the system group, one for the object and a final 0 for its instance:
// 1.3.6.1.2.1.1, then 5, then 0 is sysName.0.
constexpr std::size_t kSystemOidLength = 9;
constexpr std::size_t kMaxMessage = 1500;

// net-snmp keeps global state (its default store, the reverse-encoding buffers) that its
// functions do not guard; one search thread per dialog may meet another one in tests.
std::mutex g_snmpMutex;

const oid* SystemOid(SystemObject object) {
  static const oid kObjectId[kSystemOidLength] = {1, 3, 6, 1, 2, 1, 1, 2, 0};
  static const oid kName[kSystemOidLength] = {1, 3, 6, 1, 2, 1, 1, 5, 0};
  static const oid kLocation[kSystemOidLength] = {1, 3, 6, 1, 2, 1, 1, 6, 0};
  switch (object) {
    case SystemObject::ObjectId:
      return kObjectId;
    case SystemObject::Name:
      return kName;
    case SystemObject::Location:
      return kLocation;
  }
  return kName;
}

std::optional<SystemObject> ObjectOf(const netsnmp_variable_list& variable) {
  for (SystemObject object : {SystemObject::ObjectId, SystemObject::Name, SystemObject::Location}) {
    if (variable.name_length == kSystemOidLength &&
        std::memcmp(variable.name, SystemOid(object), kSystemOidLength * sizeof(oid)) == 0) {
      return object;
    }
  }
  return std::nullopt;
}

std::string TextOf(const netsnmp_variable_list& variable) {
  if (variable.type == ASN_OCTET_STR && variable.val.string != nullptr) {
    return std::string(reinterpret_cast<const char*>(variable.val.string), variable.val_len);
  }
  if (variable.type == ASN_OBJECT_ID && variable.val.objid != nullptr) {
    std::string dotted;
    for (std::size_t i = 0; i < variable.val_len / sizeof(oid); ++i) {
      if (i > 0) dotted += '.';
      dotted += std::to_string(variable.val.objid[i]);
    }
    return dotted;
  }
  return {};
}

struct PduDeleter {
  void operator()(netsnmp_pdu* pdu) const { snmp_free_pdu(pdu); }
};
using PduPtr = std::unique_ptr<netsnmp_pdu, PduDeleter>;

}  // namespace

std::vector<std::uint8_t> BuildGetRequest(SnmpVersion version, const std::string& community, std::int32_t requestId,
                                          const std::vector<SystemObject>& objects) {
  const std::lock_guard lock(g_snmpMutex);
  netsnmp_session session;
  snmp_sess_init(&session);
  session.version = version == SnmpVersion::V1 ? SNMP_VERSION_1 : SNMP_VERSION_2c;
  // The session takes a writable pointer and only borrows it, so this copy has to outlive
  // snmp_build.
  std::string communityCopy = community;
  session.community = reinterpret_cast<u_char*>(communityCopy.data());
  session.community_len = communityCopy.size();

  PduPtr pdu(snmp_pdu_create(SNMP_MSG_GET));
  if (!pdu) return {};
  pdu->version = session.version;
  pdu->reqid = requestId;
  pdu->msgid = requestId;
  // The PDU owns its community and frees it with itself.
  pdu->community = static_cast<u_char*>(std::malloc(community.size() + 1));
  // The extra byte in the allocation keeps an empty community from asking for zero bytes, so null
  // here means out of memory.
  if (pdu->community == nullptr) return {};
  std::memcpy(pdu->community, community.data(), community.size());
  pdu->community_len = community.size();
  for (SystemObject object : objects) {
    if (snmp_add_null_var(pdu.get(), SystemOid(object), kSystemOidLength) == nullptr) return {};
  }

  // Encoded backwards, the message ends at the end of the buffer, whose size snmp_build
  // may grow; `offset` is the message's length.
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_REVERSE_ENCODE, 1);
  std::size_t size = kMaxMessage;
  auto* buffer = static_cast<u_char*>(std::malloc(size));
  if (buffer == nullptr) return {};
  std::size_t offset = 0;
  std::vector<std::uint8_t> message;
  if (snmp_build(&buffer, &size, &offset, &session, pdu.get()) == 0 && offset <= size) {
    // With size 1500 and offset 40 the message is bytes 1460 to 1499. Both values are read after
    // the build, since a grown buffer has a new end.
    message.assign(buffer + size - offset, buffer + size);
  }
  std::free(buffer);
  return message;
}

std::optional<SnmpReply> ParseReply(const std::uint8_t* data, std::size_t length) {
  if (data == nullptr || length == 0 || length > 65535) return std::nullopt;
  const std::lock_guard lock(g_snmpMutex);
  netsnmp_session session;
  snmp_sess_init(&session);
  // Zeroed so that the deleter finds null pointers, not garbage, when parsing stops early.
  PduPtr pdu(static_cast<netsnmp_pdu*>(std::calloc(1, sizeof(netsnmp_pdu))));
  if (!pdu) return std::nullopt;
  // snmp_parse takes a writable buffer.
  std::vector<u_char> copy(data, data + length);
  if (snmp_parse(nullptr, &session, pdu.get(), copy.data(), copy.size()) != 0) return std::nullopt;
  if (pdu->command != SNMP_MSG_RESPONSE) return std::nullopt;
  if (pdu->version != SNMP_VERSION_1 && pdu->version != SNMP_VERSION_2c) return std::nullopt;
  SnmpReply reply;
  reply.requestId = static_cast<std::int32_t>(pdu->reqid);
  reply.errorStatus = pdu->errstat;
  // Other variables are skipped, so the values may be fewer than were asked for, or none; a known
  // object of an unexpected type is kept with empty text.
  for (const netsnmp_variable_list* variable = pdu->variables; variable; variable = variable->next_variable) {
    if (const std::optional<SystemObject> object = ObjectOf(*variable)) {
      reply.values.push_back({*object, TextOf(*variable)});
    }
  }
  return reply;
}

}  // namespace kdr
