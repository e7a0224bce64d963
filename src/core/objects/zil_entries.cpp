#include "core/objects/zil_entries.h"

#include <array>

#include "core/geometry/quad_arrays.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/drawing_errors.h"

namespace vidadi {
namespace {

constexpr std::int32_t kMatrixCount = 6;
constexpr std::int32_t kRectCount = 4;
constexpr std::int32_t kExpectedDictEntries = 2;
constexpr std::int64_t kFixedIntMin = -32768;
constexpr std::int64_t kFixedIntMax = 32767;

const ZilTable& Zil() { return *gHost.zil.table; }

ZilObj NumberArray(ZilDoc doc, std::initializer_list<Fixed> values) {
  return Zil().NewFixedArray(doc, false, values.begin(), static_cast<std::int32_t>(values.size()));
}

/// Stores an array made here and lets the host forget its handle (the
/// dictionary keeps the array).
void PutAndLetGo(ZilObj dict, SXAtom key, ZilObj array) {
  Zil().DictPut(dict, key, array);
  Zil().DestroyObject(array);
}

}  // namespace

void LetGoOfDirect(ZilObj object) {
  if (!Zil().IsIndirect(object)) Zil().DestroyObject(object);
}

ZilObj GetZilArrayEntry(ZilObj dict, SXAtom key, bool indirect) {
  const ZilObj value = Zil().DictGet(dict, key);
  if (Zil().ObjectType(value) == kZilArray) return value;
  const ZilObj array = Zil().NewArray(Zil().DocOfObject(dict), indirect, 0);
  Zil().DictPut(dict, key, array);
  return array;
}

ZilObj GetZilDictEntry(ZilObj dict, SXAtom key, bool indirect) {
  const ZilObj value = Zil().DictGet(dict, key);
  if (Zil().ObjectType(value) == kZilDict) return value;
  const ZilObj made = Zil().NewDict(Zil().DocOfObject(dict), indirect, kExpectedDictEntries);
  Zil().DictPut(dict, key, made);
  return made;
}

ZilObj GetZilDictEntry(ZilObj dict, SXAtom key) { return GetZilDictEntry(dict, key, false); }

void WriteMatrixEntry(ZilDoc doc, ZilObj dict, SXAtom key, const FixedMatrix& m) {
  PutAndLetGo(dict, key, NumberArray(doc, {m.a, m.b, m.c, m.d, m.h, m.v}));
}

void ReadMatrixEntry(ZilObj dict, SXAtom key, FixedMatrix& out) {
  out = kIdentityFixedMatrix;
  const ZilObj array = Zil().DictGet(dict, key);
  if (Zil().ObjectType(array) == kZilArray && Zil().ElementCount(array) >= kMatrixCount) {
    std::array<Fixed, kMatrixCount> v{};
    for (std::int32_t i = 0; i < kMatrixCount; ++i) v[i] = FixedNumberAt(array, i);
    out = {v[0], v[1], v[2], v[3], v[4], v[5]};
  }
  LetGoOfDirect(array);
}

void WriteRectEntry(ZilDoc doc, ZilObj dict, SXAtom key, const FixedRect& r) {
  PutAndLetGo(dict, key, NumberArray(doc, {r.left, r.bottom, r.right, r.top}));
}

void ReadRectEntry(ZilObj dict, SXAtom key, FixedRect& out) {
  out = FixedRect{};
  FixedRect read{};
  // Read for drawing and at every move of the pointer: a damaged rectangle reads as empty, which
  // callers check; a warning here would flood the log. The array's handle is given back either way.
  ZilObj array{};
  bool got = false;
  const std::int32_t code = CatchHostError([&] {
    array = Zil().DictGet(dict, key);
    got = true;
    ReadRectFromZilArray(array, read);
  });
  // A handle the host will not take back stays held until the document closes: nothing is lost.
  if (got) CatchHostError([&] { LetGoOfDirect(array); });
  if (code == 0) out = read;
}

void ReadRectFromZilArray(ZilObj array, FixedRect& out) {
  out = FixedRect{};
  if (Zil().ObjectType(array) != kZilArray) return;
  FixedRect read{};
  // Read for drawing and at every move of the pointer: a damaged rectangle reads as empty, which
  // callers check; a warning here would flood the log.
  const std::int32_t error = CatchHostError([&] {
    if (Zil().ElementCount(array) < kRectCount)
      RaiseHostError(kErrUnusableGeometry, "a rectangle needs four numbers");
    read.left = ZilNumberToFixed(Zil().ArrayGet(array, 0));
    read.bottom = ZilNumberToFixed(Zil().ArrayGet(array, 1));
    read.right = ZilNumberToFixed(Zil().ArrayGet(array, 2));
    read.top = ZilNumberToFixed(Zil().ArrayGet(array, 3));
  });
  if (error == 0) out = read;
}

Fixed ZilNumberToFixed(ZilObj number) {
  switch (Zil().ObjectType(number)) {
    case kZilInteger: {
      const std::int64_t value = Zil().IntegerValue(number);
      if (value <= kFixedIntMin) return Fixed::FromRaw(std::numeric_limits<std::int32_t>::min());
      if (value > kFixedIntMax) return Fixed::FromRaw(std::numeric_limits<std::int32_t>::max());
      return Fixed::FromInt(value);
    }
    case kZilFixed:
      return Zil().FixedValueOf(number);
    default:
      RaiseHostError(kErrNotANumber, "not a number");
  }
}

}  // namespace vidadi
