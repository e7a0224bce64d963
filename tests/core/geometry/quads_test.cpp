// Quads of text markup and the merging of a selection's word quads into lines.
#include "core/geometry/quads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "core/geometry/quad_arrays.h"
#include "core/geometry/selection_quads.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::ArrangeSelectionQuads;

Fixed F(double v) { return Fixed::FromDouble(v); }

/// An upright word box: upper left, upper right, lower left, lower right.
FixedQuad Word(double left, double right, double bottom, double top) {
  return {{F(left), F(top)}, {F(right), F(top)}, {F(left), F(bottom)}, {F(right), F(bottom)}};
}

/// The same box turned about the origin.
FixedQuad Turned(const FixedQuad& q, double angle) {
  const auto turn = [&](FixedPoint p) {
    const double x = p.x.ToDouble(), y = p.y.ToDouble();
    return FixedPoint{F(x * std::cos(angle) - y * std::sin(angle)),
                      F(x * std::sin(angle) + y * std::cos(angle))};
  };
  return {turn(q.p0), turn(q.p1), turn(q.p2), turn(q.p3)};
}

class Quads : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }
};

TEST_F(Quads, TheCentreOfFarCornersDoesNotOverflow) {
  const FixedQuad far = Word(30000, 32000, 31000, 32500);
  EXPECT_EQ(vidadi::QuadCenterPoint(far), (FixedPoint{F(31000), F(31750)}));
  const FixedQuad mixed = Word(-32000, 32000, -10, 10);
  EXPECT_EQ(vidadi::QuadCenterPoint(mixed), (FixedPoint{F(0), F(0)}));
}

TEST_F(Quads, NormalizingPutsTheUpperPairFirstLeftToRight) {
  const FixedQuad upright = Word(0, 10, 0, 5);
  for (FixedQuad q : {FixedQuad{upright.p1, upright.p0, upright.p3, upright.p2},
                      FixedQuad{upright.p2, upright.p3, upright.p0, upright.p1},
                      FixedQuad{upright.p3, upright.p2, upright.p1, upright.p0}, upright}) {
    vidadi::NormalizeQuadCorners(q);
    EXPECT_EQ(q, upright);
  }
}

TEST_F(Quads, WordsOnALineMergeAndTheNextLineFollows) {
  const std::vector<FixedQuad> words{Word(0, 30, 100, 110), Word(34, 60, 100, 110),
                                     Word(0, 40, 85, 95)};
  const auto lines = ArrangeSelectionQuads(words);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Word(0, 60, 100, 110));
  EXPECT_EQ(lines[1], words[2]);
}

TEST_F(Quads, RightToLeftInputIsOrderedBeforeMerging) {
  const auto lines =
      ArrangeSelectionQuads({Word(70, 90, 0, 10), Word(36, 66, 0, 10), Word(0, 32, 0, 10)});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Word(0, 90, 0, 10));
}

TEST_F(Quads, GapsAndMisalignedWordsStaySeparate) {
  // A gap wider than three quarters of the height; a word on the same line
  // but raised by more than a sixteenth of three quarters of it.
  const auto lines =
      ArrangeSelectionQuads({Word(0, 30, 0, 16), Word(43, 60, 0, 16), Word(61, 70, 1, 17)});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], Word(43, 60, 0, 16));
}

TEST_F(Quads, BaselinesApartByMoreThanTheToleranceNeverMergeAndSortByAngle) {
  const FixedQuad steep = Turned(Word(0, 30, 0, 10), 0.02);
  const FixedQuad level = Word(32, 60, 0, 10);
  const auto lines = ArrangeSelectionQuads({steep, level});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], level);
  EXPECT_EQ(lines[1], steep);
  // Turned text within the tolerance of its own angle merges as level text does.
  const auto turned =
      ArrangeSelectionQuads({Turned(Word(34, 60, 0, 10), 0.5), Turned(Word(0, 30, 0, 10), 0.5)});
  EXPECT_EQ(turned.size(), 1u);
}

TEST_F(Quads, TheResultDoesNotDependOnTheOrderTheWordsCameIn) {
  // Tops that creep upwards by less than the tolerance from word to word:
  // a pairwise order on them is not transitive, lines first are.
  std::vector<FixedQuad> words;
  for (int i = 0; i < 8; ++i) words.push_back(Word(i * 20, i * 20 + 15, i * 0.6, 16 + i * 0.6));
  for (int i = 0; i < 4; ++i) words.push_back(Word(i * 25, i * 25 + 20, -40, -24));
  const auto expected = ArrangeSelectionQuads(words);
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::shuffle(words.begin(), words.end(), random);
    EXPECT_EQ(ArrangeSelectionQuads(words), expected);
  }
}

TEST_F(Quads, AnEnumeratedQuadGivenBackwardsSwapsItsOuterCorners) {
  std::vector<FixedQuad> list;
  const FixedQuad w = Word(0, 10, 0, 5);
  vidadi::AppendSelectionQuad(list, {w.p1, w.p0, w.p3, w.p2});
  vidadi::AppendSelectionQuad(list, w);
  EXPECT_EQ(list[0], (FixedQuad{w.p2, w.p0, w.p3, w.p1}));
  EXPECT_EQ(list[1], w);
}

TEST_F(Quads, QuadsRoundTripThroughNumberArrays) {
  const PDDoc doc = vidadi::gHost.pdModel->NewScratchDoc();
  const ZilDoc zil = vidadi::gHost.pdModel->ZilDocOfDoc(doc);
  const ZilObj array = vidadi::gHost.zil->NewArray(zil, false, 10);
  const FixedQuad quad = Word(1.5, 20.25, -3, 7);
  for (const auto& [i, p] : {std::pair{2, quad.p0}, {4, quad.p1}, {6, quad.p2}, {8, quad.p3}})
    vidadi::WriteFixedPointToArray(array, i, p);
  FixedQuad back{};
  vidadi::ReadFixedQuadFromArray(array, 2, back);
  EXPECT_EQ(back, quad);
  EXPECT_EQ(vidadi::gHost.zil->ElementCount(array), 10);
  vidadi::gHost.pdModel->CloseDoc(doc);
}

}  // namespace
