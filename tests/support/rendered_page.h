#pragma once
// A page of a saved file as an independent renderer (pdftoppm) draws it,
// for tests that look at pixels: colours at page points, in the page's own
// space (points, y up), of an upright page.
//
//   const auto page = RenderedPage::Render(pdf, 1, 60);
//   ASSERT_TRUE(page);
//   EXPECT_TRUE(page->Near(150, 640, {255, 255, 255}));

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace verdant::testing {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

class RenderedPage {
 public:
  /// Renders one page (from 1) of a PDF at `dpi`; none, with the reason
  /// added as a test failure, when the renderer fails.
  static std::optional<RenderedPage> Render(const std::string& pdf, int page, int dpi);

  int width() const { return width_; }
  int height() const { return height_; }
  /// The colour at a page point; black outside the picture.
  Rgb At(double x, double y) const;
  /// Whether the colour at a page point is within `tolerance` of `wanted`
  /// on each of red, green and blue.
  bool Near(double x, double y, Rgb wanted, int tolerance = 30) const;
  /// Whether some pixel within `reach` points of the page point is.
  bool NearAround(double x, double y, double reach, Rgb wanted, int tolerance = 30) const;
  /// Whether some pixel of a box of the page (points) is.
  bool AnyIn(double left, double bottom, double right, double top, Rgb wanted,
             int tolerance = 30) const;

 private:
  RenderedPage(int width, int height, double scale, std::vector<std::uint8_t> pixels)
      : width_(width), height_(height), scale_(scale), pixels_(std::move(pixels)) {}
  Rgb Pixel(int column, int row) const;

  int width_;
  int height_;
  double scale_;  // pixels per point
  std::vector<std::uint8_t> pixels_;
};

}  // namespace verdant::testing
