#include "core/geometry/quad_arrays.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"

namespace vidadi {

namespace {

constexpr std::int32_t kQuadNumbers = 8;

}  // namespace

Fixed FixedNumberAt(ZilObj array, std::int32_t index) {
  const ZilObj number = gHost.zil->ArrayGet(array, index);
  const std::int32_t type = gHost.zil->ObjectType(number);
  return type == kZilInteger || type == kZilFixed ? gHost.zil->FixedValueOf(number) : Fixed{};
}

void ReadFixedPointFromArray(ZilObj array, std::int32_t index, FixedPoint& point) {
  point = {gHost.zil->FixedValueOf(gHost.zil->ArrayGet(array, index)),
           gHost.zil->FixedValueOf(gHost.zil->ArrayGet(array, index + 1))};
}

void ReadFixedQuadFromArray(ZilObj array, std::int32_t index, FixedQuad& quad) {
  ReadFixedPointFromArray(array, index, quad.p0);
  ReadFixedPointFromArray(array, index + 2, quad.p1);
  ReadFixedPointFromArray(array, index + 4, quad.p2);
  ReadFixedPointFromArray(array, index + 6, quad.p3);
}

void ReadQuadPoints(ZilObj dict, std::vector<FixedQuad>& quads) {
  if (!gHost.zil->DictHasKey(dict, pdf_names::gQuadPoints.Get())) return;
  const ZilObj points = gHost.zil->DictGet(dict, pdf_names::gQuadPoints.Get());
  if (gHost.zil->ObjectType(points) == kZilArray) {
    const std::int32_t count = gHost.zil->ElementCount(points);
    for (std::int32_t i = 0; i + kQuadNumbers <= count; i += kQuadNumbers) {
      FixedQuad quad{};
      ReadFixedQuadFromArray(points, i, quad);
      quads.push_back(quad);
    }
  }
  // The host keeps a direct array it hands out until it is given back.
  if (!gHost.zil->IsIndirect(points)) gHost.zil->DestroyObject(points);
}

std::vector<FixedQuad> QuadPointsOf(ZilObj dict) {
  std::vector<FixedQuad> quads;
  // Read for drawing and at every move of the pointer: quads that cannot be read all the way give
  // those read so far; a warning here would flood the log.
  CatchHostError([&] { ReadQuadPoints(dict, quads); });
  return quads;
}

void WriteFixedPointToArray(ZilObj array, std::int32_t index, const FixedPoint& point) {
  const ZilDoc doc = gHost.zil->DocOfObject(array);
  gHost.zil->ArrayPut(array, index, gHost.zil->NewFixed(doc, false, point.x));
  gHost.zil->ArrayPut(array, index + 1, gHost.zil->NewFixed(doc, false, point.y));
}

}  // namespace vidadi
