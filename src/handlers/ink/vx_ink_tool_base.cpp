/*
 * Turns a press on a page into an eraser run or a pen stroke, and a finished stroke into an Ink
 * comment. DoClick settles at the press whether the stroke continues the last comment, Draw
 * carries that answer in a callback, and Keep acts on it when the stroke ends. The comment made
 * last and the release time of its last stroke link one press to the next.
 */
#include "handlers/ink/vx_ink_tool_base.h"

#include <cmath>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "handlers/ink/ink_eraser.h"
#include "handlers/ink/ink_pen.h"
#include "handlers/tools/creation_page.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// The pen of the tool's stored defaults, its width as the view shows it.
PenStyle PenOf(const CreationPage& page) {
  CAgg defaults;
  AnnotFactory()->GetDefaultProperties(pdf_names::gInk.Get(), kNullAtom, defaults);
  PenStyle pen;
  if (defaults.HasEntryByAtom(property_names::gStrokeColor.Get()))
    pen.colour = defaults.EntryByAtom(property_names::gStrokeColor.Get()).AsColor();
  const double width = defaults.HasEntryByAtom(property_names::gWidth.Get())
                           ? defaults.EntryByAtom(property_names::gWidth.Get()).AsDouble()
                           : 1;
  // One of the two differences is zero when the page is shown in quarter turns, so the sum is the
  // length: a width of 2 at a scale of 1.5 gives 3 + 0 or 0 + 3.
  const DoublePoint a = page.ToDevice({0, 0});
  const DoublePoint b = page.ToDevice({width, 0});
  pen.deviceWidth = std::abs(b.x - a.x) + std::abs(b.y - a.y);
  return pen;
}

}  // namespace

CVXInkToolBase::CVXInkToolBase() {
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddAnnotObserver(this);
}

CVXInkToolBase::~CVXInkToolBase() {
  // The stroke's callback holds a bare pointer to this tool, so a track still running has to end
  // before the tool goes.
  PointerTrack::EndOwnedBy(this);
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveAnnotObserver(this);
}

void CVXInkToolBase::ForgetAnnot(CPDAnnot* annot) {
  if (annot == lastInk_) lastInk_ = nullptr;
}

bool CVXInkToolBase::IsInkContinuation(const CreationPage& page, std::uint64_t eventMs) const {
  if (lastInk_ == nullptr) return false;
  const auto windowMs = static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(kContinuationWindow).count());
  // The first test keeps the unsigned subtraction from wrapping when an event is stamped earlier
  // than the release. The window is cut to whole milliseconds, 1562, so a gap of 1561 joins and
  // one of 1562 starts anew.
  if (eventMs < lastStrokeMs_ || eventMs - lastStrokeMs_ >= windowMs) return false;
  const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(page.pageView()));
  return lastInk_->GetDocument() == doc && lastInk_->GetPageIndex() == page.page();
}

bool CVXInkToolBase::DoClick(const PagePointer& press) {
  // Off the page there is nothing to draw on or erase: the click is the host's.
  if (!press.overPage()) return false;
  const CreationPage page(press);
  if (IsErasing()) {
    StartEraser(press, this);
    return true;
  }
  const bool continuing = IsInkContinuation(page, press.timeMs);
  if (!continuing && PreClick(press)) return true;
  Draw(page, press, continuing);
  return true;
}

void CVXInkToolBase::Draw(const CreationPage& page, const PagePointer& press, bool continuing) {
  const PageViewSpace space(page.pageView(), page.page());
  StartPenStroke(
      press, space, PenOf(page),
      [this, page, continuing](const InkStroke& stroke, std::uint64_t endMs) {
        Keep(page, stroke, endMs, continuing);
      },
      this);
}

void CVXInkToolBase::Keep(const CreationPage& page, const InkStroke& stroke, std::uint64_t endMs,
                          bool continuing) {
  if (stroke.size() < 2) return;  // a click without a move
  // The comment may have been deleted while the stroke was being drawn, which clears lastInk_; the
  // stroke then gets a comment of its own.
  if (continuing && lastInk_ != nullptr) {
    CAgg gestures;
    lastInk_->GetProperty(property_names::gGestures.Get(), gestures);
    InkStrokes strokes = StrokesOf(gestures);
    strokes.push_back(stroke);
    lastInk_->SetProperty(property_names::gGestures.Get(), GesturesOf(strokes),
                          AnnotChange::kRecordAndStamp);
  } else {
    NewAnnot made(pdf_names::gInk.Get(), page.page());
    made.props.EntryByAtom(property_names::gGestures.Get()) = GesturesOf({stroke});
    lastInk_ = CreateAnnot(gHost.verdView->DocOfPageView(page.pageView()), made,
                           AnnotChange::kRecordAndStamp);
  }
  lastStrokeMs_ = endMs;
}

}  // namespace vidadi
