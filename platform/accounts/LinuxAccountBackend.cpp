#include "platform/accounts/LinuxAccountBackend.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/accounts/AccountNames.h"
#include "platform/accounts/FolderAccess.h"
#include "platform/accounts/LocalHost.h"
#include "platform/base/FileUtil.h"
#include "platform/base/Protect.h"

namespace qm::accounts {

namespace {

constexpr std::string_view kSharesHeader =
    "# Shares of Quillmate's scan-folder set-up, written by QuillmateUtil. Edits are lost when it writes again.\n";

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The fields of an account's comment, split at commas.
std::vector<std::string> CommentFields(const char* gecos) {
  std::vector<std::string> fields;
  std::string text = gecos ? gecos : "";
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// The share sections of the shares file: each block from a "[" line up to the next.
std::vector<std::string> SplitSections(const std::string& text) {
  std::vector<std::string> sections;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') sections.emplace_back();
    if (!sections.empty() && !line.empty()) sections.back() += line + "\n";
  }
  return sections;
}

// The comment line of a share's section that names the uid it was made for.
constexpr std::string_view kMadeFor = "\t# made for uid ";

std::optional<uid_t> ParseUid(std::string_view text) {
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const unsigned long value = std::stoul(std::string(text));
  if (value > 0xFFFFFFFEul) return std::nullopt;
  return static_cast<uid_t>(value);
}

std::string SectionName(const std::string& section) {
  const std::size_t close = section.find(']');
  return close == std::string::npos ? std::string() : section.substr(1, close - 1);
}

// The account's own group: its primary group when that bears the account's name (the
// group useradd made for it, which userdel takes away with it); nothing otherwise.
std::optional<gid_t> OwnGroupOf(const LocalUser& account) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (getpwnam_r(account.name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  const gid_t gid = entry.pw_gid;
  struct group groupEntry {};
  struct group* group = nullptr;
  if (getgrgid_r(gid, &groupEntry, buffer.data(), buffer.size(), &group) != 0 || group == nullptr ||
      account.name != group->gr_name) {
    return std::nullopt;
  }
  return gid;
}

// Holds an exclusive lock on the folder of the shares file while the file is rewritten.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder)
      : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_.Valid()) flock(fd_.Get(), LOCK_EX);
  }

 private:
  UniqueFd fd_;
};

}  // namespace

LinuxAccountBackend::LinuxAccountBackend(LinuxAccountConfig config, std::unique_ptr<CommandRunner> runner)
    : m_config(std::move(config)), m_runner(runner ? std::move(runner) : std::make_unique<ProcessCommandRunner>()) {}

LocalUser LinuxAccountBackend::FromPasswd(const ::passwd& entry) {
  LocalUser user;
  user.name = entry.pw_name;
  user.uid = entry.pw_uid;
  const std::vector<std::string> fields = CommentFields(entry.pw_gecos);
  user.comment = fields.front();
  if (fields.size() >= 5) {
    const std::string& mark = fields.back();
    const std::string withCreator = std::string(kProgramAccountMark) + std::string(kCreatorInMark);
    if (mark == kProgramAccountMark) {
      // An account made before the creator was recorded: the program's, for no one known.
      user.programAccount = true;
    } else if (mark.size() > withCreator.size() && mark.size() <= withCreator.size() + 10 &&
               mark.compare(0, withCreator.size(), withCreator) == 0 &&
               mark.find_first_not_of("0123456789", withCreator.size()) == std::string::npos) {
      const unsigned long creator = std::stoul(mark.substr(withCreator.size()));
      if (creator <= 0xFFFFFFFEul) {
        user.programAccount = true;
        user.creator = static_cast<uid_t>(creator);
      }
    }
  }
  return user;
}

bool LinuxAccountBackend::IsUserEnabled(std::string_view name) {
  if (!FindUser(name)) return false;
  const CommandResult listed =
      m_runner->Run({m_config.pdbedit, "-s", m_config.smbConf.string(), "-w", "-u", std::string(name)});
  const std::optional<bool> disabled = listed.exitCode == 0 ? ParseDisabled(listed.output) : std::nullopt;
  return disabled.has_value() && !*disabled;
}

std::optional<LocalUser> LinuxAccountBackend::FindUser(std::string_view name) {
  const std::string key(name);
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwnam_r(key.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  return FromPasswd(entry);
}

bool LinuxAccountBackend::IsLoginName(std::string_view name) {
  const std::string wanted = Lower(name);
  // Samba looks a user up as given, in lower case and in upper case.
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  for (const std::string& form : {std::string(name), wanted, upper}) {
    if (FindUser(form)) return true;
  }
  bool found = false;
  setpwent();
  while (const passwd* entry = getpwent()) {
    if (Lower(entry->pw_name) == wanted) {
      found = true;
      break;
    }
  }
  endpwent();
  return found;
}

uid_t LinuxAccountBackend::LoginDefsUid(std::string_view name, uid_t fallback) const {
  // As the account tools read the file: a line is a name, blanks, then the value up to the
  // end of the line (quotes dropped); a later line of the same name replaces an earlier
  // one; a value that is not one whole number (decimal, 0x hexadecimal or 0 octal) gives
  // the default.
  std::ifstream in(m_config.loginDefs);
  std::string line;
  std::optional<std::string> value;
  while (std::getline(in, line)) {
    const std::size_t end = line.find_last_not_of(" \t\r\n\v\f");
    line.erase(end == std::string::npos ? 0 : end + 1);
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::size_t gap = line.find_first_of(" \t", start);
    if (gap == std::string::npos) continue;
    if (std::string_view(line).substr(start, gap - start) != name) continue;
    std::string text = line.substr(std::min(line.size(), line.find_first_not_of(" \"\t", gap)));
    value = text.substr(0, text.find('"'));
  }
  if (!value || value->empty() || !std::isdigit(static_cast<unsigned char>(value->front()))) return fallback;
  errno = 0;
  char* stop = nullptr;
  const unsigned long long number = std::strtoull(value->c_str(), &stop, 0);
  if (errno == ERANGE || stop == nullptr || *stop != '\0' || number > 0xFFFFFFFEull) return fallback;
  return static_cast<uid_t>(number);
}

uid_t LinuxAccountBackend::FirstRegularUid() { return LoginDefsUid("UID_MIN", 1000); }

uid_t LinuxAccountBackend::LastRegularUid() { return LoginDefsUid("UID_MAX", 60000); }

AccountStatus LinuxAccountBackend::CreateUser(std::string_view name, std::string_view password,
                                              std::string_view comment) {
  return CreateUserFor(name, password, comment, getuid());
}

AccountStatus LinuxAccountBackend::CreateUserFor(std::string_view name, std::string_view password,
                                                 std::string_view comment, uid_t creator) {
  if (FindUser(name)) return AccountStatus::Exists;
  const std::string user(name);
  // The comment's fields: description, three empty ones, then the program's mark with the
  // uid of the user it was made for.
  const std::string gecos = std::string(comment) + ",,,," + std::string(kProgramAccountMark) +
                            std::string(kCreatorInMark) + std::to_string(creator);
  if (m_runner->Run({m_config.useradd, "-M", "-d", "/nonexistent", "-s", "/usr/sbin/nologin", "-c", gecos, "--", user})
          .exitCode != 0) {
    return AccountStatus::Failed;
  }
  std::string input = std::string(password) + "\n" + std::string(password) + "\n";
  const CommandResult added = m_runner->Run({m_config.smbpasswd, "-c", m_config.smbConf.string(), "-s", "-a", user}, input);
  WipeBytes(input.data(), input.size());
  if (added.exitCode != 0) {
    m_runner->Run({m_config.userdel, "--", user});
    return AccountStatus::Failed;
  }
  return AccountStatus::Ok;
}

std::vector<LinuxAccountBackend::GivenRight> LinuxAccountBackend::GivenRights() {
  std::string text;
  ReadWholeFile(m_config.rightsFile, text);
  std::vector<GivenRight> rights;
  std::istringstream in(text);
  std::string line;
  // Each line: owner's uid, user, "o" when the owner's entry was added (else "-"), folder.
  while (std::getline(in, line)) {
    std::size_t at[3] = {};
    std::size_t from = 0;
    bool whole = true;
    for (std::size_t& tab : at) {
      tab = line.find('\t', from);
      if (tab == std::string::npos) {
        whole = false;
        break;
      }
      from = tab + 1;
    }
    if (!whole) continue;
    const std::optional<uid_t> owner = ParseUid(std::string_view(line).substr(0, at[0]));
    if (!owner) continue;
    rights.push_back({*owner, line.substr(at[0] + 1, at[1] - at[0] - 1), line.substr(at[2] + 1),
                      line.substr(at[1] + 1, at[2] - at[1] - 1) == "o"});
  }
  return rights;
}

bool LinuxAccountBackend::RecordRight(const GivenRight& right, bool given) {
  std::error_code ec;
  std::filesystem::create_directories(m_config.rightsFile.parent_path(), ec);
  const FolderLock lock(m_config.rightsFile.parent_path());
  std::vector<GivenRight> rights = GivenRights();
  const auto known = std::find_if(rights.begin(), rights.end(), [&](const GivenRight& r) { return r.Same(right); });
  if (given) {
    if (known == rights.end()) {
      rights.push_back(right);
    } else {
      known->ownerEntry = known->ownerEntry || right.ownerEntry;
    }
  } else {
    if (known == rights.end()) return true;
    const bool ownerEntry = known->ownerEntry;
    rights.erase(known);
    const auto sibling = std::find_if(rights.begin(), rights.end(), [&](const GivenRight& r) {
      return r.path == right.path && r.owner == right.owner;
    });
    if (ownerEntry && sibling != rights.end()) sibling->ownerEntry = true;
  }
  std::string text;
  for (const GivenRight& r : rights) {
    text += std::to_string(r.owner) + "\t" + r.user + "\t" + (r.ownerEntry ? "o" : "-") + "\t" + r.path + "\n";
  }
  return ReplaceFileAtomically(m_config.rightsFile, text, 0600) == 0;
}

std::optional<uid_t> LinuxAccountBackend::OwnerEntryToRemove(const GivenRight& right) {
  const std::vector<GivenRight> rights = GivenRights();
  const auto known = std::find_if(rights.begin(), rights.end(), [&](const GivenRight& r) { return r.Same(right); });
  if (known == rights.end() || !known->ownerEntry) return std::nullopt;
  const bool shared = std::any_of(rights.begin(), rights.end(), [&](const GivenRight& r) {
    return !r.Same(right) && r.path == right.path && r.owner == right.owner;
  });
  return shared ? std::nullopt : std::optional<uid_t>(right.owner);
}

AccountStatus LinuxAccountBackend::DeleteUser(std::string_view name) {
  const std::optional<LocalUser> account = FindUser(name);
  if (!account) return AccountStatus::NotFound;
  const std::string user(name);
  const std::optional<gid_t> ownGroup = OwnGroupOf(*account);
  // The next account of this name would get the same uid, and with it every right given
  // to this one: each is taken away first, the folder's entries and the way to it, and in
  // the folder's tree every entry of the user and everything that belongs to it.
  for (const GivenRight& right : GivenRights()) {
    if (right.user != user) continue;
    const UniqueFd folder = OpenFolderNoFollow(right.path);
    struct stat st {};
    if (folder.Valid() && fstat(folder.Get(), &st) == 0) {
      if (RevokeFolderRights(folder.Get(), account->uid, false, OwnerEntryToRemove(right)) == FolderChange::Failed) {
        return AccountStatus::Failed;
      }
      // A folder now of someone else at that path is not the one that was shared.
      if (st.st_uid == right.owner &&
          ReleaseTree(folder.Get(), {account->uid, ownGroup, right.owner, st.st_gid, {}}) == FolderChange::Failed) {
        return AccountStatus::Failed;
      }
    } else if (errno != ENOENT && errno != ENOTDIR) {
      return AccountStatus::Failed;
    }
    RevokePathTraversal(right.path, right.owner, account->uid);
    if (!RecordRight(right, false)) return AccountStatus::Failed;
  }
  m_runner->Run({m_config.smbpasswd, "-c", m_config.smbConf.string(), "-s", "-x", user});
  return m_runner->Run({m_config.userdel, "--", user}).exitCode == 0 ? AccountStatus::Ok : AccountStatus::Failed;
}

AccountStatus LinuxAccountBackend::SetUserEnabled(std::string_view name, bool enabled) {
  if (!FindUser(name)) return AccountStatus::NotFound;
  const CommandResult result = m_runner->Run(
      {m_config.smbpasswd, "-c", m_config.smbConf.string(), "-s", enabled ? "-e" : "-d", std::string(name)});
  return result.exitCode == 0 ? AccountStatus::Ok : AccountStatus::Failed;
}

std::optional<bool> LinuxAccountBackend::ParseDisabled(std::string_view pdbeditLine) {
  const std::size_t open = pdbeditLine.find('[');
  const std::size_t close = open == std::string_view::npos ? open : pdbeditLine.find(']', open);
  if (close == std::string_view::npos) return std::nullopt;
  return pdbeditLine.substr(open + 1, close - open - 1).find('D') != std::string_view::npos;
}

std::vector<LocalShare> LinuxAccountBackend::ParseShares(std::string_view testparmOutput) {
  static constexpr std::string_view kUserLists[] = {"valid users", "invalid users", "read list",
                                                    "write list",  "admin users",   "force user"};
  using UserLists = std::map<std::string, std::vector<std::string>>;
  std::vector<LocalShare> shares;
  // The user lists of [global] hold for every share that does not set its own.
  UserLists globalLists;
  std::vector<UserLists> shareLists;
  std::istringstream in{std::string(testparmOutput)};
  std::string line;
  bool inGlobal = false;
  while (std::getline(in, line)) {
    const std::string text = Trim(line);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
      const std::string name = text.substr(1, text.size() - 2);
      inGlobal = Lower(name) == "global";
      if (!inGlobal) {
        shares.push_back({name, {}, {}, false});
        shareLists.emplace_back();
      }
      continue;
    }
    const std::size_t equals = text.find('=');
    if ((!inGlobal && shares.empty()) || equals == std::string::npos) continue;
    const std::string key = Lower(Trim(text.substr(0, equals)));
    const std::string value = Trim(text.substr(equals + 1));
    if (std::find(std::begin(kUserLists), std::end(kUserLists), key) != std::end(kUserLists)) {
      std::vector<std::string>& named = (inGlobal ? globalLists : shareLists.back())[key];
      named.clear();
      std::istringstream names(value);
      std::string name;
      while (std::getline(names, name, ',')) {
        std::istringstream words(name);
        std::string word;
        while (words >> word) {
          if (word.front() != '@' && word.front() != '+' && word.front() != '&') named.push_back(word);
        }
      }
    }
    if (inGlobal) continue;
    if (key == "path") shares.back().path = value;
    if (key == "comment") shares.back().remark = value;
    // One user name alone; a list or a group leaves the share without a single user.
    if (key == "valid users") {
      shares.back().user = value.find_first_of(" \t,@+&") == std::string::npos ? value : std::string();
    }
  }
  for (std::size_t i = 0; i < shares.size(); ++i) {
    for (std::string_view list : kUserLists) {
      const std::string key(list);
      const UserLists& from = shareLists[i].count(key) != 0 ? shareLists[i] : globalLists;
      if (const auto found = from.find(key); found != from.end()) {
        shares[i].named.insert(shares[i].named.end(), found->second.begin(), found->second.end());
      }
    }
  }
  return shares;
}

std::vector<std::pair<std::string, std::optional<uid_t>>> LinuxAccountBackend::ProgramShares() {
  std::string text;
  ReadWholeFile(m_config.sharesFile, text);
  std::vector<std::pair<std::string, std::optional<uid_t>>> shares;
  for (const std::string& section : SplitSections(text)) {
    std::optional<uid_t> creator;
    const std::size_t at = section.find("\n" + std::string(kMadeFor));
    if (at != std::string::npos) {
      const std::size_t start = at + 1 + kMadeFor.size();
      creator = ParseUid(std::string_view(section).substr(start, section.find('\n', start) - start));
    }
    shares.emplace_back(SectionName(section), creator);
  }
  return shares;
}

std::optional<std::vector<LocalShare>> LinuxAccountBackend::ListShares() {
  const CommandResult listed =
      m_runner->Run({m_config.testparm, "-s", "--suppress-prompt", m_config.smbConf.string()});
  if (listed.exitCode != 0) return std::nullopt;
  std::vector<LocalShare> shares = ParseShares(listed.output);
  // The shares file's sections count also while Samba's configuration does not include it
  // (an administrator took the line out): the line comes back with the next share written,
  // and Samba then reads two sections of one name as one share.
  std::string file;
  ReadWholeFile(m_config.sharesFile, file);
  std::string unseen;
  for (const std::string& section : SplitSections(file)) {
    if (ShareAnsweringTo(shares, SectionName(section)) == nullptr) unseen += section;
  }
  if (!unseen.empty()) shares = ParseShares(listed.output + "\n" + unseen);
  // testparm shows each name as Samba read it; the file keeps it as it was written.
  const auto own = ProgramShares();
  for (LocalShare& share : shares) {
    const auto found = std::find_if(own.begin(), own.end(), [&share](const auto& program) {
      return SambaShareKey(program.first) == SambaShareKey(share.name);
    });
    share.programShare = found != own.end();
    if (share.programShare) share.creator = found->second;
  }
  // Users' own shares ("net usershare"), which testparm does not show. net fails when Samba
  // serves none (they are switched off, or their folder is missing or unsafe).
  const CommandResult users =
      m_runner->Run({m_config.net, "-s", m_config.smbConf.string(), "usershare", "info", "--long"});
  if (users.exitCode < 0) return std::nullopt;
  if (users.exitCode == 0) {
    for (LocalShare& share : ParseShares(users.output)) shares.push_back(std::move(share));
  }
  return shares;
}

std::string LinuxAccountBackend::ShareSection(std::string_view name, std::string_view path, std::string_view remark,
                                              std::string_view user, std::optional<uid_t> creator) {
  std::string section = "[" + std::string(name) + "]\n";
  if (creator) section += std::string(kMadeFor) + std::to_string(*creator) + "\n";
  section += "\tcomment = " + std::string(remark) + "\n";
  section += "\tpath = " + std::string(path) + "\n";
  section += "\tvalid users = " + std::string(user) + "\n";
  section += "\twrite list = " + std::string(user) + "\n";
  section += "\tread only = no\n\tguest ok = no\n\tinherit acls = yes\n";
  // A name ending in '$' is a hidden share.
  if (!name.empty() && name.back() == '$') section += "\tbrowseable = no\n";
  return section;
}

bool LinuxAccountBackend::WriteShares(const std::string& text) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(m_config.sharesFile, ec);
  std::string previous;
  if (existed) ReadWholeFile(m_config.sharesFile, previous);
  if (ReplaceFileAtomically(m_config.sharesFile, text, 0644) != 0) return false;
  if (IncludeSharesFile()) {
    if (!existed) m_createdSharesFile = true;
    return true;
  }
  // A share Samba is not told of is not left behind: the file goes back to what it was.
  if (existed) {
    ReplaceFileAtomically(m_config.sharesFile, previous, 0644);
  } else {
    std::filesystem::remove(m_config.sharesFile, ec);
  }
  return false;
}

bool LinuxAccountBackend::IncludeSharesFile() {
  std::string conf;
  if (ReadWholeFile(m_config.smbConf, conf) != 0) return false;
  const std::string include = "include = " + m_config.sharesFile.string();
  std::istringstream in(conf);
  std::string line;
  while (std::getline(in, line)) {
    std::string compact;
    for (char c : Trim(line)) {
      if (c != ' ' && c != '\t') compact += c;
    }
    if (Lower(compact) == Lower("include=" + m_config.sharesFile.string())) return true;
  }
  std::string added = !conf.empty() && conf.back() != '\n' ? "\n" : "";
  added += "\n# The shares of Quillmate's scan-folder set-up.\n" + include + "\n";
  if (ReplaceFileAtomically(m_config.smbConf, conf + added, 0644) != 0) return false;
  m_addedInclude = added;
  return true;
}

bool LinuxAccountBackend::ForgetInclude() {
  if (m_addedInclude.empty()) return true;
  std::string conf;
  if (ReadWholeFile(m_config.smbConf, conf) != 0) return false;
  // The lines as they were added; should they have been edited since, they stay.
  const std::size_t at = conf.rfind(m_addedInclude);
  if (at == std::string::npos) return false;
  conf.erase(at, m_addedInclude.size());
  if (ReplaceFileAtomically(m_config.smbConf, conf, 0644) != 0) return false;
  m_addedInclude.clear();
  return true;
}

void LinuxAccountBackend::ReloadSamba() {
  // A running smbd reads the new shares now; without one there is nothing to tell.
  m_runner->Run({m_config.smbcontrol, "-s", m_config.smbConf.string(), "smbd", "reload-config"});
}

AccountStatus LinuxAccountBackend::AddShare(std::string_view name, std::string_view path, std::string_view remark,
                                            std::string_view user) {
  return WriteNewShare(name, path, remark, user, getuid(), [] { return true; });
}

AccountStatus LinuxAccountBackend::AddShareOfFolder(std::string_view name, std::string_view path,
                                                    std::string_view remark, std::string_view user, int folder,
                                                    uid_t owner) {
  // Samba serves the path, not the folder that was checked: right before the share is
  // written the path must still lead, through folders only the owner or root can change,
  // to the folder the caller's checks were made on.
  return WriteNewShare(name, path, remark, user, owner, [&] {
    const UniqueFd now = OpenOwnedFolder(path, owner);
    return now.Valid() && SameFolder(now.Get(), folder);
  });
}

AccountStatus LinuxAccountBackend::WriteNewShare(std::string_view name, std::string_view path, std::string_view remark,
                                                 std::string_view user, uid_t creator,
                                                 const std::function<bool()>& stillSafe) {
  const FolderLock lock(m_config.sharesFile.parent_path());
  const std::optional<std::vector<LocalShare>> shares = ListShares();
  if (!shares) return AccountStatus::Failed;
  if (ShareAnsweringTo(*shares, name) != nullptr) {
    return AccountStatus::Exists;
  }
  std::string text;
  ReadWholeFile(m_config.sharesFile, text);
  std::string rewritten(kSharesHeader);
  for (const std::string& section : SplitSections(text)) rewritten += "\n" + section;
  rewritten += "\n" + ShareSection(name, path, remark, user, creator);
  if (!stillSafe() || !WriteShares(rewritten)) return AccountStatus::Failed;
  ReloadSamba();
  return AccountStatus::Ok;
}

AccountStatus LinuxAccountBackend::RemoveShare(std::string_view name) {
  const FolderLock lock(m_config.sharesFile.parent_path());
  std::string text;
  if (ReadWholeFile(m_config.sharesFile, text) != 0) return AccountStatus::NotFound;
  std::string rewritten(kSharesHeader);
  bool removed = false;
  std::size_t kept = 0;
  for (const std::string& section : SplitSections(text)) {
    if (!removed && SambaShareKey(SectionName(section)) == SambaShareKey(name)) {
      removed = true;
      continue;
    }
    rewritten += "\n" + section;
    ++kept;
  }
  if (!removed) return AccountStatus::NotFound;
  // A shares file left without a share loses what this back end added for it, the include
  // line and the file itself, so that a refused first share leaves nothing behind.
  std::error_code ec;
  const bool gone =
      kept == 0 && ForgetInclude() && m_createdSharesFile && std::filesystem::remove(m_config.sharesFile, ec) && !ec;
  if (gone) {
    m_createdSharesFile = false;
  } else if (ReplaceFileAtomically(m_config.sharesFile, rewritten, 0644) != 0) {
    return AccountStatus::Failed;
  }
  ReloadSamba();
  return AccountStatus::Ok;
}

AccountStatus LinuxAccountBackend::GrantFolder(std::string_view path, uid_t owner, std::string_view user) {
  const UniqueFd folder = OpenFolderNoFollow(path);
  if (!folder.Valid()) return AccountStatus::Failed;
  return GrantOpenFolder(path, folder.Get(), owner, user);
}

AccountStatus LinuxAccountBackend::GrantOpenFolder(std::string_view path, int folder, uid_t owner,
                                                   std::string_view user) {
  const std::optional<LocalUser> account = FindUser(user);
  if (!account) return AccountStatus::Failed;
  struct stat st {};
  if (fstat(folder, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != owner) return AccountStatus::Failed;
  // The way in first: a folder above that the user may not pass and the helper may not
  // change refuses the request before the folder's own rights change. Whatever a refused
  // request gave is taken back, so it leaves no right behind.
  AclUndo undo;
  const FolderChange passed = GrantPathTraversal(path, owner, account->uid, &undo);
  bool ownerEntry = false;
  const FolderChange granted = passed == FolderChange::Failed
                                   ? FolderChange::Failed
                                   : GrantFolderRights(folder, owner, account->uid, &ownerEntry, &undo);
  bool given = granted != FolderChange::Failed;
  if (given) {
    // The way opened must lead to the folder whose rights were given.
    const UniqueFd reached = OpenFolderNoFollow(path);
    given = reached.Valid() && SameFolder(reached.Get(), folder);
  }
  // Recorded, so that what was given is taken away again when the user is deleted.
  if (given && (granted == FolderChange::Done || passed == FolderChange::Done)) {
    given = RecordRight({owner, std::string(user), std::string(path), ownerEntry}, true);
  }
  if (!given) {
    undo.Restore(account->uid);
    return AccountStatus::Failed;
  }
  return granted == FolderChange::AlreadyThere && passed == FolderChange::AlreadyThere ? AccountStatus::Exists
                                                                                       : AccountStatus::Ok;
}

AccountStatus LinuxAccountBackend::RevokeFolder(std::string_view path, uid_t owner, std::string_view user) {
  const std::optional<LocalUser> account = FindUser(user);
  if (!account) return AccountStatus::Failed;
  const UniqueFd folder = OpenFolderNoFollow(path);
  struct stat st {};
  if (!folder.Valid() || fstat(folder.Get(), &st) != 0 || st.st_uid != owner) return AccountStatus::Failed;
  // What the user's other shares still need: the folders they share and the way to them.
  std::vector<std::string> others;
  if (const auto shares = ListShares()) {
    for (const LocalShare& share : *shares) {
      if (share.user == user && !share.path.empty()) others.push_back(share.path);
    }
  }
  const std::string self(path);
  if (std::find(others.begin(), others.end(), self) != others.end()) return AccountStatus::Ok;
  const bool above = std::any_of(others.begin(), others.end(), [&self](const std::string& other) {
    return other.size() > self.size() && other.compare(0, self.size(), self) == 0 && other[self.size()] == '/';
  });
  const GivenRight right{owner, std::string(user), self};
  const FolderChange revoked = RevokeFolderRights(folder.Get(), account->uid, above, OwnerEntryToRemove(right));
  // What was made inside while the folder was shared carries the user's rights too, and
  // what the machine scanned in belongs to the user: both go to the owner, except in the
  // user's other shared folders below.
  const FolderChange released =
      ReleaseTree(folder.Get(), {account->uid, OwnGroupOf(*account), owner, st.st_gid, others});
  RevokePathTraversal(path, owner, account->uid, others);
  if (revoked == FolderChange::Failed || released == FolderChange::Failed) return AccountStatus::Failed;
  // A folder that keeps the way to a share below stays recorded for that share.
  if (!above) RecordRight(right, false);
  return revoked == FolderChange::NotThere ? AccountStatus::NotFound : AccountStatus::Ok;
}

namespace {

class FileRequestLock : public RequestLock {
 public:
  explicit FileRequestLock(UniqueFd fd) : m_fd(std::move(fd)) {}

 private:
  UniqueFd m_fd;
};

}  // namespace

std::unique_ptr<RequestLock> LinuxAccountBackend::LockRequests() {
  std::error_code ec;
  std::filesystem::create_directories(m_config.requestLock.parent_path(), ec);
  UniqueFd fd(open(m_config.requestLock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.Valid()) return nullptr;
  int locked = 0;
  while ((locked = flock(fd.Get(), LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) return nullptr;
  return std::make_unique<FileRequestLock>(std::move(fd));
}

std::string LinuxAccountBackend::ComputerName() { return LocalHostName(); }

}  // namespace qm::accounts
