// Line endings: what each name writes into a content stream.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "appearance/endings/line_ending.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/agg/color_value.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Draws one line ending at a time into a fresh CContentStreamWriter and compares the operators
// that come out; no page is made and nothing is rendered. Ending() sets colours and width first,
// draws at kEnd and hands back the text added after that set-up, which the tests compare whole, by
// its numbers or by its last operator. The atoms come from gHost, so the LineEnding fixture calls
// LiveHost() before each test body.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }
// Unless a test passes another start, the line runs to the right from (0, 100) to (100, 100), and
// the expected coordinates follow from that direction.
const FixedPoint kEnd{F(100), F(100)};
const FixedPoint kFromLeft{F(0), F(100)};

ColorValue Rgb(double r, double g, double b) {
  ColorValue c;
  SetColorValue(c, kColorRGB, F(r), F(g), F(b), Fixed{});
  return c;
}

/// The operators of what an ending drew, after the writer's colour set-up.
std::string Ending(const char* name, double width, bool flip = false, bool fill = true,
                   FixedPoint from = kFromLeft) {
  CContentStreamWriter w;
  w.SetStrokeColor(Rgb(1, 0, 0));
  w.SetFillColor(fill ? Rgb(0, 0, 1) : ColorValue{kColorNone, {}});
  w.SetLineWidth(F(width));
  const std::size_t setUp = w.Text().size();
  DrawLineEnding(w, kEnd, from, A(name), flip);
  return w.Text().substr(setUp);
}

bool EndsWith(const std::string& text, const std::string& op) {
  // The text must be at least one character longer than op, for the line feed after the last
  // operator; that character is skipped, not checked. "S\n" ends with "S", while a bare "S" does
  // not.
  return text.size() >= op.size() + 1 &&
         text.compare(text.size() - op.size() - 1, op.size(), op) == 0;
}

/// The numbers of the text, in order.
std::vector<double> Numbers(const std::string& text) {
  std::vector<double> out;
  const std::regex number("-?[0-9]+(\\.[0-9]+)?");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it)
    out.push_back(std::stod(it->str()));
  return out;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  // A failed ASSERT leaves only this helper, which keeps the loop from reading past the shorter
  // vector; the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.001) << i;
}

class LineEnding : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(LineEnding, SquaresAreSizedFromTheLineWidth) {
  // The side is six times the width, centred on the end point: width 2 gives 12, starting at 100 -
  // 6 = 94.
  EXPECT_EQ(Ending("Square", 1), "97 97 6 6 re\nB\n");
  EXPECT_EQ(Ending("Square", 2), "94 94 12 12 re\nB\n");
  EXPECT_EQ(Ending("Square", 0), "97 97 6 6 re\nB\n");  // a hairline's ending is still seen
}

TEST_F(LineEnding, ArrowsPointAlongOrAgainstTheLine) {
  // The tip lies 1 short of the end, at 99. Each wing is 9 long at 30 degrees to the line: 99 - 9
  // cos 30 = 91.2058 and 100 ± 4.5. The reversed arrow is the same one turned about (100, 100), so
  // 91.2058 becomes 200 - 91.2058 = 108.7942.
  const std::vector<double> plain = {91.2058, 104.5, 99, 100, 91.2058, 95.5};
  const std::vector<double> reversed = {108.7942, 95.5, 101, 100, 108.7942, 104.5};
  ExpectNear(Numbers(Ending("OpenArrow", 1)), plain);
  ExpectNear(Numbers(Ending("ROpenArrow", 1)), reversed);
  ExpectNear(Numbers(Ending("OpenArrow", 1, true)), reversed);
  ExpectNear(Numbers(Ending("ROpenArrow", 1, true)), plain);
  EXPECT_TRUE(EndsWith(Ending("OpenArrow", 1), "S"));
  EXPECT_TRUE(EndsWith(Ending("ClosedArrow", 1), "b"));
  EXPECT_TRUE(EndsWith(Ending("ClosedArrow", 1, false, false), "s"));
}

TEST_F(LineEnding, ButtsStandAcrossTheLine) {
  ExpectNear(Numbers(Ending("Butt", 1)), {100, 103, 100, 97});
  EXPECT_EQ(Ending("Butt", 1, false, true, kEnd), "");  // no direction, nothing drawn
}

TEST_F(LineEnding, OnlyArrowsFlipAndUnknownNamesDrawNothing) {
  for (const char* name : {"Square", "Circle", "Diamond", "Butt", "Slash"}) {
    // Checked first because two empty strings would also pass the comparison below.
    EXPECT_FALSE(Ending(name, 1).empty()) << name;
    EXPECT_EQ(Ending(name, 1), Ending(name, 1, true)) << name;
  }
  for (const char* name : {"None", "", "Arrow"}) EXPECT_EQ(Ending(name, 1), "") << name;
  EXPECT_TRUE(EndsWith(Ending("Diamond", 1), "b"));
  EXPECT_TRUE(EndsWith(Ending("Circle", 1), "B"));
}

}  // namespace
}  // namespace vidadi
