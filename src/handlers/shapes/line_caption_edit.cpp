/*
 * Runs the typing of a line's caption from the permission check to the write-back.
 * BeginCaptionEdit ends an edit the holder still keeps, fills the start record of a new manager,
 * and hands that manager to the holder before starting it. EndEdit later writes the text or drops
 * it, selects the line again and calls the callback that empties the holder. That callback refers
 * to the holder itself, so the holder must outlive the edit.
 */
#include "handlers/shapes/line_caption_edit.h"

#include <memory>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/review/comment_access.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/viewer/drag/click_dispatch.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

// The PDF annotation flag that keeps the contents from being changed.
constexpr std::uint32_t kLockedContents = 1u << 9;
constexpr char kDefaultFont[] = "Helvetica";

// Either flag refuses the edit whatever the review would say. With no comment access present, the
// flags alone decide.
bool MayEdit(CPDAnnot& annot) {
  const std::uint32_t flags = gHost.pdModel->AnnotFlags(annot.GetAnnotHandle());
  if ((flags & kPDAnnotReadOnly) != 0 || (flags & kLockedContents) != 0) return false;
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return collab == nullptr ||
         collab->CanPerformOperationOnAnnot(annot.GetDocument(), AnnotOperation::kModify, &annot);
}

/// The font and size of the line tool's defaults.
void FillStyle(CPDAnnot& annot, EditStart& start) {
  // Turned into a dictionary below even when there is no factory to fill it, so the lookups find
  // no entry and the fallbacks apply.
  CAgg defaults;
  if (CPDAnnotFactory* factory = AnnotFactory())
    factory->GetDefaultProperties(annot.GetSubtype(), annot.GetIntent(), defaults);
  defaults.AsAtomDict();
  const char* font = nullptr;
  if (defaults.HasEntryByAtom(property_names::gTextFont.Get()) &&
      defaults.EntryByAtom(property_names::gTextFont.Get()).GetKind() == kAggAtom)
    font = gHost.core->AtomText(defaults.EntryByAtom(property_names::gTextFont.Get()).AsAtom());
  start.fontName =
      CHostText(font != nullptr && *font != '\0' ? font : kDefaultFont, HostTextForm::kScript, 0);
  if (defaults.HasEntryByAtom(property_names::gTextSize.Get())) {
    // A copy, so the conversion leaves the defaults' own entry alone. A size of 12 is stored as
    // 786432 in 16.16; without an entry the start record keeps the size it had.
    CAgg size(defaults.EntryByAtom(property_names::gTextSize.Get()));
    size.ConvertTo(kAggDouble);
    start.params.fontSize = FixedFromDouble(size.AsDouble());
  }
  start.params.alignment = kVerdAlignCenter;  // a caption stands centred on its line
}

}  // namespace

CLineVerdTextEditMgr::CLineVerdTextEditMgr(CPDAnnot& annot, VXPageView pageView,
                                           std::function<void()> done)
    : CVerdTextEditMgr(annot, pageView), done_(std::move(done)) {}

void CLineVerdTextEditMgr::EndEdit() {
  const PDAnnot handle = annot().GetAnnotHandle();
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView());
  // done() empties the holder, which destroys this manager and its done_ with it. The copy, like
  // the handle and document above, stays valid while that happens.
  const std::function<void()> done = done_;
  // Escape gives a caption up: nothing is written.
  const auto reselect = [&] {
    UpdateSelectionOnClick(0, doc, handle, 1);
    done();
  };
  if (cancelled()) {
    reselect();
    return;
  }
  WriteBack([](CAgg&) {}, reselect);
}

void BeginCaptionEdit(VXPageView pageView, CPDAnnot& annot, double x, double y,
                      std::unique_ptr<CVerdTextEditMgr>& holder) {
  if (!MayEdit(annot)) return;
  gHost.verdView->ClearAnnotSelection(gHost.verdView->DocOfPageView(pageView));
  if (holder != nullptr) gHost.textServices->FinishAnnotEdit(holder->pageView());
  holder.reset();
  auto manager =
      std::make_unique<CLineVerdTextEditMgr>(annot, pageView, [&holder] { holder.reset(); });
  // Refers into the manager object, which stays where it is when the unique_ptr moves to the
  // holder below.
  EditStart& start = manager->start();
  {
    const ScopedPDPage page = annot.AcquirePage();
    if (!page) RaiseHostError(kErrBadParameter, "the line is on no page");
    start.params.rotation = gHost.pdModel->PageRotation(page.get());
  }
  CAgg rect;
  annot.GetProperty(property_names::gRect.Get(), rect);
  start.params.rect = rect.AsFixedRect();
  start.TakeTextOf(annot);
  FillStyle(annot, start);
  start.title = CHostText(IDS_LINE_PROPERTY_TITLE);
  holder = std::move(manager);
  // The holder already owns the manager here, so a failed start must empty it before the error
  // goes on; otherwise a dead edit would be left for the next call to finish.
  const std::int32_t code = CatchHostError([&] { holder->Begin(); });
  if (code != 0) {
    holder.reset();
    Reraise(code);
  }
  holder->PlaceCaret(x, y);
  gHost.verdView->InvalidatePageViewRect(pageView, nullptr);
}

}  // namespace vidadi
