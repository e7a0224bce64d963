/*
 * Sets up a print job from its document before the user chooses: paper and orientation from the
 * first page's crop box and rotation, and the dialog's page limits from the page count.
 */
#include "host/print/print_defaults.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

#include "host/document/annots/annot_ops.h"
#include "host/document/model/held_page.h"
#include "host/document/model/model_ops.h"

namespace verdant {

void OfferDocumentPaper(PDDoc doc, QPrinter& printer) {
  if (pdmodel::PageCount(doc) <= 0) return;
  const HeldPage page(doc, 0);
  FixedRect box{};
  pdmodel::GetCropBox(page.get(), &box);
  double width = box.right.ToDouble() - box.left.ToDouble();
  double height = box.top.ToDouble() - box.bottom.ToDouble();
  // A quarter turn swaps the sides: a 612 by 792 page rotated by 90 shows as 792 by 612 and prints
  // as landscape.
  if (pdmodel::PageRotation(page.get()) % 180 != 0) std::swap(width, height);
  if (!(width > 0) || !(height > 0)) return;
  // Paper sizes are named upright; a wider page lies the paper on its side.
  const QSizeF upright(std::min(width, height), std::max(width, height));
  printer.setPageSize(QPageSize(upright, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
  printer.setPageOrientation(width > height ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (printer.outputFormat() == QPrinter::PdfFormat)
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void OfferDocumentPages(PDDoc doc, QAbstractPrintDialog& dialog) {
  // Without pages the range is still 1 to 1, never 1 to 0.
  dialog.setMinMax(1, std::max(pdmodel::PageCount(doc), 1));
}

}  // namespace verdant
