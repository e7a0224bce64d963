// The Square and Circle factories join the annotation factory at start-up,
// at their places in the sequences, and leave it cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/pd_annot_factory.h"
#include "plugin/init_sequence.h"
#include "tests/support/live_host.h"
#include "tests/types/shapes/shape_fixture.h"
#include "types/shapes/shape_registration.h"

namespace vidadi::types_tests {
namespace {

// Gives the index of the first step called `name`, or -1 when there is none. A missing step
// therefore sorts before every step that is there, so an EXPECT_LT on two places passes when only
// its left name is missing. The tests pair each chain of comparisons with a check that its first
// place is at least 0.
std::ptrdiff_t PlaceOf(std::span<const SequenceStep> steps, const std::string& name) {
  const auto at = std::find_if(steps.begin(), steps.end(),
                               [&](const SequenceStep& step) { return step.name == name; });
  return at == steps.end() ? -1 : at - steps.begin();
}

TEST(ShapeRegistration, StepsStandAtTheirPlaces) {
  const auto init = InitSteps();
  EXPECT_LT(PlaceOf(init, "CreateAnnotFactory"), PlaceOf(init, "RegisterCircleImpl"));
  EXPECT_LT(PlaceOf(init, "RegisterCircleImpl"), PlaceOf(init, "RegisterSquareImpl"));
  // Closes the chain above: 0 <= CreateAnnotFactory < RegisterCircleImpl < RegisterSquareImpl,
  // which also proves that all three steps were found.
  EXPECT_GE(PlaceOf(init, "CreateAnnotFactory"), 0);
  const auto term = TermSteps();
  // The end mirrors the start: Square leaves before Circle, and both leave while the factory still
  // exists. The factory is destroyed last.
  EXPECT_GE(PlaceOf(term, "UnregisterSquareImpl"), 0);
  EXPECT_LT(PlaceOf(term, "UnregisterSquareImpl"), PlaceOf(term, "UnregisterCircleImpl"));
  EXPECT_LT(PlaceOf(term, "UnregisterCircleImpl"), PlaceOf(term, "DestroyAnnotFactory"));
}

using ShapeFactories = ShapeTest;

// Each pass takes one subtype out and puts it back, so Circle is tested with Square registered
// again.
TEST_F(ShapeFactories, UnregisteredSubtypesAreNoLongerMade) {
  for (const char* subtype : {"Square", "Circle"}) {
    SCOPED_TRACE(subtype);
    EXPECT_FALSE(factory_->IsUnhandledSubtype(A(subtype)));
    const bool square = std::string(subtype) == "Square";
    (square ? UnregisterSquareImpl : UnregisterCircleImpl)();
    EXPECT_TRUE(factory_->IsUnhandledSubtype(A(subtype)));
    EXPECT_EQ(Create(subtype, Props({})), nullptr);
    EXPECT_TRUE((square ? UnregisterSquareImpl : UnregisterCircleImpl)());  // nothing left: fine
    (square ? RegisterSquareImpl : RegisterCircleImpl)();
    CPDAnnot* annot = Create(subtype, Props({{"strokeColor", CAgg(Rgb(0, 0, 0))}}));
    ASSERT_NE(annot, nullptr);
    EXPECT_TRUE(annot->IsHandledType());
    EXPECT_EQ(annot->GetSubtype(), A(subtype));
  }
}

TEST_F(ShapeFactories, ExistingAnnotationsAreWrappedWithoutChange) {
  CPDAnnot* made = Create("Circle", Props({{"rect", CAgg(DoubleRect{10, 10, 60, 40})},
                                           {"strokeColor", CAgg(Rgb(0, 0, 0))}}));
  ASSERT_NE(made, nullptr);
  const PDAnnot handle = made->GetAnnotHandle();
  const std::string before = Appearance(made);
  // Drops the wrapper so that the lookup below has to build a new one from the handle alone. The
  // handle and the appearance text are read before this, because `made` is not used afterwards.
  factory_->Remove(made);
  CPDAnnot* wrapped = factory_->FindOrCreateAnnot(0, handle);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(wrapped->GetSubtype(), A("Circle"));
  // A clean flag means that nothing is waiting to redraw the stream. The text comparison then
  // shows that wrapping did not redraw it either.
  EXPECT_FALSE(wrapped->impl().IsAppearanceDirty());
  EXPECT_EQ(Appearance(wrapped), before);
}

}  // namespace
}  // namespace vidadi::types_tests
