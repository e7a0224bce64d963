/*
 * Builds the preference dictionary by laying stored values over the defaults, serves it from
 * memory, and hands the host only the difference when it is saved. A write through SetValue goes
 * to the annotation model, then the dictionary, then the observers. The store and the model
 * pointer are separate statics, so either may be set first: whichever arrives second triggers the
 * push of the model's keys. Teardown saves while the store still exists and only then drops it.
 */
#include "core/prefs/pref_mgr.h"

#include <memory>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/annot_model_options.h"
#include "core/prefs/owned_cabinet.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr const char* kSection = "Vidadi";
constexpr const char* kPrefsKey = "Prefs";

AnnotModelOptions* gModelOptions = nullptr;

std::unique_ptr<CVXPrefMgr>& Store() {
  static std::unique_ptr<CVXPrefMgr> store;
  return store;
}

// Compares by content through a temporary record, so the caller's key need not be the same object.
bool SameKey(const TextString* key, const char* name) {
  const CTextStringPtr known(TextString::Create(name, kTextPDF));
  return TextString::Compare(key, known.get()) == 0;
}

CTextStringPtr KeyOf(const char* name) {
  return CTextStringPtr(TextString::Create(name, kTextByMark));
}

}  // namespace

void CVXPrefMgr::CreateInstance() {
  // The constructor finishes before the pointer is stored. Code that runs during construction must
  // not call Instance(), which would still find no store and start a second one.
  if (Store() == nullptr) Store().reset(new CVXPrefMgr());
}

CVXPrefMgr& CVXPrefMgr::Instance() {
  CreateInstance();
  return *Store();
}

bool CVXPrefMgr::HasInstance() { return Store() != nullptr; }

// Answers true when there is nothing to destroy. A later Instance() call would make a new store
// and load it again from the host.
bool CVXPrefMgr::DestroyInstance() {
  if (Store() == nullptr) return true;
  // The store goes either way: unload goes on after a failed write.
  const std::int32_t failure = WarnOfHostError("save the preferences", "", [] { Store()->Save(); });
  Store().reset();
  return failure == 0;
}

// The order matters: defaults go in first so that loaded values can replace them, and the model is
// told last so that it gets the merged values.
CVXPrefMgr::CVXPrefMgr() {
  FillDefaults(dict_);
  Load();
  FillAccessors();
  ApplyModelKeys();
}

CVXPrefMgr::~CVXPrefMgr() = default;

void CVXPrefMgr::Load() {
  const OwnedCabinet stored(gHost.verdView->GetPrefCabinet(kSection, kPrefsKey));
  if (stored.get() == nullptr) return;  // nothing stored: the defaults stand
  CAgg loaded;
  // Anything that does not load as a string-keyed dictionary is ignored, and the defaults stand.
  loaded.AssignCabinet(stored.get());
  // Stored values replace defaults; stored keys that are no defaults stay.
  if (loaded.GetKind() == kAggStringDict) dict_.MergeDict(loaded, false);
}

void CVXPrefMgr::Save() {
  CAgg defaults;
  FillDefaults(defaults);
  // Works on a copy, because the subtraction and the erasing below must not touch the live
  // dictionary.
  CAgg changed = dict_;
  // An entry equal to its default drops out here, so it is not stored and will follow the default
  // if that changes. With a default of true, a value set to false is kept and one set back to true
  // is not.
  changed.SubtractDict(defaults, false);
  // An empty entry is one that was only asked for: storing it keeps nothing.
  auto& entries = changed.AsStringDict();
  for (auto entry = entries.begin(); entry != entries.end();) {
    // The next position is taken before the erase, which invalidates the current one.
    const auto next = std::next(entry);
    if (entry->second.GetKind() == kAggEmpty) entries.Erase(entry);
    entry = next;
  }
  const OwnedCabinet cabinet(changed.ToCabinet());
  // With no differences left the stored entry is removed, otherwise values saved earlier would
  // come back at the next load.
  if (gHost.sxExtra->CabinetCount(cabinet.get()) > 0)
    gHost.verdViewUI->SetPrefCabinet(kSection, kPrefsKey, cabinet.get());
  else
    gHost.verdViewUI->RemovePref(kSection, kPrefsKey);
  gHost.verdViewUI->CommitPrefSection(kSection);
}

CAgg& CVXPrefMgr::GetValue(const TextString* key) { return dict_.EntryByTextKey(key); }

CAgg& CVXPrefMgr::GetValue(const char* key) {
  const CTextStringPtr record = KeyOf(key);
  return GetValue(record.get());
}

void CVXPrefMgr::SetValue(const TextString* key, const CAgg& value) {
  ApplyKnownKey(key, value);
  // Stored before the observers are told, so one that calls GetValue sees the new value.
  dict_.EntryByTextKey(key) = value;
  NotifyValueChanged(key);
}

void CVXPrefMgr::SetValue(const char* key, const CAgg& value) {
  const CTextStringPtr record = KeyOf(key);
  SetValue(record.get(), value);
}

void CVXPrefMgr::SetModelOptions(AnnotModelOptions* options) {
  gModelOptions = options;
  // Without a store there is nothing to push yet; the constructor does it when the store is made.
  if (options == nullptr || Store() == nullptr) return;
  Store()->ApplyModelKeys();
}

void CVXPrefMgr::ApplyModelKeys() {
  for (const char* key : {"transparencyOK", "sideNotes", "printCommentPopups"}) {
    const CTextStringPtr record = KeyOf(key);
    auto& dict = dict_.AsStringDict();
    // Looks the key up with Find because GetValue would create an empty entry, and that would then
    // reach the model as a setting.
    const auto found = dict.Find(record.get());
    if (found != dict.end()) ApplyKnownKey(record.get(), found->second);
  }
}

void CVXPrefMgr::ApplyKnownKey(const TextString* key, const CAgg& value) {
  if (gModelOptions == nullptr) return;
  // The conversion to bool works on a copy, so the caller's value keeps its kind.
  CAgg copy = value;
  if (SameKey(key, "transparencyOK"))
    gModelOptions->SetTransparencyOK(copy.AsBool());
  else if (SameKey(key, "sideNotes"))
    gModelOptions->SetSideNotes(copy.AsBool());
  else if (SameKey(key, "printCommentPopups"))
    gModelOptions->SetPrintCommentPopups(copy.AsBool());
}

template <typename Call>
void CVXPrefMgr::ForEachObserver(Call call) {
  // An observer may remove itself or another one while it is told.
  const std::vector<CVXPrefMgrObserver*> snapshot(observers_.begin(), observers_.end());
  // Membership is checked again just before each call. If A removes B while being told, B is
  // skipped and its pointer is not followed. An observer added meanwhile waits for the next event.
  // The set orders pointers, so the order of calls is not the order of registration.
  for (CVXPrefMgrObserver* observer : snapshot)
    if (observers_.contains(observer)) call(*observer);
}

void CVXPrefMgr::NotifyValueChanged(const TextString* key) {
  ForEachObserver([&](CVXPrefMgrObserver& observer) { observer.OnValueChanged(key); });
}

void CVXPrefMgr::NotifyHostPrefById(std::uint8_t number) {
  ForEachObserver([&](CVXPrefMgrObserver& observer) { observer.OnHostPrefByIdChanged(number); });
}

void CVXPrefMgr::NotifyHostPrefChanged(const char* section, const char* key, std::int16_t type) {
  ForEachObserver(
      [&](CVXPrefMgrObserver& observer) { observer.OnHostPrefChanged(section, key, type); });
}

}  // namespace vidadi
