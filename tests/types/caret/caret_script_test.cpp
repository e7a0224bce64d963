// Scripts make carets: their size, stroke, blend, the symbol that follows
// the contents and the rectangle that grows for it.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ppm_picture.h"
#include "tests/types/line/qdf_reading.h"

namespace verdant::e2e {
namespace {

class CaretScript : public SavedFileTest {
 protected:
  CaretScript() : SavedFileTest("caret", 300) {}

  std::string Run(const std::string& script, const std::string& expectedOut) {
    const auto run = Batch(script, "in.pdf", {"-o", Path("out.pdf")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expectedOut);
    EXPECT_TRUE(QpdfFindsNothing(Path("out.pdf")));
    return Plain("out.pdf");
  }
};

TEST_F(CaretScript, SizeSetsTheStrokeAndBothRenderersShowTheChosenColour) {
  const std::string saved =
      Run("var f = this.addAnnot({type: 'Caret', page: 0, rect: [5, 5, 5, 40]});\n"
          "console.log(JSON.stringify(f.rect));\n"
          "this.addAnnot({type: 'Caret', page: 0, rect: [10, 100, 20, 120],\n"
          "  strokeColor: ['RGB', 1, 0, 0]});\n"
          "this.addAnnot({type: 'Caret', page: 0, rect: [50, 100, 60, 160]});\n",
          "[0,0,32,50]\n");
  const std::string content = StreamTexts(saved);
  EXPECT_NE(content.find("2 w"), std::string::npos) << content;  // 20 high: a tenth
  EXPECT_NE(content.find("5 w"), std::string::npos) << content;  // 60 high: at most 5
  EXPECT_NE(content.find("1 0 0 RG"), std::string::npos) << content;
  // The default blend would show the inverse on blank paper in one renderer.
  EXPECT_EQ(saved.find("/BM /Difference"), std::string::npos);
  const auto tool = [](const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
  };
  ASSERT_EQ(tool("pdftoppm -r 72 -f 1 -l 1 " + Path("out.pdf") + " " + Path("poppler")), 0);
  ASSERT_EQ(tool("mutool draw -q -r 72 -o " + Path("mupdf.ppm") + " " + Path("out.pdf") + " 1"), 0);
  for (const char* file : {"poppler-1.ppm", "mupdf.ppm"}) {
    const Picture picture(Path(file));
    const std::array<int, 3> inside = picture.At(15, 102);  // the red caret's filled foot
    EXPECT_GT(inside[0], 200) << file;
    EXPECT_LT(inside[1], 60) << file;
    EXPECT_LT(inside[2], 60) << file;
  }
}

TEST_F(CaretScript, TheSymbolFollowsTheContents) {
  Run("var c = this.addAnnot({type: 'Caret', page: 0, rect: [10, 10, 20, 30]});\n"
      "var seen = [];\n"
      "['\\n\\n', ' ', 'a\\n'].forEach(function (t) { c.contents = t; seen.push(c.caretSymbol); "
      "});\n"
      "c.caretSymbol = 'P';\n"
      "seen.push(c.caretSymbol);\n"
      "c.contents = 'plain words';\n"
      "seen.push(c.caretSymbol);\n"
      "console.log(seen.join(' '));\n",
      "P S None P None\n");
}

/// The four numbers of an array entry of the object.
std::vector<double> NumbersOf(const std::string& object, const std::string& key) {
  std::vector<double> numbers;
  const std::size_t at = object.find("/" + key + " [");
  if (at == std::string::npos) return numbers;
  std::istringstream in(object.substr(at + key.size() + 3));
  double n = 0;
  while (numbers.size() < 4 && in >> n) numbers.push_back(n);
  return numbers;
}

TEST_F(CaretScript, AParagraphSignGrowsTheRectangleAndKeepsTheCaretBox) {
  const std::string saved =
      Run("var c = this.addAnnot({type: 'Caret', page: 0, rect: [100, 100, 110, 120], name: 'c',\n"
          "  caretSymbol: 'P'});\n"
          "console.log(JSON.stringify(c.rect));\n"
          "var t = this.addAnnot({type: 'Caret', page: 0, rect: [150, 100, 170, 110], name: 't',\n"
          "  rotate: 90});\n",
          "[100,100,110,120]\n");
  const std::string c = AnnotObject(saved, "c");
  EXPECT_NE(c.find("/Sy /P"), std::string::npos) << c;
  // The sign's box, as wide as the caret, to its right and 0.35 of its height lower.
  const std::vector<double> rect = NumbersOf(c, "Rect");
  ASSERT_EQ(rect.size(), 4u) << c;
  EXPECT_LE(rect[0], 100);
  EXPECT_LE(rect[1], 93);
  EXPECT_GE(rect[2], 120);
  EXPECT_GE(rect[3], 120);
  // Turned a quarter, the caret is drawn 10 wide and 20 high, and the form turns it.
  const std::string t = AnnotObject(saved, "t");
  EXPECT_NE(t.find("/Rotate 90"), std::string::npos) << t;
  EXPECT_NE(saved.find("/Matrix [\n    0\n    1\n    -1\n    0"), std::string::npos);
}

}  // namespace
}  // namespace verdant::e2e
