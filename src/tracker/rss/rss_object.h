#pragma once
// The script objects RSS and Net.Subscriptions: the same methods, which
// subscribe to feeds through the synchronizer, ask for updates, and read a
// subscription's content or its cached copy.

namespace vidadi {

/// The subscription root: the feeds scripts add, list and remove live
/// under this one resource.
inline constexpr const char* kSubscriptionRoot = "urn://vidadi.example/Verdant/Tracker/";

/// Init step: every new script context gets both objects. Answers true.
bool CreateRSSModule();
/// Term step; the objects of contexts still alive answer as before.
bool DestroyRSSModule();

}  // namespace vidadi
