#include "host/viewer/pointer/held_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>

#include "host/viewer/pointer/mouse_state.h"
#include "verd_tool_record.h"

namespace verdant {

namespace {

/// Sees input on its way to any object of the program. A key event's own
/// modifiers already count the key itself (Ctrl pressed holds Ctrl, Ctrl let
/// go no longer does).
class HeldKeysFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        MouseState::ModifiersChanged(ModifierBits(static_cast<QKeyEvent*>(event)->modifiers()));
        break;
      case QEvent::MouseButtonPress:
        MouseState::ModifiersChanged(ModifierBits(static_cast<QMouseEvent*>(event)->modifiers()));
        break;
      case QEvent::ApplicationStateChange:
        // Keys let go while another program had them were never seen: ask.
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
          MouseState::ModifiersChanged(ModifierBits(QGuiApplication::queryKeyboardModifiers()));
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

std::int16_t ModifierBits(Qt::KeyboardModifiers modifiers) {
  std::int16_t bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= kVerdModifierShift;
  if (modifiers & Qt::ControlModifier) bits |= kVerdModifierControl;
  if (modifiers & Qt::AltModifier) bits |= kVerdModifierAlt;
  if (modifiers & Qt::MetaModifier) bits |= kVerdModifierMeta;
  return bits;
}

void FollowHeldKeys() {
  static QPointer<HeldKeysFilter> filter;  // gone with its application
  if (!filter.isNull() || qApp == nullptr) return;
  filter = new HeldKeysFilter(qApp);  // owned by the application
  qApp->installEventFilter(filter);
}

}  // namespace verdant
