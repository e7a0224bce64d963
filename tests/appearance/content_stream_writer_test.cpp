// The writer's operator text: state changes only, PDF number and name syntax.
#include <gtest/gtest.h>

#include <clocale>
#include <numbers>
#include <regex>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/color_value.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/pdf_number_text.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }

TEST(ContentStreamWriter, WritesStateOnlyWhenItChanges) {
  verdant::testing::LiveHost();
  CContentStreamWriter w;
  w.SetFillColor(ColorValue{});
  w.SetStrokeColor(ColorValue{});
  w.SetLineWidth(F(1));
  w.SetLineCap(0);
  w.SetMiterLimit(F(10));
  w.SetDash({});
  w.ResetGStateDefaults();
  w.SetExtGState(F(1), F(1), kNullAtom);
  EXPECT_EQ(w.Text(), "");

  w.SetLineWidth(F(2.5));
  w.SetLineWidth(F(2.5));
  CContentStreamWriter::DashPattern dash;
  dash.values[0] = dash.values[1] = F(3);
  dash.count = 2;
  w.SetDash(dash);
  w.SetDash(dash);
  w.SaveGState();
  w.SetLineWidth(F(4));
  w.RestoreGState();
  w.SetLineWidth(F(2.5));  // restored: still the outer width
  w.ResetGStateDefaults();
  EXPECT_EQ(w.Text(), "2.5 w\n[3 3 ] 0 d\nq\n4 w\nQ\n[] 0 d\n1 w\n");
}

TEST(ContentStreamWriter, PaintsNothingWithoutColours) {
  verdant::testing::LiveHost();
  ColorValue none;
  none.space = kColorNone;
  CContentStreamWriter w;
  w.SetStrokeColor(none);
  w.SetFillColor(none);
  w.SetLineWidth(F(3));
  w.MoveTo(F(0), F(0));
  w.LineTo(F(10), F(0));
  w.Stroke();
  w.FillStroke();
  w.CloseStroke();
  EXPECT_EQ(w.Text(), "3 w\n0 0 m\n10 0 l\nn\nn\nh\n");
  // No stroke was painted, so the box is not widened by half the width.
  const FixedRect box = w.GetBBox();
  EXPECT_EQ(box.left, F(-1.5));
  EXPECT_EQ(box.right, F(11.5));
}

TEST(ContentStreamWriter, NormalisesRectanglesAndNumbersWhateverTheLocale) {
  verdant::testing::LiveHost();
  // A comma locale must not leak into the content syntax.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  CContentStreamWriter w;
  w.Rect(FixedRect{F(30.25), F(5), F(10), F(20.125)});
  w.SetLineWidth(F(1.0 / 3));
  w.SetLineWidth(F(-0.00001));
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(w.Text(), "10 5 20.25 15.125 re\n0.3333 w\n0 w\n");
}

TEST(ContentStreamWriter, HostNumberTextKeepsPrecisionAndSign) {
  verdant::testing::LiveHost();
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {0.5, 4, "0.5"},          {-0.5, 4, "-0.5"}, {32767.99998, 4, "32768"}, {-32768, 4, "-32768"},
      {1.0 / 3, 6, "0.333328"}, {0.00004, 4, "0"}, {100, 0, "100"},           {-0.00001, 4, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FixedText(F(c.value), c.digits), c.text);
  }
  char tiny[3];
  EXPECT_EQ(CatchHostError([&] { gHost.support->FixedToText(F(-12.5), tiny, sizeof tiny, 4); }),
            kErrBadParameter);
}

TEST(ContentStreamWriter, EscapesNamesAsPdfSpellsThem) {
  verdant::testing::LiveHost();
  const struct {
    const char* atom;
    const char* token;
  } cases[] = {{"a b", "/a#20b"},
               {"x(y", "/x#28y"},
               {"R0", "/R0"},
               {"%#/[]", "/#25#23#2F#5B#5D"},
               {"caf\xC3\xA9", "/caf#C3#A9"},
               {"t\x7F", "/t#7F"}};
  for (const auto& c : cases) EXPECT_EQ(FormatName(A(c.atom)), c.token) << c.atom;
}

TEST(ContentStreamWriter, NumbersExtGStatesInOrder) {
  verdant::testing::LiveHost();
  CContentStreamWriter w;
  w.SetExtGState(F(0.5), F(0.5), kNullAtom);
  w.SetExtGState(F(0.5), F(0.5), kNullAtom);
  w.SetExtGState(F(-1), F(-1), A("Multiply"));
  EXPECT_EQ(w.Text(), "/R0 gs\n/R1 gs\n");
  ASSERT_EQ(w.extGStates().size(), 2u);
  w.Reset();  // the numbering goes on after a reset
  w.SetExtGState(F(0.25), F(-1), kNullAtom);
  EXPECT_EQ(w.Text(), "/R2 gs\n");
}

TEST(ContentStreamWriter, TracksTheBoxThroughTheMatrixAndStroke) {
  verdant::testing::LiveHost();
  CContentStreamWriter w;
  w.ConcatMatrix({F(2), F(0), F(0), F(2), F(10), F(20)});
  w.SetLineWidth(F(2));
  w.MoveTo(F(0), F(0));
  w.LineTo(F(5), F(5));
  w.Stroke();
  // Points map to (10, 20) and (20, 30), padded by width/2 times the scale.
  FixedRect raw = w.GetRawBBox();
  EXPECT_EQ(raw, (FixedRect{F(8), F(32), F(22), F(18)}));
  EXPECT_EQ(w.GetBBox(), (FixedRect{F(7), F(33), F(23), F(17)}));
  w.SetBBox({F(0), F(10), F(10), F(0)});
  EXPECT_EQ(w.GetBBox(), (FixedRect{F(0), F(10), F(10), F(0)}));
  w.LineTo(F(50), F(50));
  EXPECT_GT(w.GetBBox().right, w.GetRawBBox().right);
}

TEST(ContentStreamWriter, ArcsStayOnTheCircleInPiecesOfAnEighth) {
  verdant::testing::LiveHost();
  const struct {
    double start, end;
    int curves;
  } cases[] = {{0, std::numbers::pi / 2, 2},
               {3 * std::numbers::pi / 2, 0, 2},
               {0, 2 * std::numbers::pi, 8},
               {0, 0.3, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    CContentStreamWriter w;
    w.ArcTo(100, 50, 40, c.start, c.end, ArcDirection::kForward, ArcStart::kMoveTo);
    const std::string text = w.Text();
    const std::regex number(R"((-?[0-9.]+) (-?[0-9.]+) )");
    int curves = 0;
    for (std::size_t at = text.find(" c\n"); at != std::string::npos;
         at = text.find(" c\n", at + 1))
      ++curves;
    EXPECT_EQ(curves, c.curves);
    // Every curve's end point lies on the circle, and the first one starts at `start`.
    const std::regex end(R"((-?[0-9.]+) (-?[0-9.]+) c\n)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), end);
         it != std::sregex_iterator(); ++it)
      EXPECT_NEAR(std::hypot(std::stod((*it)[1]) - 100, std::stod((*it)[2]) - 50), 40, 0.01);
    std::smatch first;
    ASSERT_TRUE(std::regex_search(text, first, number));
    EXPECT_NEAR(std::stod(first[1]), 100 + 40 * std::cos(c.start), 0.01);
    EXPECT_NEAR(std::stod(first[2]), 50 + 40 * std::sin(c.start), 0.01);
  }
}

}  // namespace
}  // namespace vidadi
