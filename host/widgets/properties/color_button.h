#pragma once
// The colour chooser the Properties window's tabs put on a push button: a
// swatch of the colour shown (hatched while the comments differ) and a menu
// of common colours, "No Color" where the record offers it, and "Other
// Color..." for the system's colour dialog. Its menu entries are named
// "color:#rrggbb", "noColor" and "otherColor".

#include <QObject>

#include <optional>

#include "verd_properties_window.h"

class QPushButton;

namespace verdant::widgets {

class ColorButton : public QObject {
 public:
  ColorButton(QPushButton* button, const VerdColorButtonRecord& record);

  static ColorButton& From(VerdColorButton button, const char* what);
  VerdColorButton handle() { return reinterpret_cast<VerdColorButton>(this); }

  /// Null: the comments differ.
  void Show(const VerdButtonColor* color);

 private:
  void Choose(const VerdButtonColor& color);
  void Repaint();

  QPushButton* button_;
  VerdColorButtonRecord record_;
  std::optional<VerdButtonColor> shown_;
};

}  // namespace verdant::widgets
