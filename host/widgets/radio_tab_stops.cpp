#include "host/widgets/radio_tab_stops.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVariant>

#include <algorithm>

namespace verdant::widgets {

namespace {

constexpr const char* kWatched = "verdantRadioTabStop";

/// The buttons that share `button`'s choice: its button group's, or the
/// exclusive radio buttons beside it in its parent.
QList<QAbstractButton*> GroupOf(QRadioButton& button) {
  if (QButtonGroup* group = button.group()) return group->buttons();
  QList<QAbstractButton*> mates;
  if (!button.autoExclusive() || button.parentWidget() == nullptr) return {&button};
  for (QRadioButton* mate :
       button.parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (mate->autoExclusive() && mate->group() == nullptr) mates.push_back(mate);
  return mates;
}

void PlaceTabStop(QRadioButton& button) {
  const QList<QAbstractButton*> group = GroupOf(button);
  const auto checked = std::find_if(group.begin(), group.end(),
                                    [](const QAbstractButton* b) { return b->isChecked(); });
  const QAbstractButton* stop = checked != group.end() ? *checked : group.value(0);
  for (QAbstractButton* each : group)
    each->setFocusPolicy(each == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

/// The arrow keys choose the group's next or previous button, going round,
/// as they did while each button was a tab stop of its own.
class ArrowKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1
                     : key == Qt::Key_Up || key == Qt::Key_Left  ? -1
                                                                 : 0;
    auto* button = qobject_cast<QRadioButton*>(watched);
    if (step == 0 || button == nullptr) return false;
    const QList<QAbstractButton*> group = GroupOf(*button);
    const qsizetype at = group.indexOf(button);
    if (at < 0) return false;
    for (qsizetype i = 1; i < group.size(); ++i) {
      QAbstractButton* next = group[(at + step * i + group.size() * i) % group.size()];
      if (!next->isEnabled() || next->isHidden()) continue;
      next->setFocus(Qt::OtherFocusReason);
      next->click();  // tells the dialog, as a click would
      return true;
    }
    return true;
  }
};

}  // namespace

void KeepRadioTabStops(QWidget& window) {
  for (QRadioButton* button : window.findChildren<QRadioButton*>()) {
    if (!button->property(kWatched).toBool()) {
      button->setProperty(kWatched, true);
      button->installEventFilter(new ArrowKeys(button));
      QObject::connect(button, &QAbstractButton::toggled, button, [button](bool on) {
        if (on) PlaceTabStop(*button);
      });
    }
    PlaceTabStop(*button);
  }
}

}  // namespace verdant::widgets
