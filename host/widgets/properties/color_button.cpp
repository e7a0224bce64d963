/*
 * Puts a swatch and a drop-down menu on an existing push button and reports the colour the user
 * picks. Menu entries and outside callers both store a colour and redraw the button from it, but a
 * menu pick also calls back through the record. Callers hold the object's own address as an opaque
 * handle, which is checked against a set of live objects before use. The push button is the parent
 * of the object, so the two go together.
 */
#include "host/widgets/properties/color_button.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "host/runtime/core/host_errors.h"

namespace verdant::widgets {

namespace {

constexpr int kSwatchWidth = 36;
constexpr int kSwatchHeight = 16;
constexpr std::int32_t kGray = 0;
constexpr std::int32_t kRGB = 1;
constexpr std::int32_t kCMYK = 2;
constexpr std::int32_t kNoColor = 127;

constexpr const char* kCommonColors[] = {
    "#000000", "#ffffff", "#808080", "#ff0000", "#ff8000", "#ffff00",
    "#00c000", "#00ffff", "#0000ff", "#8000ff", "#ff00ff", "#804000",
};

// Addresses of the choosers that exist now. They serve as keys for checking handles and are not
// followed from here.
std::unordered_set<const ColorButton*>& LiveButtons() {
  static std::unordered_set<const ColorButton*> live;
  return live;
}

// Holds a component within 0 to 1 before Qt sees it: 1.5 becomes 1.0 and -0.1 becomes 0.0.
double Unit(Fixed value) { return std::clamp(value.ToDouble(), 0.0, 1.0); }
Fixed ToFixed(double value) { return Fixed::FromDouble(value); }

// Grey spreads its single component over red, green and blue. A space not listed, kNoColor
// included, gives an invalid QColor, so Repaint deals with kNoColor before it calls this.
QColor ToQColor(const VerdButtonColor& color) {
  switch (color.space) {
    case kGray:
      return QColor::fromRgbF(Unit(color.components[0]), Unit(color.components[0]),
                              Unit(color.components[0]));
    case kRGB:
      return QColor::fromRgbF(Unit(color.components[0]), Unit(color.components[1]),
                              Unit(color.components[2]));
    case kCMYK:
      return QColor::fromCmykF(Unit(color.components[0]), Unit(color.components[1]),
                               Unit(color.components[2]), Unit(color.components[3]));
    default:
      return {};
  }
}

// The result is in RGB whatever space the button showed before: a CMYK colour confirmed in the
// dialog comes back as three RGB components.
VerdButtonColor FromQColor(const QColor& color) {
  VerdButtonColor made;
  made.space = kRGB;
  made.components[0] = ToFixed(color.redF());
  made.components[1] = ToFixed(color.greenF());
  made.components[2] = ToFixed(color.blueF());
  return made;
}

QIcon Swatch(const QColor& color) {
  QPixmap picture(kSwatchWidth, kSwatchHeight);
  picture.fill(color);
  QPainter painter(&picture);
  painter.setPen(Qt::darkGray);
  // A one-pixel outline covers one pixel more than the rectangle's width and height, so 35 by 15
  // frames the 36 by 16 picture exactly.
  painter.drawRect(0, 0, kSwatchWidth - 1, kSwatchHeight - 1);
  return QIcon(picture);
}

}  // namespace

ColorButton::ColorButton(QPushButton* button, const VerdColorButtonRecord& record)
    : QObject(button), button_(button), record_(record) {
  LiveButtons().insert(this);
  // The signal comes from the QObject destructor, when the ColorButton part is already gone; the
  // captured pointer is used as a key only.
  connect(this, &QObject::destroyed, [self = this] { LiveButtons().erase(self); });
  auto* menu = new QMenu(button);
  for (const char* name : kCommonColors) {
    QAction* action = menu->addAction(Swatch(QColor(QString::fromLatin1(name))), QString());
    action->setObjectName(QStringLiteral("color:") + QString::fromLatin1(name));
    action->setToolTip(QString::fromLatin1(name));
    // Capturing the bare pointer is enough, since the names are string literals that last as long
    // as the program.
    connect(action, &QAction::triggered, this,
            [this, name] { Choose(FromQColor(QColor(QString::fromLatin1(name)))); });
  }
  menu->addSeparator();
  if (record_.offersNoColor) {
    QAction* none = menu->addAction(QStringLiteral("No Color"));
    none->setObjectName(QStringLiteral("noColor"));
    connect(none, &QAction::triggered, this, [this] {
      VerdButtonColor nothing;
      // Repaint looks at the space alone for this value, so the components are left as they are.
      nothing.space = kNoColor;
      Choose(nothing);
    });
  }
  QAction* other = menu->addAction(QStringLiteral("Other Color..."));
  other->setObjectName(QStringLiteral("otherColor"));
  connect(other, &QAction::triggered, this, [this] {
    const QColor start = shown_ ? ToQColor(*shown_) : QColor(Qt::black);
    const QColor chosen = QColorDialog::getColor(start, button_, QStringLiteral("Color"));
    // A cancelled dialog returns an invalid colour; the shown colour then stays and Changed is not
    // called.
    if (chosen.isValid()) Choose(FromQColor(chosen));
  });
  button_->setMenu(menu);
  button_->setIconSize(QSize(kSwatchWidth, kSwatchHeight));
  Repaint();
}

// Looks the address up before anything is read through it, so the handle of a chooser that went
// with its button raises an error that names the calling operation.
ColorButton& ColorButton::From(VerdColorButton button, const char* what) {
  auto* found = reinterpret_cast<ColorButton*>(button);
  if (found == nullptr || !LiveButtons().contains(found))
    RaiseError(kErrBadParameter, std::string(what) + ": not a live color button");
  return *found;
}

// Does not call Changed, so a colour set by the program does not come back to the client as a
// choice of the user.
void ColorButton::Show(const VerdButtonColor* color) {
  if (color == nullptr) {
    shown_.reset();
  } else {
    shown_ = *color;
  }
  Repaint();
}

// The button is redrawn first, so a Changed callback that calls Show has the last word. The
// pointer it receives is to the caller's temporary and holds only during the call.
void ColorButton::Choose(const VerdButtonColor& color) {
  shown_ = color;
  Repaint();
  if (record_.Changed != nullptr) record_.Changed(&color, record_.client);  // never throws
}

void ColorButton::Repaint() {
  if (!shown_) {
    QPixmap picture(kSwatchWidth, kSwatchHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QBrush(Qt::gray, Qt::BDiagPattern));
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, kSwatchWidth - 1, kSwatchHeight - 1);
    button_->setIcon(QIcon(picture));
    button_->setToolTip(QStringLiteral("The selected comments differ"));
    return;
  }
  if (shown_->space == kNoColor) {
    QPixmap picture(kSwatchWidth, kSwatchHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(1, kSwatchHeight - 2, kSwatchWidth - 2, 1);
    // The frame is drawn after the red stroke so that it stays unbroken where the two meet.
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, kSwatchWidth - 1, kSwatchHeight - 1);
    button_->setIcon(QIcon(picture));
    button_->setToolTip(QStringLiteral("No color"));
    return;
  }
  const QColor color = ToQColor(*shown_);
  button_->setIcon(Swatch(color));
  // The tooltip is the colour as #rrggbb: RGB components 1, 0, 0 read "#ff0000".
  button_->setToolTip(color.name());
}

}  // namespace verdant::widgets
