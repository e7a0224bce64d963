// The handler base and the shared handler on a real document, without a
// window: cursors for the parts of a rectangle, the operations offered, the
// flag word and layer, moving, deleting and status.
#include <gtest/gtest.h>

#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "handlers/viewer/annot/annot_handler_lookup.h"
#include "handlers/viewer/annot/vx_annot_handler.h"
#include "model/filter/pd_annot_filter.h"
#include "tests/handlers/viewer/annot/test_square_handler.h"
#include "tests/model/model_fixture.h"
#include "tests/support/live_host.h"
#include "verd_cursors.h"

namespace vidadi {
namespace {

using model_tests::A;
using model_tests::Dict;
using model_tests::Text;
using testing::TestSquareHandler;

TEST(AnnotHandlerCursors, EachPartOfTheRectangleHasItsCursor) {
  struct Case {
    // The numbers are those the host gives for a point: -1 outside, 0 inside, 1 to 4 the corners
    // clockwise from the top left, 5 to 8 the edges clockwise from the top. 9 stands for a number
    // past the end and gets the plain pointer.
    std::int32_t part;
    std::int32_t free;  // the cursor of a handler that resizes freely
    // Pulling an edge changes one side alone and so cannot keep the proportions. Edges therefore
    // lose their resize cursor here, while corners keep theirs.
    std::int32_t kept;  // the cursor of one that keeps its proportions
  };
  constexpr Case kCases[] = {
      {-1, kVerdCursorPointer, kVerdCursorPointer},
      {0, kVerdCursorPointer, kVerdCursorPointer},
      {1, kVerdCursorResizeDiagonal, kVerdCursorResizeDiagonal},
      {2, kVerdCursorResizeAntiDiagonal, kVerdCursorResizeAntiDiagonal},
      {3, kVerdCursorResizeDiagonal, kVerdCursorResizeDiagonal},
      {4, kVerdCursorResizeAntiDiagonal, kVerdCursorResizeAntiDiagonal},
      {5, kVerdCursorResizeVertical, kVerdCursorPointer},
      {6, kVerdCursorResizeHorizontal, kVerdCursorPointer},
      {7, kVerdCursorResizeVertical, kVerdCursorPointer},
      {8, kVerdCursorResizeHorizontal, kVerdCursorPointer},
      {9, kVerdCursorPointer, kVerdCursorPointer},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(CursorForRectPart(c.part, false), c.free) << "part " << c.part;
    EXPECT_EQ(CursorForRectPart(c.part, true), c.kept) << "part " << c.part;
  }
}

TEST(AnnotHandlerCursors, HostNamesThePartUnderAPoint) {
  verdant::testing::LiveHost();
  // Left, top, right and bottom in device pixels, where y grows downwards: (100, 200) is the top
  // left corner.
  const DeviceRect rect{100, 200, 300, 400};
  struct Case {
    double x, y;
    std::int32_t part;
  };
  // The tolerance of 6 works on both sides of the frame. (95, 405) is 5 off on each axis and is
  // still the corner, (103, 300) is 3 inside and still the left edge, but (93, 300) is 7 out and
  // misses.
  constexpr Case kCases[] = {
      {100, 200, 1}, {300, 200, 2},  {300, 400, 3}, {95, 405, 4},   // corners, within 6
      {200, 197, 5}, {304, 300, 6},  {200, 400, 7}, {103, 300, 8},  // edges
      {200, 300, 0},                                                // inside
      {93, 300, -1}, {200, 407, -1},                                // beyond the tolerance
  };
  for (const Case& c : kCases)
    EXPECT_EQ(gHost.verdViewUI->RectPartAtPoint(&rect, 1, c.x, c.y, 6), c.part)
        << c.x << "," << c.y;
  // Mode 0 tells only inside from outside.
  EXPECT_EQ(gHost.verdViewUI->RectPartAtPoint(&rect, 0, 100, 200, 6), 0);
  // The tolerance has no effect in this mode: a point on the corner is inside, and one a single
  // pixel to the left is out.
  EXPECT_EQ(gHost.verdViewUI->RectPartAtPoint(&rect, 0, 99, 200, 6), -1);
  // A missing rectangle is raised as a host error, which is not the same as the -1 of a miss.
  EXPECT_EQ(CatchHostError([] { gHost.verdViewUI->RectPartAtPoint(nullptr, 1, 0, 0, 6); }),
            kErrBadParameter);
}

TEST(DeviceRects, IntersectNeverTurnsInsideOut) {
  const DeviceRect base{0, 0, 10, 10};
  DeviceRect out;
  // With nothing in common the left and top come from the further rectangle, 20 and 20, and the
  // right and bottom would be 10. They are brought up to 20, so the result is empty and not
  // reversed, and the answer is false.
  EXPECT_FALSE(base.Intersect({20, 20, 30, 30}, &out));
  EXPECT_EQ(out, (DeviceRect{20, 20, 20, 20}));
  EXPECT_TRUE(base.Intersect({5, 5, 15, 15}, &out));
  EXPECT_EQ(out, (DeviceRect{5, 5, 10, 10}));
  // The result may be left out when just the answer is wanted.
  EXPECT_TRUE(base.Intersect({-5, 2, 3, 20}, nullptr));
  // A positive inset moves every side inwards, here 2 across and 3 down, so 0 to 10 becomes 2 to 8
  // and 3 to 7. A negative one grows the rectangle.
  EXPECT_EQ(DeviceRect(base).Inset(2, 3), (DeviceRect{2, 3, 8, 7}));
  EXPECT_EQ(DeviceRect(base).Inset(-1, -1), (DeviceRect{-1, -1, 11, 11}));
  // Points on the frame are outside.
  EXPECT_FALSE(base.Contains(0, 5));
  EXPECT_FALSE(base.Contains(5, 10));
  EXPECT_TRUE(base.Contains(0.5, 9.5));
}

TEST(AnnotHandlerIcons, FileNamesForEachSize) {
  EXPECT_EQ(SizedIconName("A_LineDyn_Lg_N.bundle", kIconMedium), "A_LineDyn_Md_N.bundle");
  // The part that names the size is replaced, whichever size it named before. It is mostly two
  // letters, but here it is a pair of pixel measures.
  EXPECT_EQ(SizedIconName("A_LineDyn_Lg_N.bundle", kIconHuge), "A_LineDyn_83x83_N.bundle");
  EXPECT_EQ(SizedIconName("C_DrawingMarkup_Md_N.bundle", kIconLarge),
            "C_DrawingMarkup_Lg_N.bundle");
  // A name without a size part comes back as it is.
  EXPECT_EQ(SizedIconName("plain.png", kIconLarge), "plain.png");
}

TEST(AnnotHandlerTools, CommentingToolsAreNumberedInTheirOrder) {
  verdant::testing::LiveHost();
  // 0 is the code of a real tool, so a caller has to compare with -1 to learn that a name, or the
  // null atom, is not one of these.
  EXPECT_EQ(GetCommentToolCode(A("Hand")), 0);
  EXPECT_EQ(GetCommentToolCode(A("Select")), 1);
  EXPECT_EQ(GetCommentToolCode(A("MeasurePolyline")), 31);
  EXPECT_EQ(GetCommentToolCode(A("Zoom")), -1);
  EXPECT_EQ(GetCommentToolCode(kNullAtom), -1);
  EXPECT_TRUE(IsAnnotToolName(A("FreeTextTypewriter")));
  EXPECT_FALSE(IsAnnotToolName(A("Zoom")));
}

// The handler is held in an optional because a plain member would be made with the fixture, ahead
// of SetUp and so ahead of the factory.
class SharedHandlerTest : public model_tests::ModelTest {
 protected:
  // Made once the factory exists, as the start-up sequence makes handlers.
  void SetUp() override {
    ModelTest::SetUp();
    made_.emplace(false);
  }
  void TearDown() override {
    // The reverse of SetUp: the handler goes while the model it was made on still stands.
    made_.reset();
    ModelTest::TearDown();
  }

  std::optional<TestSquareHandler> made_;
};

TEST_F(SharedHandlerTest, OffersTheFourBaseOperationsOnly) {
  // No annotation, view or data is passed, so the answer has to come from the operation's number
  // alone.
  for (std::int16_t op : {0, 1, 2, 3})
    EXPECT_TRUE(made_->CanPerformOperation(nullptr, nullptr, op, nullptr)) << op;
  for (std::int16_t op : {4, -1, 100})
    EXPECT_FALSE(made_->CanPerformOperation(nullptr, nullptr, op, nullptr)) << op;
}

TEST_F(SharedHandlerTest, FlagWordOfOurCommentsAndOfLockedOnes) {
  CPDAnnot* square = Wrapped();
  ASSERT_NE(square, nullptr);
  const PDAnnot handle = square->GetAnnotHandle();
  EXPECT_EQ(made_->GetAnnotFlags(handle), kAnnotWordOurs | kAnnotWordCanReply);
  const std::uint32_t pdfFlags = gHost.pdModel->AnnotFlags(handle);
  // The bit is added to the flags already there, so the one thing that may change in the handler's
  // word is the locked bit.
  gHost.pdModel->SetAnnotFlags(handle, pdfFlags | 0x200);  // LockedContents
  EXPECT_EQ(made_->GetAnnotFlags(handle), kAnnotWordOurs | kAnnotWordCanReply | kAnnotWordLocked);
}

TEST_F(SharedHandlerTest, FilteredOutCommentsAreLayeredBelowThePage) {
  CPDAnnot* square = Wrapped();
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(made_->GetLayer(square->GetAnnotHandle(), nullptr), Fixed::FromRaw(0x8000));
  AnnotFilter()->HideAll(doc_, nullptr);
  EXPECT_EQ(made_->GetLayer(square->GetAnnotHandle(), nullptr), Fixed::FromInt(-1));
  // The filter is shared through AnnotFilter(), so the hiding is undone here and not left for
  // whatever uses it next.
  AnnotFilter()->ResetDocFilter(doc_);
}

TEST_F(SharedHandlerTest, MoveWritesOnlyWhatChanges) {
  CPDAnnot* square = Created(0);
  ASSERT_NE(square, nullptr);
  // Making the square has recorded events of its own, which would spoil the check that a move to
  // the same page by nothing records none.
  everyAnnot_.events.clear();
  made_->MoveAnnot(*square, 0, 0, 0);
  EXPECT_TRUE(everyAnnot_.events.empty());

  CAgg before;
  square->GetProperty(A("rect"), before);
  const FixedRect was = before.AsFixedRect();
  // The page stays 0, so the rectangle is the one property written. All four sides shift by the
  // same amounts, so the size is kept; in page units -5 is downwards, and top and bottom both drop
  // by 5.
  made_->MoveAnnot(*square, 0, 10, -5);
  ASSERT_FALSE(everyAnnot_.ended.empty());
  EXPECT_TRUE(everyAnnot_.ended.back().HasEntryByAtom(A("rect")));
  EXPECT_FALSE(everyAnnot_.ended.back().HasEntryByAtom(A("page")));
  CAgg after;
  square->GetProperty(A("rect"), after);
  const FixedRect now = after.AsFixedRect();
  EXPECT_EQ(now.left, was.left + Fixed::FromInt(10));
  EXPECT_EQ(now.right, was.right + Fixed::FromInt(10));
  EXPECT_EQ(now.top, was.top - Fixed::FromInt(5));
  EXPECT_EQ(now.bottom, was.bottom - Fixed::FromInt(5));

  // The opposite case: a new page and no offset write the page alone, and the rectangle is left
  // out of the change.
  made_->MoveAnnot(*square, 1, 0, 0);
  EXPECT_TRUE(everyAnnot_.ended.back().HasEntryByAtom(A("page")));
  EXPECT_FALSE(everyAnnot_.ended.back().HasEntryByAtom(A("rect")));
  EXPECT_EQ(square->GetPageIndex(), 1);
}

TEST_F(SharedHandlerTest, DeletingWithoutAPageViewChangesNothing) {
  CPDAnnot* square = Wrapped();
  ASSERT_NE(square, nullptr);
  // True does not mean that something was deleted: without a page view the call succeeds, the same
  // comment object is still found, and no handler is told to forget it.
  EXPECT_TRUE(made_->DeleteAnnot(nullptr, square->GetAnnotHandle()));
  EXPECT_EQ(Wrapped(), square);
  EXPECT_EQ(made_->forgotten, 0);
}

TEST_F(SharedHandlerTest, DeletedCommentsHaveTheirHandlesDroppedWhileTheHandlerLives) {
  {
    // Two handlers are alive in this block and both hear of the deletion, which gives each a count
    // of one. After the block a second deletion reaches the fixture's handler alone and brings it
    // to two.
    TestSquareHandler gone(false);
    Created(0)->Delete(false);
    EXPECT_EQ(gone.forgotten, 1);
  }
  // A handler that is gone is no longer told.
  Created(0)->Delete(false);
  EXPECT_EQ(made_->forgotten, 2);
}

TEST_F(SharedHandlerTest, StatusOfContentsFollowsTheMask) {
  CPDAnnot* square = Created(0);
  ASSERT_NE(square, nullptr);
  const PDAnnot handle = square->GetAnnotHandle();
  EXPECT_EQ(made_->GetStatusFlags(handle, nullptr, 0) & kStatusContents, 0u);
  square->SetProperty(A("contents"), Text("See here"), AnnotChange::kQuiet);
  // A mask of 0 sets no limit and gives the same answer as the mask with all flags. Any other mask
  // lets through just the flags it names, so asking for replies hides the contents.
  EXPECT_EQ(made_->GetStatusFlags(handle, nullptr, 0), kStatusContents);
  EXPECT_EQ(made_->GetStatusFlags(handle, nullptr, kStatusReplies), 0u);
  EXPECT_EQ(made_->GetStatusFlags(handle, nullptr, CVXAnnotAnnotHandler::kAllStatusFlags),
            kStatusContents);
}

}  // namespace
}  // namespace vidadi
