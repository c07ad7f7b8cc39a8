// One list of a record store: a contiguous array of packed records with an item limit
// and a flag that tells whether the list is known to be in record order.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "IFDLL/core/RecordOrder.h"
#include "Tolvexa.h"
#include "platform/base/WinTypes.h"

template <typename T>
class CArray2 {
 public:
  static constexpr INT kNoLimit = INT_MAX;

  CArray2() = default;
  explicit CArray2(INT limit) : m_nLimit(limit) {}

  INT GetSize() const { return static_cast<INT>(m_records.size()); }
  bool IsEmpty() const { return m_records.empty(); }
  const T& GetAt(INT index) const { return m_records[static_cast<std::size_t>(index)]; }
  const T* GetData() const { return m_records.data(); }

  // A negative limit means no limit. Records already present stay, even above the limit.
  void SetLimit(INT limit) { m_nLimit = limit < 0 ? kNoLimit : limit; }

  // Copies one record to the end; ABIF_ERR_LIMIT when the list is at or above its limit.
  DWORD Add(const T& record) {
    if (GetSize() >= m_nLimit) return ABIF_ERR_LIMIT;
    m_records.push_back(record);
    m_bSorted = FALSE;
    return ABIF_OK;
  }

  // Appends all records of the source in their order, as many as the limit allows;
  // ABIF_ERR_LIMIT when a source record is left over.
  DWORD Append(const CArray2& source) {
    if (&source == this) return Append(CArray2(source));
    const std::int64_t total = static_cast<std::int64_t>(GetSize()) + source.GetSize();
    if (total >= m_nLimit) {
      for (const T& record : source.m_records) {
        if (Add(record) != ABIF_OK) return ABIF_ERR_LIMIT;
      }
      return ABIF_OK;
    }
    if (source.IsEmpty()) return ABIF_OK;
    m_records.insert(m_records.end(), source.m_records.begin(), source.m_records.end());
    m_bSorted = FALSE;
    return ABIF_OK;
  }

  // Appends the source's records, each under the next unused number of this list (the
  // e-mail subject and body have no number and go in unchanged). Member numbers inside
  // groups are kept. A record for which no unused number up to the limit is left is not
  // appended: the result is then ABIF_ERR_LIMIT, as when the list is full.
  DWORD AppendRenumbered(const CArray2& source) {
    if (&source == this) return AppendRenumbered(CArray2(source));
    const std::int64_t room = static_cast<std::int64_t>(m_nLimit) - GetSize();
    if (room <= 0) return ABIF_ERR_LIMIT;
    std::vector<WORD> numbers;
    INT found = 0;
    if constexpr (NumberedRecord<T>) {
      numbers.resize(static_cast<std::size_t>(std::min<std::int64_t>(room, source.GetSize())));
      GetFreeNumbers(numbers.data(), static_cast<INT>(numbers.size()), m_nLimit, &found);
    }
    for (INT i = 0; i < source.GetSize(); ++i) {
      if (GetSize() >= m_nLimit) return ABIF_ERR_LIMIT;
      T record = source.GetAt(i);
      if constexpr (NumberedRecord<T>) {
        if (i >= found) return ABIF_ERR_LIMIT;
        record.wNo = numbers[static_cast<std::size_t>(i)];
      }
      m_records.push_back(record);
      m_bSorted = FALSE;
    }
    return ABIF_OK;
  }

  // Writes up to `wanted` numbers from 1 to `highest` (at most 65535) that no record of
  // this list uses, ascending; *found receives how many were written. Always ABIF_OK.
  DWORD GetFreeNumbers(WORD* numbers, INT wanted, INT highest, INT* found = nullptr) const requires NumberedRecord<T> {
    INT count = 0;
    const INT top = std::min<INT>(highest, 0xFFFF);
    if (wanted > 0 && top > 0) {
      std::vector<bool> used(static_cast<std::size_t>(top) + 1);
      for (const T& record : m_records) {
        if (record.wNo <= top) used[record.wNo] = true;
      }
      for (INT candidate = 1; candidate <= top && count < wanted; ++candidate) {
        if (!used[static_cast<std::size_t>(candidate)]) numbers[count++] = static_cast<WORD>(candidate);
      }
    }
    if (found) *found = count;
    return ABIF_OK;
  }

  // Puts the list in record order, group members sorted first.
  void Sort() {
    if constexpr (GroupRecord<T>) {
      for (T& record : m_records) SortMembers(record);
    }
    const auto before = [](const T& a, const T& b) { return CompareRecords(a, b) < 0; };
    // A list read from a file comes in order already: checking is far cheaper than moving
    // its large records about.
    if (!std::is_sorted(m_records.begin(), m_records.end(), before)) {
      std::sort(m_records.begin(), m_records.end(), before);
    }
    m_bSorted = TRUE;
  }

  // Empties the list and frees its block; the limit stays.
  void RemoveAll() {
    std::vector<T>().swap(m_records);
    m_bSorted = TRUE;
  }

  INT m_nLimit = kNoLimit;
  BOOL m_bSorted = TRUE;

 private:
  std::vector<T> m_records;
};
