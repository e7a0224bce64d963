#include "features/stamps/af_calculate_cache.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr const char* kIdentitySection = "Identity";

std::unique_ptr<AFCalculateCache>& Cache() {
  static std::unique_ptr<AFCalculateCache> cache;
  return cache;
}

}  // namespace

AFCalculateCache& AFCalculateCache::Instance() {
  if (!Cache()) Cache() = std::make_unique<AFCalculateCache>();
  return *Cache();
}

void AFCalculateCache::DestroyInstance() { Cache().reset(); }

AFCalculateCache::AFCalculateCache() {
  closing_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnDocWillClose));
  prefs_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnPrefSectionDidChange));
  gHost.verdView->RegisterNotification(VerdNotification::kDocWillClose, gHost.extension, closing_,
                                       this);
  gHost.verdView->RegisterNotification(VerdNotification::kPrefSectionDidChange, gHost.extension,
                                       prefs_, this);
}

AFCalculateCache::~AFCalculateCache() {
  WarnOfHostError("stop watching documents for stamp field values", "", [&] {
    gHost.verdView->UnregisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                           closing_, this);
    gHost.verdView->UnregisterNotification(VerdNotification::kPrefSectionDidChange, gHost.extension,
                                           prefs_, this);
  });
}

void AFCalculateCache::OnDocWillClose(const VerdNotice* notice, void* data) {
  // A file opened again later may be another document at the same handle.
  if (notice != nullptr) static_cast<AFCalculateCache*>(data)->Forget(notice->document);
}

void AFCalculateCache::OnPrefSectionDidChange(const VerdNotice* notice, void* data) {
  // A notification handler must not raise; the next notice tries again.
  Guarded(0, WarnOnError("follow a change of the identity preferences", "stamp field values"), [&] {
    if (notice != nullptr && notice->key == gHost.core->InternAtom(kIdentitySection))
      static_cast<AFCalculateCache*>(data)->Clear();
    return 0;
  });
}

}  // namespace vidadi
