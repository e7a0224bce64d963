#pragma once
// What the style selector views share: a control made inside a container
// view under its code, the procedure the user's changes go to, and small
// pictures of colours and lines for their buttons and lists.

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QWidget>

#include <string>
#include <vector>

#include "host/widgets/host_view.h"
#include "verd_view_suites.h"

namespace verdant::widgets {

/// Makes `widget` a view of code `code` at the end of the container
/// `parent` (kErrBadParameter, saying `what`, for no container).
HostView& MakeStyleView(VXView parent, QWidget* widget, std::int32_t code, const char* what);

/// The widget of a view made by MakeStyleView as that class, or
/// kErrBadParameter.
template <typename Widget>
Widget& StyleWidget(VXView view, const char* what);

QColor ToQColor(const VXStyleColor& color);
/// A square swatch (or ring, or letter over a bar) of a colour.
QIcon SwatchIcon(const VXStyleColor& color, std::int32_t swatchStyle);
/// The swatch of several colours at once.
QIcon MixedSwatchIcon(std::int32_t swatchStyle);
/// A line of a width in points, solid or with dash lengths in points.
QIcon LineIcon(double width, const std::vector<double>& dashes);

}  // namespace verdant::widgets

#include "host/runtime/core/host_errors.h"

namespace verdant::widgets {

template <typename Widget>
Widget& StyleWidget(VXView view, const char* what) {
  auto* widget = qobject_cast<Widget*>(HostView::From(view, what).widget());
  if (widget == nullptr)
    RaiseError(kErrBadParameter, std::string(what) + ": not that kind of view");
  return *widget;
}

}  // namespace verdant::widgets
