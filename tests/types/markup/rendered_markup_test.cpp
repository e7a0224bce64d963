// Text markups saved, checked by qpdf and rendered by two independent
// renderers, on an upright and a turned page. A highlight over a dark area
// must leave it dark in both (a highlighter, not paint). The pictures stay
// in the test output folder for a look.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "tests/support/look_folder.h"
#include "tests/types/shapes/shape_fixture.h"

namespace vidadi::types_tests {
namespace {

using RenderedMarkup = ShapeTest;

// The error stream is redirected last, after any redirection in the command itself, so with ">
// check.txt" the errors land in that file too. The result is what std::system returns, zero for
// success.
int RunTool(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  /// Red, green and blue at the point of a 72 dpi page picture.
  std::array<int, 3> At(int x, int y) const {
    // Rows run from the top, three bytes to a pixel: in a picture 612 wide, the point (120, 10)
    // starts at 3 * (10 * 612 + 120) = 18720. Both coordinates must lie inside the picture.
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Picture ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int depth = 0;
  Picture p;
  in >> magic >> p.width >> p.height >> depth;
  // Exactly one whitespace byte separates the header from the pixels. Left unread, it would shift
  // every colour by one byte.
  in.get();
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
  in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
  // A wrong format or a short file gives an empty picture, which the caller notices by its width
  // of 0.
  if (magic != "P6" || !in) p = Picture{};
  return p;
}

// Upright(80, 200, 120, 12) gives 80,212 200,212 80,200 200,200: the upper side first, then the
// lower.
FixedQuad Upright(double left, double bottom, double width, double height) {
  return FixedQuad{{F(left), F(bottom + height)},
                   {F(left + width), F(bottom + height)},
                   {F(left), F(bottom)},
                   {F(left + width), F(bottom)}};
}

CAgg Quads(std::initializer_list<FixedQuad> quads) {
  CAgg array;
  for (const FixedQuad& q : quads) array.AsArray().PushBack(CAgg(q));
  return array;
}

TEST_F(RenderedMarkup, SaveCheckAndRender) {
  const ScopedPDPage turned(gHost.pdModel->AcquirePage(doc_, 1));
  // The page is turned before anything is put on it, so the markups there are created on a page
  // that is already rotated.
  gHost.zil->DictPut(gHost.pdModel->PageObject(turned.get()), A("Rotate"),
                     gHost.zil->NewInteger(gHost.pdModel->ZilDocOfDoc(doc_), false, 90));
  // The square is added first so that the highlight lies over it. Its rectangle reads bottom,
  // left, right, top: x 100 to 140, y 195 to 217.
  for (const std::int32_t page : {0, 1}) {
    // A dark area, then a highlight across it.
    ASSERT_NE(Create("Square", Props({{"page", CAgg(page)},
                                      {"rect", CAgg(DoubleRect{195, 100, 140, 217})},
                                      {"strokeColor", CAgg(NoColor())},
                                      {"fillColor", CAgg(Rgb(0, 0, 0))}})),
              nullptr);
    // The highlight covers x 80 to 200 and y 200 to 212, so it crosses the square and then
    // continues over bare paper. The other three lie below y 195 and cannot disturb the pixels
    // compared later.
    const struct {
      const char* subtype;
      ColorValue color;
      CAgg quads;
    } markups[] = {
        {"Highlight", Rgb(1, 1, 0), Quads({Upright(80, 200, 120, 12)})},
        {"Underline", Rgb(0, 0, 1), Quads({Upright(80, 180, 120, 12)})},
        {"StrikeOut", Rgb(1, 0, 0), Quads({Upright(80, 160, 120, 12)})},
        {"Squiggly", Rgb(0, 0.6, 0), Quads({Upright(80, 130, 60, 24), Upright(150, 130, 50, 24)})},
    };
    for (const auto& m : markups) {
      CPDAnnot* annot =
          Create(m.subtype,
                 Props({{"page", CAgg(page)}, {"strokeColor", CAgg(m.color)}, {"quads", m.quads}}));
      ASSERT_NE(annot, nullptr);
      ASSERT_TRUE(HasAppearance(annot)) << m.subtype;
    }
  }
  const std::filesystem::path out = verdant::testing::LookFolder("vidadi_rendered_markup");
  const std::string pdf = (out / "markup.pdf").string();
  verdant::SaveDocument(doc_, pdf);
  // qpdf also exits with a code other than zero for mere warnings, so those fail the test as well.
  EXPECT_EQ(RunTool("qpdf --check '" + pdf + "' > '" + (out / "check.txt").string() + "'"), 0);
  // With -singlefile no page number is added to the name, so the picture is exactly the
  // poppler.ppm that is read below.
  EXPECT_EQ(RunTool("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" +
                    (out / "poppler").string() + "'"),
            0);
  EXPECT_EQ(
      RunTool("mutool draw -q -r 72 -o '" + (out / "mupdf.ppm").string() + "' '" + pdf + "' 1"), 0);
  RunTool("pdftoppm -r 72 -png '" + pdf + "' '" + (out / "poppler").string() + "'");
  RunTool("mutool draw -q -r 72 -o '" + (out / "mupdf-%d.png").string() + "' '" + pdf + "'");
  for (const char* name : {"poppler.ppm", "mupdf.ppm"}) {
    SCOPED_TRACE(name);
    const Picture picture = ReadPpm((out / name).string());
    ASSERT_GT(picture.width, 0);
    // At 72 dpi a pixel is a point, but PDF heights count from the bottom and rows from the top: a
    // page 792 high gives row 586.
    const int row = picture.height - 206;  // y 206, the middle of the highlight
    const auto overDark = picture.At(120, row);
    const auto overWhite = picture.At(170, row);
    // Yellow multiplied onto black stays black, while opaque yellow would add up to about 510.
    EXPECT_LT(overDark[0] + overDark[1] + overDark[2], 60);
    EXPECT_GT(overWhite[0], 200);
    EXPECT_GT(overWhite[1], 200);
    // Bare white paper would have blue near 255, so a low blue shows that the highlight was really
    // drawn here.
    EXPECT_LT(overWhite[2], 60);
  }
  std::cout << "pictures in " << out << "\n";
}

}  // namespace
}  // namespace vidadi::types_tests
