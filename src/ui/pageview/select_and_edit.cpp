#include "select_and_edit.h"

#include "host_tables.h"
#include "page_view_reveal.h"
#include "pd_annot.h"
#include "scoped_pd_page.h"

namespace vidadi {

void SelectAndEditAnnot(VXDoc doc, CPDAnnot& annot) {
  const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
  if (pageView == nullptr) return;
  RevealAnnotInPageView(pageView, annot, true);
  const ScopedPDPage page(
      gHost.pdModel->AcquirePage(gHost.verdView->PDDocOfDoc(doc), annot.GetPageIndex()));
  gHost.verdViewUI->EditPopupOnPage(annot.GetAnnotHandle(), page.get());
}

}  // namespace vidadi
