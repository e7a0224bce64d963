#pragma once
// A drawing port of a page view: the painter of a paint pass, or the
// view's overlay, which keeps what is drawn as steps replayed over the
// pages until it is cleared. Coordinates are device pixels of the view.
// Main thread only; a handle is valid while its port lives.

#include <qpdf/QPDFObjectHandle.hh>

#include <QColor>
#include <QPainter>

#include <functional>
#include <vector>

#include "verd_annot_handler_record.h"
#include "verd_geometry.h"

namespace verdant {

class DrawPort {
 public:
  using Step = std::function<void(QPainter&)>;

  /// A port onto a painter in device pixels; `deviceScale` physical
  /// pixels per device pixel; `visible` the part worth drawing.
  DrawPort(QPainter& painter, double deviceScale, QRect visible);
  /// A port that records its drawing into `steps`.
  DrawPort(std::vector<Step>& steps, double deviceScale, QRect visible);
  ~DrawPort();
  DrawPort(const DrawPort&) = delete;
  DrawPort& operator=(const DrawPort&) = delete;

  VerdDrawPort handle() { return reinterpret_cast<VerdDrawPort>(this); }
  /// The live port of a handle; kErrBadParameter, saying `what`, otherwise.
  static DrawPort& FromHandle(VerdDrawPort handle, const char* what);

  /// Pen modes: 0 plain, 1 contrasting with what lies under it, 2 dotted.
  void SetPen(QColor color, double width, int mode);
  void Line(QPointF from, QPointF to);
  void Frame(const QRectF& rect);
  void Fill(const QRectF& rect, QColor color);
  /// Draws a form object (ZilObj) painted in the space `toDevice` maps to
  /// device pixels, clipped to `clip` when given, with an opacity.
  void Form(ZilObj form, const QTransform& toDevice, const QRectF* clip, double opacity = 1);
  void Form(QPDFObjectHandle form, const QTransform& toDevice, const QRectF* clip,
            double opacity = 1);
  void Image(const QImage& image, const QRectF& target);
  /// Text in the pen's colour, its baseline's left end at `origin`, in the
  /// interface font at `size` device pixels.
  void Text(QPointF origin, const QString& text, double size);
  /// The width and height that Text takes.
  static QSizeF MeasureText(const QString& text, double size);
  /// The part of the view worth drawing.
  QRect visible() const { return visible_; }
  /// The device pixels its drawing may have touched so far, antialiasing
  /// included, within the visible part.
  QRect touched() const { return touched_; }

 private:
  void Do(Step step, const QRectF& reach);
  QPen Pen() const;

  QPainter* painter_ = nullptr;
  std::vector<Step>* steps_ = nullptr;
  double deviceScale_;
  QRect visible_;
  QRect touched_;
  QColor color_ = Qt::black;
  double width_ = 1;
  int mode_ = 0;
};

}  // namespace verdant
