/*
 * Erases Ink strokes segment by segment as the pointer moves. StartEraser builds a track that
 * copies the strokes of the page's modifiable Ink comments into memory, erases at the press and
 * then follows the pointer. At each point ErasePassAt is repeated until it finds nothing, cutting
 * the copies, while EraseFeedback redraws the white lines. Only a release after at least one cut
 * reaches WriteChanges, which puts the changed comments back in one batch; a cancelled or dropped
 * track writes nothing.
 */
#include "handlers/ink/ink_eraser.h"

#include <cmath>

#include "core/agg/agg.h"
#include "core/geometry/fixed_distances.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/pointer_track.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/pageview/page_view_space.h"

namespace vidadi {

namespace {

/// How far from a stroke the pointer still erases, in device units.
constexpr double kReachDevice = 10;
/// The white cover is this much wider than the pen.
constexpr double kCoverFactor = 1.75;

// Sorts each pair of edges first, so a rectangle stored with swapped edges still works. The grown
// border itself counts as outside: with a left edge of 10 and a growth of 2, x = 8 fails and x =
// 8.5 passes.
bool StrictlyInside(const FixedRect& rect, const FixedPoint& p, Fixed grow) {
  const Fixed left = std::min(rect.left, rect.right) - grow;
  const Fixed right = std::max(rect.left, rect.right) + grow;
  const Fixed bottom = std::min(rect.top, rect.bottom) - grow;
  const Fixed top = std::max(rect.top, rect.bottom) + grow;
  return p.x > left && p.x < right && p.y > bottom && p.y < top;
}

/// The white lines over what was cut so far, drawn anew at each cut: the
/// page view's overlay keeps only the last drawing.
class EraseFeedback {
 public:
  EraseFeedback(VXPageView pageView, const PageViewSpace& space, double pagePerDevice)
      : pageView_(pageView), space_(space), pagePerDevice_(pagePerDevice) {}
  ~EraseFeedback() {
    // A destructor must not raise; the host drops it with its view or document.
    Guarded(false, WarnOnError("clear the eraser's trace", ""), [&] {
      gHost.verdView->ClearOverlay(pageView_);
      return true;
    });
  }
  EraseFeedback(const EraseFeedback&) = delete;
  EraseFeedback& operator=(const EraseFeedback&) = delete;

  void Add(const ErasedSegment& segment) {
    // Stored before the port is checked, so a cut that could not be drawn now appears with the
    // next one.
    cut_.push_back(segment);
    const StPagePort port(pageView_);
    if (port.get() == nullptr) return;
    for (const ErasedSegment& each : cut_) {
      // Dividing by page units per device unit turns the pen width into pixels: width 2 at 0.5
      // page units per pixel is 4 pixels, and the cover is 7.
      const double width = std::ceil(each.width.ToDouble() / pagePerDevice_ * kCoverFactor);
      gHost.verdView->PortSetPen(port.get(), 1, 1, 1, width, 0);
      DoublePoint a, b;
      DoublePointFromFixedPoint(a, each.from);
      DoublePointFromFixedPoint(b, each.to);
      a = space_.ToDevice(a);
      b = space_.ToDevice(b);
      gHost.verdView->PortDrawLine(port.get(), a.x, a.y, b.x, b.y);
    }
  }

 private:
  VXPageView pageView_;
  PageViewSpace space_;
  double pagePerDevice_;
  std::vector<ErasedSegment> cut_;
};

void WriteChanges(PDDoc doc, std::vector<EraseTarget>& targets) {
  CPDAnnotFactory* factory = AnnotFactory();
  factory->BeginBatch(doc);
  // A host error is held here until EndBatch has run, so that a failed write does not leave the
  // batch open; Reraise then passes it on.
  const std::int32_t error = CatchHostError([&] {
    for (EraseTarget& target : targets) {
      if (!target.changed) continue;
      if (target.strokes.empty())
        target.annot->Delete(true);  // nothing left to show
      else
        target.annot->SetProperty(property_names::gGestures.Get(), GesturesOf(target.strokes),
                                  AnnotChange::kRecordAndStamp);
    }
  });
  factory->EndBatch(doc, nullptr, nullptr, false);
  Reraise(error);
}

}  // namespace

// Makes at most one cut per call, because CutSegment may remove or insert strokes and so
// invalidates `s`, `k` and `stroke`. The caller repeats the call to find further segments.
std::optional<ErasedSegment> ErasePassAt(std::vector<EraseTarget>& targets, const FixedPoint& at,
                                         Fixed tolerance) {
  for (EraseTarget& target : targets) {
    if (!StrictlyInside(target.rect, at, tolerance)) continue;
    // Width 4 with tolerance 5 gives a reach of 7: a segment 6.9 away is cut, one exactly 7 away
    // is not.
    const Fixed reach = Fixed::FromRaw(target.width.raw / 2) + tolerance;
    for (std::size_t s = 0; s < target.strokes.size(); ++s) {
      const InkStroke& stroke = target.strokes[s];
      // Starting at 1 pairs each point with the one before it; a stroke of a single point has no
      // segment and is never cut.
      for (std::size_t k = 1; k < stroke.size(); ++k) {
        FixedPoint nearest{};
        if (FixedNearestPointOnSegment(stroke[k - 1], stroke[k], at, nearest) >= reach) continue;
        // Copied before the cut, since CutSegment changes the vectors these points live in.
        const ErasedSegment cut{stroke[k - 1], stroke[k], target.width};
        target.changed = true;
        CutSegment(target.strokes, s, k);
        return cut;
      }
    }
  }
  return std::nullopt;
}

std::vector<EraseTarget> CollectEraseTargets(PDDoc doc, std::int32_t page) {
  std::vector<EraseTarget> targets;
  CPDAnnotFactory* factory = AnnotFactory();
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  // Keeps the page acquired while its annotations are walked by index.
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  const std::int32_t count = gHost.pdModel->PageAnnotCount(held.get());
  for (std::int32_t i = 0; i < count; ++i) {
    const PDAnnot handle = gHost.pdModel->PageAnnotAt(held.get(), i);
    if (gHost.pdModel->VidadIubtype(handle) != pdf_names::gInk.Get()) continue;
    CPDAnnot* annot = factory->FindOrCreateAnnot(page, handle);
    if (annot == nullptr) continue;
    if (collab != nullptr &&
        !collab->CanPerformOperationOnAnnot(doc, AnnotOperation::kModify, annot))
      continue;
    EraseTarget target;
    target.annot = annot;
    CAgg width, rect, gestures;
    annot->GetProperty(property_names::gWidth.Get(), width);
    annot->GetProperty(property_names::gRect.Get(), rect);
    annot->GetProperty(property_names::gGestures.Get(), gestures);
    target.width = Fixed::FromDouble(width.AsDouble());
    target.rect = rect.AsFixedRect();
    // These are copies of the points, so cuts stay in the target until WriteChanges stores them.
    target.strokes = StrokesOf(gestures);
    targets.push_back(std::move(target));
  }
  return targets;
}

namespace {

/// The erase as the page view's events come: at each point the passes cut
/// until nothing more is cut there; the release writes every cut as one
/// change, Escape throws them all away.
class EraserTrack : public PointerTrack {
 public:
  EraserTrack(VXPageView pageView, std::int32_t page, const PageViewSpace& space,
              double pagePerDevice)
      : pageView_(pageView),
        doc_(gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(pageView))),
        targets_(CollectEraseTargets(doc_, page)),
        space_(space),
        tolerance_(Fixed::FromDouble(std::abs(kReachDevice * pagePerDevice))),
        feedback_(pageView, space, pagePerDevice) {}

  /// Erases what lies under a device point.
  void EraseAt(const DoublePoint& device) {
    const FixedPoint at = FixedPointFromDoublePoint(space_.ToPage(device));
    // Each pass takes one segment away, even when it splits a stroke in two, so the loop must end.
    while (const std::optional<ErasedSegment> cut = ErasePassAt(targets_, at, tolerance_)) {
      erased_ = true;
      feedback_.Add(*cut);
    }
  }

  // Returning true keeps the track going and false ends it.
  bool OnPointer(PointerKind kind, const PagePointer& at) override {
    if (kind == PointerKind::kCancel) {
      gHost.verdView->InvalidatePageViewRect(pageView_, nullptr);
      return false;  // the targets go, and every cut with them
    }
    if (kind != PointerKind::kMove && kind != PointerKind::kRelease) return true;
    // The release point erases too, before anything is written.
    EraseAt(at.device);
    if (kind == PointerKind::kMove) return true;
    // Without a cut no batch is opened.
    if (erased_) WriteChanges(doc_, targets_);
    return false;
  }

  void OnDropped() override { gHost.verdView->InvalidatePageViewRect(pageView_, nullptr); }

 private:
  VXPageView pageView_;
  // Members are initialized in the order declared here: `targets_` is collected from `doc_`, so
  // `doc_` must stay above it.
  PDDoc doc_;
  std::vector<EraseTarget> targets_;
  PageViewSpace space_;
  Fixed tolerance_;
  EraseFeedback feedback_;
  bool erased_ = false;
};

}  // namespace

void StartEraser(const PagePointer& press, const void* owner) {
  const PageViewSpace space(press.pageView, press.page);
  // Page units per device unit, whichever way the page is turned.
  const double pagePerDevice = space.ToPage({1, 0}).DistanceTo(space.ToPage({0, 0}));
  auto track = std::make_unique<EraserTrack>(press.pageView, press.page, space, pagePerDevice);
  // Erasing at the press lets a click without any move cut as well.
  track->EraseAt(press.device);
  PointerTrack::Start(press.pageView, std::move(track), owner);
}

}  // namespace vidadi
