// The plug-in's authoring handler through the record the host holds: the
// subtypes it serves, centring, transforming, rotating, copying and
// pasting real comments of an open document.
#include <cmath>
#include <numbers>

#include "handlers/authoring/vidadi_authoring_handler.h"
#include "host/comments/authoring/authoring_handler.h"
#include "tests/handlers/authoring/authoring_fixture.h"

namespace vidadi::testing {
namespace {

Fixed F(double value) { return Fixed::FromDouble(value); }
// Takes the edges in the order left, top, right, bottom, with y growing upwards: R(0, 50, 100, 0)
// is 100 wide and 50 high, standing on the origin.
FixedRect R(double left, double top, double right, double bottom) {
  return {F(left), F(top), F(right), F(bottom)};
}

class AuthoringHandlerTest : public AuthoringTest {
 protected:
  // The record is a table of function pointers, so each call passes the record itself again as its
  // first argument.
  VerdAuthoringHandlerRecord& record() { return *verdant::authoring::AuthoringHandler(); }
  // Makes a comment of any creatable subtype on the first page, 100 by 50 with its lower left
  // corner at (x, y). The expected boxes below depend on that size. It throws when nothing was
  // made, so callers never hold a null handle.
  PDAnnot Make(const char* type, double x, double y) {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(gHost.core->InternAtom("type")) = CAgg(gHost.core->InternAtom(type));
    props.EntryByAtom(gHost.core->InternAtom("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(gHost.core->InternAtom("rect")) =
        CAgg(DoubleRect{.bottom = y, .left = x, .right = x + 100, .top = y + 50});
    CPDAnnot* made = AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kQuiet);
    if (made == nullptr) throw std::runtime_error(std::string("no ") + type + " was made");
    return made->GetAnnotHandle();
  }
  /// The comment's own rectangle (the host's grows by its border).
  FixedRect Box(PDAnnot annot) {
    CAgg rect;
    Wrapped(annot).GetProperty(gHost.core->InternAtom("rect"), rect);
    return rect.AsFixedRect();
  }
};

TEST_F(AuthoringHandlerTest, TheHostHoldsTheRecordOfSeventeenSubtypes) {
  ASSERT_NE(verdant::authoring::AuthoringHandler(), nullptr);
  const SXCabinet cabinet = gHost.sxExtra->NewCabinet();
  // The list comes back in a cabinet keyed by decimal position, "0" to "16". The order is checked
  // as well as the content, so a new subtype changes both the array and the count.
  record().ListSupportedTypes(&record(), cabinet);
  const char* expected[] = {"Circle",    "FileAttachment", "FreeText", "Highlight", "Ink",
                            "Line",      "Sound",          "Square",   "Squiggly",  "Stamp",
                            "StrikeOut", "Redact",         "Text",     "Underline", "Polygon",
                            "PolyLine",  "Caret"};
  ASSERT_EQ(gHost.sxExtra->CabinetCount(cabinet), 17);
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(gHost.sxExtra->CabinetGetAtom(cabinet, std::to_string(i).c_str(), kNullAtom),
              gHost.core->InternAtom(expected[i]));
  // The test made the cabinet, so the test destroys it.
  gHost.sxExtra->DestroyCabinet(cabinet);
  EXPECT_FALSE(verdant::authoring::ServesType(gHost.core->InternAtom("Popup")));
  EXPECT_FALSE(verdant::authoring::ServesType(gHost.core->InternAtom("Widget")));
}

// In the second case the horizontal edges add up to 61000, beyond the 32767 that a signed 16-bit
// whole part can hold. Half of that is 30500, and 50 to either side gives 30450 and 30550.
TEST(CentredOn, KeepsTheSizeAndTakesTheCentreWithoutOverflow) {
  struct Case {
    FixedRect rect, target, expected;
  };
  const Case cases[] = {
      // 100 by 50 on a point: the box's centre is the point.
      {R(0, 50, 100, 0), R(200, 300, 200, 300), R(150, 325, 250, 275)},
      // Far out on a large page the sums leave 16 bits; the centre stays right.
      {R(0, 50, 100, 0), R(30000, 30000, 31000, 29000), R(30450, 29525, 30550, 29475)},
  };
  for (const Case& c : cases) EXPECT_EQ(CentredOn(c.rect, c.target), c.expected);
}

TEST_F(AuthoringHandlerTest, CentringMovesTheCommentAndItsCalloutAsOneUndoStep) {
  const PDAnnot square = Make("Square", 0, 0);
  // A rectangle without width or height stands for a point, here (200, 300).
  const FixedRect point = R(200, 300, 200, 300);
  ASSERT_TRUE(record().CentreAnnotOnRect(&record(), square, View(), &point));
  EXPECT_EQ(Box(square), R(150, 325, 250, 275));
  // A single Undo has to bring the box back completely; a second step left on the stack would show
  // here.
  viewer.Command("Undo");
  EXPECT_EQ(Box(square), R(0, 50, 100, 0));

  CPDAnnot& text = Wrapped(Make("FreeText", 0, 0));
  CAgg callout;
  callout.AsArray();
  // The callout is a flat list of x and y in turn, three points in all.
  const double points[] = {10, 60, 30, 70, 50, 60};
  for (double v : points) callout.AsArray().PushBack(CAgg(v));
  text.SetProperty(gHost.core->InternAtom("callout"), callout, AnnotChange::kQuiet);
  ASSERT_TRUE(record().CentreAnnotOnRect(&record(), text.GetAnnotHandle(), View(), &point));
  CAgg moved;
  text.GetProperty(gHost.core->InternAtom("callout"), moved);
  // Converted first, so that AsDouble can read the elements whatever numeric kind the property
  // returned.
  moved.ConvertElementsTo(kAggDouble);
  // The box moved by (150, 275); so did every point.
  ASSERT_EQ(moved.AsArray().size(), 6u);
  // Even positions are x and odd ones y: the first point (10, 60) ends at (160, 335).
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(moved.AsArray()[i].AsDouble(), points[i] + (i % 2 == 0 ? 150 : 275), 0.01) << i;
}

// Caret is refused along with the highlight, though it marks a place and not a run of text.
TEST_F(AuthoringHandlerTest, TextMarkupsNeverTransformAndBoxesDo) {
  const ScopedPDPage page = Page();
  EXPECT_TRUE(record().CanTransformAnnot(&record(), page.get(), Make("Square", 0, 0)));
  EXPECT_FALSE(record().CanTransformAnnot(&record(), page.get(), Make("Highlight", 0, 200)));
  EXPECT_FALSE(record().CanTransformAnnot(&record(), page.get(), Make("Caret", 0, 300)));
}

TEST_F(AuthoringHandlerTest, RotationCrossesInRadiansAndIsStoredInWholeDegrees) {
  const PDAnnot square = Make("Square", 100, 100);
  const FixedRect inner = Rect(square);
  struct Case {
    double radians;
    double degrees;
  };
  // 0.7854 radians is slightly over 45 degrees and must read back as exactly 45. -0.01 is about
  // -0.57 degrees and must read back as 0, where rounding to the nearest degree would give -1.
  for (const Case c : {Case{0.7854, 45}, Case{-0.01, 0}, Case{std::numbers::pi / 2, 90}}) {
    ASSERT_TRUE(record().SetAnnotRotation(&record(), square, &inner, c.radians));
    // Starts at a value no case expects, so a getter that leaves it untouched is noticed.
    double angle = -1;
    FixedRect read{};
    ASSERT_TRUE(record().GetAnnotRotation(&record(), square, &read, &angle));
    // The tolerance is far below the 0.000002 between 0.7854 and a true 45 degrees, so an angle
    // stored unrounded would fail.
    EXPECT_NEAR(angle, c.degrees * std::numbers::pi / 180, 1e-9) << c.radians;
  }
}

TEST_F(AuthoringHandlerTest, PastedCopyIsCentredOnThePointAndAFailedPasteMakesNothing) {
  const PDAnnot square = Make("Square", 0, 0);
  const ScopedPDPage first = Page(0);
  // The copied properties belong to the caller. Pasting doesn't use them up, and they go back
  // through FreeAnnotProps.
  const VerdAnnotProps props = record().CopyAnnotProps(&record(), first.get(), square);
  ASSERT_NE(props, nullptr);
  const ScopedPDPage second = Page(1);
  ASSERT_TRUE(record().CanPasteAnnot(&record(), second.get(), props));
  EXPECT_FALSE(record().CanPasteAnnot(&record(), second.get(), nullptr));
  const FixedPoint at{F(300), F(400)};
  const PDAnnot pasted = record().PasteAnnot(&record(), View(), second.get(), &at, props);
  ASSERT_NE(pasted, nullptr);
  // The 100 by 50 box is centred on (300, 400), so its edges lie 50 and 25 away from that point.
  EXPECT_EQ(Box(pasted), R(250, 425, 350, 375));
  // Counted after the good paste, so the failed one below must leave the number as it is.
  const std::int32_t count = AnnotCount(1);
  record().FreeAnnotProps(&record(), props);

  // Properties of a subtype no comment has make none: nothing is answered.
  CAgg* empty = new CAgg();
  empty->AsAtomDict();
  empty->EntryByAtom(gHost.core->InternAtom("type")) = CAgg(gHost.core->InternAtom("Link"));
  // The opaque handle is a heap CAgg underneath, which lets the test hand in properties that no
  // copy would produce. FreeAnnotProps releases this one too.
  const auto broken = reinterpret_cast<VerdAnnotProps>(empty);
  EXPECT_EQ(record().PasteAnnot(&record(), View(), second.get(), &at, broken), nullptr);
  EXPECT_EQ(AnnotCount(1), count);
  record().FreeAnnotProps(&record(), broken);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi::testing
