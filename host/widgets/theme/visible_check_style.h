#pragma once
// The application's style: the desktop's own, except that an empty check box
// keeps an outline that shows. In a dark palette the style's outline is a
// shade darker than the dark window, and a menu's unchecked items (View ▸
// Grid, Console) showed no box at all. Made once, on the main thread, and
// owned by the application once it is set.

#include <QProxyStyle>

namespace verdant::widgets {

class VisibleCheckStyle : public QProxyStyle {
 public:
  /// Over the style the desktop would choose.
  VisibleCheckStyle() = default;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

  /// Whether the palette is a dark one: its text lighter than its window.
  static bool IsDark(const QPalette& palette);
  /// The outline an empty check box gets in a dark palette.
  static QColor OutlineFor(const QPalette& palette);
};

/// Sets the style for the whole application (needs the QApplication).
void UseVisibleCheckStyle();

}  // namespace verdant::widgets
