/*
 * Runs LdapSession against real slapd processes and checks the codes, records and counts it gives
 * back. A session goes through Connect, which takes the settings, then Bind, which first reaches
 * the server, then Find or CountEntries, and last Unbind. Each server fixture starts one slapd for
 * its whole suite, filled from FixtureLdif, so the expected numbers rest on that directory. Tests
 * that need a server to stop, refer elsewhere or fall silent bring their own process or a small
 * proxy. The TLS tests also change library-wide options, which a guard object puts back after each
 * test.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <ldap.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "IFDLL/import/ImportTypes.h"
#include "IFDLL/import/LdapSession.h"
#include "support/TempRoot.h"
#include "support/SlapdProcess.h"

namespace {

using qmtest::SlapdProcess;

// People for the searches: under ou=people a few with varied attributes, under ou=many
// 150 alike, one level below the suffix.
std::string FixtureLdif() {
  // The counts in the tests follow from these entries. Directly under ou=people there are six with
  // a cn, three with a fax number (John, Fay, Long Memo), two with mail (John, Mary) and three
  // with a company (John, Carl, Fay). An entry added or changed here shifts those numbers.
  std::string ldif =
      "dn: ou=people,dc=example,dc=com\nobjectClass: organizationalUnit\nou: people\n\n"
      "dn: cn=John Smith,ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: John Smith\nsn: Smith\n"
      "facsimileTelephoneNumber: 0311112222\nfacsimileTelephoneNumber: 0311113333\nmail: john@example.com\n"
      "o: Acme\ndescription: Sales\ndisplayName: Johnny\n\n"
      "dn: cn=Mary Mail,ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: Mary Mail\nsn: Mail\n"
      "mail: mary@example.com\nmail: mary2@example.com\n\n"
      "dn: cn=Carl Company,ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: Carl Company\n"
      "sn: Company\no: Smithworks\ndescription: smith memo\n\n"
      "dn: cn=Fay Fax,ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: Fay Fax\nsn: Fax\n"
      "facsimileTelephoneNumber: 0455556666\no: Faxworks\n\n"
      "dn: cn=Long Memo,ou=people,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: Long Memo\nsn: Memo\n"
      "facsimileTelephoneNumber: 0577778888\ndescription: " +
      std::string(70000, 'x') +
      "\ndescription: short memo\n\n"
      "dn: sn=Nameless,ou=people,dc=example,dc=com\nobjectClass: person\nsn: Nameless\ncn: Nameless\n\n"
      "dn: ou=many,dc=example,dc=com\nobjectClass: organizationalUnit\nou: many\n\n";
  // 150 entries are more than the 100 results the default settings allow, so a search here runs
  // into the size limit. Counting from 1000 keeps the numbers at four digits: the first entry is
  // "Bulk 1000" with fax "061000", the last "Bulk 1149" with "061149".
  for (int i = 0; i < 150; ++i) {
    const std::string n = std::to_string(1000 + i);
    ldif += "dn: cn=Bulk " + n + ",ou=many,dc=example,dc=com\nobjectClass: inetOrgPerson\ncn: Bulk " + n +
            "\nsn: Bulk\nfacsimileTelephoneNumber: 06" + n + "\n\n";
  }
  return ldif;
}

// What `session` finds for `keyword` in `kind`, in the server's order (nothing found: no
// records); the search must succeed.
std::vector<LdapEntry> Found(LdapSession& session, std::u16string_view keyword, int kind) {
  // Find leaves the pointer null when nothing matches, so the loop tests it before asking for a
  // size. The records are copied out because the array is freed when this function returns.
  std::unique_ptr<LdapEntryArray> out;
  EXPECT_EQ(session.Find(keyword, kind, &out), LDAPCODE_OK);
  std::vector<LdapEntry> records;
  for (std::size_t i = 0; out && i < out->GetSize(); ++i) records.push_back(out->GetAt(i));
  return records;
}

// Keeps order and duplicates: an entry that gave two records appears twice, and some tests count
// on that.
std::vector<std::u16string> Names(const std::vector<LdapEntry>& records) {
  std::vector<std::u16string> names;
  for (const LdapEntry& record : records) names.push_back(record.name);
  return names;
}

class LdapSessionTest : public ::testing::Test {
 protected:
  // One server serves the whole suite, since starting and filling slapd for each test would be
  // slow. Tests must therefore leave it running and its directory unchanged.
  static void SetUpTestSuite() { s_slapd = qmtest::StartSuiteSlapd(FixtureLdif()); }
  static void TearDownTestSuite() { s_slapd.reset(); }

  // A fatal failure here keeps the test body from running, so the tests can use s_slapd without
  // checking it for null.
  void SetUp() override { ASSERT_TRUE(s_slapd != nullptr && s_slapd->Running()); }

  // Settings for the test server, searching ou=people one level down.
  static LDAPSETTINGS Settings(std::u16string_view baseDn = u"ou=people,dc=example,dc=com") {
    // What a test does not set comes from the defaults: no logon, a one-level search and at most
    // 100 results.
    LDAPSETTINGS settings = DefaultLdapSettings();
    SetLdapText(settings.server, SlapdProcess::Host());
    settings.port = s_slapd->Port();
    SetLdapText(settings.baseDn, baseDn);
    return settings;
  }

  // Connects and binds `session`; both must succeed.
  static void Open(LdapSession& session, const LDAPSETTINGS& settings) {
    // A failed ASSERT returns from Open alone. The calling test is marked as failed but goes on
    // with a session that may not be bound.
    ASSERT_EQ(session.Connect(&settings), LDAPCODE_OK);
    ASSERT_EQ(session.Bind(), LDAPCODE_OK);
  }

  qm::test::TempRoot m_root;
  static inline std::unique_ptr<SlapdProcess> s_slapd;
};

// A star is added at each end that lacks one and stars inside stay, so "sm*th" becomes "*sm*th*".
// A lone "*" already counts as both ends and is not doubled.
TEST(LdapSessionStaticTest, AddWildcards) {
  const struct {
    std::u16string keyword, pattern;
  } cases[] = {
      {u"smith", u"*smith*"},   {u"*smith", u"*smith*"}, {u"smith*", u"*smith*"},
      {u"*smith*", u"*smith*"}, {u"sm*th", u"*sm*th*"},  {u"*", u"*"},
      {u"**", u"**"},           {u"a", u"*a*"},
  };
  // The keyword's length labels a failure, because a narrow stream cannot print char16_t strings.
  for (const auto& c : cases) EXPECT_EQ(LdapSession::AddWildcards(c.keyword), c.pattern) << c.keyword.size();
}

// The name is searched for all these kinds. The fax kinds and contacts add the fax number, kind 8
// adds the mail address instead, and the PC-Fax kind adds company and memo to name and fax.
TEST(LdapSessionStaticTest, BuildFilterByKind) {
  const LDAPSETTINGS defaults = DefaultLdapSettings();
  const struct {
    int kind;
    std::u16string filter;
  } cases[] = {
      {IMPKIND_FAX, u"(|(cn=*smith*)(facsimileTelephoneNumber=*smith*))"},
      {IMPKIND_FAXONLY, u"(|(cn=*smith*)(facsimileTelephoneNumber=*smith*))"},
      {IMPKIND_CONTACT, u"(|(cn=*smith*)(facsimileTelephoneNumber=*smith*))"},
      {IMPKIND_EMAILONLY, u"(|(cn=*smith*)(mail=*smith*))"},
      {IMPKIND_PCFAX, u"(|(cn=*smith*)(facsimileTelephoneNumber=*smith*)(o=*smith*)(description=*smith*))"},
  };
  for (const auto& c : cases) EXPECT_EQ(LdapSession::BuildFilter(defaults, u"*smith*", c.kind), c.filter) << c.kind;

  // All five attribute names come from the settings; none may be fixed in the filter code.
  LDAPSETTINGS custom = DefaultLdapSettings();
  SetLdapText(custom.nameAttr, u"displayName");
  SetLdapText(custom.faxAttr, u"fax");
  SetLdapText(custom.mailAttr, u"email");
  SetLdapText(custom.companyAttr, u"company");
  SetLdapText(custom.memoAttr, u"info");
  EXPECT_EQ(LdapSession::BuildFilter(custom, u"*", IMPKIND_EMAILONLY), u"(|(displayName=*)(email=*))");
  EXPECT_EQ(LdapSession::BuildFilter(custom, u"*a)(b*", IMPKIND_PCFAX),
            u"(|(displayName=*a)(b*)(fax=*a)(b*)(company=*a)(b*)(info=*a)(b*))");
}

TEST(LdapSessionStaticTest, ConnectRefusesMissingSettingsAndUrlChangingNames) {
  // One session is used for all the refusals, so each failed Connect must leave it unconnected and
  // ready for the next try.
  LdapSession session;
  EXPECT_EQ(session.Connect(nullptr), LDAPCODE_NO_INPUT);
  EXPECT_FALSE(session.IsConnected());
  // Besides characters with a meaning in a URL, brackets are refused when one is missing or when
  // they hold a plain name. The next test shows that "[::1]" is accepted, and so is the same
  // address without brackets.
  for (const std::u16string server : {u"host/x", u"host?x", u"host#x", u"user@host", u"two hosts", u"a,b", u"host%2f",
                                      u"ho\tst", u"[host]", u"[::1", u"host]"}) {
    LDAPSETTINGS settings = DefaultLdapSettings();
    SetLdapText(settings.server, server);
    EXPECT_EQ(session.Connect(&settings), LDAPCODE_INIT_FAILED) << server.size();
    EXPECT_FALSE(session.IsConnected());
  }
}

TEST(LdapSessionStaticTest, ConnectMakesNoConnectionYet) {
  // The connection is made at the bind, so a name no server answers to still connects.
  for (const std::u16string server : {u"ldap.invalid", u"127.0.0.1", u"::1", u"[::1]"}) {
    LDAPSETTINGS settings = DefaultLdapSettings();
    SetLdapText(settings.server, server);
    LdapSession session;
    EXPECT_EQ(session.Connect(&settings), LDAPCODE_OK) << server.size();
    EXPECT_TRUE(session.IsConnected());
    EXPECT_FALSE(session.IsBound());
    // Unbind also ends a session that was connected but not bound.
    session.Unbind();
    EXPECT_FALSE(session.IsConnected());
  }
}

TEST(LdapSessionStaticTest, NothingListeningIsServerDown) {
  for (const int ssl : {0, 1}) {
    LDAPSETTINGS settings = DefaultLdapSettings();
    SetLdapText(settings.server, u"127.0.0.1");
    // A port that was free a moment ago, so the connection is refused at once instead of waiting
    // for a time-out.
    settings.port = qmtest::FreeLoopbackPort();
    settings.ssl = ssl;
    LdapSession session;
    ASSERT_EQ(session.Connect(&settings), LDAPCODE_OK);
    EXPECT_EQ(session.Bind(), LDAPCODE_SERVER_DOWN) << ssl;
    EXPECT_FALSE(session.IsBound());
    // A failed bind does not undo the Connect: the session stays connected until Unbind.
    EXPECT_TRUE(session.IsConnected());
    session.Unbind();
  }
}

TEST(LdapSessionStaticTest, SearchWithoutConnectionFails) {
  LdapSession session;
  std::unique_ptr<LdapEntryArray> out;
  EXPECT_EQ(session.Find(u"smith", IMPKIND_FAX, &out), LDAPCODE_SEARCH_FAILED);
  EXPECT_EQ(out, nullptr);
  // Both outputs start with values the call must overwrite. Without a connection the count becomes
  // 0 and the code tells why, so a caller can tell this from a search that matched nothing.
  int count = -1;
  WORD code = 0;
  EXPECT_EQ(session.CountEntries(u"cn", &count, &code), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(code, LDAPCODE_SEARCH_FAILED);
}

TEST_F(LdapSessionTest, AnonymousBind) {
  LdapSession session;
  const LDAPSETTINGS settings = Settings();
  ASSERT_EQ(session.Connect(&settings), LDAPCODE_OK);
  EXPECT_EQ(session.Bind(), LDAPCODE_OK);
  EXPECT_TRUE(session.IsBound());
  session.Unbind();
  // Unbind clears both states, so the session needs a new Connect before it can bind again.
  EXPECT_FALSE(session.IsConnected());
  EXPECT_FALSE(session.IsBound());
}

TEST_F(LdapSessionTest, SimpleBindWithTheStoredPassword) {
  // A wrong password, an unknown user and a name that is no DN at all give the same code, so the
  // caller cannot tell them apart by it.
  const struct {
    std::u16string user, password;
    int code;
  } cases[] = {
      {SlapdProcess::BindDn(), SlapdProcess::BindPassword(), LDAPCODE_OK},
      {SlapdProcess::BindDn(), u"wrong", LDAPCODE_BIND_FAILED},
      {SlapdProcess::BindDn(), u"", LDAPCODE_BIND_FAILED},  // an unauthenticated bind is refused
      {u"cn=nobody,dc=example,dc=com", u"x", LDAPCODE_BIND_FAILED},
      {u"not a dn", u"x", LDAPCODE_BIND_FAILED},
  };
  for (const auto& c : cases) {
    LDAPSETTINGS settings = Settings();
    settings.authRequired = 1;
    SetLdapText(settings.user, c.user);
    // The password goes in through SetLdapPassword and not as plain text; the test after this one
    // covers a field holding plain characters.
    ASSERT_TRUE(SetLdapPassword(settings, c.password));
    LdapSession session;
    ASSERT_EQ(session.Connect(&settings), LDAPCODE_OK);
    EXPECT_EQ(session.Bind(), c.code) << c.password.size();
    EXPECT_EQ(session.IsBound(), c.code == LDAPCODE_OK);
    session.Unbind();
  }
}

TEST_F(LdapSessionTest, LegacyPlainPasswordBinds) {
  LDAPSETTINGS settings = Settings();
  settings.authRequired = 1;
  SetLdapText(settings.user, SlapdProcess::BindDn());
  const std::u16string password = SlapdProcess::BindPassword();
  // Puts the bare characters into the field, bypassing SetLdapPassword, as settings with an
  // unencoded password hold them. The size is in bytes, hence the factor, and no terminator is
  // copied: what follows the password is whatever DefaultLdapSettings left there.
  std::memcpy(settings.password, password.data(), password.size() * sizeof(char16_t));
  LdapSession session;
  Open(session, settings);
}

TEST_F(LdapSessionTest, NegotiatedLogonTheServerCannotDoIsRefused) {
  LDAPSETTINGS settings = Settings();
  settings.authRequired = 1;
  settings.secureAuth = 1;
  SetLdapText(settings.user, u"someone");
  ASSERT_TRUE(SetLdapPassword(settings, u"secret"));
  LdapSession session;
  ASSERT_EQ(session.Connect(&settings), LDAPCODE_OK);
  // The server was reached and the logon did not succeed, so the code is the one for a failed bind
  // and not the one for an unreachable server.
  EXPECT_EQ(session.Bind(), LDAPCODE_BIND_FAILED);
  EXPECT_FALSE(session.IsBound());
}

TEST_F(LdapSessionTest, SslToAPlainServerDoesNotBind) {
  LDAPSETTINGS settings = Settings();
  settings.ssl = 1;
  LdapSession session;
  ASSERT_EQ(session.Connect(&settings), LDAPCODE_OK);
  // The port speaks plain LDAP, so the TLS handshake cannot complete. The test leaves open which
  // error that gives and asks just that the session is not bound.
  EXPECT_NE(session.Bind(), LDAPCODE_OK);
  EXPECT_FALSE(session.IsBound());
}

TEST_F(LdapSessionTest, FindNeedsKeywordAndOutput) {
  LdapSession session;
  // The session is bound first, so the refusals below come from the arguments and not from a
  // missing connection.
  Open(session, Settings());
  std::unique_ptr<LdapEntryArray> out;
  EXPECT_EQ(session.Find(u"", IMPKIND_FAX, &out), LDAPCODE_NO_INPUT);
  EXPECT_EQ(session.Find(u"smith", IMPKIND_FAX, nullptr), LDAPCODE_NO_INPUT);
  EXPECT_EQ(out, nullptr);
}

TEST_F(LdapSessionTest, MissingBaseDnAndMalformedFilterLeaveTheOutputAlone) {
  LdapSession missing;
  // A base DN that does not exist goes unnoticed by Connect and Bind; it shows up at the first
  // search.
  Open(missing, Settings(u"ou=nowhere,dc=example,dc=com"));
  // An array set up beforehand, whose address is compared after each call, shows whether Find
  // replaced or cleared the output. Callers can rely on Find leaving it alone when it has no
  // records to give.
  auto untouched = std::make_unique<LdapEntryArray>();
  LdapEntryArray* const before = untouched.get();
  EXPECT_EQ(missing.Find(u"smith", IMPKIND_FAX, &untouched), LDAPCODE_NO_SUCH_OBJECT);
  EXPECT_EQ(untouched.get(), before);

  LdapSession session;
  Open(session, Settings());
  EXPECT_EQ(session.Find(u"(", IMPKIND_FAX, &untouched), LDAPCODE_FILTER_ERROR);
  EXPECT_EQ(untouched.get(), before);
  // Nothing found is success with the output left alone.
  EXPECT_EQ(session.Find(u"zzzz-none", IMPKIND_FAX, &untouched), LDAPCODE_OK);
  EXPECT_EQ(untouched.get(), before);
}

TEST_F(LdapSessionTest, KeywordMayCarryFilterSyntax) {
  LdapSession session;
  Open(session, Settings());
  // "*John*)(cn=*Fay*" widens the name alternative to a second name.
  const std::vector<std::u16string> names = Names(Found(session, u"John*)(cn=*Fay", IMPKIND_FAX));
  EXPECT_EQ(std::count(names.begin(), names.end(), u"Fay Fax"), 1);
  // John has two fax numbers and each gives a record, hence two; Fay has one.
  EXPECT_EQ(std::count(names.begin(), names.end(), u"John Smith"), 2);
}

// Stands between the client and slapd on a loopback port of its own and passes every
// message on, except that from the server it holds back the end of each search, as a
// server does that falls silent after sending some entries.
class SilentAfterEntriesProxy {
 public:
  // Sets up everything on the calling thread, so Port() is valid once the constructor returns and
  // a client that connects early waits in the listen backlog.
  explicit SilentAfterEntriesProxy(int serverPort) : m_serverPort(serverPort) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The address leaves the port at zero, so the system picks a free one; getsockname reads it
    // back into the same structure.
    socklen_t length = sizeof address;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 1);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    ::pipe2(m_stop, O_CLOEXEC);
    // The thread starts last, because Run uses the listener and the stop pipe at once.
    m_thread = std::thread([this] { Run(); });
  }
  ~SilentAfterEntriesProxy() {
    ::write(m_stop[1], "x", 1);
    // The byte written to the pipe wakes whichever poll the thread is in. The join must come
    // before the closing, or the thread could still be using descriptors that are gone, or reused
    // by something else.
    m_thread.join();
    for (int fd : {m_listener, m_stop[0], m_stop[1]}) ::close(fd);
  }
  int Port() const { return m_port; }

 private:
  // The tag of the message that ends a search in LDAP: application class (0x40), constructed
  // (0x20), number 5.
  static constexpr unsigned char kSearchResultDone = 0x65;

  // Serves a single client and then ends. A byte in the stop pipe ends the wait even if no client
  // comes, so the destructor does not hang.
  void Run() {
    pollfd waiting[2] = {{m_listener, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    if (::poll(waiting, 2, -1) <= 0 || waiting[1].revents != 0) return;
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(m_serverPort));
    // The connection to slapd is opened once a client is there. If it fails, the client is just
    // closed and sees a lost connection.
    if (client >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      Pump(client, server);
    }
    if (client >= 0) ::close(client);
    ::close(server);
  }

  // Relays until either side closes, a write falls short or the stop pipe has data. Client bytes
  // pass through unread; server bytes are gathered first, since dropping a message needs its exact
  // bounds.
  void Pump(int client, int server) {
    std::string fromServer;
    char buffer[65536];
    for (;;) {
      pollfd ends[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
      if (::poll(ends, 3, -1) <= 0 || ends[2].revents != 0) return;
      if (ends[0].revents != 0) {
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0 || ::write(server, buffer, static_cast<std::size_t>(n)) != n) return;
      }
      if (ends[1].revents != 0) {
        const ssize_t n = ::read(server, buffer, sizeof buffer);
        if (n <= 0) return;
        // One read may bring part of a message or several at once, so the bytes are kept until
        // whole messages can be cut off the front.
        fromServer.append(buffer, static_cast<std::size_t>(n));
        ForwardWholeMessages(fromServer, client);
      }
    }
  }

  // Sends on each whole message at the front of `pending` but the ends of searches.
  static void ForwardWholeMessages(std::string& pending, int client) {
    // Sends or drops one message per round and stops when the rest is incomplete; that rest waits
    // in `pending` for the next read.
    for (;;) {
      const std::optional<std::size_t> size = MessageSize(pending);
      if (!size || pending.size() < *size) return;
      if (OperationOf(pending) != kSearchResultDone) ::write(client, pending.data(), *size);
      // The held-back message is erased too; otherwise it would stay at the front and block all
      // that follows.
      pending.erase(0, *size);
    }
  }

  // The length of the BER element at the front of `bytes` with its tag and length octets.
  static std::optional<std::size_t> MessageSize(std::string_view bytes) {
    // The tag and the first length octet must be there before anything can be said; an empty
    // result means "wait for more bytes".
    if (bytes.size() < 2) return std::nullopt;
    const auto first = static_cast<unsigned char>(bytes[1]);
    // Short form: the octet is the length itself. 30 0C gives 2 + 12 = 14 bytes in all.
    if (first < 0x80) return 2 + first;
    // Long form: the low seven bits tell how many length octets follow, highest first. 30 82 01 00
    // has two, which make 256, so the element takes 2 + 2 + 256 = 260 bytes.
    const std::size_t octets = first & 0x7F;
    if (bytes.size() < 2 + octets) return std::nullopt;
    std::size_t length = 0;
    for (std::size_t i = 0; i < octets; ++i) length = length << 8 | static_cast<unsigned char>(bytes[2 + i]);
    return 2 + octets + length;
  }

  // The protocol operation's tag: after the message's header and its message id.
  static unsigned char OperationOf(std::string_view message) {
    // Needs a whole message, which ForwardWholeMessages ensures. In 30 0C 02 01 02 65 the header
    // ends at index 2, where the message id starts; its length at index 3 is 1, so `at` moves on
    // by 2 + 1 to index 5 and finds 0x65. A message that ends before that gives 0, which is not
    // the tag held back.
    const auto first = static_cast<unsigned char>(message[1]);
    std::size_t at = 2 + (first < 0x80 ? 0 : (first & 0x7F));
    at += 2 + static_cast<unsigned char>(message[at + 1]);  // INTEGER tag, length, value
    return at < message.size() ? static_cast<unsigned char>(message[at]) : 0;
  }

  int m_serverPort;
  int m_listener = -1;
  int m_port = 0;
  // The thread polls the first end; the destructor writes to the second.
  int m_stop[2] = {-1, -1};
  std::thread m_thread;
};

// A server that falls silent after some entries ends the search at the settings' time:
// the entries received are kept, and the count says the time ran out.
TEST_F(LdapSessionTest, ASearchEndedByTheTimeLimitKeepsTheEntriesReceived) {
  // Declared before the session, so it is destroyed after it and the session never outlives its
  // connection's other end.
  SilentAfterEntriesProxy proxy(s_slapd->Port());
  LDAPSETTINGS settings = Settings();
  settings.port = proxy.Port();
  // The proxy withholds the end of the search, so this one second is what ends each search below.
  settings.seconds = 1;
  LdapSession session;
  Open(session, settings);
  std::unique_ptr<LdapEntryArray> out;
  EXPECT_EQ(session.Find(u"smith", IMPKIND_FAX, &out), LDAPCODE_OK);
  ASSERT_NE(out, nullptr);
  // "smith" matches John by name, and his two fax numbers give two records. Carl's company
  // contains it too, but this kind does not search the company.
  EXPECT_EQ(out->GetSize(), 2u);
  int count = 0;
  WORD code = 0;
  // All six entries with a cn arrived, so the count is complete; the code still reports the time
  // limit, because the end of the search did not come.
  EXPECT_EQ(session.CountEntries(u"cn", &count, &code), 6);
  EXPECT_EQ(code, LDAPCODE_TIME_LIMIT);
  session.Unbind();
}

TEST_F(LdapSessionTest, SizeLimitedSearchStillGivesTheEntriesReceived) {
  LdapSession session;
  Open(session, Settings(u"ou=many,dc=example,dc=com"));
  // Found expects LDAPCODE_OK, so Find treats a search cut off at the limit as a success and does
  // not tell the caller that more entries exist. CountEntries below does report it.
  const std::vector<LdapEntry> found = Found(session, u"Bulk", IMPKIND_FAX);
  EXPECT_EQ(found.size(), 100u);
  // The test does not ask which 100 of the 150 came, only that each name goes with its own fax:
  // "Bulk 1007" must carry "061007".
  for (const LdapEntry& record : found) {
    EXPECT_EQ(record.name.substr(0, 5), u"Bulk ");
    EXPECT_EQ(record.fax, u"06" + record.name.substr(5));
  }

  int count = 0;
  WORD code = 0;
  EXPECT_EQ(session.CountEntries(u"facsimileTelephoneNumber", &count, &code), 100);
  EXPECT_EQ(count, 100);
  EXPECT_EQ(code, LDAPCODE_SIZE_LIMIT);
}

TEST_F(LdapSessionTest, CountEntries) {
  LDAPSETTINGS settings = Settings();
  // Well above the number of entries, so no limit cuts the counts.
  settings.maxResults = 999;
  LdapSession session;
  Open(session, settings);
  // Entries are counted, not values: John's two fax numbers count once, which makes three for the
  // fax attribute, and Mary's two addresses count once as well.
  const struct {
    std::u16string attribute;
    int count;
    WORD code;
  } cases[] = {
      {u"facsimileTelephoneNumber", 3, LDAPCODE_OK},
      {u"mail", 2, LDAPCODE_OK},
      {u"cn", 6, LDAPCODE_OK},
      {u"o", 3, LDAPCODE_OK},
      {u"telexNumber", 0, LDAPCODE_OK},
      {u"(", 0, LDAPCODE_SEARCH_FAILED},  // a malformed filter is no filter error here
  };
  for (const auto& c : cases) {
    // Marker values, to prove that both outputs are written even when the count is 0 or the search
    // fails.
    int count = -1;
    WORD code = 99;
    EXPECT_EQ(session.CountEntries(c.attribute, &count, &code), c.count) << c.attribute.size();
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(code, c.code);
  }

  LDAPSETTINGS wide = Settings(u"dc=example,dc=com");
  wide.maxResults = 999;
  LdapSession oneLevel;
  Open(oneLevel, wide);
  // One level below the suffix are the organizational units, which have no fax number. Both
  // outputs may be null when just the return value is wanted.
  EXPECT_EQ(oneLevel.CountEntries(u"facsimileTelephoneNumber", nullptr, nullptr), 0);
  wide.subtree = 1;
  LdapSession subtree;
  Open(subtree, wide);
  // The three from ou=people and the 150 from ou=many.
  EXPECT_EQ(subtree.CountEntries(u"facsimileTelephoneNumber", nullptr, nullptr), 153);

  LdapSession missing;
  Open(missing, Settings(u"ou=nowhere,dc=example,dc=com"));
  WORD code = 0;
  EXPECT_EQ(missing.CountEntries(u"cn", nullptr, &code), 0);
  EXPECT_EQ(code, LDAPCODE_NO_SUCH_OBJECT);
}

TEST_F(LdapSessionTest, RecordsByKind) {
  LdapSession session;
  Open(session, Settings());
  const auto find = [&](std::u16string_view keyword, int kind) { return Found(session, keyword, kind); };

  // Two fax numbers and one address: two records, the second without an address.
  std::vector<LdapEntry> john = find(u"John", IMPKIND_CONTACT);
  // Values are paired by position: the first fax goes with the first address, and a value that is
  // missing at a position is left empty.
  ASSERT_EQ(john.size(), 2u);
  EXPECT_EQ(john[0].name, u"John Smith");
  EXPECT_EQ(john[0].fax, u"0311112222");
  EXPECT_EQ(john[0].mail, u"john@example.com");
  EXPECT_EQ(john[1].fax, u"0311113333");
  EXPECT_EQ(john[1].mail, u"");
  EXPECT_EQ(john[0].company, u"");  // company and memo only for the PC-Fax book

  std::vector<LdapEntry> pcFax = find(u"John", IMPKIND_PCFAX);
  ASSERT_EQ(pcFax.size(), 2u);
  // Company and memo are not paired that way: John has one of each, yet his second record carries
  // them as well.
  EXPECT_EQ(pcFax[1].company, u"Acme");
  EXPECT_EQ(pcFax[1].memo, u"Sales");
  EXPECT_EQ(pcFax[1].mail, u"");

  // Kind 8 takes addresses only; two addresses give two records.
  std::vector<LdapEntry> mary = find(u"Mary", IMPKIND_EMAILONLY);
  ASSERT_EQ(mary.size(), 2u);
  EXPECT_EQ(mary[0].mail, u"mary@example.com");
  EXPECT_EQ(mary[1].mail, u"mary2@example.com");
  EXPECT_EQ(mary[0].fax, u"");

  // Without a fax number an entry gives nothing for the fax kinds, even with an address.
  for (const int kind : {IMPKIND_FAX, IMPKIND_PCFAX, IMPKIND_FAXONLY}) {
    EXPECT_TRUE(find(u"Mary", kind).empty()) << kind;
  }
  // Kind 2 matches the company and the memo, but an entry without fax gives nothing.
  std::unique_ptr<LdapEntryArray> none;
  // "Smithworks" matches Carl's company, but Carl has no fax number. The search succeeds with no
  // records, so the output stays null.
  EXPECT_EQ(session.Find(u"Smithworks", IMPKIND_PCFAX, &none), LDAPCODE_OK);
  EXPECT_EQ(none, nullptr);
  std::vector<LdapEntry> byCompany = find(u"Faxworks", IMPKIND_PCFAX);
  ASSERT_EQ(byCompany.size(), 1u);
  EXPECT_EQ(byCompany[0].name, u"Fay Fax");
  EXPECT_EQ(byCompany[0].company, u"Faxworks");
  // The same keyword that found Fay by her company above finds nothing here, since this kind
  // searches name and fax number alone.
  EXPECT_TRUE(find(u"Faxworks", IMPKIND_FAX).empty());
  // Kind 12 searches the fax attribute: an address as keyword finds nothing.
  EXPECT_TRUE(find(u"mary@", IMPKIND_CONTACT).empty());
  // Other kinds read no numbers and give nothing.
  EXPECT_TRUE(find(u"John", 0).empty());
}

TEST_F(LdapSessionTest, StarWithKindEightTakesEveryEntryWithAnAddress) {
  LdapSession session;
  Open(session, Settings());
  // The lone star matches all the entries, as each has a cn. Those without an address give no
  // record, which leaves John once and Mary twice.
  std::vector<std::u16string> names = Names(Found(session, u"*", IMPKIND_EMAILONLY));
  std::sort(names.begin(), names.end());  // in the server's order, which is its own
  EXPECT_EQ(names, (std::vector<std::u16string>{u"John Smith", u"Mary Mail", u"Mary Mail"}));
}

TEST_F(LdapSessionTest, AttributeNamesMatchRegardlessOfCase) {
  // The directory spells its attributes "cn" and "displayName"; the settings spell them
  // otherwise.
  LDAPSETTINGS settings = Settings();
  // Two things have to ignore case here: the server's search, and the lookup of the returned
  // attributes by the names in the settings.
  SetLdapText(settings.nameAttr, u"CN");
  SetLdapText(settings.faxAttr, u"FACSIMILETELEPHONENUMBER");
  LdapSession session;
  Open(session, settings);
  const std::vector<LdapEntry> fay = Found(session, u"Fay", IMPKIND_FAX);
  ASSERT_EQ(fay.size(), 1u);
  EXPECT_EQ(fay[0].name, u"Fay Fax");
  EXPECT_EQ(fay[0].fax, u"0455556666");

  // John alone has a displayName, "Johnny", which differs from his cn, so the name in the record
  // shows which attribute was read.
  SetLdapText(settings.nameAttr, u"displayname");
  LdapSession display;
  Open(display, settings);
  const std::vector<LdapEntry> johnny = Found(display, u"Johnny", IMPKIND_FAX);
  ASSERT_FALSE(johnny.empty());
  EXPECT_EQ(johnny[0].name, u"Johnny");
}

TEST_F(LdapSessionTest, ValuesOfAbsurdSizeAreSkipped) {
  LdapSession session;
  Open(session, Settings());
  const std::vector<LdapEntry> found = Found(session, u"Long Memo", IMPKIND_PCFAX);
  // The memo of 70000 characters is passed over and the entry's second description takes its
  // place. The oversized value must not cost the entry its record or its fax number.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].fax, u"0577778888");
  EXPECT_EQ(found[0].memo, u"short memo");
}

TEST_F(LdapSessionTest, SecondConnectReplacesTheFirst) {
  LdapSession session;
  const LDAPSETTINGS missing = Settings(u"ou=nowhere,dc=example,dc=com");
  Open(session, missing);
  // Opened again without an Unbind in between. The first settings point to a base that does not
  // exist, so a successful search proves that the second ones are in use.
  Open(session, Settings());
  std::unique_ptr<LdapEntryArray> out;
  EXPECT_EQ(session.Find(u"Fay", IMPKIND_FAX, &out), LDAPCODE_OK);
  EXPECT_NE(out, nullptr);
}

TEST_F(LdapSessionTest, ScopeFollowsTheSubtreeSetting) {
  LDAPSETTINGS settings = Settings(u"dc=example,dc=com");
  std::unique_ptr<LdapEntryArray> out;
  {
    // Fay is two levels below the suffix, so a one-level search from there cannot reach her.
    LdapSession oneLevel;
    Open(oneLevel, settings);
    EXPECT_EQ(oneLevel.Find(u"Fay", IMPKIND_FAX, &out), LDAPCODE_OK);
    EXPECT_EQ(out, nullptr);
  }
  settings.subtree = 1;
  LdapSession subtree;
  Open(subtree, settings);
  EXPECT_EQ(Names(Found(subtree, u"Fay", IMPKIND_FAX)), std::vector<std::u16string>{u"Fay Fax"});
}

TEST_F(LdapSessionTest, ReferralsAreFollowedOnlyWhenAsked) {
  // A second directory whose ou=elsewhere refers to the people of the first.
  SlapdProcess referring;
  // The reference holds the port of the suite's server, which is known only at run time.
  ASSERT_TRUE(
      referring.Start("dn: ou=elsewhere,dc=example,dc=com\nobjectClass: referral\n"
                      "objectClass: extensibleObject\nou: elsewhere\nref: ldap://127.0.0.1:" +
                      std::to_string(s_slapd->Port()) + "/ou=people,dc=example,dc=com\n"))
      << referring.Log();
  const struct {
    // With referrals off, the base itself is just a pointer elsewhere, so the search fails instead
    // of succeeding with no entries.
    int referrals, hopLimit;
    bool found;
  } cases[] = {{1, 3, true}, {0, 3, false}};
  for (const auto& c : cases) {
    LDAPSETTINGS settings = Settings(u"ou=elsewhere,dc=example,dc=com");
    // Settings() fills in the suite's server, so the port must be replaced or the search would go
    // to the wrong directory.
    settings.port = referring.Port();
    settings.referrals = c.referrals;
    settings.hopLimit = c.hopLimit;
    LdapSession session;
    Open(session, settings);
    std::unique_ptr<LdapEntryArray> out;
    const int code = session.Find(u"Fay", IMPKIND_FAX, &out);
    EXPECT_EQ(code, c.found ? LDAPCODE_OK : LDAPCODE_SEARCH_FAILED) << c.referrals << c.hopLimit;
    EXPECT_EQ(out != nullptr, c.found) << c.referrals << c.hopLimit;
  }
}

TEST_F(LdapSessionTest, ServerGoneAfterBindFailsTheSearch) {
  // A server of its own, because stopping the shared one would make the remaining tests of the
  // suite fail.
  SlapdProcess own;
  ASSERT_TRUE(own.Start("")) << own.Log();
  LDAPSETTINGS settings = Settings(u"dc=example,dc=com");
  settings.port = own.Port();
  LdapSession session;
  Open(session, settings);
  own.Stop();
  std::unique_ptr<LdapEntryArray> out;
  // A server lost after the bind gives the general search error, not the LDAPCODE_SERVER_DOWN that
  // an unreachable server gives at the bind.
  EXPECT_EQ(session.Find(u"x", IMPKIND_FAX, &out), LDAPCODE_SEARCH_FAILED);
  EXPECT_EQ(out, nullptr);
}

}  // namespace

namespace {

// The library-wide TLS options that a test changes, restored afterwards.
class ScopedGlobalTls {
 public:
  ScopedGlobalTls() {
    // A null handle addresses the library-wide options. The file name comes back as an allocated
    // copy that this object owns and frees in the destructor.
    ldap_get_option(nullptr, LDAP_OPT_X_TLS_CACERTFILE, &m_caFile);
    ldap_get_option(nullptr, LDAP_OPT_X_TLS_REQUIRE_CERT, &m_requireCert);
  }
  ~ScopedGlobalTls() {
    // The name must be set back before it is freed, since the call reads the string.
    ldap_set_option(nullptr, LDAP_OPT_X_TLS_CACERTFILE, m_caFile);
    ldap_set_option(nullptr, LDAP_OPT_X_TLS_REQUIRE_CERT, &m_requireCert);
    if (m_caFile != nullptr) ldap_memfree(m_caFile);
  }
  // A copy would free the same string twice and restore the options a second time.
  ScopedGlobalTls(const ScopedGlobalTls&) = delete;
  ScopedGlobalTls& operator=(const ScopedGlobalTls&) = delete;

  static void TrustOnly(const std::filesystem::path& caFile) {
    ldap_set_option(nullptr, LDAP_OPT_X_TLS_CACERTFILE, caFile.c_str());
  }
  // The option takes a pointer to an int, so the address of the parameter is passed; it needs to
  // last just for the call.
  static void RequireCert(int level) { ldap_set_option(nullptr, LDAP_OPT_X_TLS_REQUIRE_CERT, &level); }

 private:
  char* m_caFile = nullptr;
  int m_requireCert = LDAP_OPT_X_TLS_DEMAND;
};

// The same directory as above, served over TLS as well. Each test gets a new fixture object, so
// m_tls saves the options before the test body and restores them after it, even when an ASSERT
// ends the body early.
class LdapTlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_slapd = qmtest::StartSuiteSlapd(FixtureLdif(), true); }
  static void TearDownTestSuite() { s_slapd.reset(); }
  void SetUp() override { ASSERT_TRUE(s_slapd != nullptr && s_slapd->Running()); }

  // The server name is a parameter because the certificate is checked against it: two names may
  // reach the same machine and just one of them be accepted.
  static LDAPSETTINGS Settings(std::u16string_view server) {
    LDAPSETTINGS settings = DefaultLdapSettings();
    SetLdapText(settings.server, server);
    // The TLS listener has a port of its own, apart from the plain one.
    settings.port = s_slapd->TlsPort();
    settings.ssl = 1;
    SetLdapText(settings.baseDn, u"ou=people,dc=example,dc=com");
    return settings;
  }

  qm::test::TempRoot m_root;
  ScopedGlobalTls m_tls;
  static inline std::unique_ptr<SlapdProcess> s_slapd;
};

TEST_F(LdapTlsTest, TrustedServerAnswersOverSsl) {
  // The test authority is made known before the session connects; without it the certificate would
  // be refused, as the next test shows.
  ScopedGlobalTls::TrustOnly(s_slapd->CaFile());
  LDAPSETTINGS settings = Settings(SlapdProcess::Host());
  settings.authRequired = 1;
  SetLdapText(settings.user, SlapdProcess::BindDn());
  ASSERT_TRUE(SetLdapPassword(settings, SlapdProcess::BindPassword()));
  LdapSession session;
  ASSERT_EQ(session.Connect(&settings), LDAPCODE_OK);
  ASSERT_EQ(session.Bind(), LDAPCODE_OK);
  const std::vector<LdapEntry> found = Found(session, u"Fay", IMPKIND_FAX);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found[0].fax, u"0455556666");
}

TEST_F(LdapTlsTest, CertificateIsCheckedWhateverTheConfigurationSays) {
  // A configuration that turns checks off does not reach our connections.
  ScopedGlobalTls::RequireCert(LDAP_OPT_X_TLS_NEVER);
  // Each case breaks one thing. The first uses the right name but an authority list without the
  // test's own; the second knows the authority but uses a name the certificate lacks.
  const struct {
    const char* label;
    std::u16string server;
    bool trustTestAuthority;
  } cases[] = {
      {"untrusted authority", SlapdProcess::Host(), false},
      {"name not in the certificate", u"localhost", true},
  };
  for (const auto& c : cases) {
    ScopedGlobalTls::TrustOnly(c.trustTestAuthority ? s_slapd->CaFile() : "/etc/ssl/certs/ca-certificates.crt");
    const LDAPSETTINGS settings = Settings(c.server);
    LdapSession session;
    ASSERT_EQ(session.Connect(&settings), LDAPCODE_OK) << c.label;
    // A refused certificate counts as a server that cannot be reached, not as a failed logon,
    // because the handshake ends before any logon details are sent.
    EXPECT_EQ(session.Bind(), LDAPCODE_SERVER_DOWN) << c.label;
    EXPECT_FALSE(session.IsBound()) << c.label;
  }
}

TEST(LdapSessionStaticTest, UnansweredBindEndsAtTheTimeOut) {
  // A listener that never accepts: the bind gives up after the configured second.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The system completes TCP connections from the backlog without an accept, so the client gets
  // its connection and then waits for an answer that does not come.
  ASSERT_EQ(listen(fd, 1), 0);
  ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  LDAPSETTINGS settings = DefaultLdapSettings();
  SetLdapText(settings.server, SlapdProcess::Host());
  settings.port = ntohs(address.sin_port);
  // The same setting that bounds a search also bounds the bind.
  settings.seconds = 1;
  LdapSession session;
  ASSERT_EQ(session.Connect(&settings), LDAPCODE_OK);
  const int bound = session.Bind();
  EXPECT_NE(bound, LDAPCODE_OK);
  // A server that takes the connection and never answers cannot be reached; the logon
  // details were never refused.
  EXPECT_EQ(bound, LDAPCODE_SERVER_DOWN);
  // The listener stays open until the bind has returned; closed earlier, it would turn the silence
  // under test into a dropped connection.
  close(fd);
}

}  // namespace
