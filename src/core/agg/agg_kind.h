#pragma once
// The kinds of an aggregate value. The numbers are stored and compared, so
// they stay as they are.

#include <cstdint>

namespace vidadi {

enum AggKind : std::int32_t {
  kAggEmpty = 0,
  kAggZilObj = 1,    // low-level object, borrowed
  kAggZilDoc = 2,    // low-level document, borrowed
  kAggAnnot = 3,     // annotation, borrowed
  kAggPage = 4,      // page, one page reference held
  kAggDoc = 5,       // document-model document, borrowed
  kAggHostText = 6,  // owned CHostText
  kAggText = 7,      // owned TextString
  kAggAtom = 8,
  kAggInt = 9,
  kAggBool = 10,
  kAggDouble = 11,
  kAggColor = 12,
  kAggDate = 13,
  kAggFixedRect = 14,
  kAggFixedPoint = 15,
  kAggFixedQuad = 16,
  kAggFixedMatrix = 17,
  kAggZilShadow = 18,  // shared low-level object, one counted reference
  kAggStringDict = 19,
  kAggAtomDict = 20,
  kAggArray = 21,
  kAggStream = 22,  // host stream, closed by the last holder when flagged
  kAggShared = 23,  // counted opaque object
  kAggIcon = 24,    // icon handle, borrowed
  kAggIntRect = 25,
  kAggDoubleRect = 26,
};

inline constexpr int kAggKindCount = 27;

}  // namespace vidadi
