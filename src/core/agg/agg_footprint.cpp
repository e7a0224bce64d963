#include "core/agg/agg_footprint.h"

#include "core/agg/agg_containers.h"

namespace vidadi {

namespace {

// Measured on this system's allocator: each block carries a 16-byte header
// and is rounded to 16 bytes; a map node holds three links and a colour
// beside its entry.
constexpr std::int64_t kBlockOverhead = 16;
constexpr std::int64_t kMapNodeLinks = 32;

std::int64_t Block(std::int64_t bytes) { return (bytes + kBlockOverhead + 15) / 16 * 16; }

std::int64_t TextFootprint(const TextString* text) {
  if (text == nullptr) return 0;
  return Block(sizeof(TextString)) + Block(text->capacity);
}

}  // namespace

std::int64_t AggFootprint(CAgg& value) {
  switch (value.GetKind()) {
    case kAggText:
      return TextFootprint(value.AsTextString());
    case kAggHostText:
      return Block(sizeof(CHostText));
    case kAggDoubleRect:
      return Block(sizeof(DoubleRect));
    case kAggAtomDict: {
      std::int64_t sum = Block(sizeof(CAggAtomDict));
      for (auto& [atom, entry] : value.AsAtomDict())
        sum += Block(kMapNodeLinks + sizeof(SXAtom) + sizeof(CAgg)) + AggFootprint(entry);
      return sum;
    }
    case kAggStringDict: {
      std::int64_t sum = Block(sizeof(CAggStringDict));
      for (auto& [key, entry] : value.AsStringDict())
        sum += Block(kMapNodeLinks + sizeof(CTextStringPtr) + sizeof(CAgg)) +
               TextFootprint(key.get()) + AggFootprint(entry);
      return sum;
    }
    case kAggArray: {
      CAggArray& array = value.AsArray();
      std::int64_t sum = Block(sizeof(CAggArray)) +
                         Block(static_cast<std::int64_t>(array.capacity() * sizeof(CAgg)));
      for (CAgg& element : array) sum += AggFootprint(element);
      return sum;
    }
    default:
      return 0;
  }
}

}  // namespace vidadi
