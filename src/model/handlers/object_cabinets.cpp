/*
 * Turns low-level objects into plain aggregates by a recursive walk, and moves those aggregates to
 * and from host cabinets. Scalars convert directly; a dictionary or array is enumerated by the
 * host, which calls back for each entry, and the callback converts the entry's value through the
 * same converter. The converter's path of open containers is what stops the recursion on cyclic
 * data.
 */
#include "model/handlers/object_cabinets.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"

namespace vidadi {

namespace {

/// Containers on the way down from the root; only a repeat on this path
/// is a cycle. Shared containers elsewhere are copied in full.
class LeafConverter {
 public:
  CAgg Convert(ZilObj object) {
    switch (gHost.zil->ObjectType(object)) {
      case kZilInteger: {
        const std::int64_t value = gHost.zil->IntegerValue(object);
        // An integer value holds 32 bits: 3000000000 would not fit and becomes the double
        // 3000000000.0, while 70000 stays an integer.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
          return CAgg(static_cast<double>(value));  // too wide for an integer value
        return CAgg(static_cast<std::int32_t>(value));
      }
      case kZilFixed:
        return CAgg(gHost.zil->RealValue(object));
      case kZilBoolean:
        return CAgg(gHost.zil->BoolValue(object));
      case kZilName:
        return CAgg(gHost.zil->NameValue(object));
      case kZilString:
        return CAgg(CTextStringPtr(TextString::FromZilObj(object)).get());
      case kZilDict:
      case kZilArray:
        return Container(object);
      default:
        return CAgg();  // null and streams
    }
  }

 private:
  struct Walk {
    LeafConverter* self;
    CAgg* out;
  };

  // Static because the host takes a plain function pointer; the converter and the container being
  // filled travel in `data`. The key counts for dictionaries only, as array elements are appended
  // in the order they are met.
  static bool PutEntry(ZilObj key, ZilObj value, void* data) {
    auto* walk = static_cast<Walk*>(data);
    CAgg converted = walk->self->Convert(value);
    if (walk->out->GetKind() == kAggAtomDict)
      walk->out->AsAtomDict()[gHost.zil->NameValue(key)] = std::move(converted);
    else
      walk->out->AsArray().PushBack(std::move(converted));
    return true;
  }

  bool OnPath(ZilObj object) const {
    return std::any_of(path_.begin(), path_.end(),
                       [&](ZilObj on) { return gHost.zil->CompareObjects(on, object) == 0; });
  }

  CAgg Container(ZilObj object) {
    // For a dictionary A whose entry leads back to A, the inner A becomes an empty value and the
    // outer one keeps its other entries.
    if (OnPath(object)) return CAgg();
    path_.push_back(object);
    CAgg out;
    // The kind is fixed before the enumeration because PutEntry chooses by it, and so that a
    // container without entries still comes out as a dictionary or array, not as an empty value.
    if (gHost.zil->ObjectType(object) == kZilDict)
      out.AsAtomDict();
    else
      out.AsArray();
    Walk walk{this, &out};
    gHost.zil->Enumerate(object, &PutEntry, &walk);
    // Off the path again, so a sibling that refers to the same container gets its own full
    // conversion.
    path_.pop_back();
    return out;
  }

  std::vector<ZilObj> path_;
};

}  // namespace

CAgg ObjectToPlainAgg(ZilObj object) { return LeafConverter().Convert(object); }

SXCabinet ObjectToCabinet(ZilObj object) { return ObjectToPlainAgg(object).ToCabinet(); }

ZilObj CabinetToObject(ZilDoc doc, SXCabinet cabinet) {
  CAgg value;
  value.AssignCabinet(cabinet);
  return value.AsZilObj(doc);
}

}  // namespace vidadi
