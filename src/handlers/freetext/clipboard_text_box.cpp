/*
 * Turns text pasted from the clipboard into a FreeText annotation. The host calls PasteProc, which
 * leads to PasteTextAsFreeText: it asks whether the document takes the box, finds the visible area
 * of the current page, centres a square box there and hands the filled properties to
 * CreateNewAnnot. The host can only call in between InstallClipboardTextPaste and
 * RemoveClipboardTextPaste, and nothing but the wrapped callback is kept from one paste to the
 * next.
 */
#include "handlers/freetext/clipboard_text_box.h"

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string_utf8.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/annot_creation.h"
#include "model/new_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

// A pasted text box starts this size, in points.
constexpr double kBoxSide = 100;

// Null text is stopped here, before it could be made into a string_view; empty text is turned down
// by PasteTextAsFreeText. Both end as false.
bool PasteProc(VXPageView pageView, const char* text, void*) {
  // False hands the paste back to the host, which pastes it its own way.
  return Guarded(false, WarnOnError("paste the text as a text box", ""),
                 [&] { return text != nullptr && PasteTextAsFreeText(pageView, text) != nullptr; });
}

}  // namespace

FixedRect VisiblePageArea(VXPageView pageView, std::int32_t page) {
  const VerdViewTable& view = *gHost.verdView.table;
  DeviceRect aperture{};
  view.PageViewAperture(pageView, &aperture);
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
  // Two opposite corners are enough, but in page space they may come out in either order, so the
  // min and max below sort them.
  view.DevicePointToPage(pageView, page, aperture.left, aperture.top, &x0, &y0);
  view.DevicePointToPage(pageView, page, aperture.right, aperture.bottom, &x1, &y1);
  const PDDoc doc = view.PDDocOfDoc(view.DocOfPageView(pageView));
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  FixedRect crop{};
  gHost.pdModel->GetCropBox(held.get(), &crop);
  const double cropLeft = std::min(crop.left.ToDouble(), crop.right.ToDouble());
  const double cropRight = std::max(crop.left.ToDouble(), crop.right.ToDouble());
  const double cropBottom = std::min(crop.top.ToDouble(), crop.bottom.ToDouble());
  const double cropTop = std::max(crop.top.ToDouble(), crop.bottom.ToDouble());
  // The overlap of view and crop box: a view from x 200 to 900 over a crop box from 0 to 612 gives
  // 200 to 612.
  double left = std::max(std::min(x0, x1), cropLeft);
  double right = std::min(std::max(x0, x1), cropRight);
  double bottom = std::max(std::min(y0, y1), cropBottom);
  double top = std::min(std::max(y0, y1), cropTop);
  // A view that shows none of the page: its middle then.
  if (left > right) {
    left = cropLeft;
    right = cropRight;
  }
  // Each axis falls back by itself, so a view beside the page but level with it keeps its visible
  // height and takes the crop box's full width.
  if (bottom > top) {
    bottom = cropBottom;
    top = cropTop;
  }
  return FixedRect{Fixed::FromDouble(left), Fixed::FromDouble(top), Fixed::FromDouble(right),
                   Fixed::FromDouble(bottom)};
}

// For an area of 0 to 612 by 0 to 792 and a 100 by 100 box, left is 256 and bottom 346, so the box
// runs to 356 and 446. A box larger than the area sticks out equally on both sides.
FixedRect BoxCentredIn(const FixedRect& area, double width, double height) {
  const double left = (area.left.ToDouble() + area.right.ToDouble() - width) / 2;
  const double bottom = (area.top.ToDouble() + area.bottom.ToDouble() - height) / 2;
  return FixedRect{Fixed::FromDouble(left), Fixed::FromDouble(bottom + height),
                   Fixed::FromDouble(left + width), Fixed::FromDouble(bottom)};
}

bool CanPasteTextAsFreeText(VXPageView pageView) {
  const VerdViewTable& view = *gHost.verdView.table;
  const VXDoc doc = view.DocOfPageView(pageView);
  const PDDoc pd = view.PDDocOfDoc(doc);
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  if (pd == nullptr || collab == nullptr ||
      !collab->CanPerformOperationOnAnnot(pd, AnnotOperation::kModify, nullptr))
    return false;
  // Without the gHost.xfa table no document counts as dynamic, and the paste is allowed.
  return !gHost.xfa || !gHost.xfa->IsDynamicDocument(pd);
}

CPDAnnot* PasteTextAsFreeText(VXPageView pageView, std::string_view text) {
  if (text.empty() || !CanPasteTextAsFreeText(pageView)) return nullptr;
  const VerdViewTable& view = *gHost.verdView.table;
  const std::int32_t page = view.PageViewPageNumber(pageView);
  if (page < 0) return nullptr;
  NewAnnot made(pdf_names::gFreeText.Get(), page);
  CAgg& props = made.props;
  props.EntryByAtom(property_names::gRect.Get()) =
      CAgg(BoxCentredIn(VisiblePageArea(pageView, page), kBoxSide, kBoxSide));
  // Owns the converted string until the function returns, so the handle put in props stays valid
  // through CreateNewAnnot.
  const CTextStringPtr contents = CommentTextFromUtf8(text);
  props.EntryByAtom(property_names::gContents.Get()) = CAgg(contents.get());
  return CreateNewAnnot(view.DocOfPageView(pageView), made, AnnotChange::kRecordAndStamp, nullptr);
}

void InstallClipboardTextPaste() {
  // Wrapped on the first call only; installing again after a removal hands over the same callback.
  static const VerdCallback paste =
      gHost.core->WrapCallback(gHost.extension, ToVerdProc(&PasteProc));
  gHost.verdView->SetClipboardTextPaste(paste, nullptr);
}

void RemoveClipboardTextPaste() { gHost.verdView->SetClipboardTextPaste(nullptr, nullptr); }

}  // namespace vidadi
