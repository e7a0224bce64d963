#pragma once
// A page view as the tables see it: pages laid out in device pixels (the
// view's, from its top left, y down), all in doubles. The page view
// implements it; a handle is valid while the view lives.

#include <array>
#include <cstdint>

#include "verd_types.h"

namespace verdant {

class PageViewPort {
 public:
  PageViewPort();
  virtual ~PageViewPort();
  PageViewPort(const PageViewPort&) = delete;
  PageViewPort& operator=(const PageViewPort&) = delete;

  virtual int pageCount() const = 0;
  /// The page at the top of the view.
  virtual int currentPageNumber() const = 0;
  /// The page under a device point, or -1.
  virtual int PageAtDevice(double x, double y) const = 0;
  /// Page space of `page` (default user space) to device pixels and back.
  virtual std::array<double, 2> PageToDevicePoint(int page, double x, double y) const = 0;
  virtual std::array<double, 2> DeviceToPagePoint(int page, double x, double y) const = 0;

  VXPageView handle() { return reinterpret_cast<VXPageView>(this); }
  /// The live view of a handle; kErrBadParameter, saying `what`, for a null
  /// or stale one.
  static PageViewPort& FromHandle(VXPageView handle, const char* what);
};

}  // namespace verdant
