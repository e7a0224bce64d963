/*
 * Chooses between an annotation driver and the host's page view for tool feedback. The drawing
 * functions take a port through a ToolDrawPort on the stack, set the pen, draw, and let the
 * destructor give the port back. InvalidateToolRect looks up the driver itself and takes no port.
 */
#include "appearance/feedback/tool_draw_port.h"

#include "core/color/color_value_ops.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/handlers/annot_drivers.h"

namespace vidadi {

namespace {

constexpr int kContrastingMode = 1;
constexpr int kPlainMode = 0;

struct Rgb {
  double red, green, blue;
};

// Takes the colour by value because ConvertTo changes it in place; one that cannot be converted
// becomes black.
Rgb ToRgb(ColorValue colour) {
  if (!ConvertTo(colour, kColorRGB)) return {0, 0, 0};
  return {colour.components[0].ToDouble(), colour.components[1].ToDouble(),
          colour.components[2].ToDouble()};
}

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kBlack{0, 0, 0};

}  // namespace

SXAtom FeedbackDriver(SXAtom driver, ZilObj object) {
  // A driver that is named but not found ends the search here; the object's ExData is read only
  // when no driver was named.
  if (driver != kNullAtom) return FindAnnotDriver(driver) != nullptr ? driver : kNullAtom;
  if (gHost.zil->ObjectType(object) != kZilDict) return kNullAtom;
  const ZilObj exData = gHost.zil->DictGet(object, pdf_names::gExData.Get());
  if (gHost.zil->ObjectType(exData) != kZilDict) return kNullAtom;
  const ZilObj subtype = gHost.zil->DictGet(exData, pdf_names::gSubtype.Get());
  if (gHost.zil->ObjectType(subtype) != kZilName) return kNullAtom;
  const SXAtom found = gHost.zil->NameValue(subtype);
  return FindAnnotDriver(found) != nullptr ? found : kNullAtom;
}

ToolDrawPort::ToolDrawPort(SXAtom driver, ZilObj object, VXPageView pageView) {
  driver_ = FeedbackDriver(driver, object);
  if (driver_ != kNullAtom) {
    const AnnotDriverTable* table = FindAnnotDriver(driver_);
    // The driver's edit entry hands out its port.
    if (table->BeginEdit != nullptr)
      port_ = reinterpret_cast<VerdDrawPort>(table->BeginEdit(driver_));
  }
  // Reached with no driver, or with one that gave no port. pageView_ is set only here, so it also
  // records who gave the port, which Release depends on.
  if (port_ == nullptr && pageView != nullptr) {
    pageView_ = pageView;
    port_ = gHost.verdView->AcquirePagePort(pageView);
  }
}

void ToolDrawPort::Release() {
  if (port_ != nullptr) {
    if (pageView_ != nullptr) {
      gHost.verdView->ReleasePagePort(pageView_, port_);
    } else if (const AnnotDriverTable* table = FindAnnotDriver(driver_);
               table != nullptr && table->EndEdit != nullptr) {
      table->EndEdit(port_);
    }
  }
  driver_ = kNullAtom;
  pageView_ = nullptr;
  // With the port cleared, a later call does nothing, such as the destructor's after an explicit
  // Release.
  port_ = nullptr;
}

void DrawToolLine(SXAtom driver, ZilObj object, VXPageView pageView, double x0, double y0,
                  double x1, double y1, double width, const ColorValue& colour, int mode) {
  const ToolDrawPort held(driver, object, pageView);
  // pageView() is null when the port came from a driver, so the calls below are made only with the
  // page view's own port.
  if (held.port() == nullptr || held.pageView() == nullptr) return;
  const Rgb rgb = mode == kContrastingMode ? kWhite : ToRgb(colour);
  gHost.verdView->PortSetPen(held.port(), rgb.red, rgb.green, rgb.blue, width,
                             mode == kContrastingMode ? kContrastingMode : kPlainMode);
  gHost.verdView->PortDrawLine(held.port(), x0, y0, x1, y1);
}

void DrawPortLine(SXAtom driver, ZilObj object, VXPageView pageView, double x0, double y0,
                  double x1, double y1, double width) {
  ColorValue white;
  // White as a gray value of 1, which DrawToolLine converts to RGB; plain mode is needed because
  // contrasting mode ignores the colour.
  SetColorValue(white, kColorGray, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
  DrawToolLine(driver, object, pageView, x0, y0, x1, y1, width, white, kPlainMode);
}

void FrameToolRect(SXAtom driver, ZilObj object, VXPageView pageView, const DeviceRect& rect,
                   int mode) {
  const ToolDrawPort held(driver, object, pageView);
  if (held.port() == nullptr || held.pageView() == nullptr) return;
  // Unlike in DrawToolLine, the mode goes to the pen unchanged, so values other than 0 and 1 reach
  // it.
  gHost.verdView->PortSetPen(held.port(), kBlack.red, kBlack.green, kBlack.blue, 1, mode);
  gHost.verdView->PortFrameRect(held.port(), &rect);
}

void InvalidateToolRect(SXAtom driver, ZilObj object, VXPageView pageView, const DeviceRect& rect) {
  const SXAtom found = FeedbackDriver(driver, object);
  if (found != kNullAtom) {
    const AnnotDriverTable* table = FindAnnotDriver(found);
    // A driver without an event entry falls through to the page view; one that has it takes the
    // request alone, even when a page view was given.
    if (table->HandleEvent != nullptr) {
      // The driver's event entry takes the four sides.
      table->HandleEvent(
          static_cast<std::uintptr_t>(rect.left), static_cast<std::uintptr_t>(rect.top),
          static_cast<std::uintptr_t>(rect.right), static_cast<std::uintptr_t>(rect.bottom));
      return;
    }
  }
  if (pageView != nullptr) gHost.verdView->InvalidatePageViewRect(pageView, &rect);
}

}  // namespace vidadi
