// The machine's default e-mail subject line and message body.
#pragma once

#include <string>

#include "platform/base/WinTypes.h"

class CAdrSubComm {
 public:
  CAdrSubComm() = default;
  CAdrSubComm(const CAdrSubComm&) = default;
  CAdrSubComm& operator=(const CAdrSubComm&) = default;
  virtual ~CAdrSubComm() = default;

  std::u16string GetSubject() const { return m_subject; }
  std::u16string GetBody() const { return m_body; }

  // Copies subject and body (not the modified flag, so a book's copy carries none).
  // Throws 2 for a missing source.
  void CopyFrom(const CAdrSubComm* src);
  // 1 when subject and body are equal, exact and case-sensitive; 0 for a missing record.
  BOOL IsEqual(const CAdrSubComm* other) const;

  std::u16string m_subject;  // at most 50 characters on the machine
  std::u16string m_body;     // at most 200 characters, lines separated by line feeds
  int m_modified = 0;        // not copied by CopyFrom: a book's subject and body carry none
};
