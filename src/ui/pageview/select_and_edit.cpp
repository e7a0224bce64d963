/*
 * Selects a comment, reveals it and opens its pop-up for editing, in that order, so its page is
 * already showing when the pop-up opens; the page is held until the edit call returns.
 */
#include "ui/pageview/select_and_edit.h"

#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "model/pd_annot.h"
#include "ui/pageview/page_view_reveal.h"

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
