/*
 * Changes matrices in place and applies them to rectangles and quads. Products, concatenation and
 * mapping go through the host's support table, so that must be filled in first; only translation
 * is plain addition.
 */
#include "core/geometry/fixed_matrix_ops.h"

#include <cmath>

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"

namespace vidadi {

FixedMatrix& FixedMatrixScale(FixedMatrix& m, Fixed sx, Fixed sy) {
  const auto mul = gHost.support->FixedMultiply;
  // The offsets h and v scale too, because the scaling applies after the matrix: h 10 with sx 2
  // becomes 20.
  m.a = mul(m.a, sx);
  m.c = mul(m.c, sx);
  m.h = mul(m.h, sx);
  m.b = mul(m.b, sy);
  m.d = mul(m.d, sy);
  m.v = mul(m.v, sy);
  return m;
}

FixedMatrix& FixedMatrixTranslate(FixedMatrix& m, Fixed dx, Fixed dy) {
  m.h = m.h + dx;
  m.v = m.v + dy;
  return m;
}

void FixedMatrixRotate(FixedMatrix* matrix, int degrees) {
  if (matrix == nullptr) return;
  const double pi = 2 * std::acos(0.0);
  const double theta = degrees * pi / 180;
  const Fixed cosine = FixedFromDouble(std::cos(theta));
  const Fixed sine = FixedFromDouble(std::sin(theta));
  const FixedMatrix rotation{cosine, sine, -sine, cosine, Fixed{}, Fixed{}};
  // The host writes its result into matrix, so the old value goes in as a separate copy.
  const FixedMatrix before = *matrix;
  gHost.support->ConcatFixedMatrix(matrix, &rotation, &before);
}

void FixedRectRotate(FixedRect& out, const FixedRect& rect, int degrees) {
  FixedMatrix turn = kIdentityFixedMatrix;
  FixedMatrixRotate(&turn, degrees);
  gHost.support->TransformFixedRect(&turn, &rect, &out);
}

void FixedQuadTransform(FixedQuad& out, const FixedMatrix& matrix, const FixedQuad& quad) {
  const auto map = gHost.support->TransformFixedPoint;
  // Copied so that out and quad may be the same object.
  const FixedQuad source = quad;
  map(&matrix, &source.p0, &out.p0);
  map(&matrix, &source.p1, &out.p1);
  map(&matrix, &source.p2, &out.p2);
  map(&matrix, &source.p3, &out.p3);
}

}  // namespace vidadi
