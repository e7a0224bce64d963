#pragma once
// What a document's file on disk was when its window last read or wrote it,
// so that a save can tell that someone else wrote the file meanwhile (another
// program, another copy of this one, a reviewer on a shared disk) and ask
// before it writes over that.

#include <ctime>
#include <optional>
#include <string>

#include <sys/types.h>

namespace verdant {

struct DiskStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const DiskStamp& other) const;
};

/// The file's stamp now; nothing when it cannot be read (gone, a web
/// address, no access).
std::optional<DiskStamp> StampOf(const std::string& path);

}  // namespace verdant
