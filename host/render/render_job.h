#pragma once
// One page picture to draw: which page, how big, from which source.

#include <cstdint>

namespace verdant {

struct RenderJob {
  int page = 0;
  /// The picture's size in device pixels.
  int pixelWidth = 0;
  int pixelHeight = 0;
  /// Device pixels per inch, the same both ways.
  double dpi = 72;
  /// The bytes to draw from, and the page's number in them (a page that
  /// changed is drawn from a document of its own). Sources are numbered in
  /// the order they were made, so a later number is a newer state.
  std::uint64_t source = 0;
  int pageInSource = 0;
  /// Whether the picture shows the annotations too (the page view draws
  /// them itself, over pictures without them).
  bool withAnnotations = false;

  bool sameSize(const RenderJob& other) const {
    return page == other.page && pixelWidth == other.pixelWidth;
  }
};

}  // namespace verdant
