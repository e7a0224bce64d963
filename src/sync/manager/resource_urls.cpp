// URLs that feeds give about themselves (their panel's script, subfeeds,
// icons, supplement files), resolved so that a feed fetched from a server
// can only point at its own server or at the plug-in's own resources, and
// the icons those URLs stand for.
#include <string>

#include "core/agg/agg_containers.h"
#include "core/files/local_urls.h"
#include "core/files/url_parts.h"
#include "core/files/url_resolve.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/warnings/warning_channel.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

using namespace feed_keys;

namespace {

constexpr std::int32_t kResolvedURLSize = 1024;
constexpr std::size_t kLongestIconName = 126;
constexpr std::int32_t kSmallestIconSide = 6;
constexpr std::int32_t kLargestIconSide = 30;

std::string InboxKey(const char* localName) {
  return std::string(kInboxNamespace) + ":" + localName;
}

/// The text of an extension of `holder` ("" when absent; the first of a
/// repeated one).
std::string ExtensionText(CAgg& holder, const std::string& key) {
  if (!holder.HasEntryByAtom(kExtension.Get())) return {};
  CAgg& extension = holder.EntryByAtom(kExtension.Get());
  if (!extension.HasEntryByName(key.c_str())) return {};
  CAgg& value = extension.EntryByName(key.c_str());
  if (value.GetKind() == kAggArray) {
    CAggArray& values = value.AsArray();
    return values.empty() ? std::string() : feeds::Utf8(values[0]);
  }
  return feeds::Utf8(value);
}

bool IsRelative(const std::string& url) {
  URLParts parts;
  return SplitURL(url.c_str(), &parts) == kURLOk && parts.kind == URLKind::kRelative;
}

std::string Resolved(const std::string& base, const std::string& relative) {
  char buffer[kResolvedURLSize];
  std::int32_t size = kResolvedURLSize;
  std::int32_t error = kURLOk;
  if (!ResolveURL(base.c_str(), relative.c_str(), buffer, &size, &error)) return {};
  return std::string(buffer, static_cast<std::size_t>(size));
}

/// Keeps an icon only when its picture is of a size a list row can show.
VerdIcon SizedIcon(VerdIcon icon) {
  if (icon == nullptr) return nullptr;
  return Guarded<VerdIcon>(nullptr, WarnOnError("measure a feed's icon", ""), [&]() -> VerdIcon {
    std::int32_t width = 0, height = 0;
    gHost.verdView->IconSize(icon, &width, &height);
    const auto fits = [](std::int32_t side) {
      return side >= kSmallestIconSide && side <= kLargestIconSide;
    };
    return fits(width) && fits(height) ? icon : nullptr;
  });
}

}  // namespace

std::string CResourceManager::ResolvedURLProperty(std::int32_t id, const char* localName,
                                                  std::int32_t index) {
  CResource* resource = FindResource(id, false);
  if (resource == nullptr || resource->useCount() <= 0 || resource->content().IsEmptyDict())
    return {};
  const std::string& base = resource->url();
  const bool trusted = IsLocalOrUrnUrl(base);
  if (index == -1) {
    // Most feeds carry no extensions: their answer needs no key made.
    if (!resource->content().HasEntryByAtom(kExtension.Get())) return {};
    const std::string value = ExtensionText(resource->content(), InboxKey(localName));
    if (value.empty()) return {};
    if (trusted || IsLocalOrUrnUrl(value)) return value;
    return IsRelative(value) ? Resolved(base, value) : std::string();
  }
  if (index < 0 || index >= resource->ItemCount()) return {};
  CAgg& item = resource->content().EntryByAtom(kItems.Get()).ElementAt(index);
  if (!item.HasEntryByAtom(kExtension.Get())) return {};
  const std::string value = ExtensionText(item, InboxKey(localName));
  if (value.empty()) return {};
  const bool relative = IsRelative(value);
  if (trusted) {
    if (!relative) return value;
    const std::string itemBase = ExtensionText(item, InboxKey("baseURL"));
    return itemBase.empty() ? value : Resolved(itemBase, value);
  }
  // A feed from a server: its own server's URLs, or the plug-in's own.
  if (IsLocalOrUrnUrl(value)) return value;
  return relative ? Resolved(base, value) : std::string();
}

std::string CResourceManager::GetFeedUIURL(std::int32_t id, std::int32_t index) {
  return ResolvedURLProperty(id, "feedUI", index);
}

std::string CResourceManager::GetSubfeedURL(std::int32_t id, std::int32_t index) {
  return ResolvedURLProperty(id, "subfeed", index);
}

std::string CResourceManager::GetIconURL(std::int32_t id, std::int32_t index) {
  return ResolvedURLProperty(id, "icon", index);
}

void CResourceManager::GetSupplementURLs(std::int32_t id, std::set<std::string>& urls) {
  CResource* resource = FindResource(id, false);
  if (resource == nullptr || resource->useCount() <= 0) return;
  CAgg& content = resource->content();
  if (!content.HasEntryByAtom(kExtension.Get())) return;
  CAgg& extension = content.EntryByAtom(kExtension.Get());
  const std::string key = InboxKey("supplement");
  if (!extension.HasEntryByName(key.c_str())) return;
  CAgg& value = extension.EntryByName(key.c_str());
  if (value.GetKind() == kAggArray) {
    for (CAgg& one : value.AsArray())
      if (const std::string text = feeds::Utf8(one); !text.empty()) urls.insert(text);
  } else if (const std::string text = feeds::Utf8(value); !text.empty()) {
    urls.insert(text);
  }
}

VerdIcon CResourceManager::GetURLIcon(const std::string& url) {
  URLParts parts;
  if (url.empty() || SplitURL(url.c_str(), &parts) != kURLOk) return nullptr;
  if (const auto found = icons_.find(url); found != icons_.end()) return found->second;
  if (!IsLocalOrUrnUrl(url)) return nullptr;
  // The plug-in's own images are drawn for lists (scalable ones report a
  // larger size): only pictures that feeds bring are held to a row's size.
  const std::string name(parts.host.view().substr(0, kLongestIconName));
  VerdIcon icon = name.empty() ? nullptr : GetCachedIcon(name.c_str());
  icons_[url] = icon;
  return icon;
}

void CResourceManager::SetURLIconData(const std::string& url, const std::string& bytes) {
  // The icon cached before is dropped; the host keeps its icons for the
  // life of the process, so there is nothing to release.
  icons_.erase(url);
  VerdIcon icon = nullptr;
  if (!bytes.empty() && gHost.verdView && gHost.support) {
    icon = Guarded<VerdIcon>(nullptr, WarnOnError("make a feed's icon", url), [&]() -> VerdIcon {
      const VerdIconStream stream{gHost.support->OpenMemoryStream(bytes.data(), bytes.size()),
                                  kVerdIconNormal, 0};
      return gHost.verdView->NewIconFromStreams(kVerdIconImage, &stream, 1);
    });
  }
  icons_[url] = SizedIcon(icon);
}

}  // namespace vidadi
