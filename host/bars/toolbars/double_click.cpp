#include <QGuiApplication>
#include <QStyleHints>

#include "host/bars/toolbars/toolbar_ops.h"

namespace verdant::toolbar_ops {

namespace {
// What Qt answers when the desktop says nothing; also without a window.
constexpr std::int32_t kUsualInterval = 400;
}  // namespace

std::int32_t DoubleClickInterval() {
  if (QGuiApplication::instance() == nullptr) return kUsualInterval;
  return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

}  // namespace verdant::toolbar_ops
