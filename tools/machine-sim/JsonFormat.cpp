/*
 * Translates between the simulator's plain structures and JSON text. Reading goes from
 * BookFromJsonText through BookFromJson, whose helpers check types, entry numbers and member
 * counts and throw on the first problem; the book is built locally, so a caller gets a complete
 * one or an exception. Writing uses one small function per entry type, shared by the book text and
 * the request log. The log differs for servers, where the password is replaced by its length. Keys
 * written for the book must match those read.
 */
#include "tools/machine-sim/JsonFormat.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sim {

namespace {

using nlohmann::json;

std::runtime_error NotABook(const std::string& what) { return std::runtime_error("not a valid book: " + what); }

// The parser's message without its "[json.exception.<kind>.<id>] " prefix.
std::string Reason(const json::exception& e) {
  // "[json.exception.type_error.302] type must be string" becomes "type must be string". Searching
  // backwards from position 0 tests whether the text starts with the prefix; a message of another
  // form is returned whole.
  const std::string text = e.what();
  const std::size_t end = text.find("] ");
  return text.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? text.substr(end + 2) : text;
}

// The replace handler matters because names in a book or request may hold bytes that are not
// UTF-8, and by default dump would throw on them. The indent of -1 puts everything on one line.
std::string Dump(const json& value, int indent = -1) {
  return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

// Reads an optional field: a missing key and an explicit null both give the fallback. A value of
// the wrong type throws with the key in the message, so that the user can find the spot in the
// file. Asking a non-object for a key is an error, not a missing field.
template <typename T>
T Get(const json& object, const char* key, T fallback) {
  if (!object.is_object()) throw NotABook(std::string("expected an object holding \"") + key + "\"");
  if (!object.contains(key) || object.at(key).is_null()) return fallback;
  try {
    return object.at(key).get<T>();
  } catch (const json::exception& e) {
    throw NotABook(std::string(key) + ": " + Reason(e));
  }
}

// Entry numbers run from 1 to the capacity. A missing "no" counts as 0 and is refused. The value
// is checked as an int before it is narrowed, so 65537 is reported as out of range instead of
// turning into entry 1.
std::uint16_t Number(const json& entry, std::uint16_t capacity, const char* what) {
  const int no = Get<int>(entry, "no", 0);
  if (no < 1 || no > capacity) throw NotABook(std::string(what) + " number " + std::to_string(no) + " out of range");
  return static_cast<std::uint16_t>(no);
}

// No key or null means that no passcode is set, which differs from passcode 0. A value of the
// wrong type throws the library's exception, which BookFromJsonText turns into a book error.
std::optional<std::uint16_t> Passcode(const json& locks, const char* key) {
  if (!locks.contains(key) || locks.at(key).is_null()) return std::nullopt;
  const int value = locks.at(key).get<int>();
  if (value < 0 || value > 0xFFFF) throw NotABook(std::string("passcode ") + key + " out of range");
  return static_cast<std::uint16_t>(value);
}

// Reads e-mail and fax groups alike; the caller gives the limits, and `what` names the kind of
// group in error messages.
void ReadGroups(const json& list, std::uint16_t capacity, std::size_t maxMembers, const char* what,
                std::map<std::uint16_t, Group>& groups) {
  for (const json& entry : list) {
    Group group;
    group.name = Get<std::string>(entry, "name", "");
    group.indexKey = Get<std::string>(entry, "indexKey", "");
    group.favorite = Get<std::uint8_t>(entry, "favorite", 0);
    group.members = Get<std::vector<std::uint16_t>>(entry, "members", {});
    if (group.members.size() > maxMembers) throw NotABook(std::string(what) + " with too many members");
    // When a number occurs twice in the list, the later entry replaces the earlier one.
    groups[Number(entry, capacity, what)] = std::move(group);
  }
}

// Builds a book from parsed JSON. Apart from the top-level object nothing has to be present:
// absent parts keep the defaults of MachineBook or become empty, so "{}" is a valid book.
MachineBook BookFromJson(const json& root) {
  if (!root.is_object()) throw NotABook("the top level must be an object");
  MachineBook book;
  // The capacities come first because the entries below are checked against them: with "contacts":
  // 10 in the file, a contact with number 11 is refused.
  const json capacity = root.value("capacity", json::object());
  book.capacity.contacts = Get<std::uint16_t>(capacity, "contacts", book.capacity.contacts);
  book.capacity.emailGroups = Get<std::uint16_t>(capacity, "emailGroups", book.capacity.emailGroups);
  book.capacity.servers = Get<std::uint16_t>(capacity, "servers", book.capacity.servers);
  book.capacity.faxGroups = Get<std::uint16_t>(capacity, "faxGroups", book.capacity.faxGroups);
  const json locks = root.value("locks", json::object());
  book.panelPasscode = Passcode(locks, "panel");
  book.scanFaxPasscode = Passcode(locks, "scanFax");

  // The default array makes an absent list behave like an empty one.
  for (const json& entry : root.value("contacts", json::array())) {
    Contact contact;
    contact.name = Get<std::string>(entry, "name", "");
    contact.indexKey = Get<std::string>(entry, "indexKey", "");
    contact.favorite = Get<std::uint8_t>(entry, "favorite", 0);
    contact.email = Get<std::string>(entry, "email", "");
    contact.fax = Get<std::string>(entry, "fax", "");
    book.contacts[Number(entry, book.capacity.contacts, "contact")] = std::move(contact);
  }
  ReadGroups(root.value("emailGroups", json::array()), book.capacity.emailGroups, kMaxEmailGroupMembers,
             "e-mail group", book.emailGroups);
  ReadGroups(root.value("faxGroups", json::array()), book.capacity.faxGroups, kMaxFaxGroupMembers, "fax group",
             book.faxGroups);
  for (const json& entry : root.value("servers", json::array())) {
    Server server;
    server.type = Get<std::uint8_t>(entry, "type", 0);
    server.name = Get<std::string>(entry, "name", "");
    server.host = Get<std::string>(entry, "host", "");
    server.port = Get<std::uint16_t>(entry, "port", 0);
    server.login = Get<std::string>(entry, "login", "");
    server.password = Get<std::string>(entry, "password", "");
    server.path = Get<std::string>(entry, "path", "");
    server.share = Get<std::string>(entry, "share", "");
    book.servers[Number(entry, book.capacity.servers, "server")] = std::move(server);
  }
  book.subject = Get<std::string>(root, "subject", "");
  book.body = Get<std::string>(root, "body", "");
  const json delayed = root.value("delayedJobs", json::object());
  for (std::uint16_t no : Get<std::vector<std::uint16_t>>(delayed, "contacts", {})) book.delayedContacts.insert(no);
  for (std::uint16_t no : Get<std::vector<std::uint16_t>>(delayed, "faxGroups", {})) book.delayedFaxGroups.insert(no);
  book.deviceStatus = Get<std::uint32_t>(root, "deviceStatus", book.deviceStatus);
  return book;
}

json ContactToJson(std::uint16_t no, const Contact& c) {
  return {{"no", no},         {"name", c.name}, {"indexKey", c.indexKey}, {"favorite", c.favorite},
          {"email", c.email}, {"fax", c.fax}};
}

json GroupToJson(std::uint16_t no, const Group& g) {
  return {{"no", no}, {"name", g.name}, {"indexKey", g.indexKey}, {"favorite", g.favorite}, {"members", g.members}};
}

// Starting from json::array() makes an empty map come out as [] rather than null. The map's order
// puts the groups in ascending order of number.
json GroupsToJson(const std::map<std::uint16_t, Group>& groups) {
  json list = json::array();
  for (const auto& [no, group] : groups) list.push_back(GroupToJson(no, group));
  return list;
}

// Includes the password, since a saved book has to bring it back on loading; the log uses
// LoggedServer instead.
json ServerToJson(std::uint16_t no, const Server& s) {
  return {{"no", no},       {"type", s.type},   {"name", s.name},  {"host", s.host},  {"port", s.port},
          {"login", s.login}, {"password", s.password}, {"path", s.path}, {"share", s.share}};
}

// A server entry as the log shows it: the password's length, never the password.
json LoggedServer(std::uint16_t no, const Server& s) {
  json entry = ServerToJson(no, s);
  entry.erase("password");
  entry["passwordLength"] = s.password.size();
  return entry;
}

// Describes a decoded request for the log. Of a passcode it shows just whether one was given,
// which is read from the lock kind.
json RequestToJson(const DecodedRequest& request) {
  json sections = json::array();
  for (const RequestSection& s : request.sections) {
    json section = {{"op", s.op}, {"kind", s.kind}, {"start", s.start}, {"count", s.count}};
    if (!s.numbers.empty()) section["numbers"] = s.numbers;
    // Entries are listed for write sections alone. The loops cover contacts, groups, servers and
    // texts in turn, and a container that the section left empty adds nothing.
    if (s.write) {
      json entries = json::array();
      for (const auto& [no, c] : s.contacts) entries.push_back(ContactToJson(no, c));
      for (const auto& [no, g] : s.groups) entries.push_back(GroupToJson(no, g));
      for (const auto& [no, sv] : s.servers) entries.push_back(LoggedServer(no, sv));
      for (const std::string& text : s.texts) entries.push_back(text);
      section["entries"] = entries;
    }
    sections.push_back(section);
  }
  json result = {{"class", request.messageClass},
                 {"lockKind", request.lockKind},
                 {"passcodeGiven", request.lockKind != kLockNone},
                 {"sections", sections}};
  if (!request.valid) result["error"] = request.error;
  return result;
}

}  // namespace

MachineBook BookFromJsonText(const std::string& text) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    throw std::runtime_error("malformed JSON: " + Reason(e));
  }
  // A second try block, so that a type error in well-formed JSON is reported as a bad book and not
  // as malformed JSON. The errors from NotABook are not json::exceptions and pass through
  // unchanged.
  try {
    return BookFromJson(root);
  } catch (const json::exception& e) {
    throw NotABook(Reason(e));
  }
}

std::string BookToJsonText(const MachineBook& book, int indent) {
  json contacts = json::array();
  for (const auto& [no, c] : book.contacts) contacts.push_back(ContactToJson(no, c));
  json servers = json::array();
  for (const auto& [no, s] : book.servers) servers.push_back(ServerToJson(no, s));
  // An unset passcode is written as null, which Passcode reads back as unset, so saving and
  // loading keep the difference from 0.
  auto passcode = [](const std::optional<std::uint16_t>& value) { return value ? json(*value) : json(nullptr); };
  const json root = {
      {"capacity",
       {{"contacts", book.capacity.contacts},
        {"emailGroups", book.capacity.emailGroups},
        {"servers", book.capacity.servers},
        {"faxGroups", book.capacity.faxGroups}}},
      {"locks", {{"panel", passcode(book.panelPasscode)}, {"scanFax", passcode(book.scanFaxPasscode)}}},
      {"contacts", contacts},
      {"emailGroups", GroupsToJson(book.emailGroups)},
      {"faxGroups", GroupsToJson(book.faxGroups)},
      {"servers", servers},
      {"subject", book.subject},
      {"body", book.body},
      {"delayedJobs", {{"contacts", book.delayedContacts}, {"faxGroups", book.delayedFaxGroups}}},
      {"deviceStatus", book.deviceStatus}};
  return Dump(root, indent);
}

// "command" appears twice: inside "header" as the byte that was received, and at the top level as
// the name of the decoded request.
std::string LogLine(const TransferRecord& record, unsigned long seq) {
  json line = {{"seq", seq},
               {"channel", record.channel == Channel::Soap ? "soap" : "usb"},
               {"header", {{"command", record.command}, {"flags", record.flags}, {"length", record.length}}},
               {"payloadBytes", record.payloadBytes},
               {"command", record.request.command},
               {"request", RequestToJson(record.request)}};
  // These keys are left out when the record has no value for them. A request answered by dropping
  // the connection, for example, has a "fault" but no "reply".
  if (record.fault) line["fault"] = *record.fault;
  if (record.passcodeAccepted) line["passcodeAccepted"] = *record.passcodeAccepted;
  if (record.reply) line["reply"] = {{"status", record.reply->status}, {"length", record.reply->length}};
  if (record.wire) line["wire"] = *record.wire;
  return Dump(line);
}

// Still-image operations exist on the USB side alone, so the channel is fixed. An empty name is
// left out.
std::string LogLine(const StiRecord& record, unsigned long seq) {
  json line = {{"seq", seq}, {"channel", "usb"}, {"op", record.op}, {"result", record.result}};
  if (!record.name.empty()) line["name"] = record.name;
  if (record.fault) line["fault"] = *record.fault;
  return Dump(line);
}

}  // namespace sim
