/*
 * Lists a folder by collecting its items up front and then handing them out one at a time.
 * FirstFolderItem fills a record from a driver or from disk and gives out its first item;
 * NextFolderItem goes on from the record's `next`, and EndFolderListing frees the record. A
 * listing stays live after its last item until it is ended.
 */
#include "host/runtime/files/folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "host/runtime/files/disk_items.h"
#include "host/runtime/files/file_device.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/handle_registry.h"
#include "host/runtime/files/served_path.h"

struct VerdFolderListingRec {
  // One of the two: names of a disk folder, or a driver's entries.
  std::vector<std::string> disk;
  // Their information dates from when the driver listed the folder; a disk item's is read as it is
  // handed out.
  std::vector<verdant::FolderEntry> entries;
  std::size_t next = 0;
};

namespace verdant {
namespace {

HandleRegistry<VerdFolderListingRec>& LiveListings() {
  static HandleRegistry<VerdFolderListingRec> listings;
  return listings;
}

std::vector<std::string> DiskItems(const std::string& folder) {
  std::error_code error;
  std::filesystem::directory_iterator items(folder, error);
  if (error) RaiseErrnoError(error.value(), "cannot list", folder);
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.path().string());
  // A directory iterator promises no order, so sorting gives a repeatable one.
  std::sort(names.begin(), names.end());
  return names;
}

void CheckInfo(const VerdFileInfo* info) {
  if (info == nullptr || info->size < sizeof(VerdFileInfo))
    RaiseBadArgument("file information record missing or too small for a folder item");
}

/// Hands out the listing's next item; false when there is none.
bool TakeNext(VerdFolderListingRec& listing, VerdFileInfo* info, SXPath* outItem) {
  CheckInfo(info);
  if (outItem == nullptr) RaiseBadArgument("no place for a folder item's path");
  *outItem = nullptr;
  // An empty driver listing falls through to the disk branch, where `disk` is empty too and the
  // answer is false.
  if (!listing.entries.empty()) {
    if (listing.next >= listing.entries.size()) return false;
    const FolderEntry& entry = listing.entries[listing.next++];
    *info = entry.info;
    info->size = sizeof(VerdFileInfo);
    *outItem = AdoptDevicePath(entry.path);
    return true;
  }
  if (listing.next >= listing.disk.size()) return false;
  // `next` moves on before the item is examined, so after a failure here the following call goes
  // on with the next item instead of failing on the same one.
  SXPath item = NewPath(listing.disk[listing.next++]);
  *info = VerdFileInfo{};
  if (const std::int32_t code = GetFileInfo(nullptr, item, info); code != kFileErrNone) {
    // The item has not been handed out yet, so it is released here before the raise.
    ReleasePath(nullptr, item);
    RaiseFileError(code, listing.disk[listing.next - 1], "cannot tell what it is");
  }
  *outItem = item;
  return true;
}

}  // namespace

VerdFolderListing FirstFolderItem(SXFileSys fileSys, SXPath folder, VerdFileInfo* info,
                                  SXPath* outItem) {
  CheckInfo(info);
  auto listing = std::make_unique<VerdFolderListingRec>();
  if (FileSystemDriver* driver = DriverOf(fileSys)) {
    listing->entries = driver->List(DevicePathOf(folder));
  } else {
    CheckFileSystem(fileSys);
    listing->disk = DiskItems(PathOf(folder));
  }
  // An empty folder answers null and never enters the registry, so the caller has nothing to end;
  // EndFolderListing accepts that null.
  if (!TakeNext(*listing, info, outItem)) return nullptr;
  return LiveListings().Adopt(std::move(listing));
}

bool NextFolderItem(VerdFolderListing listing, VerdFileInfo* info, SXPath* outItem) {
  VerdFolderListingRec* record = LiveListings().Find(listing);
  if (record == nullptr) RaiseBadArgument("the folder listing is not live");
  return TakeNext(*record, info, outItem);
}

void EndFolderListing(VerdFolderListing listing) {
  if (listing == nullptr) return;
  if (LiveListings().Release(listing) == nullptr)
    RaiseBadArgument("the folder listing is not live");
}

}  // namespace verdant
