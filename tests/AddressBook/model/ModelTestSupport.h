// Shared helpers of the model tests: a time source with a fixed clock and UTC offset,
// and record builders.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "AddressBook/model/AdrData.h"
#include "AddressBook/model/LocalTimeSource.h"

namespace modeltest {

// A clock that stands still and a time zone with a fixed offset from UTC, for times
// from 1970 to 9999.
class FixedTimeSource : public LocalTimeSource {
 public:
  FixedTimeSource(std::int64_t now, int offsetMinutes) : m_now(now), m_offsetMinutes(offsetMinutes) {}
  std::int64_t Now() const override { return m_now; }
  bool ToLocal(std::int64_t utcSeconds, std::tm& local) const override;

 private:
  std::int64_t m_now;
  int m_offsetMinutes;
};

// Installs a time source for a scope.
class ScopedTimeSource {
 public:
  explicit ScopedTimeSource(const LocalTimeSource& source) : m_previous(InstallLocalTimeSource(&source)) {}
  ~ScopedTimeSource() { InstallLocalTimeSource(m_previous); }
  ScopedTimeSource(const ScopedTimeSource&) = delete;
  ScopedTimeSource& operator=(const ScopedTimeSource&) = delete;

 private:
  const LocalTimeSource* m_previous;
};

CAdrMemberAioContact MakeContact(WORD id, std::u16string name, std::u16string fax, std::u16string email);
CAdrMemberAioServer MakeServer(WORD id, std::u16string name, WORD type = ADRSERVER_SMB);
CAdrMemberPcFax MakePcFax(WORD id, std::u16string name, std::u16string fax = u"0123");
CAdrGroupAioFax MakeFaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members);
CAdrGroupAioEmail MakeEmailGroup(WORD id, std::u16string name, std::initializer_list<WORD> members);
CAdrGroupPcFax MakePcFaxGroup(WORD id, std::u16string name, std::initializer_list<WORD> members);
CAdrShareData MakeShare(std::u16string shareName, WORD linkedServerId);

// A machine book with every machine part filled, and whether two books hold the same machine parts.
CAdrData MachineBook();
bool SameMachineParts(const CAdrData& a, const CAdrData& b);

}  // namespace modeltest
