// The FreeText model through the real host: its PDF keys, clamped text
// sizes, the callout line's forms, the box carrying its line when moved,
// the typewriter intent's spelling and the absence of pop-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/freetext/pd_free_text.h"

namespace vidadi::types_tests {
namespace {

// Sets FreeText properties and checks both sides of the model: the raw PDF keys in the
// annotation's dictionary and the values that the properties read back. Make creates the
// annotation; Numbers and DA look at the dictionary directly, while Callout and Number go through
// GetProperty. The two views can differ on purpose, as with a callout line that is stored in a
// shorter form than it is read.
class FreeTextModel : public ShapeTest {
 protected:
  CPDAnnot* Make(CAgg props) {
    // The callout tests rely on this box, 100..200 by 100..150, for their edges; without "rect"
    // the model would put a box at the origin instead.
    if (!props.HasEntryByAtom(A("rect")))
      props.EntryByAtom(A("rect")) = CAgg(DoubleRect{100, 100, 200, 150});
    CPDAnnot* annot = Create("FreeText", props);
    EXPECT_NE(annot, nullptr);
    return annot;
  }
  std::vector<double> Numbers(CPDAnnot* annot, const char* key) {
    std::vector<double> out;
    const ZilObj dict = DictOf(annot);
    // A missing key gives an empty vector, the same result as an empty array, so a test that cares
    // about the key's absence has to ask DictHasKey.
    if (!gHost.zil->DictHasKey(dict, A(key))) return out;
    const ZilObj array = gHost.zil->DictGet(dict, A(key));
    for (std::int32_t i = 0; i < gHost.zil->ElementCount(array); ++i)
      out.push_back(gHost.zil->RealValue(gHost.zil->ArrayGet(array, i)));
    return out;
  }
  std::vector<double> Callout(CPDAnnot* annot) {
    CAgg value;
    annot->GetProperty(A("callout"), value);
    std::vector<double> out;
    // An annotation without a line answers with an empty value, which is returned as no numbers.
    if (value.GetKind() == kAggEmpty) return out;
    for (std::size_t i = 0; i < value.AsArray().size(); ++i)
      out.push_back(value.AsArray()[i].AsDouble());
    return out;
  }
  double Number(CPDAnnot* annot, const char* property) {
    CAgg value;
    annot->GetProperty(A(property), value);
    return value.AsDouble();
  }
  std::string DA(CPDAnnot* annot) {
    const ZilObj dict = DictOf(annot);
    if (!gHost.zil->DictHasKey(dict, A("DA"))) return {};
    char buffer[256];
    const std::size_t n =
        gHost.zil->StringValue(gHost.zil->DictGet(dict, A("DA")), buffer, sizeof buffer);
    // The count is capped at the buffer's size, so a reported length above 256 cannot make the
    // string read past the buffer.
    return std::string(buffer, std::min(n, sizeof buffer));
  }
};

CAgg Array(std::initializer_list<double> values) {
  CAgg agg;
  CAggArray& array = agg.AsArray();
  array.Resize(values.size());
  std::size_t i = 0;
  for (const double v : values) array[i++] = CAgg(v);
  return agg;
}

TEST_F(FreeTextModel, WithoutRectTheBoxIsAHundredSquareAtTheOrigin) {
  CAgg props = Props({});
  CPDAnnot* annot = Create("FreeText", props);
  ASSERT_NE(annot, nullptr);
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(annot->GetAnnotHandle(), &rect);
  // Drawing grows "Rect" over the border; "RD" keeps the box.
  DoubleRect box{};
  annot->impl().GetRectAndRD(box);
  EXPECT_EQ(box, (DoubleRect{0, 0, 100, 100}));
}

TEST_F(FreeTextModel, SizesAndSpacingAreHeldToTheirRange) {
  // The range is 4 to 144, so 2 is raised to 4 and 200 lowered to 144. Zero lies below the range
  // but is kept as it is, and must not be raised to 4.
  const struct { double given, stored; } cases[] = {{2, 4}, {200, 144}, {0, 0}, {10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    CPDAnnot* annot = Make(Props({{"textSize", CAgg(c.given)}, {"linespacing", CAgg(c.given)}}));
    EXPECT_DOUBLE_EQ(Number(annot, "textSize"), c.stored);
    EXPECT_DOUBLE_EQ(Number(annot, "linespacing"), c.stored);
  }
}

TEST_F(FreeTextModel, ColoursFontAndAlignmentLiveInTheirKeys) {
  CPDAnnot* annot = Make(Props({{"strokeColor", CAgg(Rgb(1, 0, 0))},
                                {"fillColor", CAgg(Rgb(0, 0, 1))},
                                {"textFont", CAgg(A("Courier"))},
                                {"alignment", CAgg(std::int32_t{2})}}));
  // The stroke colour doubles as the text colour and lives in "DA", next to the font; the fill
  // colour goes to "C".
  const std::string da = DA(annot);
  EXPECT_NE(da.find("1 0 0 rg"), std::string::npos) << da;
  EXPECT_NE(da.find("/Cour"), std::string::npos) << da;
  EXPECT_EQ(Numbers(annot, "C"), (std::vector<double>{0, 0, 1}));
  // The default style follows "DA".
  char style[256];
  const std::size_t n =
      gHost.zil->StringValue(gHost.zil->DictGet(DictOf(annot), A("DS")), style, sizeof style);
  const std::string ds(style, std::min(n, sizeof style));
  // No text size was given, so the 12 here is the default; the style string has to repeat the font
  // and colour that "DA" holds.
  EXPECT_NE(ds.find("font: Courier 12"), std::string::npos) << ds;
  EXPECT_NE(ds.find("color:#FF0000"), std::string::npos) << ds;
  CAgg font, align, stroke;
  annot->GetProperty(A("textFont"), font);
  annot->GetProperty(A("alignment"), align);
  annot->GetProperty(A("strokeColor"), stroke);
  EXPECT_EQ(font.AsAtom(), A("Courier"));
  EXPECT_EQ(align.AsInt(), 2);
  const ColorValue red = Rgb(1, 0, 0);
  EXPECT_TRUE(ColorValuesEqual(&stroke.AsColor(), &red));

  annot->SetProperty(A("alignment"), CAgg(std::int32_t{5}), AnnotChange::kQuiet);
  annot->GetProperty(A("alignment"), align);
  // An alignment outside the known values falls back to 0 and is not clamped to the nearest one,
  // which would have left 2.
  EXPECT_EQ(align.AsInt(), 0);
  annot->SetProperty(A("fillColor"), CAgg(NoColor()), AnnotChange::kQuiet);
  // No colour is expressed by removing the key, not by writing an empty array.
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(annot), A("C")));
}

TEST_F(FreeTextModel, CalloutLinesOfFourOrSixNumbers) {
  const struct {
    std::initializer_list<double> given;
    // A line without a separate knee is stored as four numbers and read as six, its second point
    // standing for both knee and end. Six numbers whose last two points are equal, such as 30, 40,
    // 30, 40, are therefore shortened to four when stored, and read back unchanged.
    std::vector<double> stored, read;
  } cases[] = {
      {{10, 20, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40, 30, 40}},
      {{10, 20, 30, 40, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40, 30, 40}},
      {{10, 20, 88, 125, 100, 125}, {10, 20, 88, 125, 100, 125}, {10, 20, 88, 125, 100, 125}},
  };
  for (const auto& c : cases) {
    CPDAnnot* annot = Make(Props({{"intent", CAgg(A("FreeTextCallout"))}}));
    annot->SetProperty(A("callout"), Array(c.given), AnnotChange::kQuiet);
    EXPECT_EQ(Numbers(annot, "CL"), c.stored);
    EXPECT_EQ(Callout(annot), c.read);
  }
  // Three numbers are ignored; five are an error that leaves the line.
  CPDAnnot* annot = Make(Props({{"callout", Array({10, 20, 30, 40})}}));
  annot->SetProperty(A("callout"), Array({1, 2, 3}), AnnotChange::kQuiet);
  EXPECT_EQ(Numbers(annot, "CL"), (std::vector<double>{10, 20, 30, 40}));
  CAgg five = Array({1, 2, 3, 4, 5});
  // The failing call must raise its error before it touches "CL", so the four numbers from
  // creation are still there afterwards.
  EXPECT_NE(CatchHostError([&] { annot->impl().SetProperties(&five, A("callout")); }), 0);
  EXPECT_EQ(Numbers(annot, "CL"), (std::vector<double>{10, 20, 30, 40}));
}

TEST_F(FreeTextModel, AKneeAndEndListedTheWrongWayRoundAreReadSwapped) {
  CPDAnnot* annot = Make(Props({{"intent", CAgg(A("FreeTextCallout"))}}));
  // Box 100..200 x 100..150: (100, 125) is on its left edge, (90, 125) is not.
  annot->SetProperty(A("callout"), Array({20, 125, 100, 125, 90, 125}), AnnotChange::kQuiet);
  // The point on the box's edge is taken as the end: (100, 125) moves to the last place and (90,
  // 125) becomes the knee. The start stays first.
  EXPECT_EQ(Callout(annot), (std::vector<double>{20, 125, 90, 125, 100, 125}));
}

TEST_F(FreeTextModel, AMovedBoxCarriesItsLineAResizedOneDoesNot) {
  CPDAnnot* annot = Make(Props(
      {{"intent", CAgg(A("FreeTextCallout"))}, {"callout", Array({20, 20, 88, 125, 100, 125})}}));
  // DoubleRect lists bottom, left, right, top, so this is the same 100 by 50 box moved 30 right
  // and 10 up. The knee goes from (88, 125) to (118, 135) and the end from (100, 125) to (130,
  // 135), while the start stays at (20, 20), on what it points to.
  annot->SetProperty(A("rect"), CAgg(DoubleRect{110, 130, 230, 160}), AnnotChange::kQuiet);
  EXPECT_EQ(Callout(annot), (std::vector<double>{20, 20, 118, 135, 130, 135}));
  // The width grows from 100 to 170, so this is a resize and the line is left alone.
  annot->SetProperty(A("rect"), CAgg(DoubleRect{110, 130, 300, 160}), AnnotChange::kQuiet);
  EXPECT_EQ(Callout(annot), (std::vector<double>{20, 20, 118, 135, 130, 135}));
}

TEST_F(FreeTextModel, LineEndingNoneIsTheAbsentKey) {
  CPDAnnot* annot = Make(Props({{"lineEnding", CAgg(A("OpenArrow"))}}));
  CAgg ending;
  annot->GetProperty(A("lineEnding"), ending);
  EXPECT_EQ(ending.AsAtom(), A("OpenArrow"));
  annot->SetProperty(A("lineEnding"), CAgg(A("None")), AnnotChange::kQuiet);
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(annot), A("LE")));
  // With the key gone the property still answers "None", so callers never see an empty value here.
  annot->GetProperty(A("lineEnding"), ending);
  EXPECT_EQ(ending.AsAtom(), A("None"));
}

TEST_F(FreeTextModel, TheTypewriterIntentIsWrittenAsTheStandardSpellsIt) {
  for (const char* given : {"FreeTextTypewriter", "FreeTextTypeWriter"}) {
    // Both spellings are accepted as input; they differ in the case of one letter, and the stored
    // name has the capital W either way.
    CPDAnnot* annot = Make(Props({{"intent", CAgg(A(given))}}));
    EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(DictOf(annot), A("IT"))),
              A("FreeTextTypeWriter"));
  }
}

TEST_F(FreeTextModel, PopupsNeverAppear) {
  CPDAnnot* annot =
      Make(Props({{"popupOpen", CAgg(true)}, {"popupRect", CAgg(DoubleRect{300, 300, 400, 400})}}));
  // Both pop-up properties are accepted without an error, yet they must leave no "Popup" entry
  // behind.
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(annot), A("Popup")));
  EXPECT_FALSE(annot->impl().IsPopupOpen());
}

}  // namespace
}  // namespace vidadi::types_tests
