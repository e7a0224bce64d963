#pragma once
// The reviewer files of a review folder: every file whose name ends in
// ".fdf" (any letter case), with the reviewer its name stands for and the
// time it was last written.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "verd_types.h"

namespace vidadi {

/// When a file was last written, to the nanosecond where the disk keeps it.
struct FileDate {
  std::int64_t seconds = 0;
  std::int32_t nanoseconds = 0;
  auto operator<=>(const FileDate&) const = default;
};

struct ReviewerFile {
  std::string posixPath;  // absolute
  std::string baseName;   // the file name less its extension
  std::u16string reviewer;
  std::optional<FileDate> date;  // none when the file could not be looked at
};

struct FolderListing {
  std::vector<ReviewerFile> files;  // in name order
  /// 0, or the file code of a folder that could not be listed (the files
  /// are then empty and mean nothing).
  std::int32_t error = 0;
};

/// Lists the folder (a POSIX path). Main thread.
FolderListing ListReviewerFiles(SXFileSys fileSys, const std::string& folder);

}  // namespace vidadi
