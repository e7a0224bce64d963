// "ZDM Icon Suite": pictures in dialog items and before list entries.
#include <QLabel>

#include <vector>

#include "host/icons/host_icons.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/propbar/style_control.h"
#include "host/widgets/toolkit_item.h"
#include "host/widgets/toolkit_suites_served.h"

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
  // Scaled to the item's device pixels and told so, else a scaled screen
  // (a large font) shows it that much larger than its item, its sides cut.
  const qreal ratio = picture->devicePixelRatioF();
  QPixmap pixmap = QPixmap::fromImage(
      image.scaled(picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(ratio);
  picture->setPixmap(pixmap);
}

void SetEntryIcon(ZDMEntry entry, VerdIcon icon) {
  const FoundEntry found = FindEntry(entry, "SetEntryIcon");
  found.item.SetEntryIcon(
      found.entry,
      icon == nullptr ? QIcon() : QIcon(QPixmap::fromImage(HostIconImage(icon, "SetEntryIcon"))));
}

void SetEntryLine(ZDMEntry entry, double width, const double* dashes, std::int32_t count) {
  const FoundEntry found = FindEntry(entry, "SetEntryLine");
  if (count < 0 || (count > 0 && dashes == nullptr))
    RaiseError(kErrBadParameter, "SetEntryLine: no dash lengths");
  const std::vector<double> lengths(dashes, dashes + count);
  found.item.SetEntryIcon(found.entry, LineIcon(width, lengths));
}

const ZDMIconSuite kIconSuite = {
    .size = sizeof(ZDMIconSuite),
    .SetItemIcon = &SetItemIcon,
    .SetEntryIcon = &SetEntryIcon,
    .SetEntryLine = &SetEntryLine,
};

}  // namespace

const ZDMIconSuite& IconSuite() { return kIconSuite; }

}  // namespace verdant::widgets
