#include "review/scripting/review_folder_listing.h"

#include <array>
#include <memory>
#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/collab_call.h"
#include "review/collab/review_locations.h"
#include "verd_files.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kClass = "SharedReview";
constexpr const char* kEnumKey = "EnumObj";

/// One folder listing: the folder, the host's listing while it runs, and
/// whether it is done.
class FolderEnumerator {
 public:
  explicit FolderEnumerator(std::optional<CHostPath> folder) : folder_(std::move(folder)) {
    if (!folder_) finished_ = true;
  }
  ~FolderEnumerator() { Close(); }
  FolderEnumerator(const FolderEnumerator&) = delete;
  FolderEnumerator& operator=(const FolderEnumerator&) = delete;

  /// The URL of the next item, or none once the folder is exhausted or
  /// cannot be listed (the listing is then closed and stays finished).
  std::optional<std::string> Next() {
    if (finished_) return std::nullopt;
    VerdFileInfo info;
    SXPath item = nullptr;
    const std::int32_t failed = CatchHostError([&] {
      if (!started_) {
        started_ = true;
        listing_ =
            gHost.support->FirstFolderItem(folder_->fileSys(), folder_->path(), &info, &item);
      } else if (listing_ == nullptr || !gHost.support->NextFolderItem(listing_, &info, &item)) {
        item = nullptr;
      }
    });
    if (failed != 0)
      Warn({"list a review folder", URLOfPath(*folder_, true), ReasonOfHostError(failed)});
    if (failed != 0 || item == nullptr) {
      if (item != nullptr) gHost.support->ReleasePath(folder_->fileSys(), item);
      Close();
      return std::nullopt;
    }
    CHostPath held;
    held.Adopt(item, folder_->fileSys());
    return URLOfPath(held, info.kind == VerdItemKind::kFolder);
  }

  void Close() {
    if (listing_ != nullptr)
      WarnOfHostError("end a folder's listing", "a review folder",
                      [&] { gHost.support->EndFolderListing(listing_); });
    listing_ = nullptr;
    finished_ = true;
  }

 private:
  std::optional<CHostPath> folder_;
  VerdFolderListing listing_ = nullptr;
  bool started_ = false;
  bool finished_ = false;
};

FolderEnumerator* EnumeratorOf(QSHFTObject object) {
  return static_cast<FolderEnumerator*>(QS().GetPrivateData(object, kEnumKey));
}

void Finalise(QSHFTObject object) {
  delete EnumeratorOf(object);
  QS().SetPrivateData(object, kEnumKey, nullptr);
}

bool UriNextFile(CollabCall& call) {
  if (!call.RequirePrivilege()) return false;
  FolderEnumerator* enumerator = EnumeratorOf(call.self());
  if (enumerator == nullptr) return call.Fail(kCollabErrGeneral);
  if (const std::optional<std::string> url = enumerator->Next()) call.SetString(*url);
  return true;
}

const CollabMember kListingMembers[] = {{"uriNextFile", &UriNextFile}};

}  // namespace

QSHFTObject NewFolderListingObject(QSHFTContext engine, const std::string& folderURI) {
  const QSHFTObject object = QS().NewObjectOfClass(engine, kClass);
  if (object == nullptr) return nullptr;
  auto enumerator = std::make_unique<FolderEnumerator>(PathOfURI(folderURI, MountPolicy::kAsk));
  QS().SetPrivateData(object, kEnumKey, enumerator.release());
  QS().SetFinalizer(object, &Finalise);
  AddCollabMembers(object, kListingMembers, std::size(kListingMembers));
  return object;
}

}  // namespace vidadi
