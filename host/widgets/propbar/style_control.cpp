/*
 * Puts a ready-made widget into a container view under a code, and paints the small pictures that
 * show colours and lines on buttons and in lists. MakeStyleView is the step that touches the view
 * tree: it resolves the parent, wraps the widget in a HostView and appends it. The painting
 * functions keep no state: each fills a transparent pixmap and returns it as an icon, and ToQColor
 * turns a suite colour into Qt's for the single swatch.
 */
#include "host/widgets/propbar/style_control.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <algorithm>

namespace verdant::widgets {

namespace {

constexpr int kSwatchSize = 16;
constexpr int kLineIconWidth = 48;
constexpr int kLineIconHeight = 12;
constexpr double kWidestDrawnLine = 8;

// The four bytes, highest first, are the text when all are printable ASCII: 0x53697A65 gives
// "Size". Any other code is written in decimal, so 1 gives "1".
QString CodeText(std::int32_t code) {
  QByteArray bytes;
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.append(static_cast<char>((code >> shift) & 0xFF));
  const bool printable =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
  return printable ? QString::fromLatin1(bytes) : QString::number(code);
}

}  // namespace

HostView& MakeStyleView(VXView parent, QWidget* widget, std::int32_t code, const char* what) {
  HostView& container = HostView::From(parent, what);
  if (!container.isContainer()) {
    // Nothing owns the widget before it is appended, so it is freed ahead of the error.
    delete widget;
    RaiseError(kErrBadParameter, std::string(what) + ": the parent is no container");
  }
  auto* view = new HostView(widget, ViewKind::kStyleControl, code);
  if (code != 0) widget->setObjectName(CodeText(code));  // tests find views so
  container.Append(widget);
  return *view;
}

QColor ToQColor(const VXStyleColor& color) {
  if (color.none) return Qt::transparent;
  // A channel outside the range is pulled in: 1.2 counts as 1 and -0.1 as 0.
  const auto channel = [](double value) { return std::clamp(value, 0.0, 1.0); };
  return QColor::fromRgbF(static_cast<float>(channel(color.red)),
                          static_cast<float>(channel(color.green)),
                          static_cast<float>(channel(color.blue)));
}

QIcon SwatchIcon(const VXStyleColor& color, std::int32_t swatchStyle) {
  QPixmap picture(kSwatchSize, kSwatchSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor shown = ToQColor(color);
  const QRectF box(1.5, 1.5, kSwatchSize - 3, kSwatchSize - 3);
  if (swatchStyle == kVXSwatchStroke) {
    // A transparent pen would leave nothing to see, so "none" is a gray ring. The ring's box runs
    // from 2.5 to 13.5 and half the pen adds 1.5, which stays inside the 16 pixels.
    painter.setPen(QPen(color.none ? QColor(Qt::gray) : shown, 3));
    painter.drawEllipse(box.adjusted(1, 1, -1, -1));
  } else if (swatchStyle == kVXSwatchText) {
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(kSwatchSize - 5);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, kSwatchSize, kSwatchSize - 4), Qt::AlignCenter,
                     QStringLiteral("A"));
    painter.fillRect(QRectF(1, kSwatchSize - 4, kSwatchSize - 2, 3), shown);
  } else {
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(shown);
    painter.drawRect(box);
    if (color.none) painter.drawLine(box.bottomLeft(), box.topRight());
  }
  return QIcon(picture);
}

QIcon MixedSwatchIcon(std::int32_t swatchStyle) {
  QPixmap picture(kSwatchSize, kSwatchSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Three colours in thirds: a value that differs between the comments.
  const QColor thirds[] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 80, 220)};
  const QRectF box(1.5, 1.5, kSwatchSize - 3, kSwatchSize - 3);
  for (int i = 0; i < 3; ++i) {
    painter.setPen(swatchStyle == kVXSwatchStroke ? QPen(thirds[i], 3) : QPen(Qt::NoPen));
    painter.setBrush(swatchStyle == kVXSwatchStroke ? QBrush(Qt::NoBrush) : QBrush(thirds[i]));
    // Qt counts sixteenths of a degree, counterclockwise from three o'clock: the thirds start at
    // 1440, 3360 and 5280, which are 90, 210 and 330 degrees.
    const int start = 90 * 16 + i * 120 * 16;
    if (swatchStyle == kVXSwatchStroke) {
      painter.drawArc(box.adjusted(1, 1, -1, -1), start, 120 * 16);
    } else {
      painter.drawPie(box, start, 120 * 16);
    }
  }
  return QIcon(picture);
}

QIcon LineIcon(double width, const std::vector<double>& dashes) {
  QPixmap picture(kLineIconWidth, kLineIconHeight);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const double drawn = std::clamp(width, 1.0, kWidestDrawnLine);
  QPen pen(Qt::black, drawn, Qt::SolidLine, Qt::FlatCap);
  if (!dashes.empty()) {
    // Qt counts dash lengths in pen widths.
    QList<qreal> pattern;
    // A dash of 6 on a line drawn 2 wide becomes 3. The floor of 0.5 keeps zero lengths out of the
    // pattern.
    for (const double length : dashes) pattern.append(std::max(length, 0.5) / drawn);
    // Qt takes dashes and gaps in pairs: 3, 1, 2 becomes 3, 1, 2, 2.
    if (pattern.size() % 2 == 1) pattern.append(pattern.back());
    pen.setDashPattern(pattern);
  }
  painter.setPen(pen);
  painter.drawLine(QPointF(2, kLineIconHeight / 2.0),
                   QPointF(kLineIconWidth - 2, kLineIconHeight / 2.0));
  return QIcon(picture);
}

}  // namespace verdant::widgets
