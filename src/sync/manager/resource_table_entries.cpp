#include "sync/manager/resource_table_entries.h"

#include <cstring>
#include <memory>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/warnings/warning_channel.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

namespace {

std::int32_t UsableState(std::int32_t state) { return state >= 1 && state <= 4 ? state : 0; }

/// The manager, connected; null when there is none or it cannot connect.
CResourceManager* Connected() {
  CResourceManager* manager = CResourceManager::Get();
  if (manager == nullptr) return nullptr;
  manager->EnsureConnected();
  return manager;
}

void FillInfo(CResourceManager& manager, std::int32_t id, SoapResourceInfoRecord& record) {
  record.id = id;
  record.reserved = 0;
  const std::int32_t state = manager.GetState(id);
  record.state = state >= 1 && state <= 4 ? state : 5;
  const std::vector<std::int32_t> all = manager.GetAllDependencyIds(id);
  record.dependencyCount = static_cast<std::int32_t>(all.size());
  record.dependencies = nullptr;
  if (!all.empty()) {
    auto* ids =
        static_cast<std::int32_t*>(gHost.support->Allocate(all.size() * sizeof(std::int32_t)));
    std::memcpy(ids, all.data(), all.size() * sizeof(std::int32_t));
    record.dependencies = ids;
  }
  record.status = manager.GetStatus(id);
}

/// Another plug-in's callback, told of every changed resource.
class ResourceClient : public CResourceManager::Observer {
 public:
  ResourceClient(SoapResourceClientProc callback, void* clientData)
      : callback_(callback), clientData_(clientData) {}
  void ResourceChanged(std::int32_t id, std::int32_t, std::int32_t) override {
    CResourceManager* manager = CResourceManager::Get();
    if (id == -1 || manager == nullptr) return;
    SoapResourceInfoRecord record{};
    record.size = sizeof record;
    FillInfo(*manager, id, record);
    callback_(id, &record, clientData_);
    if (record.dependencies != nullptr) gHost.support->Free(record.dependencies);
  }
  void* clientData() const { return clientData_; }

 private:
  SoapResourceClientProc callback_;
  void* clientData_;
};

std::vector<std::unique_ptr<ResourceClient>>& Clients() {
  static std::vector<std::unique_ptr<ResourceClient>> clients;
  return clients;
}

}  // namespace

std::int32_t SoapCreateRootResource(const char* urn) {
  // A table entry answers -1 for no resource.
  return Guarded(-1, WarnOnError("make a root resource", urn == nullptr ? "" : urn), [&] {
    CResourceManager* manager = Connected();
    return manager == nullptr || urn == nullptr ? -1 : manager->CreateRootResource(urn);
  });
}

std::int32_t SoapGetResourceId(const char* url) {
  // A table entry answers -1 for no resource.
  return Guarded(-1, WarnOnError("look up a resource", url == nullptr ? "" : url), [&] {
    CResourceManager* manager = Connected();
    return manager == nullptr || url == nullptr ? -1 : manager->GetId(url, true);
  });
}

std::int32_t SoapAddResource(std::int32_t parent, const char* url, void*, std::int32_t state) {
  // A table entry answers -1 for no resource.
  return Guarded(-1, WarnOnError("add a resource", url == nullptr ? "" : url), [&] {
    CResourceManager* manager = Connected();
    if (manager == nullptr || url == nullptr) return -1;
    return manager->AddResource(parent, url, UsableState(state), 0);
  });
}

void SoapSetResourceState(std::int32_t id, std::int32_t state) {
  // A table entry answers nothing; the state is kept as it was.
  Guarded(false, WarnOnError("set a resource's state", ""), [&] {
    if (CResourceManager* manager = Connected()) manager->SetState(id, UsableState(state));
    return true;
  });
}

void SoapGetResourceInfo(std::int32_t id, SoapResourceInfoRecord* record) {
  // A table entry answers nothing; the record stays as the caller filled it.
  Guarded(false, WarnOnError("describe a resource", ""), [&] {
    CResourceManager* manager = Connected();
    if (manager == nullptr || record == nullptr || record->size < sizeof *record) return false;
    FillInfo(*manager, id, *record);
    return true;
  });
}

SXCabinet SoapGetResourceContent(const char* url) {
  // A table entry answers null for no content.
  return Guarded(static_cast<SXCabinet>(nullptr),
                 WarnOnError("read a resource's content", url == nullptr ? "" : url),
                 [&]() -> SXCabinet {
                   CResourceManager* manager = Connected();
                   if (manager == nullptr || url == nullptr) return nullptr;
                   const std::int32_t id = manager->GetId(url, true);
                   if (id == -1) return nullptr;
                   const ResourceContentUse use(*manager, id);
                   CAgg content = manager->GetContent(id);
                   return content.ToCabinet();
                 });
}

void SoapRemoveResource(std::int32_t parent, std::int32_t id) {
  // A table entry answers nothing; the resource stays.
  Guarded(false, WarnOnError("remove a resource", ""), [&] {
    if (CResourceManager* manager = Connected()) manager->RemoveResource(parent, id);
    return true;
  });
}

void SoapAddResourceClient(SoapResourceClientProc callback, void* clientData) {
  // A table entry answers nothing; the client is not added.
  Guarded(false, WarnOnError("add a resource client", ""), [&] {
    CResourceManager* manager = CResourceManager::Get();
    if (manager == nullptr || callback == nullptr) return false;
    SoapRemoveResourceClient(nullptr, clientData);
    Clients().push_back(std::make_unique<ResourceClient>(callback, clientData));
    manager->AddObserver(Clients().back().get());
    return true;
  });
}

void SoapRemoveResourceClient(void*, void* clientData) {
  // A table entry answers nothing.
  Guarded(false, WarnOnError("remove a resource client", ""), [&] {
    auto& clients = Clients();
    for (auto it = clients.begin(); it != clients.end(); ++it) {
      if ((*it)->clientData() != clientData) continue;
      if (CResourceManager* manager = CResourceManager::Get()) manager->RemoveObserver(it->get());
      clients.erase(it);
      break;
    }
    return true;
  });
}

char* SoapGetResourceURL(std::int32_t id) {
  // A table entry answers null for no address.
  return Guarded(static_cast<char*>(nullptr), WarnOnError("read a resource's address", ""),
                 [&]() -> char* {
                   CResourceManager* manager = Connected();
                   if (manager == nullptr) return nullptr;
                   const std::string url = manager->GetURL(id);
                   return url.empty() ? nullptr : DupCText(url.c_str());
                 });
}

bool SoapSynchronizerEnabled() { return IsSynchronizerEnabled(); }

bool SoapSynchronizerNeeded() {
  // A table entry answers: not needed.
  return Guarded(false, WarnOnError("ask whether the synchronizer is needed", ""), [&] {
    CResourceManager* manager = Connected();
    return manager != nullptr && manager->needSynchronizer();
  });
}

bool SoapResourceRuntimeStarted() {
  const CResourceManager* manager = CResourceManager::Get();
  return manager != nullptr && manager->runtimeStarted();
}

bool DestroyResourceClients() {
  CResourceManager* manager = CResourceManager::Get();
  for (auto& client : Clients())
    if (manager != nullptr) manager->RemoveObserver(client.get());
  Clients().clear();
  return true;
}

}  // namespace vidadi
