#include "core/review/pd_offline_mgr.h"

namespace vidadi {

CPDOfflineMgr& CPDOfflineMgr::Get() {
  static CPDOfflineMgr registry;
  return registry;
}

SXCabinet CPDOfflineMgr::FindRecord(PDDoc doc, bool firstStore, std::uint32_t* outFlags) const {
  if (outFlags != nullptr) *outFlags = 0;
  return records_ == nullptr ? nullptr : records_->FindRecord(doc, firstStore, outFlags);
}

bool CPDOfflineMgr::IsOnHearthFileSys(PDDoc) const {
  // The host reads documents through its POSIX file system alone; the
  // repository of a shared review is never one of its file systems.
  return false;
}

}  // namespace vidadi
