#include "ui/pageview/clipboard_image_form.h"

#include <array>
#include <cmath>
#include <numbers>

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/image_xobjects.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "platform/desktop/clipboard_picture.h"

namespace vidadi {

namespace {

const ZilTable& Zil() { return *gHost.zil.table; }

/// a b c d h v, applied to row vectors: `Then(m, n)` maps by m, then by n.
using Affine = std::array<double, 6>;

Affine Then(const Affine& m, const Affine& n) {
  return {m[0] * n[0] + m[1] * n[2],        m[0] * n[1] + m[1] * n[3],
          m[2] * n[0] + m[3] * n[2],        m[2] * n[1] + m[3] * n[3],
          m[4] * n[0] + m[5] * n[2] + n[4], m[4] * n[1] + m[5] * n[3] + n[5]};
}

FixedMatrix ToFixed(const Affine& m) {
  return {Fixed::FromDouble(m[0]), Fixed::FromDouble(m[1]), Fixed::FromDouble(m[2]),
          Fixed::FromDouble(m[3]), Fixed::FromDouble(m[4]), Fixed::FromDouble(m[5])};
}

/// Centres the image's unit square on the origin, turns it, scales it to the
/// form's size and moves it into the form's first quadrant.
Affine PictureMatrix(double width, double height, int rotation) {
  const double angle = rotation * std::numbers::pi / 180;
  const double c = std::cos(angle), s = std::sin(angle);
  const bool quarter = rotation % 180 != 0;
  const double sx = quarter ? height : width;
  const double sy = quarter ? width : height;
  Affine m = Then({1, 0, 0, 1, -0.5, -0.5}, {c, s, -s, c, 0, 0});
  m = Then(m, {sx, 0, 0, sy, 0, 0});
  return Then(m, {1, 0, 0, 1, sx / 2, sy / 2});
}

}  // namespace

ZilObj MakeClipboardImageForm(ZilDoc doc, int rotation) {
  std::int32_t width = 0, height = 0;
  const SXStream pixels = ClipboardPictureStream(width, height);
  if (pixels == nullptr) return Zil().NewNull();
  ZilObj image = Zil().NewNull();
  const std::int32_t error =
      CatchHostError([&] { image = MakeImageWithMask(doc, width, height, pixels); });
  gHost.support->CloseStream(pixels);
  Reraise(error);
  if (Zil().ObjectType(image) == kZilNull) return image;

  static CachedAtom kIcon("Icon");
  CContentStreamWriter writer;
  writer.AddXObjectResource(kIcon.Get(), kNullAtom, image);
  writer.ConcatMatrix(ToFixed(PictureMatrix(width, height, rotation)));
  writer.PaintXObject(kIcon.Get(), false);
  const bool quarter = rotation % 180 != 0;
  const Fixed formWidth = Fixed::FromInt(quarter ? height : width);
  const Fixed formHeight = Fixed::FromInt(quarter ? width : height);
  writer.SetBBox({Fixed{}, formHeight, formWidth, Fixed{}});
  return writer.MakeFormXObject(doc, 0);
}

}  // namespace vidadi
