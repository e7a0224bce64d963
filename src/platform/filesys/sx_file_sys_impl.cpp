/*
 * Gives the answers of a file system that overrides nothing: mostly -1 for operations with a
 * result code, and null for those that hand back a path, a file or text.
 * GetItemPropertiesAsCabinet is the one that does real work. It calls the virtual
 * GetItemProperties and writes the record into a cabinet, with dates turned into seconds by
 * SecondsOf, so a derived class that overrides GetItemProperties gets the cabinet form as well.
 */
#include "platform/filesys/sx_file_sys_impl.h"

#include <ctime>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {
namespace {

constexpr std::int32_t kNotOffered = -1;

// Reads the fields as UTC through timegm, which keeps the machine's own time zone out, then
// subtracts the date's offset. For 1 January 1970, 02:00, at an offset worth 60 minutes, 7200 -
// 3600 gives 3600. A date with an unknown offset is taken as UTC. std::tm counts years from 1900
// and months from 0, so March 2024 goes in as 124 and 2.
double SecondsOf(const DateTimeRec& date) {
  std::tm parts{};
  parts.tm_year = date.year - 1900;
  parts.tm_mon = date.month - 1;
  parts.tm_mday = date.day;
  parts.tm_hour = date.hour;
  parts.tm_min = date.minute;
  parts.tm_sec = date.second;
  double seconds = static_cast<double>(::timegm(&parts));
  if (date.offset != kUnknownUTCOffset) seconds -= date.offset * 60.0 * kMinutesPerOffsetUnit;
  return seconds;
}

/// The item-properties record as cabinet entries.
void ItemPropertiesToCabinet(SXCabinet cabinet, const VerdItemProperties& properties) {
  // The table is used without a test here; the caller has to check gHost.sxExtra first.
  const SXExtraTable& extra = *gHost.sxExtra.table;
  extra.CabinetPutBool(cabinet, "exists", properties.exists);
  extra.CabinetPutBool(cabinet, "isFolder", properties.kind == VerdItemKind::kFolder);
  // Sizes are stored as doubles, which hold whole numbers exactly up to 2^53.
  extra.CabinetPutDouble(cabinet, "byteLength", static_cast<double>(properties.byteLength));
  extra.CabinetPutDouble(cabinet, "folderSize", static_cast<double>(properties.folderSize));
  // An unknown date leaves its key unwritten, since a 0 would read as the start of 1970.
  if (properties.creationKnown)
    extra.CabinetPutDouble(cabinet, "creationDate", SecondsOf(properties.creation));
  if (properties.modifiedKnown)
    extra.CabinetPutDouble(cabinet, "modDate", SecondsOf(properties.modified));
}

}  // namespace

std::int32_t CSXFileSysImpl::Open(VerdFsPath, std::uint16_t, VerdFsFile* outFile) {
  // Cleared even though the call fails, so the caller is not left with an old file value.
  if (outFile != nullptr) *outFile = nullptr;
  return kNotOffered;
}
std::int32_t CSXFileSysImpl::Close(VerdFsFile) { return kNotOffered; }
std::int32_t CSXFileSysImpl::Flush(VerdFsFile) { return kNotOffered; }
std::int32_t CSXFileSysImpl::SetPosition(VerdFsFile, std::int64_t) { return kNotOffered; }
std::int32_t CSXFileSysImpl::GetPosition(VerdFsFile, std::int64_t*) { return kNotOffered; }
std::int32_t CSXFileSysImpl::SetEndOfFile(VerdFsFile, std::int64_t) { return kNotOffered; }
std::int32_t CSXFileSysImpl::GetEndOfFile(VerdFsFile, std::int64_t*) { return kNotOffered; }

std::int64_t CSXFileSysImpl::Read(void*, std::size_t, std::size_t, VerdFsFile,
                                  std::int32_t* error) {
  // The count of 0 alone does not tell a refusal from having no items, so the code carries it; the
  // pointer may be null.
  if (error != nullptr) *error = kNotOffered;
  return 0;
}

std::int64_t CSXFileSysImpl::Write(const void*, std::size_t, std::size_t, VerdFsFile,
                                   std::int32_t* error) {
  if (error != nullptr) *error = kNotOffered;
  return 0;
}

std::int32_t CSXFileSysImpl::Remove(VerdFsPath) { return kNotOffered; }
std::int32_t CSXFileSysImpl::Rename(void*, void*, void*) { return kNotOffered; }
// False even when both paths are the same pointer.
bool CSXFileSysImpl::IsSameFile(void*, VerdFsPath, VerdFsPath) { return false; }
std::int32_t CSXFileSysImpl::GetName(VerdFsPath, char*, std::size_t) { return kNotOffered; }
VerdFsPath CSXFileSysImpl::GetTempPath(void*) { return nullptr; }
VerdFsPath CSXFileSysImpl::CopyPath(VerdFsPath) { return nullptr; }
char* CSXFileSysImpl::DIPathFromPath(VerdFsPath, VerdFsPath) { return nullptr; }
VerdFsPath CSXFileSysImpl::PathFromDIPath(const char*, VerdFsPath) { return nullptr; }
char* CSXFileSysImpl::UrlFromPath(VerdFsPath) { return nullptr; }
// A file system whose CreatePath or CopyPath allocates has to override this too, or its paths are
// not freed.
void CSXFileSysImpl::DisposePath(VerdFsPath) {}
SXAtom CSXFileSysImpl::GetFileSystemName() { return kNullAtom; }
std::int64_t CSXFileSysImpl::GetFreeSpace(VerdFsPath) { return 0; }
VerdFsPath CSXFileSysImpl::CreatePath(SXAtom, const void*, const void*) { return nullptr; }

std::int32_t CSXFileSysImpl::GetItemProperties(VerdFsPath, VerdItemProperties*) {
  return kNotOffered;
}

VerdFsFolderIterator CSXFileSysImpl::FirstFolderItem(VerdFsPath, VerdItemProperties*,
                                                     VerdFsPath* outItem) {
  if (outItem != nullptr) *outItem = nullptr;
  return nullptr;
}

bool CSXFileSysImpl::NextFolderItem(VerdFsFolderIterator, VerdItemProperties*, VerdFsPath*) {
  return false;
}

void CSXFileSysImpl::DestroyFolderIterator(VerdFsFolderIterator) {}
std::int32_t CSXFileSysImpl::CreateFolder(VerdFsPath) { return kNotOffered; }
std::int32_t CSXFileSysImpl::RemoveFolder(VerdFsPath) { return kNotOffered; }
VerdFsPath CSXFileSysImpl::GetParent(VerdFsPath) { return nullptr; }

VerdFsFile CSXFileSysImpl::Reopen(VerdFsFile, std::uint16_t, std::int32_t* error) {
  // The code reports no error here, so only the null file tells the caller that nothing was
  // reopened.
  if (error != nullptr) *error = 0;
  return nullptr;
}

// Succeeds, unlike Flush, which answers -1 by default.
std::int32_t CSXFileSysImpl::HardFlush(VerdFsFile) { return 0; }

std::int32_t CSXFileSysImpl::GetItemPropertiesAsCabinet(VerdFsPath path, SXCabinet cabinet) {
  VerdItemProperties properties;
  // Asked before the cabinet is looked at, so a failure here wins over a missing cabinet and
  // leaves the cabinet untouched.
  if (const std::int32_t result = GetItemProperties(path, &properties); result != 0) return result;
  if (!gHost.sxExtra || cabinet == nullptr) return kNotOffered;
  // An error part way through comes back as a code, but nothing here takes back the entries
  // already put.
  return CatchHostError([&] { ItemPropertiesToCabinet(cabinet, properties); });
}

std::int32_t CSXFileSysImpl::CanPerformItemOperation(VerdFsPath, const char*) {
  return kNotOffered;
}

std::int32_t CSXFileSysImpl::PerformItemOperation(VerdFsPath, const char*, SXCabinet) {
  return kNotOffered;
}

}  // namespace vidadi
