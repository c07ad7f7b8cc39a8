// A real slapd run by a test as a child process on a free loopback port, with a temporary
// configuration and database in a folder of its own that goes away with the object. The
// directory's suffix is "dc=example,dc=com"; its root entry is made by Start, the rest
// comes from the caller's LDIF. Anonymous binds may read everything; BindDn() with
// BindPassword() is the directory's administrator for simple binds. With TLS, slapd also
// answers ldaps on TlsPort() with a certificate for 127.0.0.1 issued by a test authority
// whose certificate is CaFile(); nothing trusts that authority unless a test says so.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/TempRoot.h"

namespace qmtest {

class SlapdProcess {
 public:
  SlapdProcess();
  ~SlapdProcess();  // stops slapd and removes its folder
  SlapdProcess(const SlapdProcess&) = delete;
  SlapdProcess& operator=(const SlapdProcess&) = delete;

  // Loads the root entry and `ldif` (entries below BaseDn(), UTF-8, may be empty) and
  // starts slapd; true once it answers on Port() (and TlsPort()). On false, Log() tells why.
  bool Start(const std::string& ldif, bool withTls = false);
  // Stops slapd at once; Port() then has nothing listening.
  void Stop();

  bool Running() const { return m_pid > 0; }
  int Port() const { return m_port; }
  int TlsPort() const { return m_tlsPort; }
  std::filesystem::path CaFile() const { return Folder() / "ca.crt"; }
  // "127.0.0.1", the host the settings block names.
  static std::u16string Host() { return u"127.0.0.1"; }
  static std::u16string BaseDn() { return u"dc=example,dc=com"; }
  static std::u16string BindDn() { return u"cn=admin,dc=example,dc=com"; }
  static std::u16string BindPassword() { return u"Adm1n-secret"; }
  // What slapadd and slapd wrote to their output.
  std::string Log() const;

 private:
  bool MakeCertificates();
  bool WriteConfig(bool withTls);
  bool Load(const std::string& ldif);
  bool Launch();
  bool WaitUntilAnswering(int port);
  const std::filesystem::path& Folder() const { return m_folder.path(); }

  qm::test::TempDir m_folder{"qm-slapd-"};
  pid_t m_pid = -1;
  int m_port = 0;
  int m_tlsPort = 0;
};

// A slapd shared by the tests of a suite, for its SetUpTestSuite: started with `ldif` (see
// SlapdProcess::Start); one that does not start is reported as a failure with its log.
std::unique_ptr<SlapdProcess> StartSuiteSlapd(const std::string& ldif, bool withTls = false);

// A free TCP port on 127.0.0.1 at the time of the call (nothing listens on it).
int FreeLoopbackPort();

}  // namespace qmtest
