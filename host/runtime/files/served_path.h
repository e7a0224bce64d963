#pragma once
// Host paths: an SXPath handle points at an SXPathRec holding an absolute
// POSIX path, lexically normal ("." and ".." segments resolved, no trailing
// "/" except for the root). SXFileSys handles name the one POSIX file system.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "verd_types.h"

namespace verdant {
class DevicePath;
class FileSystemDriver;
}  // namespace verdant

struct SXPathRec {
  std::string posix;
  // Set for the paths of a driver's file system (file_device.h), which
  // have no POSIX text.
  std::shared_ptr<const verdant::DevicePath> device;
};

struct SXFileSysRec {
  const char* name;
  verdant::FileSystemDriver* driver = nullptr;
};

namespace verdant {

/// The POSIX file system that every path belongs to.
SXFileSys DefaultFileSystem();
/// VerdSupport.IsHFSFileSystem: no file system here is colon-separated.
bool IsHFSFileSystem(SXFileSys fileSys);
/// Refuses a file system handle other than null or the default one.
void CheckFileSystem(SXFileSys fileSys);

/// The absolute, lexically normal form of a POSIX path text; a relative text
/// is taken in `folder`, else in the current folder.
std::string NormalPath(const std::string& text, const std::string& folder = {});

/// A new path handle for an absolute normal path.
SXPath NewPath(std::string posix);
/// A new path handle for a driver's path record.
SXPath AdoptDevicePath(std::shared_ptr<const DevicePath> device);
/// The path of a live handle; raises kErrBadParameter otherwise (also for
/// a path of a driver's file system).
const std::string& PathOf(SXPath path);
/// The driver's record of a live path of a driver's file system; raises
/// kErrBadParameter otherwise.
const DevicePath& DevicePathOf(SXPath path);

/// The path as text: absolute, or relative to `relativeTo` when given.
std::string DIPathText(SXPath path, SXPath relativeTo);

/// The VerdSupport path operations (see verd_support_table.h).
SXPath MakePath(SXFileSys fileSys, SXAtom specType, const void* spec, const void* extra);
SXPath CopyPath(SXFileSys fileSys, SXPath path);
void ReleasePath(SXFileSys fileSys, SXPath path);
bool PathsEqual(SXFileSys fileSys, SXPath a, SXPath b);
SXPath ParentPath(SXFileSys fileSys, SXPath path);
char* PathToDIPath(SXFileSys fileSys, SXPath path, SXPath relativeTo);
char* PathToCString(SXFileSys fileSys, SXPath path);
std::int32_t PathFileName(SXFileSys fileSys, SXPath path, char* buffer, std::size_t size);

}  // namespace verdant
