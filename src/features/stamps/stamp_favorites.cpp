// The favourite stamps and the last used stamp, kept in the preferences.
#include <algorithm>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/text_string.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_observers.h"
#include "features/stamps/stamp_texts.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

constexpr const char* kFavoritesKey = "favoriteStamps";
constexpr const char* kLastUsedKey = "lastUsedStamp";

/// The stored name of a favourite entry ("" for an entry of another shape).
std::string EntryName(CAgg& entry) {
  if (entry.GetKind() != kAggAtomDict || !entry.HasEntryByAtom(pdf_names::gAP.Get())) return {};
  CAgg name(entry.EntryByAtom(pdf_names::gAP.Get()));
  const SXAtom atom = name.AsAtom();
  return atom == kNullAtom ? std::string() : gHost.core->AtomText(atom);
}

std::string EntryTitle(CAgg& entry) {
  if (entry.GetKind() != kAggAtomDict || !entry.HasEntryByAtom(property_names::gTitle.Get()))
    return {};
  CAgg title(entry.EntryByAtom(property_names::gTitle.Get()));
  return stamps::Utf8Of(title.AsHostText());
}

CAgg FavoriteEntry(const CStamp& stamp) {
  CAgg entry;
  entry.AsAtomDict();
  entry.EntryByAtom(property_names::gTitle.Get()) = CAgg(stamps::HostTextOf(stamp.GetLabel()));
  entry.EntryByAtom(pdf_names::gAP.Get()) = CAgg(gHost.core->InternAtom(stamp.GetName().c_str()));
  return entry;
}

CAgg StoredFavorites() {
  CAgg stored(CVXPrefMgr::Instance().GetValue(kFavoritesKey));
  if (stored.GetKind() != kAggArray) stored.AsArray();
  return stored;
}

void SetToolDefaultName(const std::string& name) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(pdf_names::gAP.Get()) = CAgg(gHost.core->InternAtom(name.c_str()));
  factory->SetDefaultProperties(pdf_names::gStamp.Get(), kNullAtom, props);
}

}  // namespace

std::vector<std::string> CStamps::GetFavoriteNames() {
  std::vector<std::string> names;
  CAgg stored = StoredFavorites();
  for (CAgg& entry : stored.AsArray())
    if (std::string name = EntryName(entry); !name.empty()) names.push_back(std::move(name));
  return names;
}

void CStamps::SetFavorite(CStamp* stamp, bool add) {
  if (stamp == nullptr) return;
  CAgg stored = StoredFavorites();
  CAggArray& list = stored.AsArray();
  if (add) {
    list.PushBack(FavoriteEntry(*stamp));
  } else {
    CAggArray kept;
    for (CAgg& entry : list)
      if (EntryName(entry) != stamp->GetName() || EntryTitle(entry) != stamp->GetLabel())
        kept.PushBack(entry);
    list = std::move(kept);
  }
  CVXPrefMgr::Instance().SetValue(kFavoritesKey, stored);
  CStampObserverNotifier::Instance().Tell([&](CStampsObserver& observer) {
    if (add)
      observer.OnFavoriteAdded(stamp);
    else
      observer.OnFavoriteRemoved(stamp);
  });
}

bool CStamps::IsFavorite(const CStamp* stamp) {
  if (stamp == nullptr) return false;
  CAgg stored = StoredFavorites();
  for (CAgg& entry : stored.AsArray())
    if (EntryName(entry) == stamp->GetName() && EntryTitle(entry) == stamp->GetLabel()) return true;
  return false;
}

std::string CStamps::GetLastUsedStampName() {
  CAgg stored(CVXPrefMgr::Instance().GetValue(kLastUsedKey));
  if (stored.GetKind() == kAggAtom) {
    const SXAtom atom = stored.AsAtom();
    return atom == kNullAtom ? std::string() : gHost.core->AtomText(atom);
  }
  if (stored.GetKind() == kAggEmpty) return {};
  return stamps::Utf8Of(stored.AsHostText());
}

void CStamps::SetLastUsedStampName(const std::string& name) {
  const std::string before = GetLastUsedStampName();
  CVXPrefMgr::Instance().SetValue(kLastUsedKey, CAgg(gHost.core->InternAtom(name.c_str())));
  SetToolDefaultName(name);
  if (before == name) return;
  if (CStamp* stamp = FindStamp(name))
    CStampObserverNotifier::Instance().Tell(
        [&](CStampsObserver& observer) { observer.OnLastUsedStampChanged(stamp); });
}

void CStamps::SetLastUsedStamp(const CStamp* stamp) {
  if (stamp != nullptr) SetLastUsedStampName(stamp->GetName());
}

void CStamps::ResetLastUsedStamp() { SetLastUsedStampName(kFallbackStampName); }

CStamp* CStamps::GetLastUsedStamp() {
  if (CStamp* stamp = FindStamp(GetLastUsedStampName())) return stamp;
  ResetLastUsedStamp();
  return FindStamp(kFallbackStampName);
}

}  // namespace vidadi
