#include "core/objects/zil_obj_shadow_cache.h"

#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/scoped_file_flags.h"
#include "core/warnings/warning_channel.h"
#include "verd_files.h"

namespace vidadi {

namespace {

// Idle passes come about once a second.
constexpr std::int32_t kIdlePeriod = 60;
constexpr VerdNotification kClosingNotifications[] = {VerdNotification::kDocWillClose,
                                                      VerdNotification::kDocWillSave};

ZilObjShadowCache* gCache = nullptr;

bool IsNull(ZilObj object) { return object.word0 == 0 && object.word1 == 0; }

/// The document-model document of an object's document, or null; a host
/// error counts as none.
PDDoc ModelDocOf(ZilObj object) {
  // an object whose document is gone has none, as the contract says.
  return Guarded(static_cast<PDDoc>(nullptr),
                 [&] { return gHost.pdModel->DocOfZilDoc(gHost.zil->DocOfObject(object)); });
}

}  // namespace

bool ZilObjShadowCache::ObjectOrder::operator()(ZilObj a, ZilObj b) const {
  return gHost.zil->CompareObjects(a, b) < 0;
}

ZilObjShadowCache& ZilObjShadowCache::Get() {
  if (gCache == nullptr) gCache = new ZilObjShadowCache();
  return *gCache;
}

ZilObjShadowCache* ZilObjShadowCache::Existing() { return gCache; }

ZilObjShadowCache::ZilObjShadowCache() {
  closingHandler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocClosing));
  for (const VerdNotification number : kClosingNotifications) {
    gHost.verdView->RegisterNotification(number, gHost.extension, closingHandler_, this);
  }
  gHost.verdView->RegisterIdleProc(&OnIdle, this, kIdlePeriod);
}

ZilObjShadowCache::~ZilObjShadowCache() {
  for (const VerdNotification number : kClosingNotifications) {
    gHost.verdView->UnregisterNotification(number, gHost.extension, closingHandler_, this);
  }
  gHost.verdView->UnregisterIdleProc(&OnIdle, this);
  if (private_ != nullptr) gHost.zil->CloseDoc(private_);
}

void ZilObjShadowCache::Destroy() {
  ZilObjShadowCache* cache = gCache;
  gCache = nullptr;
  delete cache;
}

ZilDoc ZilObjShadowCache::EnsurePrivateDoc() {
  if (private_ == nullptr) private_ = gHost.zil->NewDoc(0);
  return private_;
}

bool ZilObjShadowCache::InPrivateDoc(ZilObj object) const {
  return private_ != nullptr && !IsNull(object) &&
         // an object the host no longer knows lies in no private document.
         Guarded(false, [&] { return gHost.zil->DocOfObject(object) == private_; });
}

ZilObjShadowRecord* ZilObjShadowCache::Lookup(ZilObj object) {
  if (const auto found = shadows_.find(object); found != shadows_.end()) return found->second.get();
  ZilObj held = object;
  if (!IsNull(object) && ModelDocOf(object) == nullptr && !InPrivateDoc(object)) {
    // A loose object: its document may go at any time, so hold a copy.
    held = Guarded(object, WarnOnError("hold a copy of a loose object", ""),
                   [&] { return gHost.zil->CopyObject(object, EnsurePrivateDoc(), true); });
  }
  // Keyed by the object the shadow holds, so that Remove finds it.
  auto [entry, made] = shadows_.try_emplace(held, nullptr);
  if (made) {
    entry->second = std::make_unique<ZilObjShadowRecord>(ZilObjShadowRecord{held, 0});
    if (InPrivateDoc(held)) ++usage_;
  }
  return entry->second.get();
}

void ZilObjShadowCache::Remove(ZilObj object) {
  shadows_.erase(object);
  if (InPrivateDoc(object)) {
    // a copy the host cannot free goes with the private document at idle time.
    Guarded(0, WarnOnError("free a held copy of an object", ""), [&] {
      gHost.zil->DestroyObject(object);
      return 0;
    });
    --usage_;
  }
  if (shadows_.empty() && usage_ == 0) Destroy();
}

ZilDoc ZilObjShadowCache::AcquirePrivateDoc() {
  ++usage_;
  return EnsurePrivateDoc();
}

void ZilObjShadowCache::ReleasePrivateDoc() { --usage_; }

bool ZilObjShadowCache::MoveToPrivateDoc(Shadows::iterator entry) {
  const ZilObj object = entry->first;
  const ZilObj copy =
      // the shadow stays with the closing document, whose objects then read as gone.
      Guarded(ZilObj{}, WarnOnError("keep a shadow of an object of a closing document", ""),
              [&] { return gHost.zil->CopyObject(object, EnsurePrivateDoc(), true); });
  if (IsNull(copy)) return false;
  ++usage_;
  std::unique_ptr<ZilObjShadowRecord> record = std::move(entry->second);
  shadows_.erase(entry);
  record->object = copy;
  shadows_.try_emplace(copy, std::move(record));
  return true;
}

void ZilObjShadowCache::MoveObjectsOf(PDDoc closing) {
  // The objects of the closing document, found in one walk, then moved: a
  // moved entry is keyed by its copy, which lives in the private document.
  std::vector<ZilObj> leaving;
  for (const auto& [object, record] : shadows_) {
    if (!IsNull(object) && ModelDocOf(object) == closing) leaving.push_back(object);
  }
  for (const ZilObj object : leaving) {
    if (const auto entry = shadows_.find(object); entry != shadows_.end()) MoveToPrivateDoc(entry);
  }
}

void ZilObjShadowCache::OnDocClosing(const VerdNotice* notice, void* data) {
  // a notification handler has no one to tell; the shadows then read as gone.
  Guarded(0, WarnOnError("keep the objects of a closing document", ""), [&] {
    if (notice->document == nullptr) return 0;
    // The copies read the objects out of the document's file in one go.
    const ScopedFileFlags inUse(notice->document, kFileFlagObjectsInUse);
    static_cast<ZilObjShadowCache*>(data)->MoveObjectsOf(notice->document);
    return 0;
  });
}

void ZilObjShadowCache::OnIdle(void* data) {
  // idle work has no one to tell; the next idle call tries again.
  Guarded(0, WarnOnError("free the held copies of objects", ""), [&] {
    auto& cache = *static_cast<ZilObjShadowCache*>(data);
    if (cache.private_ != nullptr && cache.usage_ == 0) {
      const ZilDoc closing = cache.private_;
      cache.private_ = nullptr;
      gHost.zil->CloseDoc(closing);
    }
    return 0;
  });
}

ZilDoc AcquireShadowDoc() { return ZilObjShadowCache::Get().AcquirePrivateDoc(); }

void ReleaseShadowDoc() {
  if (ZilObjShadowCache* cache = ZilObjShadowCache::Existing()) cache->ReleasePrivateDoc();
}

}  // namespace vidadi
