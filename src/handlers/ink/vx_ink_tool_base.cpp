#include "handlers/ink/vx_ink_tool_base.h"

#include <cmath>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "handlers/ink/ink_eraser.h"
#include "handlers/ink/ink_pen.h"
#include "handlers/tools/creation_page.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

CachedAtom gInk("Ink");
CachedAtom gGestures("gestures");
CachedAtom gPage("page");
CachedAtom gType("type");
CachedAtom gWidth("width");
CachedAtom gStrokeColor("strokeColor");

/// The pen of the tool's stored defaults, its width as the view shows it.
PenStyle PenOf(const CreationPage& page) {
  CAgg defaults;
  AnnotFactory()->GetDefaultProperties(gInk.Get(), kNullAtom, defaults);
  PenStyle pen;
  if (defaults.HasEntryByAtom(gStrokeColor.Get()))
    pen.colour = defaults.EntryByAtom(gStrokeColor.Get()).AsColor();
  const double width =
      defaults.HasEntryByAtom(gWidth.Get()) ? defaults.EntryByAtom(gWidth.Get()).AsDouble() : 1;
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
  if (eventMs < lastStrokeMs_ || eventMs - lastStrokeMs_ >= windowMs) return false;
  const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(page.pageView()));
  return lastInk_->GetDocument() == doc && lastInk_->GetPageIndex() == page.page();
}

bool CVXInkToolBase::DoClick(VXPageView pageView, double x, double y, std::int16_t flags,
                             std::int16_t clickCount) {
  const PagePointer press = PressAt(pageView, x, y, flags, clickCount);
  // Off the page there is nothing to draw on or erase: the click is the host's.
  if (!press.overPage()) return false;
  const CreationPage page(press);
  if (IsErasing()) {
    StartEraser(press, this);
    return true;
  }
  const bool continuing = IsInkContinuation(page, press.timeMs);
  if (!continuing && PreClick(pageView, x, y, flags, clickCount)) return true;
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
  if (continuing && lastInk_ != nullptr) {
    CAgg gestures;
    lastInk_->GetProperty(gGestures.Get(), gestures);
    InkStrokes strokes = StrokesOf(gestures);
    strokes.push_back(stroke);
    lastInk_->SetProperty(gGestures.Get(), GesturesOf(strokes), AnnotChange::kRecordAndStamp);
  } else {
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(gGestures.Get()) = GesturesOf({stroke});
    props.EntryByAtom(gPage.Get()) = CAgg(page.page());
    props.EntryByAtom(gType.Get()) = CAgg(gInk.Get());
    lastInk_ = CreateAnnotWithProps(gHost.verdView->DocOfPageView(page.pageView()), props,
                                    AnnotChange::kRecordAndStamp);
  }
  lastStrokeMs_ = endMs;
}

}  // namespace vidadi
