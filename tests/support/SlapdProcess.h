// A real slapd run by a test as a child process on a free loopback port, with a temporary
// configuration and database in a folder of its own that goes away with the object. The
// directory's suffix is "dc=example,dc=com"; its root entry is made by Start, the rest
// comes from the caller's LDIF. Anonymous binds may read everything; BindDn() with
// BindPassword() is the directory's administrator for simple binds.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace qmtest {

class SlapdProcess {
 public:
  SlapdProcess();
  ~SlapdProcess();  // stops slapd and removes its folder
  SlapdProcess(const SlapdProcess&) = delete;
  SlapdProcess& operator=(const SlapdProcess&) = delete;

  // Loads the root entry and `ldif` (entries below BaseDn(), UTF-8, may be empty) and
  // starts slapd; true once it answers on Port(). On false, Log() tells why.
  bool Start(const std::string& ldif);
  // Stops slapd at once; Port() then has nothing listening.
  void Stop();

  bool Running() const { return m_pid > 0; }
  int Port() const { return m_port; }
  // "127.0.0.1", the host the settings block names.
  static std::u16string Host() { return u"127.0.0.1"; }
  static std::u16string BaseDn() { return u"dc=example,dc=com"; }
  static std::u16string BindDn() { return u"cn=admin,dc=example,dc=com"; }
  static std::u16string BindPassword() { return u"Adm1n-secret"; }
  // What slapadd and slapd wrote to their output.
  std::string Log() const;

 private:
  bool WriteConfig();
  bool Load(const std::string& ldif);
  bool Launch();
  bool WaitUntilAnswering();

  std::filesystem::path m_folder;
  pid_t m_pid = -1;
  int m_port = 0;
};

// A free TCP port on 127.0.0.1 at the time of the call (nothing listens on it).
int FreeLoopbackPort();

}  // namespace qmtest
