#pragma once
// The zoom levels that zooming in and out step through.

namespace verdant {

/// The smallest and largest zoom, as a fraction of actual size.
inline constexpr double kSmallestZoom = 0.1;
inline constexpr double kLargestZoom = 16;

/// The next level above (or below) a zoom.
double ZoomInFrom(double zoom);
double ZoomOutFrom(double zoom);
double ClampZoom(double zoom);

}  // namespace verdant
