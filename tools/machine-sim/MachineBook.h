// The simulated machine's address book: contacts, fax and e-mail groups, scan destinations,
// the e-mail subject and body, table capacities, lock passcodes, and the entries that
// delayed fax jobs hold. Loaded from and saved to JSON (JsonFormat.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sim {

// Texts are kept as the machine received them: UTF-8 bytes up to the field's NUL.
struct Contact {
  std::string name;
  std::string indexKey;
  std::uint8_t favorite = 0;
  std::string email;
  std::string fax;
};

struct Group {
  std::string name;
  std::string indexKey;
  std::uint8_t favorite = 0;
  std::vector<std::uint16_t> members;
};

struct Server {
  std::uint8_t type = 0;
  std::string name;
  std::string host;
  std::uint16_t port = 0;
  std::string login;
  std::string password;
  std::string path;
  std::string share;
};

struct Capacities {
  std::uint16_t contacts = 120;
  std::uint16_t emailGroups = 10;
  std::uint16_t servers = 32;
  std::uint16_t faxGroups = 6;
};

// Members a group can hold on the machine.
inline constexpr std::size_t kMaxFaxGroupMembers = 120;
inline constexpr std::size_t kMaxEmailGroupMembers = 10;

struct MachineBook {
  Capacities capacity;
  std::optional<std::uint16_t> panelPasscode;
  std::optional<std::uint16_t> scanFaxPasscode;
  std::map<std::uint16_t, Contact> contacts;
  std::map<std::uint16_t, Group> emailGroups;
  std::map<std::uint16_t, Group> faxGroups;
  std::map<std::uint16_t, Server> servers;
  std::string subject;
  std::string body;
  // Contacts and fax groups that queued fax jobs use: the machine keeps them unchanged.
  std::set<std::uint16_t> delayedContacts;
  std::set<std::uint16_t> delayedFaxGroups;
  std::uint32_t deviceStatus = 1;
};

// Throws std::runtime_error "cannot read the book <path>: ..." that says whether the file
// is missing or unreadable, is not JSON (with the parser's reason) or is not a valid book.
MachineBook LoadBook(const std::filesystem::path& path);
// Written to a temporary file beside `path` and renamed over it.
void SaveBook(const MachineBook& book, const std::filesystem::path& path);

}  // namespace sim
