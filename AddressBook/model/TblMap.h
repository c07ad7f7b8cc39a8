// The share table of one history snapshot: for each server destination number 1 to
// 32 the share-list index linked to it (0 = none), followed by extra entries for
// shares that stay after their server destination was deleted.
#pragma once

#include <cstddef>
#include <map>

#include "platform/base/WinTypes.h"

class CTblMap {
 public:
  static constexpr WORD kServerCount = 32;

  // Keys 1 to 32 present with value 0; no extra entries.
  CTblMap();
  CTblMap(const CTblMap&) = default;
  CTblMap& operator=(const CTblMap&) = default;
  virtual ~CTblMap() = default;

  // true and the value when `key` is present.
  bool Lookup(WORD key, WORD& value) const;
  // The value of `key` for writing, inserting it with 0 when absent.
  WORD& operator[](WORD key) { return m_entries[key]; }
  std::size_t GetCount() const { return m_entries.size(); }
  void RemoveAll() { m_entries.clear(); }

  // Makes dest a copy of src: its entries and the three fields. Nothing when either is
  // missing or both are the same table.
  static void Copy(const CTblMap* src, CTblMap* dest);
  // 1 when both tables hold the same fields, entry count, server keys and extra
  // entries; 0 when they differ or either is missing.
  static BOOL IsEqual(const CTblMap* a, const CTblMap* b);

  WORD m_serverCount = kServerCount;
  WORD m_firstExtraKey = kServerCount + 1;
  WORD m_extraCount = 0;

 private:
  // Looks a key up only below the table's first extra key, as a server key.
  bool LookupServerKey(WORD key, WORD& value) const;

  std::map<WORD, WORD> m_entries;
};
