#include "IFDLL/import/LdapSession.h"

#include <arpa/inet.h>
#include <ldap.h>
#include <sasl/sasl.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "IFDLL/import/ImportTypes.h"
#include "platform/base/Protect.h"
#include "platform/base/Text.h"

namespace {

// A value longer than this is no name, number or address; such values are skipped.
constexpr ber_len_t kMaxValueBytes = 64 * 1024;
// The system's trusted authorities, for when the LDAP configuration names none.
constexpr const char* kSystemCaFile = "/etc/ssl/certs/ca-certificates.crt";

// A UTF-8 string that wipes itself, for the password on its way to the server.
struct SecretUtf8 {
  std::string text;
  explicit SecretUtf8(std::u16string_view utf16) : text(qm::Utf16ToUtf8(utf16)) {}
  ~SecretUtf8() { qm::WipeBytes(text.data(), text.size()); }
  SecretUtf8(const SecretUtf8&) = delete;
  SecretUtf8& operator=(const SecretUtf8&) = delete;
};

struct SecretUtf16 {
  std::u16string text;
  explicit SecretUtf16(std::u16string value) : text(std::move(value)) {}
  ~SecretUtf16() { qm::WipeBytes(text.data(), text.size() * sizeof(char16_t)); }
  SecretUtf16(const SecretUtf16&) = delete;
  SecretUtf16& operator=(const SecretUtf16&) = delete;
};

bool IsAsciiControl(char16_t c) { return c < 0x20 || c == 0x7F; }

// The host part of the server's URL: an IPv6 literal goes in brackets. Nothing when the
// name holds characters that would change the URL or make it a list of URLs.
std::optional<std::string> UrlHost(std::u16string_view server) {
  if (server.size() >= 2 && server.front() == u'[' && server.back() == u']') {
    const std::string inner = qm::Utf16ToUtf8(server.substr(1, server.size() - 2));
    in6_addr address{};
    if (inet_pton(AF_INET6, inner.c_str(), &address) != 1) return std::nullopt;
    return "[" + inner + "]";
  }
  for (const char16_t c : server) {
    if (IsAsciiControl(c) || std::u16string_view(u"/?#@%, []\\").find(c) != std::u16string_view::npos) {
      return std::nullopt;
    }
  }
  std::string host = qm::Utf16ToUtf8(server);
  in6_addr address{};
  if (inet_pton(AF_INET6, host.c_str(), &address) == 1) return "[" + host + "]";
  return host;
}

int MapSearchResult(int result, bool filterCase) {
  switch (result) {
    case LDAP_SUCCESS:
      return LDAPCODE_OK;
    case LDAP_TIMELIMIT_EXCEEDED:
      return LDAPCODE_TIME_LIMIT;
    case LDAP_SIZELIMIT_EXCEEDED:
      return LDAPCODE_SIZE_LIMIT;
    case LDAP_NO_SUCH_OBJECT:
      return LDAPCODE_NO_SUCH_OBJECT;
    case LDAP_FILTER_ERROR:
      return filterCase ? LDAPCODE_FILTER_ERROR : LDAPCODE_SEARCH_FAILED;
    default:
      return LDAPCODE_SEARCH_FAILED;
  }
}

// The messages of one search as they came, each holding one entry; freed with the list.
class SearchMessages {
 public:
  SearchMessages() = default;
  ~SearchMessages() {
    for (LDAPMessage* message : m_messages) ldap_msgfree(message);
  }
  SearchMessages(const SearchMessages&) = delete;
  SearchMessages& operator=(const SearchMessages&) = delete;

  void Add(LDAPMessage* message) { m_messages.push_back(message); }
  const std::vector<LDAPMessage*>& Messages() const { return m_messages; }

 private:
  std::vector<LDAPMessage*> m_messages;
};

// The longest wait for the server the settings ask for, or none.
std::optional<timeval> TimeLimit(const LDAPSETTINGS& settings) {
  if (settings.timeMode == 0 || settings.seconds <= 0) return std::nullopt;
  return timeval{settings.seconds, 0};
}

// Runs a search and keeps every entry that comes back, also when the search then ends in
// an error: the mapped result code. A server that sends nothing for the settings' time
// limit ends the search (time limit) with what it sent so far.
int RunSearch(LDAP* handle, const LDAPSETTINGS& settings, const std::string& filter, bool filterCase,
              SearchMessages& entries) {
  const std::string base = qm::Utf16ToUtf8(LdapText(settings.baseDn));
  int id = 0;
  const int started = ldap_search_ext(handle, base.c_str(), settings.subtree ? LDAP_SCOPE_SUBTREE : LDAP_SCOPE_ONELEVEL,
                                      filter.c_str(), nullptr, 0, nullptr, nullptr, nullptr, settings.maxResults, &id);
  if (started != LDAP_SUCCESS) return MapSearchResult(started, filterCase);
  const std::optional<timeval> limit = TimeLimit(settings);
  for (;;) {
    std::optional<timeval> wait = limit;
    LDAPMessage* message = nullptr;
    const int type = ldap_result(handle, id, LDAP_MSG_ONE, wait ? &*wait : nullptr, &message);
    if (type == 0) {
      ldap_abandon_ext(handle, id, nullptr, nullptr);
      return LDAPCODE_TIME_LIMIT;
    }
    if (type < 0) return LDAPCODE_SEARCH_FAILED;
    if (type == LDAP_RES_SEARCH_ENTRY) {
      entries.Add(message);
      continue;
    }
    if (type == LDAP_RES_SEARCH_RESULT) {
      int result = LDAP_OTHER;
      ldap_parse_result(handle, message, &result, nullptr, nullptr, nullptr, nullptr, 1);
      return MapSearchResult(result, filterCase);
    }
    ldap_msgfree(message);  // references and anything else carry no entry
  }
}

// Bounds how long a send to the server may block: the socket's send time-out, set when
// the library makes the connection.
int LimitSends(LDAP*, Sockbuf* socket, LDAPURLDesc*, sockaddr*, ldap_conncb* callback) {
  ber_socket_t fd = -1;
  if (ber_sockbuf_ctrl(socket, LBER_SB_OPT_GET_FD, &fd) == 1 && fd >= 0) {
    const auto* limit = static_cast<const timeval*>(callback->lc_arg);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, limit, sizeof *limit);
  }
  return 0;
}

void ForgetConnection(LDAP*, Sockbuf*, ldap_conncb*) {}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Answers the SASL library's questions during the negotiated logon.
struct SaslIdentity {
  const std::string* user;
  const std::string* password;
};

int SaslInteract(LDAP*, unsigned, void* defaults, void* prompts) {
  const auto* identity = static_cast<const SaslIdentity*>(defaults);
  for (auto* prompt = static_cast<sasl_interact_t*>(prompts); prompt->id != SASL_CB_LIST_END; ++prompt) {
    const std::string* answer = nullptr;
    if (prompt->id == SASL_CB_AUTHNAME) answer = identity->user;
    if (prompt->id == SASL_CB_PASS) answer = identity->password;
    if (prompt->id == SASL_CB_USER) {
      prompt->result = "";
      prompt->len = 0;
      continue;
    }
    if (answer == nullptr) return LDAP_OTHER;
    prompt->result = answer->c_str();
    prompt->len = static_cast<unsigned>(answer->size());
  }
  return LDAP_SUCCESS;
}

// Gives the connection a TLS context of its own that always checks the server's certificate
// and name, whatever a configuration file says. A new context starts without the library's
// trusted authorities, so they are handed over: the configured ones, else the system's store.
bool RequireCheckedCertificate(LDAP* handle) {
  char* caFile = nullptr;
  char* caFolder = nullptr;
  ldap_get_option(nullptr, LDAP_OPT_X_TLS_CACERTFILE, &caFile);
  ldap_get_option(nullptr, LDAP_OPT_X_TLS_CACERTDIR, &caFolder);
  bool ok = true;
  if (caFile == nullptr && caFolder == nullptr) {
    ok = ldap_set_option(handle, LDAP_OPT_X_TLS_CACERTFILE, kSystemCaFile) == LDAP_OPT_SUCCESS;
  }
  if (ok && caFile != nullptr) ok = ldap_set_option(handle, LDAP_OPT_X_TLS_CACERTFILE, caFile) == LDAP_OPT_SUCCESS;
  if (ok && caFolder != nullptr) {
    ok = ldap_set_option(handle, LDAP_OPT_X_TLS_CACERTDIR, caFolder) == LDAP_OPT_SUCCESS;
  }
  if (caFile != nullptr) ldap_memfree(caFile);
  if (caFolder != nullptr) ldap_memfree(caFolder);
  int demand = LDAP_OPT_X_TLS_DEMAND;
  int client = 0;
  return ok && ldap_set_option(handle, LDAP_OPT_X_TLS_REQUIRE_CERT, &demand) == LDAP_OPT_SUCCESS &&
         ldap_set_option(handle, LDAP_OPT_X_TLS_NEWCTX, &client) == LDAP_OPT_SUCCESS;
}

}  // namespace

struct LdapSession::Impl {
  LDAP* handle = nullptr;
  // The send time-out and the callback that puts it on the connection's socket; they live
  // as long as the handle that points to them.
  timeval sendLimit{};
  ldap_conncb limitSends{LimitSends, ForgetConnection, &sendLimit};

  // The values of the entry's attribute whose name equals `name` regardless of ASCII case;
  // empty when there is none.
  std::vector<std::u16string> GetValues(std::u16string_view name, LDAPMessage* entry) const;
  void Search(const LDAPSETTINGS& settings, std::u16string_view keyword, int kind, int* code,
              SearchMessages& entries) const;
  std::unique_ptr<LdapEntryArray> ReadEntries(const LDAPSETTINGS& settings, const SearchMessages& entries,
                                              int kind) const;
};

std::vector<std::u16string> LdapSession::Impl::GetValues(std::u16string_view name, LDAPMessage* entry) const {
  std::vector<std::u16string> values;
  if (name.empty() || entry == nullptr) return values;
  const std::string wanted = qm::Utf16ToUtf8(name);
  BerElement* walk = nullptr;
  for (char* attribute = ldap_first_attribute(handle, entry, &walk); attribute != nullptr;
       attribute = ldap_next_attribute(handle, entry, walk)) {
    const bool match = EqualsIgnoringAsciiCase(attribute, wanted);
    if (match) {
      if (berval** found = ldap_get_values_len(handle, entry, attribute)) {
        for (berval** value = found; *value != nullptr; ++value) {
          if ((*value)->bv_len > kMaxValueBytes) continue;
          values.push_back(qm::Utf8ToUtf16(std::string_view((*value)->bv_val, (*value)->bv_len)));
        }
        ldap_value_free_len(found);
      }
    }
    ldap_memfree(attribute);
    if (match) break;
  }
  if (walk != nullptr) ber_free(walk, 0);
  return values;
}

void LdapSession::Impl::Search(const LDAPSETTINGS& settings, std::u16string_view keyword, int kind, int* code,
                               SearchMessages& entries) const {
  if (keyword.empty()) return;
  if (handle == nullptr) {
    *code = LDAPCODE_SEARCH_FAILED;
    return;
  }
  const std::string filter = qm::Utf16ToUtf8(BuildFilter(settings, AddWildcards(keyword), kind));
  *code = RunSearch(handle, settings, filter, true, entries);
}

std::unique_ptr<LdapEntryArray> LdapSession::Impl::ReadEntries(const LDAPSETTINGS& settings,
                                                               const SearchMessages& entries, int kind) const {
  std::unique_ptr<LdapEntryArray> array;
  const bool wantsFax =
      kind == IMPKIND_FAX || kind == IMPKIND_PCFAX || kind == IMPKIND_FAXONLY || kind == IMPKIND_CONTACT;
  const bool wantsMail = kind == IMPKIND_EMAILONLY || kind == IMPKIND_CONTACT;
  const bool wantsNotes = kind == IMPKIND_PCFAX;
  for (LDAPMessage* message : entries.Messages()) {
    LDAPMessage* entry = ldap_first_entry(handle, message);
    if (entry == nullptr) continue;
    const std::vector<std::u16string> names = GetValues(LdapText(settings.nameAttr), entry);
    if (names.empty()) continue;
    std::vector<std::u16string> faxes, mails, companies, memos;
    if (wantsFax) faxes = GetValues(LdapText(settings.faxAttr), entry);
    if (wantsMail) mails = GetValues(LdapText(settings.mailAttr), entry);
    if (wantsNotes) {
      companies = GetValues(LdapText(settings.companyAttr), entry);
      memos = GetValues(LdapText(settings.memoAttr), entry);
    }
    const std::size_t count = std::max(faxes.size(), mails.size());
    for (std::size_t i = 0; i < count; ++i) {
      auto record = std::make_unique<LdapEntry>();
      record->name = names.front();
      if (i < faxes.size()) record->fax = faxes[i];
      if (i < mails.size()) record->mail = mails[i];
      if (!companies.empty()) record->company = companies.front();
      if (!memos.empty()) record->memo = memos.front();
      if (!array) array = std::make_unique<LdapEntryArray>();
      array->Add(std::move(record));
    }
  }
  return array;
}

LdapSession::LdapSession() : m_impl(std::make_unique<Impl>()), m_settings(DefaultLdapSettings()) {}

LdapSession::~LdapSession() { Unbind(); }

bool LdapSession::IsConnected() const { return m_impl->handle != nullptr; }

int LdapSession::Connect(const LDAPSETTINGS* settings) {
  if (settings == nullptr) return LDAPCODE_NO_INPUT;
  Unbind();  // a second Connect replaces the connection instead of leaking it
  m_settings = *settings;
  const std::optional<std::string> host = UrlHost(LdapText(m_settings.server));
  if (!host) return LDAPCODE_INIT_FAILED;
  const std::string url =
      std::string(m_settings.ssl ? "ldaps://" : "ldap://") + *host + ":" + std::to_string(m_settings.port);
  LDAP* handle = nullptr;
  if (ldap_initialize(&handle, url.c_str()) != LDAP_SUCCESS || handle == nullptr) {
    if (handle != nullptr) ldap_unbind_ext_s(handle, nullptr, nullptr);
    return LDAPCODE_INIT_FAILED;
  }
  if (m_settings.ssl && !RequireCheckedCertificate(handle)) {
    ldap_unbind_ext_s(handle, nullptr, nullptr);
    return LDAPCODE_INIT_FAILED;
  }
  m_impl->handle = handle;

  int version = LDAP_VERSION3;
  ldap_set_option(handle, LDAP_OPT_PROTOCOL_VERSION, &version);
  // The settings' time bounds making the connection and each send; without one the
  // library waits as long as the system lets it. No operation time-out is set: it would
  // abandon a slow search and drop the entries it already received.
  if (const std::optional<timeval> limit = TimeLimit(m_settings)) {
    ldap_set_option(handle, LDAP_OPT_NETWORK_TIMEOUT, &*limit);
    m_impl->sendLimit = *limit;
    ldap_set_option(handle, LDAP_OPT_CONNECT_CB, &m_impl->limitSends);
  }
  if (m_settings.referrals != 0) {
    ldap_set_option(handle, LDAP_OPT_REFERRALS, LDAP_OPT_ON);
    int hops = m_settings.hopLimit;
    ldap_set_option(handle, LDAP_OPT_REFHOPLIMIT, &hops);
  } else {
    ldap_set_option(handle, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
  }
  return LDAPCODE_OK;
}

int LdapSession::Bind() {
  if (m_impl->handle == nullptr) return LDAPCODE_BIND_FAILED;
  // The answer to the bind is awaited no longer than the settings' time; a server that
  // takes the connection and never answers counts as one that cannot be reached.
  const std::optional<timeval> limit = TimeLimit(m_settings);
  if (limit) ldap_set_option(m_impl->handle, LDAP_OPT_TIMEOUT, &*limit);
  const int result = BindNow();
  if (limit) ldap_set_option(m_impl->handle, LDAP_OPT_TIMEOUT, nullptr);
  if (result == LDAP_SUCCESS) {
    m_bound = 1;
    return LDAPCODE_OK;
  }
  const bool unreachable = result == LDAP_SERVER_DOWN || result == LDAP_TIMEOUT || result == LDAP_CONNECT_ERROR;
  return unreachable ? LDAPCODE_SERVER_DOWN : LDAPCODE_BIND_FAILED;
}

int LdapSession::BindNow() {
  int result = LDAP_OTHER;
  if (m_settings.authRequired == 0) {
    berval empty{0, const_cast<char*>("")};
    result = ldap_sasl_bind_s(m_impl->handle, "", LDAP_SASL_SIMPLE, &empty, nullptr, nullptr, nullptr);
  } else {
    const std::string user = qm::Utf16ToUtf8(LdapText(m_settings.user));
    const SecretUtf16 plain(GetLdapPassword(m_settings));
    SecretUtf8 password(plain.text);
    if (m_settings.secureAuth == 0) {
      berval credentials{static_cast<ber_len_t>(password.text.size()), password.text.data()};
      result =
          ldap_sasl_bind_s(m_impl->handle, user.c_str(), LDAP_SASL_SIMPLE, &credentials, nullptr, nullptr, nullptr);
    } else {
      // Negotiated logon with a security layer that encrypts the traffic.
      ber_len_t minimumStrength = 56;
      ldap_set_option(m_impl->handle, LDAP_OPT_X_SASL_SSF_MIN, &minimumStrength);
      SaslIdentity identity{&user, &password.text};
      result = ldap_sasl_interactive_bind_s(m_impl->handle, nullptr, "GSS-SPNEGO", nullptr, nullptr, LDAP_SASL_QUIET,
                                            SaslInteract, &identity);
    }
  }
  return result;
}

int LdapSession::Find(std::u16string_view keyword, int kind, std::unique_ptr<LdapEntryArray>* out) {
  if (out == nullptr || keyword.empty()) return LDAPCODE_NO_INPUT;
  int code = LDAPCODE_OK;
  const LDAPSETTINGS settings = m_settings;
  SearchMessages entries;
  m_impl->Search(settings, keyword, kind, &code, entries);
  std::unique_ptr<LdapEntryArray> array = m_impl->ReadEntries(settings, entries, kind);
  if (!array) return code;
  *out = std::move(array);
  return LDAPCODE_OK;
}

int LdapSession::CountEntries(std::u16string_view attribute, int* count, WORD* code) {
  int found = 0;
  int mapped = LDAPCODE_SEARCH_FAILED;
  if (m_impl->handle != nullptr) {
    const std::string filter = "(" + qm::Utf16ToUtf8(attribute) + "=*)";
    SearchMessages entries;
    mapped = RunSearch(m_impl->handle, m_settings, filter, false, entries);
    found = static_cast<int>(entries.Messages().size());
  }
  if (count != nullptr) *count = found;
  if (code != nullptr) *code = static_cast<WORD>(mapped);
  return found;
}

void LdapSession::Unbind() {
  if (m_impl->handle == nullptr) return;
  ldap_unbind_ext_s(m_impl->handle, nullptr, nullptr);
  m_impl->handle = nullptr;
  m_bound = 0;
}

std::u16string LdapSession::AddWildcards(std::u16string_view keyword) {
  std::u16string pattern;
  if (keyword.empty() || keyword.front() != u'*') pattern += u'*';
  pattern += keyword;
  if (keyword.empty() || keyword.back() != u'*') pattern += u'*';
  return pattern;
}

std::u16string LdapSession::BuildFilter(const LDAPSETTINGS& settings, std::u16string_view pattern, int kind) {
  const std::u16string value(pattern);
  std::u16string filter = u"(|(" + LdapText(settings.nameAttr) + u"=" + value + u")(" +
                          (kind == IMPKIND_EMAILONLY ? LdapText(settings.mailAttr) : LdapText(settings.faxAttr)) +
                          u"=" + value + u")";
  if (kind == IMPKIND_PCFAX) {
    filter += u"(" + LdapText(settings.companyAttr) + u"=" + value + u")(" + LdapText(settings.memoAttr) + u"=" +
              value + u")";
  }
  return filter + u")";
}
