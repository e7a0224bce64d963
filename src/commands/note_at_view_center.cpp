/*
 * Puts an open sticky note at the middle of the visible part of a page view. The centre is found
 * in device space, matched to a page, converted to that page's coordinates and handed to the
 * annotation factory in a dictionary of properties.
 */
#include "commands/note_at_view_center.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "handlers/tools/annot_creation.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

CPDAnnot* CreateNoteAtViewCenter(VXPageView pageView) {
  const VerdViewTable& view = *gHost.verdView.table;
  CPDAnnotFactory* factory = AnnotFactory();
  const VXDoc viewerDoc = view.DocOfPageView(pageView);
  const PDDoc doc = view.PDDocOfDoc(viewerDoc);
  if (factory == nullptr || doc == nullptr) return nullptr;
  DeviceRect aperture;
  view.PageViewAperture(pageView, &aperture);
  // An aperture from 100 to 401 has its centre at 250.5; dividing by 2.0 keeps the half.
  const double centreX = (aperture.left + aperture.right) / 2.0;
  const double centreY = (aperture.top + aperture.bottom) / 2.0;
  // The page under the centre: in a view of pages one after another the
  // page at the top may show only its foot.
  std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView, centreX, centreY);
  // A negative answer means no page under the centre, so the view's own page number stands in. The
  // page must be settled before DevicePointToPage, which converts relative to it.
  if (page < 0) page = view.PageViewPageNumber(pageView);
  double x = 0;
  double y = 0;
  view.DevicePointToPage(pageView, page, centreX, centreY, &x, &y);
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(property_names::gType.Get()) = CAgg(pdf_names::gText.Get());
  props.EntryByAtom(property_names::gPage.Get()) = CAgg(page);
  props.EntryByAtom(property_names::gPoint.Get()) =
      CAgg(FixedPoint{Fixed::FromDouble(x), Fixed::FromDouble(y)});
  props.EntryByAtom(property_names::gPopupOpen.Get()) = CAgg(true);
  ApplyNewAnnotDefaults(viewerDoc, props, nullptr);  // author and subject
  return factory->CreateAnnot(doc, props, AnnotChange::kRecordAndStamp);
}

}  // namespace vidadi
