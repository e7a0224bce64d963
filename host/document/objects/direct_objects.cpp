#include "host/document/objects/direct_objects.h"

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
  slot.stamp = slot.stamp + 1 >= kStampLimit ? 1 : slot.stamp + 1;
  slot.live = true;
  slot.holds = 1;
  slot.holder = holder;
  byIdentity_.emplace(IdentityOf(object), index);
  return Key{index, slot.stamp};
}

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
  std::vector<QPDFObjectHandle> pending{value};
  while (!pending.empty()) {
    QPDFObjectHandle next = pending.back();
    pending.pop_back();
    if (next.isIndirect()) continue;
    if (const auto known = byIdentity_.find(IdentityOf(next)); known != byIdentity_.end())
      slots_[known->second].holder = holder;
    if (next.isArray()) {
      for (QPDFObjectHandle item : next.aitems()) pending.push_back(item);
    } else if (next.isDictionary()) {
      for (auto& [key, item] : next.ditems()) pending.push_back(item);
    }
  }
}

void DirectObjects::Release(Key key) {
  if (Find(key) == nullptr) return;
  Slot& slot = slots_[key.index];
  if (--slot.holds > 0) return;
  byIdentity_.erase(IdentityOf(slot.object));
  slot.object = QPDFObjectHandle();
  slot.live = false;
  free_.push_back(key.index);
}

}  // namespace verdant
