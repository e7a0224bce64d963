/*
 * Slots sit in a vector addressed by index, byIdentity_ maps an object's address to its live slot,
 * and free_ lists emptied slots for reuse. Keep fills a slot or counts up the existing one, Find
 * checks a key against it, and Release undoes one Keep. The handle in a live slot keeps its object
 * allocated, so no other object can take an address still in the map.
 */
#include "host/document/objects/direct_objects.h"

#include <utility>
#include <vector>

namespace verdant {

namespace {
const void* IdentityOf(const QPDFObjectHandle& object) { return object.getObjectPtr(); }
}  // namespace

DirectObjects::Key DirectObjects::Keep(const QPDFObjectHandle& object, QPDFObjGen holder) {
  const auto known = byIdentity_.find(IdentityOf(object));
  if (known != byIdentity_.end()) {
    Slot& slot = slots_[known->second];
    ++slot.holds;
    // A later hand-out without a holder must not erase the one already known.
    if (holder.isIndirect()) slot.holder = holder;
    return Key{known->second, slot.stamp};
  }
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Slot& slot = slots_[index];
  slot.object = object;
  // A new slot goes from 0 to 1; at 1073741823 the next stamp would reach kStampLimit, so it wraps
  // to 1 and skips 0.
  slot.stamp = slot.stamp + 1 >= kStampLimit ? 1 : slot.stamp + 1;
  slot.live = true;
  slot.holds = 1;
  slot.holder = holder;
  byIdentity_.emplace(IdentityOf(object), index);
  return Key{index, slot.stamp};
}

// The pointer leads into slots_, so a Keep that grows the vector invalidates it.
const QPDFObjectHandle* DirectObjects::Find(Key key) const {
  if (key.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[key.index];
  return slot.live && slot.stamp == key.stamp ? &slot.object : nullptr;
}

QPDFObjGen DirectObjects::HolderOf(Key key) const {
  return Find(key) == nullptr ? QPDFObjGen() : slots_[key.index].holder;
}

void DirectObjects::SetHolderWithin(const QPDFObjectHandle& value, QPDFObjGen holder) {
  if (!holder.isIndirect() || byIdentity_.empty()) return;
  // Containers still to walk. Most values stored are plain numbers and
  // names: they are looked at where they stand and never wait here.
  std::vector<QPDFObjectHandle> pending;
  const auto visit = [&](QPDFObjectHandle item) {
    // What lies inside a numbered object is held by that object, not by this holder.
    if (item.isIndirect()) return;
    if (const auto known = byIdentity_.find(IdentityOf(item)); known != byIdentity_.end())
      slots_[known->second].holder = holder;
    if (item.isArray() || item.isDictionary()) pending.push_back(std::move(item));
  };
  visit(value);
  while (!pending.empty()) {
    QPDFObjectHandle next = std::move(pending.back());
    pending.pop_back();
    if (next.isArray()) {
      // One copy of the items beats the library's item iterator, which looks
      // each one up twice.
      for (QPDFObjectHandle& item : next.getArrayAsVector()) visit(std::move(item));
    } else {
      for (auto& [key, item] : next.ditems()) visit(item);
    }
  }
}

void DirectObjects::Release(Key key) {
  if (Find(key) == nullptr) return;
  Slot& slot = slots_[key.index];
  if (--slot.holds > 0) return;
  // The map entry goes first, while slot.object still gives the address it is filed under.
  byIdentity_.erase(IdentityOf(slot.object));
  slot.object = QPDFObjectHandle();
  slot.live = false;
  free_.push_back(key.index);
}

}  // namespace verdant
