/*
 * Makes, compares, converts and releases path handles. A record holds either POSIX text or a
 * driver's DevicePath, and the file system handle given with a path selects the branch: DriverOf
 * finds a driver, or else CheckFileSystem must accept the handle. PathOf and DevicePathOf raise
 * when a path is of the other kind. Disk paths built from a spec pass through NormalPath before
 * NewPath stores them, and text comparison and parent steps rely on that form. A handle stays live
 * until ReleasePath.
 */
#include "host/runtime/files/served_path.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/files/file_device.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/handle_registry.h"
#include "host/runtime/files/path_texts.h"
#include "verd_files.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

HandleRegistry<SXPathRec>& LivePaths() {
  static HandleRegistry<SXPathRec> paths;
  return paths;
}

const char* SpecText(const void* spec, const char* specName) {
  const auto* text = static_cast<const char*>(spec);
  if (text == nullptr || *text == '\0')
    RaiseBadArgument(std::string("path spec \"") + specName + "\" without a text");
  return text;
}

SXPath FolderOf(const void* spec) { return static_cast<SXPath>(const_cast<void*>(spec)); }
SXText TextSpec(const void* spec) { return static_cast<SXText>(const_cast<void*>(spec)); }

// The child must be a single name, so the result cannot leave the parent: "b" in "/a" gives
// "/a/b", while "b/c" and ".." raise.
SXPath ChildPath(const void* folder, const std::string& child) {
  const std::string& parent = PathOf(FolderOf(folder));
  if (child.find('/') != std::string::npos || child == "." || child == "..")
    RaiseBadArgument("\"" + child + "\" is not a name of an item in " + parent);
  return NewPath(NormalPath(child, parent));
}

// The block includes the terminating zero and passes to the caller, who must free it as host
// memory.
char* CopyToHostMemory(const std::string& text) {
  auto* block = static_cast<char*>(AllocateBlock(text.size() + 1));
  std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

}  // namespace

// The address of the record is the handle, so records are held by pointer and stay put when the
// vector grows. None is removed, which keeps handles valid until static clean-up. The name and
// driver are stored as bare pointers and must outlive their use.
SXFileSys RegisterFileSystem(const char* name, FileSystemDriver* driver) {
  static std::vector<std::unique_ptr<SXFileSysRec>> registered;
  registered.push_back(std::make_unique<SXFileSysRec>(SXFileSysRec{name, driver}));
  return registered.back().get();
}

// Answers null both for a null handle and for the default file system, whose record has no driver;
// callers take that as the disk branch.
FileSystemDriver* DriverOf(SXFileSys fileSys) {
  return fileSys == nullptr ? nullptr : fileSys->driver;
}

SXFileSys DefaultFileSystem() {
  static SXFileSysRec posix{"POSIX"};
  return &posix;
}

bool IsHFSFileSystem(SXFileSys fileSys) {
  CheckFileSystem(fileSys);
  return false;
}

// Accepts only the disk's handles, so functions that also serve drivers must ask DriverOf first; a
// driver's handle would raise here.
void CheckFileSystem(SXFileSys fileSys) {
  if (fileSys != nullptr && fileSys != DefaultFileSystem())
    RaiseBadArgument("unknown file system handle");
}

std::string NormalPath(const std::string& text, const std::string& folder) {
  fs::path path(text);
  if (path.is_relative()) {
    if (!folder.empty()) {
      path = fs::path(folder) / path;
    } else {
      std::error_code error;
      const fs::path current = fs::current_path(error);
      if (error) RaiseErrnoError(error.value(), "cannot resolve against the current folder", text);
      path = current / path;
    }
  }
  // Purely lexical, so links are not followed: "../b/./c/" in "/home/a" becomes "/home/b/c/", and
  // the loop then drops the last "/". The size test keeps the root "/" from becoming empty.
  std::string normal = path.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// Stores the text unchanged, so the caller must pass an absolute normal path.
SXPath NewPath(std::string posix) {
  return LivePaths().Adopt(std::make_unique<SXPathRec>(SXPathRec{std::move(posix)}));
}

// The reference is to the record's own text and ends with the handle, so copy it if it must
// survive ReleasePath.
const std::string& PathOf(SXPath path) {
  if (path == nullptr) RaiseBadArgument("no path given");
  const SXPathRec* record = LivePaths().Find(path);
  if (record == nullptr) RaiseBadArgument("the path handle is not live");
  if (record->device) RaiseBadArgument(record->device->Describe() + " is not a file on disk");
  return record->posix;
}

const DevicePath& DevicePathOf(SXPath path) {
  if (path == nullptr) RaiseBadArgument("no path given");
  const SXPathRec* record = LivePaths().Find(path);
  if (record == nullptr) RaiseBadArgument("the path handle is not live");
  if (!record->device) RaiseBadArgument(record->posix + " is not a path of that file system");
  return *record->device;
}

SXPath MakePath(SXFileSys fileSys, SXAtom specType, const void* spec, const void* extra) {
  if (FileSystemDriver* driver = DriverOf(fileSys)) {
    // The driver interprets the spec type itself; the type names below apply to the disk only.
    // posix stays empty, and the set device is what marks the record as a driver's.
    auto record = std::make_unique<SXPathRec>();
    record->device = driver->MakePathWith(AtomText(specType), spec, extra);
    return LivePaths().Adopt(std::move(record));
  }
  CheckFileSystem(fileSys);
  const std::string type = AtomText(specType);
  // Here spec is the text and extra an optional folder path that a relative text is taken in. In
  // the two folder types below the roles change: spec is the folder path and extra the child's
  // name.
  if (type == "DIPath" || type == "POSIXPath") {
    const char* text = SpecText(spec, type.c_str());
    return NewPath(NormalPath(text, extra == nullptr ? std::string{} : PathOf(FolderOf(extra))));
  }
  if (type == "Cstring") return NewPath(NormalPath(SpecText(spec, "Cstring")));
  if (type == "FolderPathName") return ChildPath(spec, SpecText(extra, "FolderPathName"));
  if (type == "DIPathWithSXText")
    return NewPath(NormalPath(PathTextOf(TextSpec(spec), "path spec \"DIPathWithSXText\"")));
  if (type == "FolderPathNameWithSXText")
    return ChildPath(spec, PathTextOf(TextSpec(extra), "path spec \"FolderPathNameWithSXText\""));
  RaiseBadArgument("unknown path spec type \"" + type + "\"");
}

// The copy is a separate handle that needs its own ReleasePath.
SXPath CopyPath(SXFileSys fileSys, SXPath path) {
  if (FileSystemDriver* driver = DriverOf(fileSys)) {
    auto record = std::make_unique<SXPathRec>();
    record->device = driver->CopyOf(DevicePathOf(path));
    return LivePaths().Adopt(std::move(record));
  }
  CheckFileSystem(fileSys);
  return NewPath(PathOf(path));
}

void ReleasePath(SXFileSys fileSys, SXPath path) {
  // The file system is checked even for a null path, which is then ignored.
  if (DriverOf(fileSys) == nullptr) CheckFileSystem(fileSys);
  if (path == nullptr) return;
  // The registry hands back ownership and the temporary frees the record at once. A second release
  // of the same handle finds nothing and raises.
  if (LivePaths().Release(path) == nullptr) RaiseBadArgument("the path handle is not live");
}

SXPath AdoptDevicePath(std::shared_ptr<const DevicePath> device) {
  auto record = std::make_unique<SXPathRec>();
  record->device = std::move(device);
  return LivePaths().Adopt(std::move(record));
}

bool PathsEqual(SXFileSys fileSys, SXPath a, SXPath b) {
  if (FileSystemDriver* driver = DriverOf(fileSys))
    return driver->Same(DevicePathOf(a), DevicePathOf(b));
  CheckFileSystem(fileSys);
  const std::string& first = PathOf(a);
  const std::string& second = PathOf(b);
  // Equal texts suffice even when no such item exists; only differing texts need a look at the
  // disk.
  if (first == second) return true;
  std::error_code error;  // a missing item is simply not the same
  // Compares the items themselves, so a symbolic link equals its target and two hard links to one
  // file are equal.
  return fs::equivalent(first, second, error);
}

SXPath ParentPath(SXFileSys fileSys, SXPath path) {
  if (FileSystemDriver* driver = DriverOf(fileSys)) {
    auto parent = driver->Parent(DevicePathOf(path));
    return parent ? AdoptDevicePath(std::move(parent)) : nullptr;
  }
  CheckFileSystem(fileSys);
  const std::string& posix = PathOf(path);
  // parent_path of "/" is "/" again, so without this a caller walking up would never finish. From
  // "/a/b" the steps are "/a", "/", null.
  if (posix == "/") return nullptr;
  return NewPath(fs::path(posix).parent_path().string());
}

std::string DIPathText(SXPath path, SXPath relativeTo) {
  const std::string& posix = PathOf(path);
  if (relativeTo == nullptr) return posix;
  // Worked out from the texts alone: "/a/b/c" relative to "/a/d" is "../b/c", and a path relative
  // to itself is ".".
  return fs::path(posix).lexically_relative(PathOf(relativeTo)).string();
}

char* PathToDIPath(SXFileSys fileSys, SXPath path, SXPath relativeTo) {
  if (FileSystemDriver* driver = DriverOf(fileSys))
    return CopyToHostMemory(driver->PathText(
        DevicePathOf(path), relativeTo == nullptr ? nullptr : &DevicePathOf(relativeTo)));
  CheckFileSystem(fileSys);
  return CopyToHostMemory(DIPathText(path, relativeTo));
}

char* PathToCString(SXFileSys fileSys, SXPath path) {
  if (FileSystemDriver* driver = DriverOf(fileSys))
    return CopyToHostMemory(driver->PathText(DevicePathOf(path), nullptr));
  CheckFileSystem(fileSys);
  return CopyToHostMemory(PathOf(path));
}

std::int32_t PathFileName(SXFileSys fileSys, SXPath path, char* buffer, std::size_t size) {
  FileSystemDriver* driver = DriverOf(fileSys);
  if (driver == nullptr) CheckFileSystem(fileSys);
  // Taken before the buffer is examined, so a bad path handle raises even when no buffer is given.
  // The root has an empty name, which is copied as an empty string with success.
  const std::string name = driver != nullptr ? driver->ItemName(DevicePathOf(path))
                                             : fs::path(PathOf(path)).filename().string();
  if (buffer == nullptr || size == 0) return kFileErrBadPath;
  // The size must include the terminating zero: "notes.txt" needs 10. With 9 the buffer gets an
  // empty string rather than a cut name.
  if (name.size() + 1 > size) {
    buffer[0] = '\0';
    return kFileErrBadPath;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return kFileErrNone;
}

}  // namespace verdant
