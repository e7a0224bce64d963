/*
 * Draws one page of a PDF with pdftoppm and lets a test ask which colours are where. Render runs
 * the tool, parses the binary PPM picture it writes and keeps the pixels in memory. Queries come
 * in PDF points from the bottom left corner; At and AnyIn turn them into columns and rows from the
 * top left, and Pixel reads the colour there.
 */
#include "tests/support/rendered_page.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace verdant::testing {

namespace {

constexpr double kPointsPerInch = 72;

// Each channel is compared on its own: with tolerance 10 and 255 wanted, 250 matches and 240 does
// not.
bool Within(Rgb seen, Rgb wanted, int tolerance) {
  return std::abs(seen.red - wanted.red) <= tolerance &&
         std::abs(seen.green - wanted.green) <= tolerance &&
         std::abs(seen.blue - wanted.blue) <= tolerance;
}

/// The next number of a PPM header, past blanks and comments.
bool ReadHeaderNumber(std::istream& in, int& out) {
  // Peeking leaves the first digit in the stream for the extraction at the end.
  for (int c = in.peek(); c != EOF; c = in.peek()) {
    if (c == '#') {
      std::string comment;
      std::getline(in, comment);
    } else if (std::isspace(c)) {
      in.get();
    } else {
      break;
    }
  }
  return static_cast<bool>(in >> out);
}

}  // namespace

std::optional<RenderedPage> RenderedPage::Render(const std::string& pdf, int page, int dpi) {
  const std::filesystem::path stem =
      std::filesystem::path(::testing::TempDir()) /
      ("rendered-page-" + std::to_string(::getpid()) + "-" + std::to_string(page));
  // -singlefile keeps pdftoppm from adding a page number to the name, so the picture is exactly
  // the stem plus ".ppm".
  const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                              " -l " + std::to_string(page) + " -singlefile '" + pdf + "' '" +
                              stem.string() + "' 2>&1";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "pdftoppm could not draw page " << page << " of " << pdf;
    return std::nullopt;
  }
  const std::filesystem::path picture = stem.string() + ".ppm";
  std::ifstream in(picture, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  in >> magic;
  if (magic != "P6" || !ReadHeaderNumber(in, width) || !ReadHeaderNumber(in, height) ||
      !ReadHeaderNumber(in, depth) || depth != 255 || width <= 0 || height <= 0) {
    ADD_FAILURE() << picture << " is no picture of 8-bit colours";
    return std::nullopt;
  }
  in.get();  // the one blank after the header
  // Three bytes a pixel; the cast comes first so that the product is computed as size_t, not int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  if (!in) {
    ADD_FAILURE() << picture << " ends before its last pixel";
    return std::nullopt;
  }
  std::filesystem::remove(picture);
  return RenderedPage(width, height, dpi / kPointsPerInch, std::move(pixels));
}

Rgb RenderedPage::Pixel(int column, int row) const {
  // AnyIn relies on this check, since its ranges may run past the picture's edges.
  if (column < 0 || row < 0 || column >= width_ || row >= height_) return {};
  // Rows lie one after another: at width 100, column 5 of row 2 starts at byte (2 * 100 + 5) * 3 =
  // 615.
  const std::size_t at = (static_cast<std::size_t>(row) * width_ + column) * 3;
  return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

Rgb RenderedPage::At(double x, double y) const {
  // At 144 dpi scale_ is 2, so on a picture 1584 pixels high the point (100, 700) is column 200,
  // row 1584 - 1400 = 184.
  return Pixel(static_cast<int>(std::floor(x * scale_)),
               static_cast<int>(std::floor(height_ - y * scale_)));
}

bool RenderedPage::Near(double x, double y, Rgb wanted, int tolerance) const {
  return Within(At(x, y), wanted, tolerance);
}

bool RenderedPage::NearAround(double x, double y, double reach, Rgb wanted, int tolerance) const {
  return AnyIn(x - reach, y - reach, x + reach, y + reach, wanted, tolerance);
}

bool RenderedPage::AnyIn(double left, double bottom, double right, double top, Rgb wanted,
                         int tolerance) const {
  // Rounds outwards to whole pixels: at scale 2, left 10.3 and right 12.2 give columns 20 to 25.
  // Rows grow downwards, so `top` gives the first row.
  const int firstColumn = static_cast<int>(std::floor(left * scale_));
  const int lastColumn = static_cast<int>(std::ceil(right * scale_));
  const int firstRow = static_cast<int>(std::floor(height_ - top * scale_));
  const int lastRow = static_cast<int>(std::ceil(height_ - bottom * scale_));
  for (int row = firstRow; row <= lastRow; ++row)
    for (int column = firstColumn; column <= lastColumn; ++column)
      if (Within(Pixel(column, row), wanted, tolerance)) return true;
  return false;
}

}  // namespace verdant::testing
