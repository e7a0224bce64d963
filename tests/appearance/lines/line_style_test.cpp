// Border styles: how they match an annotation's border and what they write
// into its properties.
#include <gtest/gtest.h>

#include "appearance/borders/line_style.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

// Checks how border styles compare with each other and what they write into an annotation's
// properties. Dashed styles are built both from a ready pattern and from a CAgg array of lengths,
// so that a listed style can be matched with one read from an annotation. ApplyToProperties works
// on a CAgg dictionary, whose entries are then read back by atom. The fixture brings up the host
// before each test, as the atoms come from it.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }

CContentStreamWriter::DashPattern Pattern(std::initializer_list<double> lengths) {
  CContentStreamWriter::DashPattern p;
  // The list must fit into the pattern's kMaxDashes values; the loop does not count against that
  // limit.
  for (const double d : lengths) p.values[p.count++] = F(d);
  p.phase = F(5);  // never kept
  return p;
}

CAgg Numbers(std::initializer_list<double> values) {
  CAgg array;
  for (const double d : values) array.AsArray().PushBack(CAgg(d));
  return array;
}

class LineStyle : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(LineStyle, DashedStylesMatchByTheirLengths) {
  const CDashedStyle listed(1, "dash.svg", Pattern({3, 3}), A("S"), Fixed{});
  // Pattern() sets a phase of 5, so a zero here shows that the constructor drops it.
  EXPECT_EQ(listed.pattern().phase, Fixed{});
  const struct {
    std::initializer_list<double> lengths;
    bool equal;
  } cases[] = {{{3, 3}, true}, {{3, 3, 3, 3}, false}, {{3, 4}, false}, {{}, false}};
  // Lengths are compared by count and value, not by the look of the line: {3, 3, 3, 3} draws the
  // same dashes as {3, 3} and still does not match.
  for (const auto& c : cases) {
    CAgg lengths = Numbers(c.lengths);
    const CDashedStyle read(0, nullptr, lengths, A("S"), Fixed{});
    EXPECT_EQ(listed.Equals(read), c.equal) << c.lengths.size();
  }
  // More lengths than a pattern holds: the first ten are kept, nothing matches.
  CAgg eleven = Numbers({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  const CDashedStyle overlong(0, nullptr, eleven, A("S"), Fixed{});
  EXPECT_TRUE(overlong.IsOverlong());
  EXPECT_EQ(overlong.pattern().count, CContentStreamWriter::kMaxDashes);
  CAgg ten = Numbers({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  // The ten lengths kept equal the ten of this other style, so the match has to fail on being
  // overlong, not on the values. For the same reason an overlong style does not even equal itself.
  EXPECT_FALSE(overlong.Equals(CDashedStyle(0, nullptr, ten, A("S"), Fixed{})));
  EXPECT_FALSE(overlong.Equals(overlong));
}

TEST_F(LineStyle, KindEffectAndIntensityDecideEquality) {
  const CSolidStyle solid(1, "a.svg", A("S"), Fixed{});
  const CSolidStyle otherLabel(2, "b.svg", A("S"), Fixed{});
  const CSolidStyle cloud1(0, nullptr, A("C"), F(1));
  const CSolidStyle cloud2(0, nullptr, A("C"), F(2));
  const CNoBorderStyle none(0, nullptr);
  const CDashedStyle dashed(0, nullptr, Pattern({3}), A("S"), Fixed{});
  // The number and the icon name differ here, and neither takes part in the comparison.
  EXPECT_TRUE(solid.Equals(otherLabel));
  EXPECT_FALSE(cloud1.Equals(cloud2));
  EXPECT_FALSE(cloud1.Equals(solid));
  EXPECT_FALSE(none.Equals(solid));  // both "S", different kinds
  // Pairs of different kinds are asked both ways round, because the answer comes from the object
  // on the left.
  EXPECT_FALSE(solid.Equals(none));
  EXPECT_FALSE(dashed.Equals(solid));
  EXPECT_FALSE(solid.Equals(dashed));
  EXPECT_EQ(none.GetBorderStyleAtom(), A("S"));
  EXPECT_EQ(dashed.GetBorderStyleAtom(), A("D"));
  EXPECT_EQ(solid.GetIconName(), "a.svg");
  EXPECT_EQ(none.GetIconName(), "");
}

TEST_F(LineStyle, ApplyingWritesTheBorderProperties) {
  CAgg props;
  props.AsAtomDict();
  // Starts at 2 so that the zero read afterwards can only come from the style.
  props.EntryByAtom(A("width")) = CAgg(2.0);
  CNoBorderStyle(0, nullptr).ApplyToProperties(props);
  EXPECT_EQ(props.EntryByAtom(A("width")).AsDouble(), 0.0);
  EXPECT_TRUE(props.EntryByAtom(A("dash")).AsArray().empty());

  // Carries on with the same dictionary, whose width is now 0; the solid style raises that to 1.
  CSolidStyle(0, nullptr, A("C"), F(2)).ApplyToProperties(props);
  EXPECT_EQ(props.EntryByAtom(A("width")).AsDouble(), 1.0);  // an invisible border shows
  EXPECT_EQ(props.EntryByAtom(A("borderEffectIntensity")).AsDouble(), 2.0);
  EXPECT_EQ(props.EntryByAtom(A("borderEffectStyle")).AsAtom(), A("C"));
  EXPECT_EQ(props.EntryByAtom(A("style")).AsAtom(), A("S"));

  CAgg bare;
  bare.AsAtomDict();
  CSolidStyle(0, nullptr, A("S"), Fixed{}).ApplyToProperties(bare);
  // A missing width stays missing. Only the width that was there and zero, in the step above, was
  // replaced.
  EXPECT_FALSE(bare.HasEntryByAtom(A("width")));

  CAgg dashedProps;
  dashedProps.AsAtomDict();
  // Six old lengths against four new ones: a final size of 4 shows that the array is replaced, not
  // overwritten from the front with two nines left over.
  dashedProps.EntryByAtom(A("dash")) = Numbers({9, 9, 9, 9, 9, 9});
  CDashedStyle(0, nullptr, Pattern({4, 3, 16, 3}), A("S"), Fixed{}).ApplyToProperties(dashedProps);
  EXPECT_EQ(dashedProps.EntryByAtom(A("style")).AsAtom(), A("D"));
  CAggArray& dash = dashedProps.EntryByAtom(A("dash")).AsArray();
  ASSERT_EQ(dash.size(), 4u);
  const double expected[] = {4, 3, 16, 3};
  for (std::size_t i = 0; i < dash.size(); ++i) EXPECT_EQ(dash[i].AsDouble(), expected[i]);
}

}  // namespace
}  // namespace vidadi
