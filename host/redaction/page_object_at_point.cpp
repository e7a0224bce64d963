/*
 * Parses the page's content into elements and walks them from last to first until one covers the
 * point. That element alone decides the answer: the image or form it paints is looked up in the
 * page's resources and returned as an object handle, with its box if the caller asked for one. A
 * default handle means that nothing suitable was found.
 */
#include "host/redaction/page_object_at_point.h"

#include <qpdf/QPDFPageObjectHelper.hh>

#include <cmath>
#include <regex>
#include <string>

#include "host/document/content/page_elements.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::redaction {

namespace {

constexpr const char* kOperation = "CoreTool.PageObjectAtPoint";

// Edges count as inside. An empty or unbounded area holds no point, so such elements are passed
// over.
bool Contains(const PageArea& area, double x, double y) {
  return !area.empty && !area.unbounded && x >= area.left && x <= area.right && y >= area.bottom &&
         y <= area.top;
}

/// The last image or form that the element paints, or null.
QPDFObjectHandle LastXObjectOf(const ContentElement& element, QPDFObjectHandle resources) {
  // Captures the name operand in front of Do, slash included: "q /Im1 Do Q" gives "/Im1", which is
  // the form in which getKey expects it.
  static const std::regex kDraw(R"((/[^\s/\[\]<>(){}%]+)\s+Do\b)");
  if (!resources.isDictionary()) return QPDFObjectHandle::newNull();
  QPDFObjectHandle xobjects = resources.getKey("/XObject");
  if (!xobjects.isDictionary()) return QPDFObjectHandle::newNull();
  QPDFObjectHandle found = QPDFObjectHandle::newNull();
  for (std::sregex_iterator it(element.body.begin(), element.body.end(), kDraw), end; it != end;
       ++it) {
    QPDFObjectHandle xobject = xobjects.getKey((*it)[1].str());
    // Names that are missing from the resources or lead to something other than a stream are
    // skipped, leaving the previous match in place.
    if (xobject.isStream()) found = xobject;
  }
  return found;
}

FixedRect BoxOf(const PageArea& area) {
  return {Fixed::FromDouble(area.left), Fixed::FromDouble(area.top), Fixed::FromDouble(area.right),
          Fixed::FromDouble(area.bottom)};
}

}  // namespace

ZilObj PageObjectAtPoint(PDPage page, double x, double y, std::uint32_t flags, FixedRect* outBox) {
  return GuardHostOp(kOperation, [&] {
    if (flags != 0) RaiseError(kErrBadParameter, std::string(kOperation) + ": unknown flags");
    if (!std::isfinite(x) || !std::isfinite(y))
      RaiseError(kErrBadParameter, std::string(kOperation) + ": the point is not a number");
    const ZilObj pageObject = pdmodel::PageObject(page);
    ObjectRef ref = ResolveObject(pageObject, kOperation);
    QPDFPageObjectHelper helper(ref.object);
    // Resources may be inherited from the page tree, which a plain getKey on the page would miss.
    QPDFObjectHandle resources = helper.getAttribute("/Resources", false);
    const std::unique_ptr<PageContent> content =
        ParsePageContent(ref.object.getKey("/Contents"), resources, kOperation);
    // The last element drawn at the point is the one on top.
    for (auto element = content->elements.rbegin(); element != content->elements.rend();
         ++element) {
      if (!Contains((*element)->area, x, y)) continue;
      QPDFObjectHandle object = LastXObjectOf(**element, resources);
      // Does not look further down: when the topmost element paints no image or form, whatever
      // lies beneath it is hidden there. The caller's box is left untouched.
      if (object.isNull()) return ZilObj{};
      if (outBox != nullptr) *outBox = BoxOf((*element)->area);
      return WrapObject(*ref.doc, object);
    }
    return ZilObj{};
  });
}

}  // namespace verdant::redaction
