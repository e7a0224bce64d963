/*
 * Shares one cached record among references by counting them in it. Copies join the same record,
 * and the last release has the cache drop it. The object is read through the record each time, so
 * a copy swapped in when its document closes reaches every holder.
 */
#include "core/objects/zil_obj_shadow_ref.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

ZilObjShadowRef::ZilObjShadowRef(ZilObj object) { Hold(ZilObjShadowCache::Get().Lookup(object)); }

ZilObjShadowRef::ZilObjShadowRef(const ZilObjShadowRef& other) { Hold(other.record_); }

ZilObjShadowRef& ZilObjShadowRef::operator=(const ZilObjShadowRef& other) {
  if (other.record_ == record_) return *this;
  ZilObjShadowRecord* const taken = other.record_;
  if (taken != nullptr) ++taken->count;  // before releasing: the old one may be its only holder
  Release();
  record_ = taken;
  return *this;
}

ZilObjShadowRef& ZilObjShadowRef::operator=(ZilObj object) {
  Release();
  Hold(ZilObjShadowCache::Get().Lookup(object));
  return *this;
}

ZilObjShadowRef::~ZilObjShadowRef() { Release(); }

ZilObj ZilObjShadowRef::GetObject() const {
  return record_ == nullptr ? gHost.zil->NewNull() : record_->object;
}

// Overwrites record_ without releasing it, so callers must come with an empty or already released
// reference.
void ZilObjShadowRef::Hold(ZilObjShadowRecord* record) {
  record_ = record;
  if (record_ != nullptr) ++record_->count;
}

void ZilObjShadowRef::Release() {
  ZilObjShadowRecord* const record = record_;
  record_ = nullptr;
  // With two holders, the first release takes the count from 2 to 1 and stops here.
  if (record == nullptr || --record->count > 0) return;
  // Runs in destructors, also while a host error unwinds: nothing may escape.
  Guarded(0, WarnOnError("release the shadow of an object", ""), [&] {
    // Existing() rather than Get(), so that a release never makes a new cache.
    if (ZilObjShadowCache* cache = ZilObjShadowCache::Existing()) cache->Remove(record->object);
    return 0;
  });
}

}  // namespace vidadi
