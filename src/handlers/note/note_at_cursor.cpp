// The note's action for the text-edit tool: a note where the text cursor
// stands. It is enabled only while a page view has a text cursor with an
// insertion point; the viewer answers whether one exists.

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/objects/pdf_names.h"
#include "handlers/note/vx_note.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/menus/enable_conditions.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kCommentChangesAllowed = 0x8;

/// The front document's page view's insertion point, when it has one.
VerdTextCursor InsertionPointOf(VXPageView pageView) {
  if (pageView == nullptr) return nullptr;
  const VerdTextCursor cursor = gHost.verdViewUI->TextCursorOfPageView(pageView);
  return cursor != nullptr && gHost.verdViewUI->TextCursorIsSet(cursor) ? cursor : nullptr;
}

}  // namespace

bool HasTextCursor() {
  if (!EvaluateEnableConditions(kCommentChangesAllowed)) return false;
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr) return false;
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  if (gHost.pdModel->CheckDocPermission(pd, kPDPermAnnots, kPDPermModify, 0) != kPDPermGranted)
    return false;
  return InsertionPointOf(gHost.verdView->PageViewOfDoc(doc)) != nullptr;
}

void CVXNote::AddNoteAtCursor(void*) {
  Guarded(false, ReportToUser, [] {
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    if (doc == nullptr) return false;
    const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
    const VerdTextCursor cursor = InsertionPointOf(pageView);
    if (cursor == nullptr) return false;
    DoublePoint device;
    gHost.verdViewUI->TextCursorPoint(cursor, &device.x, &device.y);
    const std::int32_t page = gHost.verdView->PageViewPageNumber(pageView);
    DoublePoint onPage;
    gHost.verdView->DevicePointToPage(pageView, page, device.x, device.y, &onPage.x, &onPage.y);
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(property_names::gPage.Get()) = CAgg(page);
    props.EntryByAtom(property_names::gPoint.Get()) = CAgg(FixedPointFromDoublePoint(onPage));
    props.EntryByAtom(property_names::gPopupOpen.Get()) = CAgg(true);
    props.EntryByAtom(property_names::gType.Get()) = CAgg(pdf_names::gText.Get());
    CPDAnnot* note = AnnotFactory()->CreateAnnot(gHost.verdView->PDDocOfDoc(doc), props,
                                                 AnnotChange::kRecordAndStamp);
    if (note != nullptr) RevealAnnotInPageView(pageView, *note, true);
    return true;
  });
}

bool CVXNote::CanAddNoteAtCursor(void*) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [] { return HasTextCursor(); });
}

}  // namespace vidadi
