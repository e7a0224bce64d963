#pragma once
// The sheets a print job puts on paper, as a PDF of their own: each page
// of the document (its content as a form, so text stays text with its
// fonts) scaled into the sheet's printable area and centred, with the
// appearances of the comments that print drawn over it. Main thread only.

#include <qpdf/QPDF.hh>

#include <QRectF>
#include <QSizeF>

#include <memory>
#include <vector>

#include "verd_types.h"

namespace verdant {

/// The paper as it lies (its orientation applied) and the part of it pages
/// are fitted into, both in points, y down from the paper's top left.
struct SheetLayout {
  QSizeF paper;
  QRectF area;
};

/// The pages (numbers from 0, in the order printed, a page as often as it
/// is printed) of a document onto one sheet each. Repeated pages share
/// their objects. Raises a host error naming the document when a page or
/// an appearance cannot be read. The result reads from the document until
/// it is written: write it before the document changes or closes.
std::unique_ptr<QPDF> MakePrintedSheets(PDDoc doc, const SheetLayout& layout,
                                        const std::vector<int>& pages);

/// The order pages go onto sheets: `first` to `last`, each of `copies`
/// copies whole in turn when `collate`, else every page `copies` times
/// before the next; backwards when `lastFirst`.
std::vector<int> SheetOrder(int first, int last, int copies, bool collate, bool lastFirst);

}  // namespace verdant
