/*
 * Turns drawing calls into painter steps that run at once in a paint pass or are stored for
 * replay. The drawing methods work out their geometry, capture it by value and pass it with its
 * reach to Do, which picks between the two and grows touched_. Pen state is read at the time of
 * the call, so a recorded step keeps the pen it was drawn with. Ports list their addresses while
 * they live, which lets FromHandle refuse a stale handle.
 */
#include "host/viewer/pages/draw_port.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <set>
#include <string>

#include "host/document/objects/object_refs.h"
#include "host/render/form_pictures.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

std::set<const DrawPort*>& LivePorts() {
  static std::set<const DrawPort*> ports;
  return ports;
}

constexpr int kModePlain = 0;
constexpr int kModeContrast = 1;
constexpr int kModeDotted = 2;
// Antialiased edges and rounding reach this far past the exact outline.
constexpr int kBleedPixels = 2;

}  // namespace

// Exactly one of painter_ and steps_ is set by the two constructors, and Do relies on that. The
// port owns neither, so both must outlive it.
DrawPort::DrawPort(QPainter& painter, double deviceScale, QRect visible)
    : painter_(&painter), deviceScale_(deviceScale), visible_(visible) {
  LivePorts().insert(this);
}

DrawPort::DrawPort(std::vector<Step>& steps, double deviceScale, QRect visible)
    : steps_(&steps), deviceScale_(deviceScale), visible_(visible) {
  LivePorts().insert(this);
}

DrawPort::~DrawPort() { LivePorts().erase(this); }

DrawPort& DrawPort::FromHandle(VerdDrawPort handle, const char* what) {
  auto* port = reinterpret_cast<DrawPort*>(handle);
  // The address is looked up before anything is read through it, so a handle to a destroyed port
  // is not dereferenced.
  if (port == nullptr || LivePorts().count(port) == 0)
    RaiseError(kErrBadParameter, std::string(what) + ": the drawing port is null or given back");
  return *port;
}

void DrawPort::Do(Step step, const QRectF& reach) {
  touched_ |= reach.normalized().toAlignedRect().adjusted(-kBleedPixels, -kBleedPixels,
                                                          kBleedPixels, kBleedPixels) &
              visible_;
  if (painter_ != nullptr) {
    painter_->save();
    step(*painter_);
    painter_->restore();
  } else {
    // Stored without save and restore: whoever replays the step must put them around it, as the
    // page canvas does.
    steps_->push_back(std::move(step));
  }
}

void DrawPort::SetPen(QColor color, double width, int mode) {
  // Checked before any field is set, so a refused mode leaves the old pen in place.
  if (mode < kModePlain || mode > kModeDotted)
    RaiseError(kErrBadParameter, "setting a pen: mode " + std::to_string(mode) + " is unknown");
  color_ = color;
  width_ = width;
  mode_ = mode;
}

QPen DrawPort::Pen() const {
  // White drawn with the difference mode inverts what lies under it: a channel of 32 becomes 223,
  // and drawing the same line again brings 32 back.
  QPen pen(mode_ == kModeContrast ? QColor(Qt::white) : color_, width_);
  if (mode_ == kModeDotted) pen.setStyle(Qt::DotLine);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

void DrawPort::Line(QPointF from, QPointF to) {
  const QPen pen = Pen();
  const bool contrast = mode_ == kModeContrast;
  const double half = width_ / 2;
  Do(
      [=](QPainter& painter) {
        if (contrast) painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.drawLine(from, to);
      },
      QRectF(from, to).normalized().adjusted(-half, -half, half, half));
}

void DrawPort::Frame(const QRectF& rect) {
  const QPen pen = Pen();
  const bool contrast = mode_ == kModeContrast;
  // The pen runs inside the rectangle, as a frame of it.
  const double inset = width_ / 2;
  // For a rectangle 100 by 40 and a pen 2 wide, the path runs from (1, 1) to (99, 39), so the
  // stroke's outer edge falls on the rectangle and the reach needs no widening.
  const QRectF inner = rect.normalized().adjusted(inset, inset, -inset, -inset);
  Do(
      [=](QPainter& painter) {
        if (contrast) painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner);
      },
      rect);
}

void DrawPort::Fill(const QRectF& rect, QColor color) {
  Do([=](QPainter& painter) { painter.fillRect(rect.normalized(), color); }, rect);
}

void DrawPort::Image(const QImage& image, const QRectF& target) {
  Do(
      [=](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image);
      },
      target);
}

namespace {

QFont LabelFont(double size) {
  QFont font;
  // Rounds to the nearest whole pixel, 11.5 to 12, and keeps at least 1 because Qt refuses a pixel
  // size of zero.
  font.setPixelSize(std::max(1, static_cast<int>(size + 0.5)));
  return font;
}

}  // namespace

void DrawPort::Text(QPointF origin, const QString& text, double size) {
  const QColor color = color_;
  const QFontMetricsF metrics(LabelFont(size));
  // The metrics' box is relative to the baseline's left end, which is why moving it by the origin
  // is enough.
  const QRectF reach = metrics.boundingRect(text).translated(origin);
  Do(
      [=](QPainter& painter) {
        painter.setFont(LabelFont(size));
        painter.setPen(color);
        painter.drawText(origin, text);
      },
      reach);
}

QSizeF DrawPort::MeasureText(const QString& text, double size) {
  const QFontMetricsF metrics(LabelFont(size));
  return {metrics.horizontalAdvance(text), metrics.height()};
}

void DrawPort::Form(ZilObj form, const QTransform& toDevice, const QRectF* clip, double opacity) {
  Form(ResolveObject(form, "drawing a form").object, toDevice, clip, opacity);
}

void DrawPort::Form(QPDFObjectHandle form, const QTransform& toDevice, const QRectF* clip,
                    double opacity) {
  // The caller's mapping comes first, then the scale: at a scale of 2, device point (10, 5)
  // becomes pixel (20, 10).
  const QTransform toPixels = toDevice * QTransform::fromScale(deviceScale_, deviceScale_);
  QRectF shown = QRectF(visible_);
  if (clip != nullptr) shown &= clip->normalized();
  // A clip wholly outside the visible part ends here, before the form is rendered.
  if (shown.isEmpty()) return;
  const QRect pixelClip =
      QTransform::fromScale(deviceScale_, deviceScale_).mapRect(shown).toAlignedRect();
  const FormPicture* picture = FormPictures::Shared().Draw(form, toPixels, pixelClip);
  if (picture == nullptr) return;
  QImage image = picture->image;  // shared, not copied
  // Makes an image of 200 physical pixels cover 100 device pixels at a scale of 2; its corner is
  // divided to match.
  image.setDevicePixelRatio(deviceScale_);
  const QPointF at(picture->topLeft.x() / deviceScale_, picture->topLeft.y() / deviceScale_);
  const QPainter::CompositionMode blend = FormBlendMode(form);
  const QRectF clipTo = clip != nullptr ? clip->normalized() : QRectF();
  QRectF reach(at, image.deviceIndependentSize());
  if (!clipTo.isNull()) reach &= clipTo;
  Do(
      [=](QPainter& painter) {
        // Intersecting keeps a clip the painter already has, such as the page's own.
        if (!clipTo.isNull()) painter.setClipRect(clipTo, Qt::IntersectClip);
        painter.setCompositionMode(blend);
        painter.setOpacity(painter.opacity() * opacity);
        painter.drawImage(at, image);
      },
      reach);
}

}  // namespace verdant
