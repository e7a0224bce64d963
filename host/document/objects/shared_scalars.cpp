/*
 * Hands out one held object per distinct boolean, integer, name or real, making it on first
 * request through Shared.
 */
#include "host/document/objects/shared_scalars.h"

#include "host/document/objects/object_refs.h"

namespace verdant {

namespace {

template <typename Key, typename Make>
QPDFObjectHandle Shared(std::unordered_map<Key, QPDFObjectHandle>& held, const Key& key,
                        Make&& make) {
  // Once a map is full, values already in it are still shared, while a new one is made afresh on
  // each call.
  if (const auto found = held.find(key); found != held.end()) return found->second;
  QPDFObjectHandle made = make();
  if (held.size() < SharedScalars::kLimitPerKind) held.emplace(key, made);
  return made;
}

}  // namespace

QPDFObjectHandle SharedScalars::Bool(bool value) { return value ? true_ : false_; }

QPDFObjectHandle SharedScalars::Integer(std::int64_t value) {
  return Shared(integers_, value, [&] { return QPDFObjectHandle::newInteger(value); });
}

QPDFObjectHandle SharedScalars::Name(SXAtom atom) {
  return Shared(names_, atom, [&] { return NameObject(atom); });
}

QPDFObjectHandle SharedScalars::Real(const std::string& text) {
  // Keyed by spelling, not by value: "1.5" and "1.50" get separate objects.
  return Shared(reals_, text, [&] { return QPDFObjectHandle::newReal(text); });
}

}  // namespace verdant
