#include "core/cabinet/stored_cabinets.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

using CabinetKey = std::pair<std::string, std::string>;

struct StoredEntry {
  SXCabinet cabinet = nullptr;
  int references = 0;
};

class CabinetRegistry {
 public:
  static CabinetRegistry& Get() {
    if (!instance_) instance_ = std::make_unique<CabinetRegistry>();
    return *instance_;
  }
  static CabinetRegistry* Existing() { return instance_.get(); }
  static void End() { instance_.reset(); }

  int users = 0;

  SXCabinet Acquire(const char* section, const char* name) {
    const CabinetKey key{section ? section : "", name ? name : ""};
    if (const auto found = entries_.find(key); found != entries_.end()) {
      ++found->second.references;
      return found->second.cabinet;
    }
    SXCabinet cabinet = ReadStoredCabinetFile(key.first.c_str(), key.second.c_str());
    if (cabinet == nullptr) cabinet = gHost.sxExtra->NewCabinet();
    // One reference for the caller, one dropped at the next idle time.
    entries_[key] = StoredEntry{cabinet, 2};
    owners_[cabinet] = key;
    gHost.verdView->RegisterIdleProc(&ReleaseAtIdle, cabinet, 0);
    return cabinet;
  }

  void Release(SXCabinet cabinet, bool writeBack) {
    const auto owner = owners_.find(cabinet);
    if (owner == owners_.end()) return;
    const CabinetKey key = owner->second;
    StoredEntry& entry = entries_.at(key);
    if (--entry.references > 0) return;
    // Forget it first: a failed write must not leave a destroyed handle behind.
    entries_.erase(key);
    owners_.erase(owner);
    gHost.verdView->UnregisterIdleProc(&ReleaseAtIdle, cabinet);
    const std::int32_t code = CatchHostError([&] {
      if (writeBack) WriteBackStoredCabinet(key.first.c_str(), key.second.c_str(), cabinet);
    });
    gHost.sxExtra->DestroyCabinet(cabinet);
    Reraise(code);
  }

  void Flush(SXCabinet cabinet) {
    const auto owner = owners_.find(cabinet);
    if (owner == owners_.end()) return;
    WriteBackStoredCabinet(owner->second.first.c_str(), owner->second.second.c_str(), cabinet);
  }

  int References(SXCabinet cabinet) const {
    const auto owner = owners_.find(cabinet);
    return owner == owners_.end() ? 0 : entries_.at(owner->second).references;
  }

  /// Writes every cabinet back once and destroys it, whatever its count.
  void ReleaseAll() {
    std::int32_t firstError = 0;
    while (!entries_.empty()) {
      StoredEntry& entry = entries_.begin()->second;
      entry.references = 1;
      const std::int32_t code = CatchHostError([&] { Release(entry.cabinet, true); });
      if (firstError == 0) firstError = code;
    }
    Reraise(firstError);
  }

 private:
  static void ReleaseAtIdle(void* data) {
    auto cabinet = static_cast<SXCabinet>(data);
    gHost.verdView->UnregisterIdleProc(&ReleaseAtIdle, cabinet);
    // An idle procedure is a host callback: no error may leave it.
    Guarded(0, WarnOnError("release a stored cabinet", ""), [&] {
      if (CabinetRegistry* registry = Existing()) registry->Release(cabinet, true);
      return 0;
    });
  }

  static inline std::unique_ptr<CabinetRegistry> instance_;
  std::map<CabinetKey, StoredEntry> entries_;
  std::map<SXCabinet, CabinetKey> owners_;
};

}  // namespace

void AcquireCabinetRegistry() { ++CabinetRegistry::Get().users; }

void ReleaseCabinetRegistry() {
  CabinetRegistry* registry = CabinetRegistry::Existing();
  if (registry == nullptr || --registry->users > 0) return;
  const std::int32_t code = CatchHostError([&] { registry->ReleaseAll(); });
  CabinetRegistry::End();
  Reraise(code);
}

SXCabinet AcquireStoredCabinet(const char* section, const char* name) {
  return CabinetRegistry::Get().Acquire(section, name);
}

void ReleaseStoredCabinet(SXCabinet cabinet) {
  if (CabinetRegistry* registry = CabinetRegistry::Existing()) registry->Release(cabinet, true);
}

void DiscardStoredCabinet(SXCabinet cabinet) {
  if (CabinetRegistry* registry = CabinetRegistry::Existing()) registry->Release(cabinet, false);
}

void FlushStoredCabinet(SXCabinet cabinet) {
  if (CabinetRegistry* registry = CabinetRegistry::Existing()) registry->Flush(cabinet);
}

int StoredCabinetReferences(SXCabinet cabinet) {
  const CabinetRegistry* registry = CabinetRegistry::Existing();
  return registry ? registry->References(cabinet) : 0;
}

}  // namespace vidadi
