#include "tracker/feedui/feed_access.h"

#include "core/agg/agg_containers.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"

namespace vidadi::feed_access {

std::string InboxKey(const char* localName) {
  return std::string(feed_keys::kInboxNamespace) + ":" + localName;
}

std::string Text(CAgg& dict, const char* atomKey) {
  if (dict.GetKind() != kAggAtomDict) return {};
  CachedAtom key(atomKey);
  return feeds::TextAt(dict, key);
}

CAgg* Extension(CAgg& dict, const std::string& key) {
  if (dict.GetKind() != kAggAtomDict || !dict.HasEntryByAtom(feed_keys::kExtension.Get()))
    return nullptr;
  CAgg& extension = dict.EntryByAtom(feed_keys::kExtension.Get());
  if (extension.GetKind() != kAggStringDict || !extension.HasEntryByName(key.c_str()))
    return nullptr;
  return &extension.EntryByName(key.c_str());
}

std::string ExtensionText(CAgg& dict, const std::string& key) {
  CAgg* value = Extension(dict, key);
  return value == nullptr ? std::string() : feeds::Utf8(*value);
}

bool ExtensionBool(CAgg& dict, const std::string& key, bool absent) {
  CAgg* value = Extension(dict, key);
  if (value == nullptr) return absent;
  if (value->GetKind() == kAggBool) return value->AsBool();
  const std::string text = feeds::Utf8(*value);
  return text == "true" || text == "1";
}

CAgg* Items(CAgg& feed) {
  if (feed.GetKind() != kAggAtomDict || !feed.HasEntryByAtom(feed_keys::kItems.Get()))
    return nullptr;
  CAgg& items = feed.EntryByAtom(feed_keys::kItems.Get());
  return items.GetKind() == kAggArray ? &items : nullptr;
}

std::int32_t ItemCount(CAgg& feed) {
  CAgg* items = Items(feed);
  return items == nullptr ? 0 : static_cast<std::int32_t>(items->AsArray().size());
}

}  // namespace vidadi::feed_access
