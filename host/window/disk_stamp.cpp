/*
 * Takes a stamp from a single stat call and compares two stamps field by field.
 */
#include "host/window/disk_stamp.h"

#include <sys/stat.h>

namespace verdant {

bool DiskStamp::operator==(const DiskStamp& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

std::optional<DiskStamp> StampOf(const std::string& path) {
  struct stat facts {};
  // Directories and devices give no stamp either. stat follows symbolic links, so the target is
  // what counts.
  if (path.empty() || ::stat(path.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode))
    return std::nullopt;
  return DiskStamp{facts.st_dev, facts.st_ino, facts.st_size, facts.st_mtim};
}

}  // namespace verdant
