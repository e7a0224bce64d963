#pragma once
// One tab stop per group of radio buttons: Tab enters a group at its chosen
// button (the first when none is chosen) and the next Tab leaves it; the
// arrow keys move the choice inside it.

class QWidget;

namespace verdant::widgets {

/// Makes the radio groups under `window` keep one tab stop, and keeps it on
/// the chosen button as the choice changes. Safe to call again (each time the
/// window shows) for buttons made since. GUI thread; the buttons own what it
/// connects.
void KeepRadioTabStops(QWidget& window);

}  // namespace verdant::widgets
