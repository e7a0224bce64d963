/*
 * Reads each page's visible box and turn from the model and builds the affine maps between page
 * space and device pixels. PageToDevice composes three steps, to an upright page with y down, then
 * the page's turn, then scale and origin; Inverted gives the way back.
 */
#include "host/render/page_geometry.h"

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>

#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr int kQuarterTurn = 90;
constexpr int kFullTurn = 360;

int NormalRotation(long long degrees) {
  // The remainder of a negative number is negative in C++, so a full turn is added before the
  // second remainder: -90 gives 270, 450 gives 90. A value such as 45 ends as 0.
  const long long turned = ((degrees % kFullTurn) + kFullTurn) % kFullTurn;
  // Only quarter turns are valid; anything else is shown upright.
  return turned % kQuarterTurn == 0 ? static_cast<int>(turned) : 0;
}

PageBox BoxOf(QPDFPageObjectHelper& page) {
  PageBox box;
  QPDFObjectHandle crop = page.getCropBox(true);
  if (crop.isRectangle()) {
    const QPDFObjectHandle::Rectangle rect = crop.getArrayAsRectangle();
    const double width = std::abs(rect.urx - rect.llx);
    const double height = std::abs(rect.ury - rect.lly);
    // The four values are set together or not at all, so an empty or unreadable box keeps the
    // whole default page. The turn is read separately and applies to that default too.
    if (width > 0 && height > 0) {
      box.left = std::min(rect.llx, rect.urx);
      box.bottom = std::min(rect.lly, rect.ury);
      box.width = width;
      box.height = height;
    }
  }
  QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
  if (rotate.isInteger()) box.rotation = NormalRotation(rotate.getIntValue());
  return box;
}

}  // namespace

std::vector<PageBox> ReadPageBoxes(PDDoc doc) {
  ModelDocument& document = ModelDocumentOf(doc, "laying out the pages");
  return GuardHostOp("laying out the pages of " + document.low().name(), [&] {
    std::vector<PageBox> boxes;
    // Boxes are in page order, so the index in the result is the page's index from 0.
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document.low().pdf()).getAllPages())
      boxes.push_back(BoxOf(page));
    return boxes;
  });
}

Affine Affine::Inverted() const {
  const double det = a * d - b * c;
  // A map that flattens the plane has no inverse; the answer is then the identity, which keeps the
  // division below from dividing by zero.
  if (det == 0) return {};
  Affine inverse;
  inverse.a = d / det;
  inverse.b = -b / det;
  inverse.c = -c / det;
  inverse.d = a / det;
  // Uses the inverse's linear part, so that must be filled in first. With scale 2 and e = 10, a
  // becomes 0.5 and e becomes -5: 4 maps to 18, and 18 maps back to 4.
  inverse.e = -(inverse.a * e + inverse.c * f);
  inverse.f = -(inverse.b * e + inverse.d * f);
  return inverse;
}

Affine PageToDevice(const PageBox& box, double pixelsPerPoint, double originX, double originY) {
  // First to the upright page, top-down, in points: u right, v down.
  Affine upright{1, 0, 0, -1, -box.left, box.bottom + box.height};
  Affine turn;  // then the turn, clockwise, onto the shown page
  // W and H are the sizes before the turn. On an unshifted 612 by 792 page turned by 90, the point
  // (72, 0) is upright (72, 792) and lands at (0, 72).
  switch (box.rotation) {
    case 90:  // (u, v) -> (H - v, u)
      turn = {0, 1, -1, 0, box.height, 0};
      break;
    case 180:  // (u, v) -> (W - u, H - v)
      turn = {-1, 0, 0, -1, box.width, box.height};
      break;
    case 270:  // (u, v) -> (v, W - u)
      turn = {0, -1, 1, 0, 0, box.width};
      break;
    default:
      break;
  }
  // The inner map is applied first, so swapping the arguments gives a different result.
  const auto compose = [](const Affine& outer, const Affine& inner) {
    return Affine{outer.a * inner.a + outer.c * inner.b,
                  outer.b * inner.a + outer.d * inner.b,
                  outer.a * inner.c + outer.c * inner.d,
                  outer.b * inner.c + outer.d * inner.d,
                  outer.a * inner.e + outer.c * inner.f + outer.e,
                  outer.b * inner.e + outer.d * inner.f + outer.f};
  };
  // Applied last, so the origin is in device pixels and is not scaled.
  const Affine scale{pixelsPerPoint, 0, 0, pixelsPerPoint, originX, originY};
  return compose(scale, compose(turn, upright));
}

}  // namespace verdant
