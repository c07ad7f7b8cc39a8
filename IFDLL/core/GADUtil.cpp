#include "IFDLL/core/GADUtil.h"

#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <unordered_set>

#include "IFDLL/core/DumpLog.h"
#include "IFDLL/core/FileException.h"
#include "IFDLL/core/FileStep.h"
#include "IFDLL/core/GADFile.h"
#include "IFDLL/core/L10N.h"
#include "IFDLL/core/RecordFields.h"
#include "IFDLL/resources/Resource.h"

namespace {

constexpr UINT kReadFlags = CFile::modeRead | CFile::shareDenyNone;
constexpr UINT kWriteFlags = CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate | CFile::shareDenyWrite;

constexpr std::u16string_view kReadLog = u"CGADUtil::Read: (%d, 0x%x, %s)\n";
constexpr std::u16string_view kWriteLog = u"CGADUtil::Write: (%d, 0x%x, %s)\n";
constexpr std::u16string_view kUpdateLog = u"CGADUtil::Update: (%d, 0x%x, %s)\n";
constexpr std::u16string_view kAddLog = u"CGADUtil::Add: (%d, 0x%x, %s)\n";

// Locks handed out by Lock and not yet unlocked; only these are ever dereferenced.
struct LiveLocks {
  std::mutex mutex;
  std::unordered_set<const void*> locks;
};

LiveLocks& Locks() {
  static LiveLocks* live = new LiveLocks;  // never destroyed: a lock freed at exit still finds it
  return *live;
}

// Runs `body` on the PC-Fax book at `path`, set up as a container and opened with
// `openFlags`, with the library's failure handling; file errors are logged with `logFormat`.
template <typename Body>
DWORD RunOnBook(CDumpLog& log, std::u16string_view logFormat, const std::filesystem::path& path, UINT openFlags,
                Body body) {
  CGADFile file;
  return RunFileStep(log, CDumpLog::kCategoryPcFaxBook, logFormat, file, [&]() -> DWORD {
    file.SetUpContainer();
    file.Open(path, openFlags);
    return body(file);
  });
}

// Reads the whole stream; the store takes the result only when the read succeeded.
DWORD ReadInto(CGADFile& file, CAbifData& store) {
  // An empty store with the caller's limits, so reading into it and moving it over gives
  // what reading into `store` itself would.
  CAbifData read;
  read.TakeLimits(store);
  const DWORD status = file.ReadData(read);
  if (status == ABIF_OK) store = std::move(read);
  return status;
}

// "The file will be overwritten. Are you sure?" in the calling thread's language.
bool ConfirmOverwrite() { return L10NMessageBox(IDS_CONFIRM_OVERWRITE, qm::ui::MB_OKCANCEL) == qm::ui::IDOK; }

// The name as the file stores it, so an entry added twice is recognised even when its
// name is longer than the file keeps.
std::u16string StoredName(const CAbifMyFaxData& entry) {
  return CUnicodeFile::TruncateUtf8(GetFieldText(entry, &CAbifMyFaxData::szName), 64);
}

bool HasDuplicateEntry(const CAbifData& added, const CAbifData& present) {
  for (INT i = 0; i < added.m_arrMyFax.GetSize(); ++i) {
    const CAbifMyFaxData& entry = added.m_arrMyFax.GetAt(i);
    const std::u16string name = StoredName(entry);
    for (INT j = 0; j < present.m_arrMyFax.GetSize(); ++j) {
      const CAbifMyFaxData& other = present.m_arrMyFax.GetAt(j);
      if (CompareFieldText(entry, other, &CAbifMyFaxData::szFaxNo) == 0 &&
          GetFieldText(other, &CAbifMyFaxData::szName) == name) {
        return true;
      }
    }
  }
  return false;
}

// Appends every list under new numbers: the first status other than 0 (each list can
// only fail with ABIF_ERR_LIMIT), after every list has taken what it can.
DWORD AppendAll(CAbifData& target, const CAbifData& added) {
  DWORD status = ABIF_OK;
  CAbifData::ForEachListPair(target, added, [&status](auto& list, const auto& from) {
    const DWORD result = list.AppendRenumbered(from);
    if (status == ABIF_OK) status = result;
  });
  return status;
}

}  // namespace

CGADUtil::CGADUtil() : CGADUtil(GetDumpLog()) {}

CGADUtil::CGADUtil(CDumpLog& log) : m_log(log) {}

DWORD CGADUtil::Read(const std::filesystem::path& path, CAbifData& store) {
  return RunOnBook(m_log, kReadLog, path, kReadFlags, [&](CGADFile& file) { return ReadInto(file, store); });
}

DWORD CGADUtil::Write(const std::filesystem::path& path, const CAbifData& store) {
  return RunOnBook(m_log, kWriteLog, path, kWriteFlags, [&](CGADFile& file) { return file.WriteData(store); });
}

DWORD CGADUtil::Update(const std::filesystem::path& path, const CAbifData& expected, const CAbifData& newData,
                       CAbifData& output, DWORD flags) {
  return RunOnBook(m_log, kUpdateLog, path, kWriteFlags, [&](CGADFile& file) -> DWORD {
    CAbifData present;
    const DWORD readStatus = file.ReadData(present);
    if (readStatus == ABIF_OK && !present.IsEqual(expected, ABIF_KIND_PCFAX)) {
      // Someone else changed the book since the expected state was read.
      if (flags & ABIF_FLAG_CONFIRM_OVERWRITE) {
        if (!ConfirmOverwrite()) return ABIF_ERR_CANCELED;
      } else if (flags & ABIF_FLAG_REFUSE_OVERWRITE) {
        return ABIF_ERR_CANCELED;
      }
    }
    const DWORD writeStatus = file.WriteData(newData);
    if (readStatus != ABIF_OK) return readStatus;
    const DWORD readBackStatus = ReadInto(file, output);
    return writeStatus != ABIF_OK ? writeStatus : readBackStatus;
  });
}

DWORD CGADUtil::Add(const std::filesystem::path& path, const CAbifData& store) {
  return RunOnBook(m_log, kAddLog, path, kWriteFlags, [&](CGADFile& file) -> DWORD {
    CAbifData present;
    const DWORD readStatus = file.ReadData(present);
    if (readStatus != ABIF_OK) {
      // A new or empty file takes the store as it is; a damaged book is kept for the user
      // rather than replaced by the added records alone.
      if (!file.IsContentEmpty()) return readStatus;
      return file.WriteData(store);
    }
    if (HasDuplicateEntry(store, present)) return ABIF_ERR_DUPLICATE;
    const DWORD appendStatus = AppendAll(present, store);
    const DWORD writeStatus = file.WriteData(present);
    return writeStatus != ABIF_OK ? writeStatus : appendStatus;
  });
}

CGADFile* CGADUtil::Lock(const std::filesystem::path& path) {
  try {
    auto file = std::make_unique<CGADFile>();
    try {
      file->Open(path, kWriteFlags);
    } catch (const CFileException&) {
      file->Abort();
      return nullptr;
    }
    LiveLocks& live = Locks();
    std::lock_guard guard(live.mutex);
    live.locks.insert(file.get());
    return file.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CGADUtil::Unlock(const void* lock) {
  if (!lock) return;
  {
    LiveLocks& live = Locks();
    std::lock_guard guard(live.mutex);
    if (live.locks.erase(lock) == 0) return;
  }
  // Only pointers made by Lock get here, so the cast is sound.
  std::unique_ptr<CGADFile> file(static_cast<CGADFile*>(const_cast<void*>(lock)));
  try {
    file->Close();
  } catch (const CFileException&) {
    file->Abort();
  }
}

bool CGADUtil::IsLock(const void* lock) {
  if (!lock) return false;
  LiveLocks& live = Locks();
  std::lock_guard guard(live.mutex);
  return live.locks.count(lock) != 0;
}
