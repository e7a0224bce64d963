#pragma once
// A page drawn into a PPM file (pdftoppm without a format, or mutool's
// .ppm output), read back for its colours.

#include <array>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

namespace verdant::e2e {

/// A page as pdftoppm draws it at 72 dpi: one RGB triple per point.
class Picture {
 public:
  explicit Picture(const std::string& ppm) {
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> width_ >> height_ >> maximum;
    in.get();
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
  }
  /// The colour at a point of the page, y counted up from the bottom.
  std::array<int, 3> At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(height_ - 1 - y) * width_ + x) * 3;
    if (at + 2 >= bytes_.size()) return {-1, -1, -1};
    return {static_cast<unsigned char>(bytes_[at]), static_cast<unsigned char>(bytes_[at + 1]),
            static_cast<unsigned char>(bytes_[at + 2])};
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::string bytes_;
};

}  // namespace verdant::e2e
