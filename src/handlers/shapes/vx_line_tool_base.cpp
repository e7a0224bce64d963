#include "vx_line_tool_base.h"

#include "agg.h"
#include "agg_containers.h"
#include "creation_page.h"
#include "host_tables.h"
#include "line_drawing.h"
#include "line_tools.h"
#include "scoped_pd_page.h"

namespace vidadi {

namespace {

CachedAtom gPageKey("page");
CachedAtom gTypeKey("type");
CachedAtom gIntentKey("intent");

}  // namespace

CVXLineToolBase::CVXLineToolBase(const char* intent)
    : intent_(intent),
      creation_(
          *this, PointConstraint::kEighths,
          [this](const CreationPage& page, const DoublePoint& start, const DoublePoint& end) {
            MakeLine(page, start, end);
          },
          [this](CContentStreamWriter& writer, const DoublePoint& start,
                 const DoublePoint& current) { DrawPreview(writer, start, current); }) {}

bool CVXLineToolBase::AdjustCursor(VXPageView pageView, double x, double y) {
  return creation_.AdjustCursor(pageView, x, y);
}

bool CVXLineToolBase::DoClick(VXPageView pageView, double x, double y, std::int16_t flags,
                              std::int16_t clickCount) {
  return creation_.DoClick(pageView, x, y, flags, clickCount);
}

void CVXLineToolBase::MakeLine(const CreationPage& page, const DoublePoint& start,
                               const DoublePoint& end) {
  if (!SpansShape(start, end)) return;
  const VXDoc doc = gHost.verdView->DocOfPageView(page.pageView());
  const ScopedPDPage held(gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), page.page()));
  CAgg props;
  props.AsAtomDict();
  MakeLinePointProperties(held.get(), start, end, props);
  props.EntryByAtom(gPageKey.Get()) = CAgg(page.page());
  props.EntryByAtom(gTypeKey.Get()) = CAgg(line_.Get());
  props.EntryByAtom(gIntentKey.Get()) = CAgg(intent_.Get());
  CreateAnnotWithProps(doc, props, true, true);
}

void CVXLineToolBase::DrawPreview(CContentStreamWriter& writer, const DoublePoint& start,
                                  const DoublePoint& current) {
  // The creation keeps the pointer on the page, so the point needs no clamping.
  LineDrawRequest request;
  request.intent = intent_.Get();
  DrawLineWithDefaults(writer, request, start, current);
}

}  // namespace vidadi
