#include "features/redaction/vx_redact_tool.h"

#include <algorithm>
#include <cmath>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "features/redaction/redaction_batch.h"
#include "features/redaction/redaction_object_marks.h"
#include "features/redaction/redaction_text_marks.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

// What a new mark copies from the stored defaults.
constexpr const char* kCopiedDefaults[] = {
    "fillColor", "overlayText", "KVRX_OverlayCode", "textFont",
    "textSize",  "textColor",   "alignment",        "repeat",
};

VerdCursor AreaCursor() { return gHost.verdView->GetCursor(kVerdCursorCrosshair); }

}  // namespace

void FillNewRedactionMark(NewAnnot& mark) {
  mark.type = pdf_names::gRedact.Get();
  CAgg& props = mark.props;
  props.AsAtomDict();
  CAgg defaults;
  if (CPDAnnotFactory* factory = AnnotFactory())
    factory->GetDefaultProperties(pdf_names::gRedact.Get(), kNullAtom, defaults);
  if (defaults.GetKind() != kAggAtomDict) return;
  for (const char* name : kCopiedDefaults) {
    const SXAtom key = gHost.core->InternAtom(name);
    if (defaults.HasEntryByAtom(key)) props.EntryByAtom(key) = defaults.EntryByAtom(key);
  }
}

CVXRedactTool::CVXRedactTool()
    : creator_([this](const CreationPage& page, const DoublePoint& start,
                      const DoublePoint& end) { Complete(page, start, end); },
               // No cursor of the creator's own: AdjustCursor sets it, and host
               // cursors are asked for only once there is a screen for them.
               [] {}, PointConstraint::kInsidePage, nullptr) {
  creator_.SetPreview(
      [](CContentStreamWriter& writer, const DoublePoint& start, const DoublePoint& current) {
        writer.SetStrokeRGB(Fixed::FromInt(1), Fixed::FromInt(0), Fixed::FromInt(0));
        writer.Rect(std::min(start.x, current.x), std::min(start.y, current.y),
                    std::abs(current.x - start.x), std::abs(current.y - start.y));
        writer.Stroke();
      });
  CVXAnnotTool::Register();
}

bool CVXRedactTool::TextMode(VXPageView pageView, double x, double y, std::int16_t held) {
  if ((held & kTextModeKey) != 0) return true;
  if ((held & kAreaModeKey) != 0) return false;
  return pageView != nullptr && gHost.verdView->PointIsOverText(pageView, x, y);
}

bool CVXRedactTool::AdjustCursor(VXPageView pageView, double x, double y) {
  const VerdCursor cursor = TextMode(pageView, x, y, gHost.verdView->ModifierKeys())
                                ? gHost.verdView->GetCursor(kVerdCursorTextMarkup)
                                : AreaCursor();
  if (cursor != nullptr) gHost.verdView->SetCursor(cursor);
  return true;
}

bool CVXRedactTool::DoClick(const PagePointer& press) {
  if (PreClick(press)) return true;
  if (press.pageView == nullptr) return false;
  if (!press.overPage()) return true;  // between pages
  if (TextMode(press.pageView, press.device.x, press.device.y, press.modifiers)) {
    const bool extend = (press.modifiers & kExtendKey) != 0;
    const VXDoc doc = gHost.verdView->DocOfPageView(press.pageView);
    // The press starts a selection that follows the pointer until release;
    // the marks are made from it then.
    if (gHost.verdView->StartTextSelectionAt(press.pageView, press.device.x, press.device.y,
                                             press.clicks, extend))
      ReleaseTrack::Start(
          press.pageView, [this, doc] { MarkSelectedTextForRedaction(*this, doc); }, this);
    return true;
  }
  if (press.clicks > 1) {
    MarkObjectAtPoint(*this, press.pageView, press.device.x, press.device.y);
    return true;
  }
  pressed_ = {press.device.x, press.device.y};
  pressedMs_ = press.timeMs;
  creator_.Begin(press);
  return true;
}

void CVXRedactTool::Complete(const CreationPage& page, const DoublePoint& start,
                             const DoublePoint& end) {
  const FixedRect rect{
      FixedFromDouble(std::min(start.x, end.x)), FixedFromDouble(std::max(start.y, end.y)),
      FixedFromDouble(std::max(start.x, end.x)), FixedFromDouble(std::min(start.y, end.y))};
  if ((rect.right.raw - rect.left.raw) <= Fixed::kOne ||
      (rect.top.raw - rect.bottom.raw) <= Fixed::kOne) {
    // Two clicks in one place span nothing; quick enough, they are a
    // double click. The second press may come a whole interval after the
    // first, and its release a little later still; both by the events'
    // own time stamps.
    const auto interval = static_cast<std::uint64_t>(gHost.verdViewUI->DoubleClickInterval());
    const std::uint64_t now = creator_.eventTimeMs();
    if (now >= pressedMs_ && now - pressedMs_ <= 2 * interval)
      MarkObjectAtPoint(*this, page.pageView(), pressed_.x, pressed_.y);
    return;
  }
  MarkArea(gHost.verdView->DocOfPageView(page.pageView()), rect, page.page());
}

CPDAnnot* CVXRedactTool::MarkArea(VXDoc doc, const FixedRect& rect, std::int32_t page) {
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  FixedRect box{};
  {
    const ScopedPDPage held(gHost.pdModel->AcquirePage(pdDoc, page));
    gHost.pdModel->GetPageBox(held.get(), &box);
  }
  const FixedRect clipped{std::max(rect.left, box.left), std::min(rect.top, box.top),
                          std::min(rect.right, box.right), std::max(rect.bottom, box.bottom)};
  if (clipped.right.raw <= clipped.left.raw || clipped.top.raw <= clipped.bottom.raw)
    return nullptr;
  return MarkShape(doc, page, {}, clipped);
}

CPDAnnot* CVXRedactTool::MarkShape(VXDoc doc, std::int32_t page,
                                   const std::vector<FixedQuad>& quads, const FixedRect& rect) {
  NewAnnot made(pdf_names::gRedact.Get(), page);
  FillNewRedactionMark(made);
  const RedactionBatch batch(gHost.verdView->PDDocOfDoc(doc));
  CPDAnnot* mark = CreateAnnot(doc, made, AnnotChange::kRecordAndStamp);
  if (mark == nullptr) return nullptr;
  CAgg list;
  CAggArray& array = list.AsArray();
  for (const FixedQuad& quad : quads) array.PushBack(CAgg(quad));
  mark->SetProperty(property_names::gQuads.Get(), list, AnnotChange::kRecordAndStamp);
  mark->SetProperty(property_names::gRect.Get(), CAgg(rect), AnnotChange::kRecordAndStamp);
  return mark;
}

}  // namespace vidadi
