/*
 * Keeps offscreen pictures in a map by handle and lets callers paint into them.
 * BeginOffscreenImage makes a transparent image, the erase, draw and fade calls change its pixels
 * in place, and EndOffscreenImage turns it into a host icon and retires the handle. Calls that
 * take an image handle go through Of, which raises an error for one not in the map. Forms and
 * pages are rendered to a picture of the image's own size first, then composited onto it.
 */
#include "host/comments/annots/offscreen_images.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QImage>
#include <QPainter>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/document/model/model_ops.h"
#include "host/document/objects/object_refs.h"
#include "host/icons/host_icons.h"
#include "host/render/document_bytes.h"
#include "host/render/form_pictures.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::view_ops {

namespace {

// In pixels for each side. At four bytes a pixel, the largest image takes 8192 x 8192 x 4 bytes,
// which is 256 MiB.
constexpr std::int32_t kLargestSide = 8192;

// An empty background means transparent. Only EraseOffscreen paints it; the draw calls do not look
// at it.
struct Offscreen {
  QImage image;
  std::optional<QColor> background;
};

std::map<VerdOffscreen, std::unique_ptr<Offscreen>>& Images() {
  static std::map<VerdOffscreen, std::unique_ptr<Offscreen>> images;
  return images;
}

// The handle is looked up as a key and not followed as a pointer, so a null one ends in the error
// instead of a bad read.
Offscreen& Of(VerdOffscreen image, const char* what) {
  const auto found = Images().find(image);
  if (found == Images().end())
    RaiseError(kErrBadParameter, std::string(what) + ": the offscreen image is null or ended");
  return *found->second;
}

// Reads six numbers, a to f, mapping x to a*x + c*y + e and y to b*x + d*y + f. With 2, 0, 0, 2,
// 10, 20 the point (5, 5) lands on (20, 30). A matrix that flattens everything to a line or point
// is refused.
QTransform MatrixOf(const double* matrix, const char* what) {
  if (matrix == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": no matrix");
  const QTransform m(matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]);
  if (!m.isInvertible())
    RaiseError(kErrBadParameter, std::string(what) + ": the matrix cannot be inverted");
  return m;
}

// Draws at the origin without scaling, so the picture must already be placed by its matrix and
// sized like the target. A null picture changes nothing.
void Composite(Offscreen& target, const QImage& picture, QPainter::CompositionMode mode,
               const QRect* clip) {
  if (picture.isNull()) return;
  QPainter painter(&target.image);
  if (clip != nullptr) painter.setClipRect(*clip);
  painter.setCompositionMode(mode);
  painter.drawImage(0, 0, picture);
}

}  // namespace

VerdOffscreen BeginOffscreenImage(std::int32_t width, std::int32_t height) {
  if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
    RaiseError(kErrBadParameter, "beginning an offscreen image: " + std::to_string(width) + " by " +
                                     std::to_string(height) + " pixels is not 1 to 8192 each way");
  auto offscreen = std::make_unique<Offscreen>();
  offscreen->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  if (offscreen->image.isNull()) RaiseError(kErrNoMemory, "beginning an offscreen image");
  // A new QImage has undefined pixels until it is filled.
  offscreen->image.fill(Qt::transparent);
  // Taken before the move below, which empties `offscreen`; the object itself stays at this
  // address for as long as the map holds it.
  const auto handle = reinterpret_cast<VerdOffscreen>(offscreen.get());
  Images().emplace(handle, std::move(offscreen));
  return handle;
}

// Leaves the pixels as they are: the color shows at the next EraseOffscreen. A null color goes
// back to transparent.
void SetOffscreenBackground(VerdOffscreen image, const double* rgb) {
  constexpr const char* kWhat = "setting an offscreen image's background";
  Offscreen& offscreen = Of(image, kWhat);
  if (rgb == nullptr) {
    offscreen.background.reset();
    return;
  }
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
  for (int i = 0; i < 3; ++i)
    if (!(rgb[i] >= 0 && rgb[i] <= 1))
      RaiseError(kErrBadParameter, std::string(kWhat) + ": color parts run from 0 to 1");
  offscreen.background = QColor::fromRgbF(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                                          static_cast<float>(rgb[2]));
}

void EraseOffscreen(VerdOffscreen image, const DeviceRect* rect) {
  Offscreen& offscreen = Of(image, "erasing an offscreen image");
  // The right and bottom edges lie outside the rect, but QRect's two-point form includes both
  // corners, hence the minus one: left 10 and right 20 cover pixels 10 to 19. A reversed rect is
  // turned round by normalized().
  const QRect area = rect == nullptr ? offscreen.image.rect()
                                     : QRect(QPoint(rect->left, rect->top),
                                             QPoint(rect->right - 1, rect->bottom - 1))
                                           .normalized();
  QPainter painter(&offscreen.image);
  // Replaces pixels instead of blending; with the default mode, filling with transparent would
  // erase nothing.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(area, offscreen.background.value_or(QColor(Qt::transparent)));
}

// Uses the form's own blend mode and no clip, while OffscreenDrawPage paints plainly over what is
// there, within a clip.
void OffscreenDrawForm(VerdOffscreen image, ZilObj form, const double* matrix) {
  constexpr const char* kWhat = "drawing a form offscreen";
  Offscreen& offscreen = Of(image, kWhat);
  const QTransform m = MatrixOf(matrix, kWhat);
  const QPDFObjectHandle object = ResolveObject(form, kWhat).object;
  Composite(offscreen, RenderForm(object, m, offscreen.image.size()), FormBlendMode(object),
            nullptr);
}

// `target` only clips. The matrix alone sets the page's place and size, so a small target shows a
// part of the page, not a reduced one.
void OffscreenDrawPage(VerdOffscreen image, PDPage page, const DeviceRect* target,
                       const double* matrix) {
  constexpr const char* kWhat = "drawing a page offscreen";
  Offscreen& offscreen = Of(image, kWhat);
  const QTransform m = MatrixOf(matrix, kWhat);
  const PDDoc doc = pdmodel::DocOfPage(page);
  const int number = pdmodel::PageNumberOfPage(page);
  // The page alone, as a form of its own document: its contents and
  // resources, none of its annotations.
  const QByteArray bytes = SerializePage(doc, number);
  const QImage picture = GuardHostOp(kWhat, [&] {
    QPDF alone;
    // qpdf reads from this buffer without copying it, so `bytes` has to outlive `alone`.
    alone.processMemoryFile("page", bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // With false, the page's own rotation and user unit are not applied; the caller's matrix has
    // to account for them. The form belongs to `alone`, so it is rendered before the lambda ends.
    QPDFObjectHandle pageForm =
        QPDFPageObjectHelper(alone.getAllPages().at(0)).getFormXObjectForPage(false);
    return RenderForm(pageForm, m, offscreen.image.size());
  });
  const QRect clip = target != nullptr ? QRect(QPoint(target->left, target->top),
                                               QPoint(target->right - 1, target->bottom - 1))
                                             .normalized()
                                       : offscreen.image.rect();
  Composite(offscreen, picture, QPainter::CompositionMode_SourceOver, &clip);
}

VerdIcon EndOffscreenImage(VerdOffscreen image) {
  Offscreen& offscreen = Of(image, "ending an offscreen image");
  // The pixels move out before the erase, since `offscreen` refers to the map entry that the erase
  // destroys.
  const VerdIcon icon = MakeHostIcon(std::move(offscreen.image));
  Images().erase(image);
  return icon;
}

void FadeOffscreen(VerdOffscreen image, double opacity) {
  constexpr const char* kWhat = "fading an offscreen image";
  Offscreen& offscreen = Of(image, kWhat);
  if (!(opacity >= 0 && opacity <= 1))
    RaiseError(kErrBadParameter, std::string(kWhat) + ": the opacity runs from 0 to 1");
  // Premultiplied pixels: scaling by the alpha of a plain fill fades them.
  QPainter painter(&offscreen.image);
  // Multiplies each pixel by the fill's alpha: at 0.5, an alpha of 200 becomes about 100. Fades
  // add up, so two at 0.5 leave a quarter.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.fillRect(offscreen.image.rect(), QColor::fromRgbF(0, 0, 0, static_cast<float>(opacity)));
}

void ReleaseIcon(VerdIcon icon) { ReleaseHostIcon(icon); }

}  // namespace verdant::view_ops
