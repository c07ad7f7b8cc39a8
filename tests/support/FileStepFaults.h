// The file layer's save steps seen from a test: which steps a save took, one of them
// failed on purpose, and the new files a save may leave beside its target.
#pragma once

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/FileFaults.h"

namespace qm::test {

// For as long as it lives: records every save step and fails the one at `failAt`
// (counted from 0; -1 fails none) with `error`.
class FileStepRecorder {
 public:
  explicit FileStepRecorder(int failAt = -1, int error = EIO) : failAt_(failAt), error_(error) {
    previous_ = SetFileStepHook([this](FileStep step) {
      std::lock_guard guard(mutex_);
      const bool fail = static_cast<int>(steps_.size()) == failAt_;
      steps_.push_back(step);
      return fail ? error_ : 0;
    });
  }
  ~FileStepRecorder() { SetFileStepHook(std::move(previous_)); }
  FileStepRecorder(const FileStepRecorder&) = delete;
  FileStepRecorder& operator=(const FileStepRecorder&) = delete;

  std::vector<FileStep> Steps() const {
    std::lock_guard guard(mutex_);
    return steps_;
  }
  // The step that was failed, when the save got that far.
  bool Failed() const { return failAt_ >= 0 && static_cast<int>(Steps().size()) > failAt_; }

 private:
  mutable std::mutex mutex_;
  std::vector<FileStep> steps_;
  int failAt_;
  int error_;
  FileStepHook previous_;
};

inline const char* StepName(FileStep step) {
  switch (step) {
    case FileStep::Create:
      return "create";
    case FileStep::Write:
      return "write";
    case FileStep::Sync:
      return "sync";
    case FileStep::Rename:
      return "rename";
    case FileStep::SyncFolder:
      return "sync folder";
  }
  return "?";
}

// The names in `folder` of the new files that saves write beside their targets.
inline std::vector<std::string> NewFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") && name.find(".tmp-") != std::string::npos) names.push_back(name);
  }
  return names;
}

}  // namespace qm::test
