// The shared handler registered with the real host and reached through its
// record in a window: drawing (and not drawing what the filter hides),
// cursors, hit tests, failures turned into the record's answers, the
// assistive texts, the "COMMENTS" entries, and a handler that goes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "comments_table.h"
#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "handlers/viewer/vx_mgr.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/table_registry.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/handlers/viewer/annot/test_square_handler.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"
#include "verd_cursors.h"

namespace vidadi {
namespace {

using testing::TestSquareHandler;
using verdant::testing::ViewerDriver;

/// Counts the clicks and key presses the handler is given; can be told to
/// fail its type answer.
class CountingSquareHandler : public TestSquareHandler {
 public:
  // The record is copied, so what a test reads later does not depend on the caller's record still
  // being there.
  bool DoClick(PDAnnot, VXPageView, const VerdClickRecord* click) override {
    clicks.push_back(*click);
    return true;
  }
  bool DoKeyDown(PDAnnot, VXPageView, std::uint16_t code, std::int16_t) override {
    keys.push_back(code);
    return true;
  }
  // The base's cursors and hits by rectangle part, which these tests are
  // about (the shared handler answers with its handles and hit parts).
  bool AdjustCursor(PDAnnot annot, VXPageView view, const VerdPointRecord* point) override {
    // The class name in the call skips the shared handler's own version and runs the base's
    // directly.
    return CVXAnnotHandler::AdjustCursor(annot, view, point);
  }
  bool PtInAnnot(VXPageView view, PDAnnot annot, double x, double y) override {
    return CVXAnnotHandler::PtInAnnot(view, annot, x, y);
  }
  SXAtom GetType() override {
    // Off at first, so that the handler can give its type while it is being registered; a test
    // turns it on afterwards.
    if (failType) RaiseHostError(kErrGeneral, "raised by the test");
    return TestSquareHandler::GetType();
  }
  std::vector<VerdClickRecord> clicks;
  std::vector<std::uint16_t> keys;
  bool failType = false;
};

// Handlers are locals of the tests and so are gone before the window. Each test makes its own,
// since making one is what registers it with the host.
class AnnotHandlerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    // Whatever opening the document reported is counted out, so the tests can ask for exact
    // numbers of their own.
    failuresAtStart_ = viewer.failures().size();
  }
  /// Failures reported since the test began.
  std::size_t NewFailures() const { return viewer.failures().size() - failuresAtStart_; }

  VXPageView view() { return viewer.canvas().pageView(); }
  /// The sample's square on page 0.
  PDAnnot Square() {
    const PDDoc doc = viewer.window().document()->doc();
    // The page is held just for the lookup and released before the handle is returned, so that no
    // test has to balance an acquire.
    const PDPage page = gHost.pdModel->AcquirePage(doc, 0);
    const PDAnnot handle = gHost.pdModel->PageAnnotAt(page, 0);
    gHost.pdModel->ReleasePage(page);
    return handle;
  }
  // Asked from the host each time, because a test may have changed the annotation's rectangle
  // since the last call.
  DeviceRect SquareRect() {
    DeviceRect rect;
    gHost.verdView->AnnotDeviceRect(view(), Square(), &rect, nullptr);
    return rect;
  }
  QColor CentreColour() {
    const DeviceRect rect = SquareRect();
    return viewer.Grab().pixelColor((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }
  // Gets an entry of the comments table as another plug-in would: the table is imported by name
  // and version, and the entry is a callback from which the procedure has to be taken. The casts
  // check nothing, so Proc must be the type that belongs to the selector.
  template <typename Proc>
  static Proc Selector(CommentsSelector selector) {
    const auto* table = reinterpret_cast<const VerdSelectorTable*>(
        verdant::ImportTable(verdant::InternAtom(kCommentsTableName), kCommentsTableVersion));
    return reinterpret_cast<Proc>(gHost.core->CallbackProc(table->selectors[selector]));
  }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  std::size_t failuresAtStart_ = 0;
};

TEST_F(AnnotHandlerWindowTest, DrawsTheSquareUnlessTheFilterHidesIt) {
  CountingSquareHandler handler;
  // No call registers the handler: once it is made, looking up its type has to find this very
  // object.
  ASSERT_EQ(CVXAnnotHandler::FromType(handler.GetType()), &handler);
  viewer.canvas().viewport()->update();
  const QColor drawn = CentreColour();
  EXPECT_GT(drawn.blue(), 200);
  EXPECT_LT(drawn.red(), 80);

  const PDDoc doc = viewer.window().document()->doc();
  AnnotFilter()->HideAll(doc, nullptr);
  // Hiding comments changes no pixel by itself; the view has to paint again before white can be
  // seen in place of the square.
  viewer.canvas().viewport()->update();
  EXPECT_EQ(CentreColour(), QColor(Qt::white));
  AnnotFilter()->ResetDocFilter(doc);
  EXPECT_EQ(NewFailures(), 0u);
}

TEST_F(AnnotHandlerWindowTest, CursorsAndHitsThroughTheRecord) {
  CountingSquareHandler handler;
  VerdAnnotHandlerRecord* record = handler.Record();
  // Large enough for its edges to be told from its corners.
  const FixedRect large{Fixed::FromInt(100), Fixed::FromInt(400), Fixed::FromInt(300),
                        Fixed::FromInt(200)};
  gHost.pdModel->SetAnnotRect(Square(), &large);
  // Read after the new rectangle is set, because all the points below are worked out from it.
  const DeviceRect rect = SquareRect();
  const auto cursorAt = [&](double x, double y) {
    const VerdPointRecord point{sizeof point, x, y};
    // The calls go through the record's procedures, with the record as their first argument, which
    // is the way the host reaches a handler.
    EXPECT_TRUE(record->AdjustCursor(record, Square(), view(), &point));
    return gHost.verdView->GetCurrentCursor();
  };
  EXPECT_EQ(cursorAt(rect.left, rect.top), gHost.verdView->GetCursor(kVerdCursorResizeDiagonal));
  EXPECT_EQ(cursorAt(rect.right, rect.top),
            gHost.verdView->GetCursor(kVerdCursorResizeAntiDiagonal));
  // The same edge would offer a resize cursor to a handler that resizes freely; with the
  // proportions kept it falls back to the pointer.
  handler.keepsAspect = true;
  EXPECT_EQ(cursorAt(rect.right, (rect.top + rect.bottom) / 2.0),
            gHost.verdView->GetCursor(kVerdCursorPointer));

  const double midX = (rect.left + rect.right) / 2.0;
  const double midY = (rect.top + rect.bottom) / 2.0;
  EXPECT_TRUE(record->PtInAnnot(record, view(), Square(), midX, midY));
  // Points on the frame itself miss, here on the left side and then on the bottom one.
  EXPECT_FALSE(record->PtInAnnot(record, view(), Square(), rect.left, midY));
  EXPECT_FALSE(record->PtInAnnot(record, view(), Square(), midX, rect.bottom));
  const std::uint32_t flags = gHost.pdModel->AnnotFlags(Square());
  gHost.pdModel->SetAnnotFlags(Square(), flags | 0x40);  // ReadOnly
  // The centre hit a moment ago and misses now, so it is the flag and not the place that decides.
  // The old flags are put back for the operations that follow.
  EXPECT_FALSE(record->PtInAnnot(record, view(), Square(), midX, midY));
  gHost.pdModel->SetAnnotFlags(Square(), flags);

  EXPECT_TRUE(record->PerformOperation(record, Square(), view(), kVerdAnnotOpRedraw, nullptr));
  EXPECT_FALSE(record->PerformOperation(record, Square(), view(), 5, nullptr));
  EXPECT_EQ(NewFailures(), 0u);
}

TEST_F(AnnotHandlerWindowTest, AFailureAnswersTheRecordsFailureAndIsShown) {
  CountingSquareHandler handler;
  VerdAnnotHandlerRecord* record = handler.Record();
  handler.failType = true;
  // The error raised in GetType must not come out of the record's procedure. The caller gets the
  // null atom, and the failure is reported once.
  EXPECT_EQ(record->GetType(record), kNullAtom);
  EXPECT_EQ(NewFailures(), 1u);

  // The appearance answer leaves the caller's record alone on a failure.
  VerdAnnotAppearance untouched{{7, 7}, {7, 7}};
  std::uint32_t drawFlags = 0;
  EXPECT_FALSE(record->GetDrawAppearance(
      record, Square(), reinterpret_cast<std::uintptr_t>(&drawFlags), 0, &untouched));
  EXPECT_EQ(untouched.form.word0, 7u);
}

TEST_F(AnnotHandlerWindowTest, AppearanceAndDrawFlagsOfAVisibleSquare) {
  CountingSquareHandler handler;
  VerdAnnotHandlerRecord* record = handler.Record();
  std::uint32_t drawFlags = 0x100;  // a bit of the host's, kept
  VerdAnnotAppearance chosen{};
  ASSERT_TRUE(record->GetDrawAppearance(record, Square(),
                                        reinterpret_cast<std::uintptr_t>(&drawFlags),
                                        reinterpret_cast<std::uintptr_t>(view()), &chosen));
  EXPECT_EQ(gHost.zil->ObjectType(chosen.form), kZilStream);
  EXPECT_EQ(gHost.zil->ObjectType(chosen.overlay), kZilNull);
  // The handler adds its bit to the caller's flags and does not replace them, so the host's bit is
  // still set beside it.
  EXPECT_EQ(drawFlags, 0x100u | kVerdDrawChosen);
}

TEST_F(AnnotHandlerWindowTest, AssistiveTextOfAnAnnotationTheModelCannotFind) {
  CountingSquareHandler handler;
  VerdAnnotHandlerRecord* record = handler.Record();
  CHostText text;
  // Old text is put in before each call, so that an answer which leaves the text alone cannot pass
  // for one that sets or empties it.
  text.SetCString("stale", HostTextForm::kPDFText);
  // A pop-up of nothing: the factory finds no comment for it.
  const PDPage page = gHost.pdModel->AcquirePage(viewer.window().document()->doc(), 0);
  const FixedRect where{Fixed::FromInt(50), Fixed::FromInt(90), Fixed::FromInt(90),
                        Fixed::FromInt(50)};
  const PDAnnot lonely = gHost.pdModel->CreateAnnot(page, verdant::InternAtom("Popup"), &where);
  gHost.pdModel->ReleasePage(page);
  ASSERT_TRUE(record->AccessibleText(record, lonely, 0, 0, text.get()));
  EXPECT_EQ(text.Compare(CHostText("Unknown comment", HostTextForm::kUnicode, kUnicodeUTF8)), 0);
  for (std::uint8_t kind : {1, 2}) {
    text.SetCString("stale", HostTextForm::kPDFText);
    ASSERT_TRUE(record->AccessibleText(record, lonely, 0, kind, text.get()));
    EXPECT_TRUE(text.IsEmpty()) << int(kind);
  }
}

TEST_F(AnnotHandlerWindowTest, CommentsEntriesReachTheHandlerOfARealAnnotation) {
  CountingSquareHandler handler;
  const auto doClick = Selector<CommentsDoClickProc>(kCommentsDoClick);
  const auto toolCode = Selector<CommentsGetActiveToolCodeProc>(kCommentsGetActiveToolCode);
  const auto dispatch = Selector<CommentsDispatchDriverProc>(kCommentsDispatchDriver);

  // The handler is found from the annotation, so the name may be null. The loose arguments have to
  // arrive as the fields of one click record.
  ASSERT_TRUE(doClick(kNullAtom, Square(), view(), 12, 34, kVerdModifierShift, 2));
  ASSERT_EQ(handler.clicks.size(), 1u);
  EXPECT_EQ(handler.clicks[0].x, 12);
  EXPECT_EQ(handler.clicks[0].y, 34);
  EXPECT_EQ(handler.clicks[0].modifiers, kVerdModifierShift);
  EXPECT_EQ(handler.clicks[0].clickCount, 2);
  // No annotation and no tool of ours active: nobody takes it.
  EXPECT_FALSE(doClick(kNullAtom, nullptr, view(), 1, 1, 0, 1));
  EXPECT_EQ(toolCode(), -1);

  // Key events go only to a registered driver's kind of data.
  const SXAtom key = verdant::InternAtom("TestDriverData");
  // The key is not registered yet, so the event is refused although the annotation has a handler
  // that would take it.
  EXPECT_FALSE(dispatch(key, Square(), reinterpret_cast<std::uintptr_t>(view()), 'a', 0));
  // An empty table is enough, because what counts here is that the key is registered.
  const AnnotDriverTable driver{};
  const auto registerDriver =
      Selector<CommentsRegisterAnnotDriverProc>(kCommentsRegisterAnnotDriver);
  const auto unregisterDriver =
      Selector<CommentsUnregisterAnnotDriverProc>(kCommentsUnregisterAnnotDriver);
  registerDriver(key, &driver);
  EXPECT_TRUE(dispatch(key, Square(), reinterpret_cast<std::uintptr_t>(view()), 'a', 0));
  // Withdrawn before the test ends, since the table is a local and must not stay registered after
  // it is gone.
  unregisterDriver(key);
  // One key for two dispatches: the refused one never got as far as the handler.
  EXPECT_EQ(handler.keys, std::vector<std::uint16_t>{'a'});
}

TEST_F(AnnotHandlerWindowTest, ACommentWithTextShowsItsStatusIconBesideIt) {
  CountingSquareHandler handler;
  VerdAnnotHandlerRecord* record = handler.Record();
  const auto viewBox = [&] {
    DeviceRect box;
    record->GetViewBBox(record, view(), Square(), &box);
    return box;
  };
  // Measured before the comment has any text, as the box to compare the marked one with.
  const DeviceRect plain = viewBox();
  CPDAnnot* square = AnnotFactory()->FindOrCreateAnnot(0, Square());
  ASSERT_NE(square, nullptr);
  CAgg contents(CHostText("Look here", HostTextForm::kUnicode, kUnicodeUTF8));
  square->SetProperty(gHost.core->InternAtom("contents"), contents, AnnotChange::kQuiet);
  const DeviceRect marked = viewBox();
  // Device y grows downwards, so the box grows by 12 to the right and by 10 upwards, while its
  // left and bottom stay.
  EXPECT_EQ(marked.right, plain.right + 12);
  EXPECT_EQ(marked.top, plain.top - 10);
  EXPECT_EQ(marked.left, plain.left);
  EXPECT_EQ(marked.bottom, plain.bottom);

  // Drawn in the cell right of the comment's top right corner.
  viewer.canvas().viewport()->update();
  const DeviceRect rect = SquareRect();
  const QImage shown = viewer.Grab();
  // The cell is 12 by 12 and reaches 2 pixels below the top of the square: with the right side at
  // 100 and the top at 50 it covers x 100 to 111 and y 40 to 51. One pixel that is not white is
  // enough, so the test does not depend on the icon's looks.
  bool inked = false;
  for (int x = rect.right; x < rect.right + 12; ++x)
    for (int y = rect.top - 10; y < rect.top + 2; ++y)
      inked = inked || shown.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_TRUE(inked);

  CVXPrefMgr::Instance().SetValue("showMarkupModifiers", CAgg(false));
  // The text is still there, so it is the preference that takes the icon's room away again.
  EXPECT_EQ(viewBox(), plain);
  // The preferences are a single shared instance, so the value is set back for the tests that
  // follow.
  CVXPrefMgr::Instance().SetValue("showMarkupModifiers", CAgg(true));
  EXPECT_EQ(NewFailures(), 0u);
}

TEST_F(AnnotHandlerWindowTest, AHandlerThatGoesIsWithdrawnFromTheHost) {
  const SXAtom square = gHost.pdModel->VidadIubtype(Square());
  // Declared outside the block so that the address outlives the handler. It is then used just to
  // look the handler up, not to read the record.
  const VerdAnnotHandlerRecord* record = nullptr;
  {
    CountingSquareHandler handler;
    record = handler.Record();
    ASSERT_EQ(gHost.verdView->AnnotHandlerOfType(square), record);
  }
  EXPECT_EQ(gHost.verdView->AnnotHandlerOfType(square), nullptr);
  // Both sides have to let go: the host has no handler for the type any more, and the manager no
  // longer knows the record.
  EXPECT_EQ(CVXMgr::Instance()->FindAnnotHandler(record), nullptr);
  // The host draws the square itself again, reaching no freed record.
  viewer.canvas().viewport()->update();
  EXPECT_GT(CentreColour().blue(), 200);
  EXPECT_EQ(NewFailures(), 0u);
}

}  // namespace
}  // namespace vidadi
