// "ZDM Icon Suite": pictures in dialog items.
#include <QLabel>

#include "host_errors.h"
#include "host_icons.h"
#include "toolkit_item.h"
#include "toolkit_suites_served.h"

namespace verdant::widgets {

namespace {

void SetItemIcon(ZDMItem item, VerdIcon icon) {
  ToolkitItem& found = ToolkitItem::From(item, "SetItemIcon");
  auto* picture = qobject_cast<QLabel*>(found.widget());
  if (found.kind() != ItemKind::kPicture || picture == nullptr)
    RaiseError(kErrBadParameter, "SetItemIcon: the item is no picture");
  if (icon == nullptr) {
    picture->clear();
    return;
  }
  const QImage& image = HostIconImage(icon, "SetItemIcon");
  picture->setPixmap(
      QPixmap::fromImage(image.scaled(picture->size() * picture->devicePixelRatioF(),
                                      Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

const ZDMIconSuite kIconSuite = {
    .size = sizeof(ZDMIconSuite),
    .SetItemIcon = &SetItemIcon,
};

}  // namespace

const ZDMIconSuite& IconSuite() { return kIconSuite; }

}  // namespace verdant::widgets
