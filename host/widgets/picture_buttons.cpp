/*
 * Sets a tool button's icon size to hold the largest picture of its icon, offered through a
 * constant function table.
 */
#include "host/widgets/picture_buttons.h"

#include <QToolButton>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"

namespace verdant::widgets {

namespace {

void ShowWholeIcon(VXView button) {
  HostView& view = HostView::From(button, "ShowWholeIcon");
  auto* widget = qobject_cast<QToolButton*>(view.widget());
  if (widget == nullptr) RaiseError(kErrBadParameter, "ShowWholeIcon: not a property button");
  // Starts invalid and grows in width and height separately: sizes 16x32 and 24x24 give 24x32. An
  // icon that lists no sizes leaves the button as it was.
  QSize whole;
  for (const QSize& size : widget->icon().availableSizes()) whole = whole.expandedTo(size);
  if (!whole.isEmpty()) widget->setIconSize(whole);
}

const VXPictureButtonSuite kSuite = {
    .size = sizeof(VXPictureButtonSuite),
    .ShowWholeIcon = &ShowWholeIcon,
};

}  // namespace

const VXPictureButtonSuite& PictureButtonSuite() { return kSuite; }

}  // namespace verdant::widgets
