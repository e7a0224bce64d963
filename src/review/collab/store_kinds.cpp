/*
 * Keeps the registry of comment store kinds in step with the viewer's preferences. The constructor
 * reads the saved default and settings before a kind exists; Add then matches each registration
 * against them, so a kind gets its old settings back whenever it registers. The setters change the
 * live entry and the saved copy together, then write both out through Save.
 */
#include "review/collab/store_kinds.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr const char* kSection = "Collab";
constexpr const char* kDefaultKey = "Server";
constexpr const char* kSettingsKey = "ServerSettings";

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

}  // namespace

CollabStoreKinds::CollabStoreKinds() {
  if (char* saved = gHost.verdView->GetPrefString(kSection, kDefaultKey)) {
    savedDefault_ = saved;
    gHost.support->Free(saved);
  }
  const SXCabinet settings = gHost.verdView->GetPrefCabinet(kSection, kSettingsKey);
  if (settings == nullptr) return;
  Sx().EnumerateCabinet(
      settings,
      [](SXCabinet cabinet, const char* key, SXCabinetEntryType type, void* data) {
        // Entries that are not strings are skipped.
        if (type == kCabinetString)
          (*static_cast<std::map<std::string, std::string>*>(data))[key] =
              Sx().CabinetGetString(cabinet, key);
        return true;
      },
      &savedSettings_);
  Sx().DestroyCabinet(settings);
}

StoreKind* CollabStoreKinds::Add(const std::string& name, const std::string& uiName,
                                 StoreCreator create, bool hidden) {
  // Entry may have made this entry already for its flags; fsBased and noSettings set there survive
  // the registration.
  StoreKind& kind = kinds_[name];
  if (kind.registered) return nullptr;
  kind.name = name;
  kind.uiName = uiName;
  kind.hidden = hidden;
  kind.create = std::move(create);
  kind.registered = true;
  if (const auto saved = savedSettings_.find(name); saved != savedSettings_.end())
    kind.settings = saved->second;
  if (savedDefault_ == name || defaultKind_.empty()) defaultKind_ = name;
  return &kind;
}

StoreKind* CollabStoreKinds::Find(const std::string& name, bool withUnregistered) {
  const auto found = kinds_.find(name);
  if (found == kinds_.end() || (!found->second.registered && !withUnregistered)) return nullptr;
  return &found->second;
}

StoreKind& CollabStoreKinds::Entry(const std::string& name) {
  StoreKind& kind = kinds_[name];
  kind.name = name;
  return kind;
}

std::optional<std::string> CollabStoreKinds::Settings(const std::string& name) {
  const StoreKind* kind = Find(name);
  // Null means an unknown kind; a registered kind without settings answers an empty text.
  if (kind == nullptr) return std::nullopt;
  return kind->settings;
}

bool CollabStoreKinds::SetSettings(const std::string& name, const std::string& settings) {
  StoreKind* kind = Find(name);
  if (kind == nullptr) return false;
  kind->settings = settings;
  savedSettings_[name] = settings;
  Save();
  return true;
}

bool CollabStoreKinds::SetDefaultKind(const std::string& name) {
  if (Find(name) == nullptr) return false;
  defaultKind_ = name;
  savedDefault_ = name;
  Save();
  return true;
}

std::vector<const StoreKind*> CollabStoreKinds::Kinds() const {
  std::vector<const StoreKind*> out;
  // The pointers lead into kinds_, whose entries keep their place as others are added.
  for (const auto& [name, kind] : kinds_)
    if (kind.registered) out.push_back(&kind);
  return out;
}

void CollabStoreKinds::Save() {
  // Kinds not registered in this run keep what was saved for them.
  for (const auto& [name, kind] : kinds_)
    if (kind.registered) savedSettings_[name] = kind.settings;
  const SXCabinet cabinet = Sx().NewCabinet();
  for (const auto& [name, settings] : savedSettings_)
    Sx().CabinetPutString(cabinet, name.c_str(), settings.c_str());
  gHost.verdViewUI->SetPrefCabinet(kSection, kSettingsKey, cabinet);
  Sx().DestroyCabinet(cabinet);
  if (!savedDefault_.empty())
    gHost.verdViewUI->SetPrefString(kSection, kDefaultKey, savedDefault_.c_str());
  gHost.verdViewUI->CommitPrefSection(kSection);
}

}  // namespace vidadi
