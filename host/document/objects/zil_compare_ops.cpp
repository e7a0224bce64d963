// Zil: identity order and value equality.
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "host/document/objects/object_refs.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::zil {

namespace {

// Deeper nesting than this is not a real document; it ends the comparison.
constexpr int kMaxCompareDepth = 256;

// Serves a single comparison: seen_ holds pairs taken as equal while the walk is still going on,
// which proves nothing for a later call, so ObjectsEqual makes a fresh comparer each time.
class ValueComparer {
 public:
  bool Equal(QPDFObjectHandle a, QPDFObjectHandle b, int depth) {
    if (a.isSameObjectAs(b)) return true;
    // The root is at depth 0 and a step into an array element or dictionary value adds one, so
    // depth 256 is still compared and depth 257 raises.
    if (depth > kMaxCompareDepth) {
      RaiseError(kErrBadParameter, "Zil.ObjectsEqual: objects nested too deeply to compare");
    }
    if (a.isIndirect() && b.isIndirect()) {
      // A pair met again is equal so far: cycles compare as equal.
      const auto pair = std::make_pair(a.getObjGen(), b.getObjGen());
      // Answering true early cannot hide a difference: a false from the first visit to the pair
      // ends the whole comparison as false, whatever was returned here.
      if (!seen_.insert(pair).second) return true;
    }
    // Kinds must match before values are read, so the integer 1 and the real 1.0 are unequal.
    if (a.getTypeCode() != b.getTypeCode()) return false;
    switch (a.getTypeCode()) {
      case ot_null:
        return true;
      case ot_boolean:
        return a.getBoolValue() == b.getBoolValue();
      case ot_integer:
        return a.getIntValue() == b.getIntValue();
      case ot_real:
        return a.getNumericValue() == b.getNumericValue();
      case ot_name:
        return a.getName() == b.getName();
      case ot_string:
        return a.getStringValue() == b.getStringValue();
      case ot_array:
        return ArraysEqual(a, b, depth);
      case ot_dictionary:
        return DictionariesEqual(a, b, depth);
      case ot_stream:
        // The bytes are compared as stored, so the same data under two different filters is
        // unequal. The dictionary counts as the stream's own level, hence no depth + 1.
        return StreamBytesEqual(a, b) && DictionariesEqual(a.getDict(), b.getDict(), depth);
      default:
        return false;
    }
  }

 private:
  bool ArraysEqual(QPDFObjectHandle& a, QPDFObjectHandle& b, int depth) {
    const int count = a.getArrayNItems();
    if (count != b.getArrayNItems()) return false;
    for (int i = 0; i < count; ++i) {
      if (!Equal(a.getArrayItem(i), b.getArrayItem(i), depth + 1)) return false;
    }
    return true;
  }

  bool DictionariesEqual(QPDFObjectHandle a, QPDFObjectHandle b, int depth) {
    // getKeys leaves out entries whose value is null, so a null entry equals a missing one.
    const std::set<std::string> keys = a.getKeys();
    if (keys != b.getKeys()) return false;
    for (const std::string& key : keys) {
      if (!Equal(a.getKey(key), b.getKey(key), depth + 1)) return false;
    }
    return true;
  }

  static bool StreamBytesEqual(QPDFObjectHandle& a, QPDFObjectHandle& b) {
    const auto first = a.getRawStreamData();
    const auto second = b.getRawStreamData();
    // The sizes must be compared first, since std::equal is given no end for the second buffer.
    return first->getSize() == second->getSize() &&
           std::equal(first->getBuffer(), first->getBuffer() + first->getSize(),
                      second->getBuffer());
  }

  std::set<std::pair<QPDFObjGen, QPDFObjGen>> seen_;
};

}  // namespace

std::int32_t CompareObjects(ZilObj a, ZilObj b) {
  // The words name an object uniquely while it lives, so their order is one
  // of identity; no lookup is needed.
  if (a.word0 != b.word0) return a.word0 < b.word0 ? -1 : 1;
  if (a.word1 != b.word1) return a.word1 < b.word1 ? -1 : 1;
  return 0;
}

bool ObjectsEqual(ZilObj a, ZilObj b) {
  return GuardHostOp("Zil.ObjectsEqual", [&] {
    // Identical handles are answered before either one is resolved.
    if (CompareObjects(a, b) == 0) return true;
    const ObjectRef first = ResolveObject(a, "Zil.ObjectsEqual");
    const ObjectRef second = ResolveObject(b, "Zil.ObjectsEqual");
    ValueComparer comparer;
    return comparer.Equal(first.object, second.object, 0);
  });
}

}  // namespace verdant::zil
