// A thick line with leaders, a caret and a redaction mark, saved, checked by
// qpdf and rendered by two independent renderers, which must both paint
// the strokes where they belong and nothing beside them.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "tests/support/look_folder.h"
#include "tests/types/shapes/shape_fixture.h"

namespace vidadi::types_tests {
namespace {

using RenderedLines = ShapeTest;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  /// The colour at a point of page space (72 dpi, origin bottom left).
  std::array<int, 3> At(double x, double y) const {
    const int column = static_cast<int>(x), row = height - 1 - static_cast<int>(y);
    const std::size_t at = (static_cast<std::size_t>(row) * width + column) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
  }
};

/// A binary PPM as both renderers write it.
Picture ReadPpm(const std::string& path) {
  Picture p;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int depth = 0;
  in >> magic >> p.width >> p.height >> depth;
  in.get();
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
  in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size()));
  EXPECT_EQ(magic, "P6") << path;
  return p;
}

bool IsRed(const std::array<int, 3>& c) { return c[0] > 180 && c[1] < 90 && c[2] < 90; }
bool IsWhite(const std::array<int, 3>& c) { return c[0] > 240 && c[1] > 240 && c[2] > 240; }

CAgg Points(double x1, double y1, double x2, double y2) {
  CAgg array;
  array.AsArray().PushBack(CAgg(FixedPoint{F(x1), F(y1)}));
  array.AsArray().PushBack(CAgg(FixedPoint{F(x2), F(y2)}));
  return array;
}

TEST_F(RenderedLines, BothRenderersPaintTheStrokesInPlace) {
  ASSERT_NE(Create("Line", Props({{"points", Points(100, 100, 300, 100)},
                                  {"strokeColor", CAgg(Rgb(0.9, 0, 0))},
                                  {"width", CAgg(std::int32_t{4})},
                                  {"leaderLength", CAgg(20.0)},
                                  {"leaderExtend", CAgg(10.0)}})),
            nullptr);
  CAgg quad;
  FixedQuad area{{F(400), F(150)}, {F(500), F(150)}, {F(400), F(100)}, {F(500), F(100)}};
  quad.AsArray().PushBack(CAgg(area));
  ASSERT_NE(Create("Redact", Props({{"quads", quad}})), nullptr);
  ASSERT_NE(Create("Caret", Props({{"rect", CAgg(FixedRect{F(100), F(240), F(120), F(200)})},
                                   {"caretSymbol", CAgg(A("S"))}})),
            nullptr);

  const std::filesystem::path out = verdant::testing::LookFolder("vidadi_rendered_lines");
  const std::string pdf = (out / "lines.pdf").string();
  verdant::SaveDocument(doc_, pdf);
  ASSERT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()), 0);
  const std::string poppler = (out / "poppler").string(), mupdf = (out / "mupdf.ppm").string();
  ASSERT_EQ(std::system(
                ("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + poppler + "' 2>/dev/null")
                    .c_str()),
            0);
  ASSERT_EQ(
      std::system(("mutool draw -q -r 72 -o '" + mupdf + "' '" + pdf + "' 1 2>/dev/null").c_str()),
      0);
  for (const std::string& path : {poppler + ".ppm", mupdf}) {
    const Picture p = ReadPpm(path);
    ASSERT_GT(p.width, 500) << path;
    EXPECT_TRUE(IsRed(p.At(200, 120))) << path;     // the line, moved 20 up
    EXPECT_TRUE(IsWhite(p.At(200, 100))) << path;   // not where its points are
    EXPECT_TRUE(IsRed(p.At(100, 125))) << path;     // a leader beyond the line
    EXPECT_FALSE(IsWhite(p.At(400, 125))) << path;  // the mark's outline
    EXPECT_TRUE(IsWhite(p.At(450, 125))) << path;   // the area itself waits unfilled
    EXPECT_FALSE(IsWhite(p.At(110, 238))) << path;  // the caret's apex
  }
}

}  // namespace
}  // namespace vidadi::types_tests
