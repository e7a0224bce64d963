#include "host/runtime/files/disk_items.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "host/runtime/files/file_device.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_file.h"
#include "host/runtime/files/served_path.h"

namespace verdant {
namespace {

constexpr mode_t kNewFolderPermissions = 0777;  // narrowed by the umask
constexpr mode_t kPrivateFolderPermissions = 0700;

VerdItemKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return VerdItemKind::kFile;
  if (S_ISDIR(mode)) return VerdItemKind::kFolder;
  return VerdItemKind::kOther;
}

std::int32_t MakeOneFolder(const std::string& path) {
  if (::mkdir(path.c_str(), kNewFolderPermissions) == 0) return kFileErrNone;
  const int error = errno;
  struct stat info {};
  if (error == EEXIST && ::stat(path.c_str(), &info) == 0)
    return S_ISDIR(info.st_mode) ? kFileErrNone : kFileErrExists;
  return FileErrorFromErrno(error);
}

}  // namespace

std::int32_t GetFileInfo(SXFileSys fileSys, SXPath path, VerdFileInfo* info) {
  if (FileSystemDriver* driver = DriverOf(fileSys)) {
    const DevicePath& where = DevicePathOf(path);
    if (info == nullptr || info->size < sizeof(VerdFileInfo))
      RaiseBadArgument("file information record missing or too small for " + where.Describe());
    *info = VerdFileInfo{};
    return driver->Info(where, *info);
  }
  CheckFileSystem(fileSys);
  const std::string& posix = PathOf(path);
  if (info == nullptr || info->size < sizeof(VerdFileInfo))
    RaiseBadArgument("file information record missing or too small for " + posix);
  *info = VerdFileInfo{};
  struct stat status {};
  if (::stat(posix.c_str(), &status) != 0)
    return errno == ENOENT || errno == ENOTDIR ? kFileErrNone : FileErrorFromErrno(errno);
  info->exists = true;
  info->kind = KindOf(status.st_mode);
  info->byteLength = info->kind == VerdItemKind::kFile ? status.st_size : 0;
  info->modifiedSeconds = status.st_mtim.tv_sec;
  info->modifiedNanoseconds = static_cast<std::int32_t>(status.st_mtim.tv_nsec);
  return kFileErrNone;
}

std::int32_t CreateFolder(SXFileSys fileSys, SXPath path, bool withParents) {
  // A driver's folders are made one at a time.
  if (FileSystemDriver* driver = DriverOf(fileSys)) return driver->CreateFolder(DevicePathOf(path));
  CheckFileSystem(fileSys);
  const std::filesystem::path target(PathOf(path));
  if (!withParents) return MakeOneFolder(target.string());
  std::filesystem::path partial;
  for (const auto& part : target) {
    partial /= part;
    if (partial == "/") continue;
    if (const std::int32_t code = MakeOneFolder(partial.string()); code != kFileErrNone)
      return code;
  }
  return kFileErrNone;
}

std::int32_t CreateNewFolder(SXFileSys fileSys, SXPath path) {
  CheckFileSystem(fileSys);
  // mkdir fails on anything in the way, a symbolic link included.
  if (::mkdir(PathOf(path).c_str(), kPrivateFolderPermissions) == 0) return kFileErrNone;
  return FileErrorFromErrno(errno);
}

std::int32_t RemoveFile(SXFileSys fileSys, SXPath path) {
  if (FileSystemDriver* driver = DriverOf(fileSys)) return driver->RemoveFile(DevicePathOf(path));
  CheckFileSystem(fileSys);
  return ::unlink(PathOf(path).c_str()) == 0 ? kFileErrNone : FileErrorFromErrno(errno);
}

std::int32_t RemoveFolder(SXFileSys fileSys, SXPath path) {
  if (FileSystemDriver* driver = DriverOf(fileSys)) return driver->RemoveFolder(DevicePathOf(path));
  CheckFileSystem(fileSys);
  if (::rmdir(PathOf(path).c_str()) == 0) return kFileErrNone;
  return FileErrorFromErrno(errno == EEXIST ? ENOTEMPTY : errno);
}

std::int32_t OpenFile(SXFileSys fileSys, SXPath path, std::uint16_t mode, SXFile* outFile) {
  if (FileSystemDriver* driver = DriverOf(fileSys)) {
    if (outFile == nullptr) RaiseBadArgument("no place for the file opened");
    *outFile = nullptr;
    const DevicePath& where = DevicePathOf(path);
    std::unique_ptr<FileDevice> device;
    const std::int32_t code = driver->Open(where, mode, device);
    if (code == kFileErrNone && device) {
      *outFile = AdoptDevice(std::move(device), where.Describe(), (mode & kFileModeWrite) != 0);
      FileOf(*outFile).fileSys = fileSys;
    }
    return code;
  }
  CheckFileSystem(fileSys);
  return OpenFileAt(PathOf(path), mode, outFile);
}

}  // namespace verdant
