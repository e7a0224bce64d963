#pragma once
// The registrations the tracker module keeps and replays into each new
// tracker window: containers (tabs) and the resources placed in them.

#include <cstdint>
#include <string>

#include "soap_table.h"
#include "string_ids.h"
#include "verd_icons.h"

namespace vidadi {

/// The user's own subscriptions: the root RSS.addFeed subscribes under.
inline constexpr const char* kSubscriptionsURN = "urn://vidadi.example/Verdant/Tracker/";

struct TrackerContainer {
  std::string urn;
  std::string title;  // UTF-8
  VerdIcon icon = nullptr;
  std::int32_t order = 0;  // 0 or less: after all others
};

struct TrackerSource {
  std::string containerURN;
  std::string url;
  TrackerSourceEventProc callback = nullptr;
  void* client = nullptr;
};

/// Texts for the tracker's views: UTF-16 of UTF-8, and a string's UTF-8.
std::u16string TrackerUtf16(const std::string& utf8);
std::string TrackerText(StringId id);

}  // namespace vidadi
