#include "IFDLL/core/UnicodeFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "IFDLL/core/RecordFields.h"
#include "IFDLL/core/RecordOrder.h"

namespace {

constexpr std::size_t kMaxHeaderUnits = 256;
constexpr WORD kSpace = 0x0020;

std::size_t Utf8Size(char16_t unit) {
  if (unit < 0x80) return 1;
  if (unit < 0x800) return 2;
  return 3;
}

bool IsControlUnit(char16_t unit) {
  return unit == CUnicodeFile::kDataEnd || unit == CUnicodeFile::kFieldEnd || unit == CUnicodeFile::kRecordEnd;
}

std::u16string_view UpToNul(std::u16string_view text) {
  std::size_t n = 0;
  while (n < text.size() && text[n] != u'\0') ++n;
  return text.substr(0, n);
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

namespace {

// The number of units TruncateUtf8 keeps.
std::size_t Utf8PrefixUnits(std::u16string_view text, std::size_t budget) {
  std::size_t kept = 0;
  for (char16_t unit : text) {
    const std::size_t size = Utf8Size(unit);
    if (size > budget) break;
    budget -= size;
    ++kept;
  }
  // A cut between the halves of a surrogate pair takes the high half too.
  if (kept > 0 && kept < text.size() && IsHighSurrogate(text[kept - 1]) && IsLowSurrogate(text[kept])) --kept;
  return kept;
}

// True when writing `list` as it stands gives the bytes of writing its sorted copy: a list
// known to be sorted, or one the copy would not cut (`copyLimit`) whose records already
// stand in record order. Groups are checked by number alone, as their members are sorted
// when written: with ascending distinct numbers, member order cannot move a group.
template <typename T>
bool InWriteOrder(const CArray2<T>& list, INT copyLimit) {
  if (list.m_bSorted) return true;
  if (list.GetSize() > copyLimit) return false;
  const T* first = list.GetData();
  const T* last = first + list.GetSize();
  if constexpr (GroupRecord<T>) {
    return std::adjacent_find(first, last, [](const T& a, const T& b) { return a.wNo >= b.wNo; }) == last;
  } else {
    return std::is_sorted(first, last, [](const T& a, const T& b) { return CompareRecords(a, b) < 0; });
  }
}

// A unit in the stream's byte order.
inline void StoreUnit(BYTE* out, WORD unit) {
  out[0] = static_cast<BYTE>(unit);
  out[1] = static_cast<BYTE>(unit >> 8);
}

}  // namespace

std::u16string CUnicodeFile::TruncateUtf8(std::u16string_view text, std::size_t budget) {
  return std::u16string(text.substr(0, Utf8PrefixUnits(text, budget)));
}

UINT CUnicodeFile::ReadStream(void* buffer, UINT count) {
  if (m_view == nullptr) return Read(buffer, count);
  const UINT take = static_cast<UINT>(std::min<std::size_t>(count, m_viewSize - m_viewPosition));
  std::memcpy(buffer, m_view + m_viewPosition, take);
  m_viewPosition += take;
  return take;
}

bool CUnicodeFile::ReadUnit(WORD& unit) {
  if (m_view != nullptr) {
    if (m_viewSize - m_viewPosition < 2) {
      m_viewPosition = m_viewSize;
      return false;
    }
    const BYTE* bytes = m_view + m_viewPosition;
    unit = static_cast<WORD>(bytes[0] | bytes[1] << 8);
    m_viewPosition += 2;
    return true;
  }
  BYTE bytes[2];
  if (Read(bytes, sizeof bytes) != sizeof bytes) return false;
  unit = static_cast<WORD>(bytes[0] | bytes[1] << 8);
  return true;
}

WORD CUnicodeFile::ReadStreamWord() {
  WORD unit = 0;
  return ReadUnit(unit) ? unit : 0;
}

DWORD CUnicodeFile::ReadHeader() {
  SeekToBegin();
  m_viewPosition = 0;
  std::u16string kept;
  WORD unit = 0;
  for (;;) {
    if (!ReadUnit(unit)) return ABIF_ERR_FORMAT;
    if (unit == kRecordEnd) break;
    if (kept.size() == kMaxHeaderUnits) return ABIF_ERR_FORMAT;
    kept.push_back(static_cast<char16_t>(unit));
  }
  return kept == kHeaderText ? ABIF_OK : ABIF_ERR_FORMAT;
}

void CUnicodeFile::WriteHeader() {
  if (m_measured == nullptr) {
    SetLength(0);
    SeekToBegin();
  }
  std::vector<WORD> units(kHeaderText.begin(), kHeaderText.end());
  units.push_back(kRecordEnd);
  WriteUnits(units);
}

DWORD CUnicodeFile::ReadData(CAbifData& store) {
  store.RemoveAll();
  SeekToBegin();
  // A stream held in memory is read where it lies; the file's position follows at the end.
  const std::span<const BYTE> plain = PlainStream();
  struct ViewScope {
    CUnicodeFile& file;
    ~ViewScope() { file.m_view = nullptr; }
  } scope{*this};
  m_view = plain.data();
  m_viewSize = plain.size();
  m_viewPosition = 0;
  DWORD status = ReadHeader();
  while (status == ABIF_OK) {
    const WORD type = ReadStreamWord();
    if (type == kDataEnd) break;
    status = ReadRecord(type, store);
  }
  if (m_view != nullptr) {
    m_view = nullptr;
    Seek(static_cast<std::int64_t>(m_viewPosition), begin);
  }
  store.Sort();
  return status;
}

DWORD CUnicodeFile::WriteData(const CAbifData& store) {
  CAbifData sortedCopy;
  const bool sorted = InWriteOrder(store.m_arrMyFax, sortedCopy.m_arrMyFax.m_nLimit) &&
                      InWriteOrder(store.m_arrMyFaxGroup, sortedCopy.m_arrMyFaxGroup.m_nLimit) &&
                      InWriteOrder(store.m_arrFaxGroup, sortedCopy.m_arrFaxGroup.m_nLimit) &&
                      InWriteOrder(store.m_arrEMailGroup, sortedCopy.m_arrEMailGroup.m_nLimit) &&
                      InWriteOrder(store.m_arrContact, sortedCopy.m_arrContact.m_nLimit) &&
                      InWriteOrder(store.m_arrServerAddress, sortedCopy.m_arrServerAddress.m_nLimit) &&
                      InWriteOrder(store.m_arrEMailSubject, sortedCopy.m_arrEMailSubject.m_nLimit) &&
                      InWriteOrder(store.m_arrEMailBody, sortedCopy.m_arrEMailBody.m_nLimit);
  if (!sorted) {
    // Lists longer than their default limits are cut there, as appending enforces them.
    sortedCopy.m_arrMyFax.Append(store.m_arrMyFax);
    sortedCopy.m_arrMyFaxGroup.Append(store.m_arrMyFaxGroup);
    sortedCopy.m_arrFaxGroup.Append(store.m_arrFaxGroup);
    sortedCopy.m_arrEMailGroup.Append(store.m_arrEMailGroup);
    sortedCopy.m_arrContact.Append(store.m_arrContact);
    sortedCopy.m_arrServerAddress.Append(store.m_arrServerAddress);
    sortedCopy.m_arrEMailSubject.Append(store.m_arrEMailSubject);
    sortedCopy.m_arrEMailBody.Append(store.m_arrEMailBody);
    sortedCopy.Sort();
  }
  const CAbifData& written = sorted ? store : sortedCopy;
  // A first pass only counts the stream's bytes, so that the second writes it into room
  // of its final size.
  std::uint64_t streamBytes = 0;
  m_measured = &streamBytes;
  try {
    WriteHeader();
    WriteRecords(written);
  } catch (...) {
    m_measured = nullptr;
    throw;
  }
  m_measured = nullptr;
  LockRange(0, kWriteLockLength);
  SetLength(0);
  ReserveStream(streamBytes);
  WriteHeader();
  WriteRecords(written);
  Flush();
  UnlockRange(0, kWriteLockLength);
  return ABIF_OK;
}

DWORD CUnicodeFile::ReadFieldEnd() {
  WORD unit = 0;
  return ReadUnit(unit) && unit == kFieldEnd ? ABIF_OK : ABIF_ERR_FORMAT;
}

DWORD CUnicodeFile::ReadWordField(WORD& value) {
  if (!ReadUnit(value)) return ABIF_ERR_FORMAT;
  return ReadFieldEnd();
}

DWORD CUnicodeFile::ReadByteField(BYTE& value) {
  WORD unit = 0;
  if (!ReadUnit(unit)) return ABIF_ERR_FORMAT;
  value = static_cast<BYTE>(unit);
  return ReadFieldEnd();
}

DWORD CUnicodeFile::ReadTimeField(std::int64_t& value) {
  BYTE bytes[8];
  if (ReadStream(bytes, sizeof bytes) != sizeof bytes) return ABIF_ERR_FORMAT;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | bytes[i];
  value = static_cast<std::int64_t>(bits);
  return ReadFieldEnd();
}

DWORD CUnicodeFile::ReadTextField(std::u16string& text, std::size_t maxUnits) {
  return ReadText(text, maxUnits, nullptr);
}

DWORD CUnicodeFile::ReadTextField(std::u16string& text, std::size_t maxUnits, std::size_t utf8Budget) {
  return ReadText(text, maxUnits, &utf8Budget);
}

namespace {

// The unit at `index` of units stored as little-endian bytes.
char16_t UnitAt(const BYTE* units, std::size_t index) {
  return static_cast<char16_t>(units[2 * index] | units[2 * index + 1] << 8);
}

// The index of the first field end among the first `limit` units, else `limit`. Four
// units are tested at a time (a field end is a lane that 0x0003 turns to zero by
// exclusive or), and only a group that holds one is looked at unit by unit.
std::size_t FindFieldEnd(const BYTE* units, std::size_t limit) {
  std::size_t index = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEnds = 0x0003000300030003;
    constexpr std::uint64_t kOnes = 0x0001000100010001;
    constexpr std::uint64_t kHighs = 0x8000800080008000;
    for (; index + 4 <= limit; index += 4) {
      std::uint64_t group;
      std::memcpy(&group, units + 2 * index, sizeof group);
      const std::uint64_t lanes = group ^ kEnds;
      if (((lanes - kOnes) & ~lanes & kHighs) != 0) break;
    }
  }
  while (index < limit && UnitAt(units, index) != CUnicodeFile::kFieldEnd) ++index;
  return index;
}

}  // namespace

// ReadText on the stream in memory, without a call per unit: the kept units stay where
// they lie, `kept` of them from `start`; the same units are consumed.
DWORD CUnicodeFile::ScanTextInView(std::size_t maxUnits, const std::size_t* utf8Budget, std::size_t& start,
                                   std::size_t& kept) {
  start = m_viewPosition;
  const BYTE* units = m_view + m_viewPosition;
  const std::size_t available = (m_viewSize - m_viewPosition) / 2;
  const std::size_t limit = std::min(maxUnits, available);
  kept = 0;
  if (utf8Budget == nullptr) {
    kept = FindFieldEnd(units, limit);
  } else {
    std::size_t size = 0;
    for (; kept < limit; ++kept) {
      const char16_t unit = UnitAt(units, kept);
      if (unit == kFieldEnd) break;
      // Past an exceeded budget the unit just read is dropped and the field must end.
      if (size > *utf8Budget) {
        m_viewPosition += 2 * (kept + 1);
        return ReadFieldEnd();
      }
      size += Utf8Size(unit);
    }
  }
  if (kept < limit) {  // the field end
    m_viewPosition += 2 * (kept + 1);
    return ABIF_OK;
  }
  if (kept < maxUnits) {  // the data ends inside the field
    m_viewPosition = m_viewSize;
    return ABIF_ERR_FORMAT;
  }
  m_viewPosition += 2 * kept;
  return ReadFieldEnd();
}

DWORD CUnicodeFile::ReadText(std::u16string& text, std::size_t maxUnits, const std::size_t* utf8Budget) {
  text.clear();
  if (m_view != nullptr) {
    std::size_t start = 0;
    std::size_t kept = 0;
    const DWORD status = ScanTextInView(maxUnits, utf8Budget, start, kept);
    text.resize(kept);
    for (std::size_t i = 0; i < kept; ++i) text[i] = UnitAt(m_view + start, i);
    return status;
  }
  std::size_t size = 0;
  while (text.size() < maxUnits) {
    WORD unit = 0;
    if (!ReadUnit(unit)) return ABIF_ERR_FORMAT;
    if (unit == kFieldEnd) return ABIF_OK;
    // Past an exceeded budget the unit just read is dropped and the field must end.
    if (utf8Budget && size > *utf8Budget) break;
    text.push_back(static_cast<char16_t>(unit));
    size += Utf8Size(static_cast<char16_t>(unit));
  }
  return ReadFieldEnd();
}

DWORD CUnicodeFile::ReadTextIntoField(void* field, std::size_t fieldUnits, std::size_t maxUnits) {
  if (m_view == nullptr) {
    const DWORD status = ReadText(m_fieldText, maxUnits, nullptr);
    ::WriteTextField(field, fieldUnits, m_fieldText);
    return status;
  }
  std::size_t start = 0;
  std::size_t kept = 0;
  const DWORD status = ScanTextInView(maxUnits, nullptr, start, kept);
  ::WriteTextFieldUnits(field, fieldUnits, m_view + start, kept);
  return status;
}

bool CUnicodeFile::ReadTolerantWordField(WORD& value) {
  WORD unit = 0;
  return ReadUnit(value) && ReadUnit(unit) && unit == kFieldEnd;
}

DWORD CUnicodeFile::ReadMemberField(std::vector<WORD>& members, WORD count, std::size_t capacity) {
  members.clear();
  if (count > capacity) return ABIF_ERR_FORMAT;
  for (WORD i = 0; i < count; ++i) {
    WORD member = 0;
    if (!ReadUnit(member)) return ABIF_ERR_FORMAT;
    members.push_back(member);
  }
  return ReadFieldEnd();
}

DWORD CUnicodeFile::ReadRecordEnd() { return ReadStreamWord() == kRecordEnd ? ABIF_OK : ABIF_ERR_FORMAT; }

DWORD CUnicodeFile::ReadRecordHead(RecordHead& head) {
  head.complete = false;
  DWORD status = ReadWordField(head.number);
  if (status == ABIF_OK) status = ReadTextField(head.name, kHeadNameUnits, kHeadNameBytes);
  if (status == ABIF_OK) status = ReadTextField(head.shortText, kHeadShortTextUnits, kHeadShortTextBytes);
  if (status == ABIF_OK) head.complete = ReadTolerantWordField(head.word);
  return status;
}

void CUnicodeFile::WriteUnits(std::span<const WORD> units) {
  if (m_measured != nullptr) {
    *m_measured += units.size() * 2;
    return;
  }
  if (BYTE* out = StreamSpace(units.size() * 2)) {
    if constexpr (std::endian::native == std::endian::little) {
      if (!units.empty()) std::memcpy(out, units.data(), units.size() * 2);
    } else {
      for (WORD unit : units) {
        StoreUnit(out, unit);
        out += 2;
      }
    }
    return;
  }
  if constexpr (std::endian::native == std::endian::little) {
    // The units are already in the stream's byte order.
    Write(units.data(), static_cast<UINT>(units.size() * 2));
    return;
  }
  std::vector<BYTE> bytes;
  bytes.reserve(units.size() * 2);
  for (WORD unit : units) {
    bytes.push_back(static_cast<BYTE>(unit));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

void CUnicodeFile::WriteRecordHead(WORD type, WORD number, std::u16string_view name, std::u16string_view shortText,
                                   WORD word) {
  WriteTypeWord(type);
  WriteWordField(number);
  WriteTextField(name, kHeadNameUnits, kHeadNameBytes);
  WriteTextField(shortText, kHeadShortTextUnits, kHeadShortTextBytes);
  WriteWordField(word);
}

void CUnicodeFile::WriteTypeWord(WORD type) {
  const WORD unit[] = {type};
  WriteUnits(unit);
}

void CUnicodeFile::WriteWordField(WORD value) {
  const WORD units[] = {value, kFieldEnd};
  WriteUnits(units);
}

void CUnicodeFile::WriteByteField(BYTE value) { WriteWordField(value); }

void CUnicodeFile::WriteTimeField(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  std::array<WORD, 5> units{};
  for (int i = 0; i < 4; ++i) units[i] = static_cast<WORD>(bits >> (16 * i));
  units[4] = kFieldEnd;
  WriteUnits(units);
}

void CUnicodeFile::WriteTextField(std::u16string_view text, std::size_t maxUnits) {
  text = UpToNul(text);
  const std::size_t n = std::min(maxUnits, text.size());
  if (m_measured != nullptr) {
    *m_measured += 2 * (n + 1);
    return;
  }
  // A stream in memory takes the units where they go, control units replaced on the way.
  if (BYTE* out = StreamSpace(2 * (n + 1))) {
    for (std::size_t i = 0; i < n; ++i) StoreUnit(out + 2 * i, IsControlUnit(text[i]) ? kSpace : text[i]);
    StoreUnit(out + 2 * n, kFieldEnd);
    return;
  }
  // One buffer for every field, so that writing a field allocates nothing.
  m_fieldUnits.assign(text.begin(), text.begin() + n);
  std::replace_if(
      m_fieldUnits.begin(), m_fieldUnits.end(), [](WORD unit) { return IsControlUnit(unit); }, kSpace);
  m_fieldUnits.push_back(kFieldEnd);
  WriteUnits(m_fieldUnits);
}

void CUnicodeFile::WriteTextField(std::u16string_view text, std::size_t maxUnits, std::size_t utf8Budget) {
  text = UpToNul(text);
  WriteTextField(text.substr(0, Utf8PrefixUnits(text, utf8Budget)), maxUnits);
}

void CUnicodeFile::WriteMemberField(std::span<const WORD> members) {
  WriteUnits(members);
  const WORD end[] = {kFieldEnd};
  WriteUnits(end);
}

void CUnicodeFile::WriteRecordEnd() {
  const WORD unit[] = {kRecordEnd};
  WriteUnits(unit);
}
