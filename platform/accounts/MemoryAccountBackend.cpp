/*
 * Keeps users, shares and folder rights in plain containers and answers account calls from them
 * without touching the system's own accounts. The create, delete, enable, add, remove, grant and
 * list calls ask Fails first, so a failure set up beforehand returns before anything changes. The
 * variants that take a creator or owner run the plain call and then stamp the uid on the entry it
 * appended. Save turns the whole state, pending failures included, into tab-separated lines, and
 * Load rebuilds it, so the state can pass through a file from one object to another.
 */
#include "platform/accounts/MemoryAccountBackend.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/accounts/AccountNames.h"
#include "platform/base/FileUtil.h"

namespace qm::accounts {

namespace {

// Keeps empty fields, so positions stay fixed: "a<tab><tab>b" gives "a", "" and "b", and a closing
// tab gives a last empty field. The result has at least one field, which lets Load read f[0]
// unchecked.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Takes decimal digits only, at most nine, so the largest value is 999999999; std::stoul then
// cannot throw and the casts to uid_t lose nothing. On false, value is left as it was.
bool ParseNumber(const std::string& text, unsigned long& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
  value = std::stoul(text);
  return true;
}

}  // namespace

MemoryAccountBackend::MemoryAccountBackend() {
  AddExistingUser({"root", 0, "root", false});
}

// Appends without looking for a duplicate name or asking Fails; of two users with the same name,
// Find returns the first.
void MemoryAccountBackend::AddExistingUser(const LocalUser& user, std::string password, bool enabled) {
  m_users.push_back({user, std::move(password), enabled});
}

void MemoryAccountBackend::AddExistingShare(const LocalShare& share, std::string user) {
  m_shares.push_back({share, std::move(user)});
}

// Compares names exactly, case included. The iterator lasts only until m_users next grows or
// shrinks.
std::vector<MemoryAccountBackend::User>::iterator MemoryAccountBackend::Find(std::string_view name) {
  return std::find_if(m_users.begin(), m_users.end(), [name](const User& u) { return u.record.name == name; });
}

// An unknown user and a user with an empty password both give an empty string.
std::string MemoryAccountBackend::PasswordOf(std::string_view user) const {
  for (const User& u : m_users) {
    if (u.record.name == user) return u.password;
  }
  return {};
}

std::string MemoryAccountBackend::ShareUserOf(std::string_view share) const {
  for (const Share& s : m_shares) {
    if (s.record.name == share) return s.user;
  }
  return {};
}

std::set<std::string> MemoryAccountBackend::FolderUsers(std::string_view path) const {
  const auto it = m_grants.find(std::string(path));
  return it == m_grants.end() ? std::set<std::string>() : it->second;
}

std::vector<LocalUser> MemoryAccountBackend::Users() const {
  std::vector<LocalUser> users;
  for (const User& u : m_users) users.push_back(u.record);
  return users;
}

// Looser than Find: names match when their Samba keys are equal, but only at equal length, so a
// key match between names of different lengths does not count.
bool MemoryAccountBackend::IsLoginName(std::string_view name) {
  const std::string key = SambaShareKey(name);
  return std::any_of(m_users.begin(), m_users.end(), [&key, name](const User& u) {
    return u.record.name.size() == name.size() && SambaShareKey(u.record.name) == key;
  });
}

std::optional<LocalUser> MemoryAccountBackend::FindUser(std::string_view name) {
  const auto it = Find(name);
  if (it == m_users.end()) return std::nullopt;
  return it->record;
}

AccountStatus MemoryAccountBackend::CreateUser(std::string_view name, std::string_view password,
                                               std::string_view comment) {
  if (Fails(Operation::CreateUser)) return AccountStatus::Failed;
  if (Find(name) != m_users.end()) return AccountStatus::Exists;
  // The uid counter moves only here, so a refused or failed creation uses up no uid.
  m_users.push_back({{std::string(name), m_nextUid++, std::string(comment), true}, std::string(password), true});
  return AccountStatus::Ok;
}

AccountStatus MemoryAccountBackend::CreateUserFor(std::string_view name, std::string_view password,
                                                  std::string_view comment, uid_t creator) {
  const AccountStatus made = CreateUser(name, password, comment);
  // back() is the new user because CreateUser appends on Ok; on any other status the last user is
  // someone else and must stay untouched.
  if (made == AccountStatus::Ok) m_users.back().record.creator = creator;
  return made;
}

AccountStatus MemoryAccountBackend::DeleteUser(std::string_view name) {
  if (Fails(Operation::DeleteUser)) return AccountStatus::Failed;
  const auto it = Find(name);
  if (it == m_users.end()) return AccountStatus::NotFound;
  m_users.erase(it);
  // Takes the user out of every folder's set, so a later user of the same name inherits no rights.
  // Shares made for the user stay; they need their own RemoveShare.
  for (auto& [path, users] : m_grants) users.erase(std::string(name));
  return AccountStatus::Ok;
}

AccountStatus MemoryAccountBackend::SetUserEnabled(std::string_view name, bool enabled) {
  if (Fails(Operation::SetUserEnabled)) return AccountStatus::Failed;
  const auto it = Find(name);
  if (it == m_users.end()) return AccountStatus::NotFound;
  it->enabled = enabled;
  return AccountStatus::Ok;
}

bool MemoryAccountBackend::IsUserEnabled(std::string_view name) {
  const auto it = Find(name);
  return it != m_users.end() && it->enabled;
}

// nullopt means the list could not be read, which callers must tell apart from an empty list. The
// share's user is stored beside the record, so it is copied into the returned record here.
std::optional<std::vector<LocalShare>> MemoryAccountBackend::ListShares() {
  if (Fails(Operation::ListShares)) return std::nullopt;
  std::vector<LocalShare> shares;
  for (const Share& s : m_shares) {
    shares.push_back(s.record);
    shares.back().user = s.user;
    if (!s.user.empty()) shares.back().named = {s.user};
  }
  return shares;
}

AccountStatus MemoryAccountBackend::AddShare(std::string_view name, std::string_view path, std::string_view remark,
                                             std::string_view user) {
  if (Fails(Operation::AddShare)) return AccountStatus::Failed;
  // Names clash by Samba key, so a name that differs in spelling but has the same key gives
  // Exists, whether or not the program made the other share.
  const std::string key = SambaShareKey(name);
  const bool taken = std::any_of(m_shares.begin(), m_shares.end(),
                                 [&key](const Share& s) { return SambaShareKey(s.record.name) == key; });
  if (taken) return AccountStatus::Exists;
  m_shares.push_back({{std::string(name), std::string(path), std::string(remark), true}, std::string(user)});
  return AccountStatus::Ok;
}

AccountStatus MemoryAccountBackend::AddShareOfFolder(std::string_view name, std::string_view path,
                                                     std::string_view remark, std::string_view user, int, uid_t owner) {
  const AccountStatus added = AddShare(name, path, remark, user);
  if (added == AccountStatus::Ok) m_shares.back().record.creator = owner;
  return added;
}

AccountStatus MemoryAccountBackend::RemoveShare(std::string_view name) {
  if (Fails(Operation::RemoveShare)) return AccountStatus::Failed;
  // Needs the exact name and a share the program made; any other share gives NotFound and stays,
  // even though its name blocks AddShare.
  const auto it = std::find_if(m_shares.begin(), m_shares.end(),
                               [name](const Share& s) { return s.record.programShare && s.record.name == name; });
  if (it == m_shares.end()) return AccountStatus::NotFound;
  m_shares.erase(it);
  return AccountStatus::Ok;
}

AccountStatus MemoryAccountBackend::GrantFolder(std::string_view path, uid_t, std::string_view user) {
  if (Fails(Operation::GrantFolder)) return AccountStatus::Failed;
  // Checked before m_grants is indexed, so an unknown user leaves no empty folder entry behind.
  if (Find(user) == m_users.end()) return AccountStatus::Failed;
  const bool added = m_grants[std::string(path)].insert(std::string(user)).second;
  // Exists tells the caller that the right was there before this call, so undoing its own work
  // should not revoke it.
  return added ? AccountStatus::Ok : AccountStatus::Exists;
}

AccountStatus MemoryAccountBackend::RevokeFolder(std::string_view path, uid_t, std::string_view user) {
  // Another share of the user for the same folder still needs the rights.
  const bool stillShared = std::any_of(m_shares.begin(), m_shares.end(),
                                       [&](const Share& s) { return s.user == user && s.record.path == path; });
  // Remove the share before revoking: while it is listed, this returns Ok and keeps the right.
  // With two shares of one folder for one user, only the revoke after the second removal takes it
  // away. Paths are compared as text.
  if (stillShared && FolderUsers(path).count(std::string(user)) != 0) return AccountStatus::Ok;
  const auto it = m_grants.find(std::string(path));
  if (it == m_grants.end() || it->second.erase(std::string(user)) == 0) return AccountStatus::NotFound;
  return AccountStatus::Ok;
}

// Fields are written unescaped, so they must hold no tab or line break. Flags become 1 or 0, and a
// creator is added as an extra last field only when known: a user line has seven fields without it
// and eight with it.
std::string MemoryAccountBackend::Save() const {
  std::ostringstream out;
  out << "computer\t" << m_computerName << "\nnextuid\t" << m_nextUid << "\n";
  for (const User& u : m_users) {
    out << "user\t" << u.record.name << '\t' << u.record.uid << '\t' << u.record.comment << '\t'
        << u.record.programAccount << '\t' << u.enabled << '\t' << u.password;
    if (u.record.creator) out << '\t' << *u.record.creator;
    out << '\n';
  }
  for (const Share& s : m_shares) {
    out << "share\t" << s.record.name << '\t' << s.record.path << '\t' << s.record.remark << '\t'
        << s.record.programShare << '\t' << s.user;
    if (s.record.creator) out << '\t' << *s.record.creator;
    out << '\n';
  }
  for (const auto& [path, users] : m_grants) {
    for (const std::string& user : users) out << "grant\t" << path << '\t' << user << '\n';
  }
  for (Operation operation : m_failures) out << "fail\t" << static_cast<int>(operation) << '\n';
  return out.str();
}

// Fills a separate object and moves it over this one only after the last line, so a malformed or
// unknown line returns false and leaves the current state whole. Empty lines are skipped, and a
// missing computer or nextuid line leaves the constructor's value.
bool MemoryAccountBackend::Load(std::string_view text) {
  MemoryAccountBackend loaded;
  // The constructor added root, and saved text carries its own user lines; without this, root
  // would appear twice after a load.
  loaded.m_users.clear();
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const std::vector<std::string> f = SplitFields(line);
    unsigned long number = 0;
    if (f[0] == "computer" && f.size() == 2) {
      loaded.m_computerName = f[1];
    } else if (f[0] == "nextuid" && f.size() == 2 && ParseNumber(f[1], number)) {
      loaded.m_nextUid = static_cast<uid_t>(number);
    } else if (f[0] == "user" && (f.size() == 7 || f.size() == 8) && ParseNumber(f[2], number)) {
      loaded.m_users.push_back({{f[1], static_cast<uid_t>(number), f[3], f[4] == "1"}, f[6], f[5] == "1"});
      // An eighth field is the uid of the user the account was made for.
      if (f.size() == 8) {
        unsigned long creator = 0;
        if (!ParseNumber(f[7], creator)) return false;
        loaded.m_users.back().record.creator = static_cast<uid_t>(creator);
      }
    } else if (f[0] == "share" && (f.size() == 6 || f.size() == 7)) {
      loaded.m_shares.push_back({{f[1], f[2], f[3], f[4] == "1"}, f[5]});
      // A seventh field is the uid of the user the share was made for.
      if (f.size() == 7) {
        unsigned long creator = 0;
        if (!ParseNumber(f[6], creator)) return false;
        loaded.m_shares.back().record.creator = static_cast<uid_t>(creator);
      }
    } else if (f[0] == "grant" && f.size() == 3) {
      loaded.m_grants[f[1]].insert(f[2]);
    } else if (f[0] == "fail" && f.size() == 2 && ParseNumber(f[1], number) &&
               number <= static_cast<unsigned long>(Operation::GrantFolder)) {
      loaded.m_failures.insert(static_cast<Operation>(number));
    } else {
      return false;
    }
  }
  *this = std::move(loaded);
  return true;
}

bool MemoryAccountBackend::SaveToFile(const std::filesystem::path& file) const {
  // The text contains the passwords, hence a mode that lets only the owner read and write.
  return ReplaceFileAtomically(file, Save(), 0600) == 0;
}

bool MemoryAccountBackend::LoadFromFile(const std::filesystem::path& file) {
  std::string text;
  // A read error stops before Load, so it too leaves the current state unchanged.
  return ReadWholeFile(file, text) == 0 && Load(text);
}

}  // namespace qm::accounts
