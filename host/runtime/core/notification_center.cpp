/*
 * Keeps the handlers of each notification in a list sorted by priority and calls them in that
 * order. A hash index holds the position of each live registration, which gives the duplicate
 * check and removal without a search. While any delivery runs, removed entries are only flagged,
 * and the outermost delivery erases them when it ends.
 */
#include "host/runtime/core/notification_center.h"

#include <list>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "host/runtime/core/callbacks.h"

namespace verdant {

namespace {

using Key = std::tuple<VerdNotification, VerdExtension, VerdCallback, void*>;

struct KeyHash {
  std::size_t operator()(const Key& key) const {
    std::size_t hash = std::hash<std::uint32_t>{}(static_cast<std::uint32_t>(std::get<0>(key)));
    const auto mix = [&hash](const void* pointer) {
      // The running hash feeds into each step, so the same pointers in another order usually hash
      // differently.
      hash ^= std::hash<const void*>{}(pointer) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    };
    mix(std::get<1>(key));
    mix(std::get<2>(key));
    mix(std::get<3>(key));
    return hash;
  }
};

struct Registration {
  Key key;
  std::int32_t priority;
  std::uint64_t serial;  // registration order; also decides who hears a running delivery
  bool removed = false;
};

using Handlers = std::list<Registration>;

class NotificationCenter {
 public:
  void Register(const Key& key, std::int32_t priority) {
    // A registration removed during a delivery has already left the index, so the same key can be
    // added again at once and gets a node of its own.
    if (index_.contains(key)) return;
    Handlers& handlers = byNumber_[std::get<0>(key)];
    // After the last handler of a priority not lower: one pass from the back.
    auto at = handlers.end();
    while (at != handlers.begin() && std::prev(at)->priority < priority) --at;
    // With priorities 5, 3, 3, 1 in the list, a new 3 goes in just before the 1, behind its
    // equals.
    index_.emplace(key, handlers.insert(at, Registration{key, priority, nextSerial_++}));
  }

  void Unregister(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return;
    // Copied out first, because erasing the index entry on the next line ends the life of
    // `it->second`.
    const Handlers::iterator registration = it->second;
    index_.erase(it);
    if (delivering_ > 0) {
      // A running delivery may hold this node: erase it when all are done.
      registration->removed = true;
      pending_.emplace_back(std::get<0>(key), registration);
    } else {
      byNumber_[std::get<0>(key)].erase(registration);
    }
  }

  void Notify(const VerdNotice& notice) {
    const auto found = byNumber_.find(notice.number);
    if (found == byNumber_.end()) return;
    // The reference holds through the whole delivery: lists are not taken out of the map, and
    // adding other numbers does not move this one.
    Handlers& handlers = found->second;
    // Serials from here on belong to handlers added during this delivery, which skips them. A
    // nested Notify reads a later value and does tell them.
    const std::uint64_t newest = nextSerial_;
    ++delivering_;
    struct Done {
      NotificationCenter& center;
      // Runs also when a handler throws; otherwise the count would stay above 0 and flagged
      // entries would pile up.
      ~Done() {
        if (--center.delivering_ == 0) center.ErasePending();
      }
    } done{*this};
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
      if (it->removed || it->serial >= newest) continue;
      const auto proc = CallbackAs<void(const VerdNotice*, void*)>(std::get<2>(it->key));
      // Registration accepts a null handler, so it can turn up here and is passed over.
      if (proc != nullptr) proc(&notice, std::get<3>(it->key));
    }
  }

  std::size_t Count(VerdNotification number) const {
    std::size_t count = 0;
    if (const auto it = byNumber_.find(number); it != byNumber_.end())
      for (const Registration& r : it->second) count += r.removed ? 0 : 1;
    return count;
  }

 private:
  void ErasePending() {
    for (auto& [number, registration] : pending_) byNumber_[number].erase(registration);
    pending_.clear();
  }

  std::map<VerdNotification, Handlers> byNumber_;
  // List iterators stay valid while other nodes come and go, which is what allows them to be
  // stored here and in `pending_`.
  std::unordered_map<Key, Handlers::iterator, KeyHash> index_;
  std::vector<std::pair<VerdNotification, Handlers::iterator>> pending_;
  std::uint64_t nextSerial_ = 0;
  int delivering_ = 0;
};

NotificationCenter& Center() {
  static NotificationCenter center;
  return center;
}

}  // namespace

void RegisterNotification(VerdNotification number, VerdExtension extension, VerdCallback handler,
                          void* clientData, std::int32_t priority) {
  CheckedCallback(handler, "VerdView.RegisterForNotification");
  Center().Register(Key{number, extension, handler, clientData}, priority);
}

void UnregisterNotification(VerdNotification number, VerdExtension extension, VerdCallback handler,
                            void* clientData) {
  Center().Unregister(Key{number, extension, handler, clientData});
}

void Notify(const VerdNotice& notice) { Center().Notify(notice); }

std::size_t NotificationHandlerCount(VerdNotification number) { return Center().Count(number); }

void AnnounceStartup() {
  Notify(VerdNotice{.number = VerdNotification::kAppPluginsDidInit});
  Notify(VerdNotice{.number = VerdNotification::kAppDidStart});
}

}  // namespace verdant
