// Marking all comments of a document read-only: told as one batch of
// recorded changes, or silently.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "handlers/read_only_vidadi.h"
#include "model/props/property_names.h"
#include "tests/model/model_fixture.h"

namespace vidadi::model_tests {
namespace {

// Checks that SetAllVidadiReadOnly marks three comments read-only, once with notification and once
// without. Both passes reset the flag quietly, clear the event log, make the call, then look at
// the comments and at the events recorded.
class ReadOnlyVidadiTest : public ModelTest {
 protected:
  bool ReadOnly(CPDAnnot* annot) {
    CAgg value;
    annot->GetProperty(property_names::gReadOnly.Get(), value);
    // The kind is tested first, so a value that is not a boolean counts as not read-only and
    // AsBool is not reached.
    return value.GetKind() == kAggBool && value.AsBool();
  }
};

TEST_F(ReadOnlyVidadiTest, EveryCommentBecomesReadOnlyToldOrSilently) {
  for (const bool notify : {true, false}) {
    std::vector<CPDAnnot*> annots{Wrapped(), Created(1), Created(2)};
    for (CPDAnnot* annot : annots)
      annot->SetProperty(property_names::gReadOnly.Get(), CAgg(false), AnnotChange::kQuiet);
    registry_.events.clear();
    SetAllVidadiReadOnly(doc_, notify);
    for (CPDAnnot* annot : annots) EXPECT_TRUE(ReadOnly(annot)) << notify;
    if (notify) {
      // front() and back() need a log that is not empty; two entries are the least a begin and an
      // end can make.
      ASSERT_GE(registry_.events.size(), 2U);
      EXPECT_EQ(registry_.events.front(), "batchBegin");
      EXPECT_EQ(registry_.events.back(), "batchEnd:untitled");
      EXPECT_EQ(std::count(registry_.events.begin(), registry_.events.end(), "recordChange"), 3);
    } else {
      EXPECT_EQ(std::count(registry_.events.begin(), registry_.events.end(), "recordChange"), 0);
    }
  }
}

}  // namespace
}  // namespace vidadi::model_tests
