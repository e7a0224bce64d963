/*
 * Answers questions about the pages of an open document by way of the gHost function tables.
 */
#include "tests/support/front_page.h"

#include <cmath>

#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "host/viewer/pages/page_canvas.h"
#include "tests/support/viewer_driver.h"

namespace vidadi::testing {

QPoint ShownOnPage(const verdant::testing::ViewerDriver& viewer, double x, double y,
                   std::int32_t page) {
  double atX = 0, atY = 0;
  gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), page, x, y, &atX, &atY);
  // Rounded to the nearest pixel, as a bare cast would cut 10.6 down to 10.
  return {static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY))};
}

std::vector<PDAnnot> FrontPageAnnots(const char* subtype, std::int32_t page) {
  const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc());
  // Holds the page while its annotations are read.
  const ScopedPDPage held(gHost.pdModel->AcquirePage(doc, page));
  // Interned once, so the loop compares atoms and not strings.
  const SXAtom wanted = gHost.core->InternAtom(subtype);
  std::vector<PDAnnot> found;
  for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(held.get()); ++i) {
    const PDAnnot annot = gHost.pdModel->PageAnnotAt(held.get(), i);
    if (gHost.pdModel->VidadIubtype(annot) == wanted) found.push_back(annot);
  }
  return found;
}

}  // namespace vidadi::testing
