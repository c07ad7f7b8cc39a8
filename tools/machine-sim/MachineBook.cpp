#include "tools/machine-sim/MachineBook.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace sim {

namespace {

using nlohmann::json;

std::runtime_error BookError(const std::string& what) { return std::runtime_error("address book: " + what); }

template <typename T>
T Get(const json& object, const char* key, T fallback) {
  if (!object.contains(key) || object.at(key).is_null()) return fallback;
  return object.at(key).get<T>();
}

std::uint16_t Number(const json& entry, std::uint16_t capacity, const char* what) {
  const int no = Get<int>(entry, "no", 0);
  if (no < 1 || no > capacity) throw BookError(std::string(what) + " number " + std::to_string(no) + " out of range");
  return static_cast<std::uint16_t>(no);
}

std::optional<std::uint16_t> Passcode(const json& locks, const char* key) {
  if (!locks.contains(key) || locks.at(key).is_null()) return std::nullopt;
  const int value = locks.at(key).get<int>();
  if (value < 0 || value > 0xFFFF) throw BookError(std::string("passcode ") + key + " out of range");
  return static_cast<std::uint16_t>(value);
}

void ReadGroups(const json& list, std::uint16_t capacity, std::size_t maxMembers, const char* what,
                std::map<std::uint16_t, Group>& groups) {
  for (const json& entry : list) {
    Group group;
    group.name = Get<std::string>(entry, "name", "");
    group.indexKey = Get<std::string>(entry, "indexKey", "");
    group.favorite = Get<std::uint8_t>(entry, "favorite", 0);
    group.members = Get<std::vector<std::uint16_t>>(entry, "members", {});
    if (group.members.size() > maxMembers) throw BookError(std::string(what) + " with too many members");
    groups[Number(entry, capacity, what)] = std::move(group);
  }
}

json WriteGroups(const std::map<std::uint16_t, Group>& groups) {
  json list = json::array();
  for (const auto& [no, group] : groups) {
    list.push_back({{"no", no},
                    {"name", group.name},
                    {"indexKey", group.indexKey},
                    {"favorite", group.favorite},
                    {"members", group.members}});
  }
  return list;
}

}  // namespace

MachineBook BookFromJson(const json& root) {
  try {
    if (!root.is_object()) throw BookError("the top level must be an object");
    MachineBook book;
    const json capacity = root.value("capacity", json::object());
    book.capacity.contacts = Get<std::uint16_t>(capacity, "contacts", book.capacity.contacts);
    book.capacity.emailGroups = Get<std::uint16_t>(capacity, "emailGroups", book.capacity.emailGroups);
    book.capacity.servers = Get<std::uint16_t>(capacity, "servers", book.capacity.servers);
    book.capacity.faxGroups = Get<std::uint16_t>(capacity, "faxGroups", book.capacity.faxGroups);
    const json locks = root.value("locks", json::object());
    book.panelPasscode = Passcode(locks, "panel");
    book.scanFaxPasscode = Passcode(locks, "scanFax");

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
  } catch (const json::exception& e) {
    throw BookError(e.what());
  }
}

json BookToJson(const MachineBook& book) {
  json contacts = json::array();
  for (const auto& [no, c] : book.contacts) {
    contacts.push_back({{"no", no},
                        {"name", c.name},
                        {"indexKey", c.indexKey},
                        {"favorite", c.favorite},
                        {"email", c.email},
                        {"fax", c.fax}});
  }
  json servers = json::array();
  for (const auto& [no, s] : book.servers) {
    servers.push_back({{"no", no},
                       {"type", s.type},
                       {"name", s.name},
                       {"host", s.host},
                       {"port", s.port},
                       {"login", s.login},
                       {"password", s.password},
                       {"path", s.path},
                       {"share", s.share}});
  }
  auto passcode = [](const std::optional<std::uint16_t>& value) { return value ? json(*value) : json(nullptr); };
  return {{"capacity",
           {{"contacts", book.capacity.contacts},
            {"emailGroups", book.capacity.emailGroups},
            {"servers", book.capacity.servers},
            {"faxGroups", book.capacity.faxGroups}}},
          {"locks", {{"panel", passcode(book.panelPasscode)}, {"scanFax", passcode(book.scanFaxPasscode)}}},
          {"contacts", contacts},
          {"emailGroups", WriteGroups(book.emailGroups)},
          {"faxGroups", WriteGroups(book.faxGroups)},
          {"servers", servers},
          {"subject", book.subject},
          {"body", book.body},
          {"delayedJobs", {{"contacts", book.delayedContacts}, {"faxGroups", book.delayedFaxGroups}}},
          {"deviceStatus", book.deviceStatus}};
}

MachineBook LoadBook(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw BookError("cannot read " + path.string());
  json root;
  try {
    in >> root;
  } catch (const json::exception& e) {
    throw BookError(path.string() + ": " + e.what());
  }
  return BookFromJson(root);
}

void SaveBook(const MachineBook& book, const std::filesystem::path& path) {
  const std::string text = DumpJson(BookToJson(book), 2) + "\n";
  const std::filesystem::path temporary = path.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw BookError("cannot write " + temporary.string());
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written <= 0) {
      ::close(fd);
      ::unlink(temporary.c_str());
      throw BookError("cannot write " + temporary.string());
    }
    done += static_cast<std::size_t>(written);
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw BookError("cannot replace " + path.string());
  }
}

std::string DumpJson(const json& value, int indent) {
  return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

}  // namespace sim
