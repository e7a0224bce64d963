#pragma once
// What window tests ask of the front document's pages through the plug-in's
// view of the host: where a page point shows, and the comments of a type.

#include <QPoint>

#include <cstdint>
#include <vector>

#include "verd_types.h"

namespace verdant::testing {
class ViewerDriver;
}

namespace vidadi::testing {

/// Where the point (x, y) of page `page` shows in the driver's page view, in
/// view pixels.
QPoint ShownOnPage(const verdant::testing::ViewerDriver& viewer, double x, double y,
                   std::int32_t page = 0);

/// The annotations of subtype `subtype` on page `page` of the front document,
/// in page order.
std::vector<PDAnnot> FrontPageAnnots(const char* subtype, std::int32_t page = 0);

}  // namespace vidadi::testing
