/*
 * Copies appearance streams into other documents once per source, stream and target, and answers
 * repeated requests from a map. The first call of Instance creates the shared cache, whose
 * constructor registers for the document-closing notification and whose destructor withdraws it.
 * When a document closes, the handler drops the entries that name it, so a later lookup cannot
 * return an object tied to it.
 */
#include "model/handlers/stamp_appearance_cache.h"

#include <functional>
#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

std::unique_ptr<StampAppearanceCache> gCache;

void OnDocWillClose(const VerdNotice* notice, void*) {
  // A notification handler must not raise; the cache is dropped with the plug-in.
  Guarded(0, WarnOnError("forget the stamp appearances of a closing document", ""), [&] {
    // Tests gCache directly instead of calling Instance, which would create a cache just to forget
    // a document.
    if (gCache != nullptr && notice->document != nullptr)
      gCache->ForgetDocument(gHost.pdModel->ZilDocOfDoc(notice->document));
    return 0;
  });
}

}  // namespace

StampAppearanceCache& StampAppearanceCache::Instance() {
  if (gCache == nullptr) gCache = std::make_unique<StampAppearanceCache>();
  return *gCache;
}

void StampAppearanceCache::DestroyInstance() { gCache.reset(); }

StampAppearanceCache::StampAppearanceCache() {
  // Kept in a member because the destructor has to unregister the same wrapped callback that is
  // registered here.
  closeHandler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocWillClose));
  gHost.verdView->RegisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                       closeHandler_, nullptr);
}

StampAppearanceCache::~StampAppearanceCache() {
  gHost.verdView->UnregisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                         closeHandler_, nullptr);
}

// Orders by source, then target, and has the host compare the streams only when both documents are
// the same.
bool StampAppearanceCache::KeyLess::operator()(const Key& a, const Key& b) const {
  const std::less<ZilDoc> docLess;
  if (a.source != b.source) return docLess(a.source, b.source);
  if (a.target != b.target) return docLess(a.target, b.target);
  return gHost.zil->CompareObjects(a.stream, b.stream) < 0;
}

ZilObj StampAppearanceCache::CopyFor(ZilDoc source, ZilObj stream, ZilDoc target) {
  const Key key{source, stream, target};
  const auto found = copies_.find(key);
  if (found != copies_.end()) return found->second;
  // Stored only after the copy has succeeded, so a raise here leaves no entry and the next request
  // tries again.
  const ZilObj copy = gHost.zil->CopyObject(stream, target, true);
  copies_.emplace(key, copy);
  return copy;
}

void StampAppearanceCache::ForgetDocument(ZilDoc doc) {
  // Copies made into a closing target are dropped too: they would never be
  // asked for again.
  std::erase_if(copies_, [&](const auto& entry) {
    return entry.first.source == doc || entry.first.target == doc;
  });
}

}  // namespace vidadi
