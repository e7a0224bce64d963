#pragma once
// Marking a whole thing of a page for redaction, as a double click with the
// redaction tool does: another comment (its quads and rectangle), or the
// image or form drawn under the pointer (its box).

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CVXRedactTool;

/// A mark over the annotation, on the page that holds it (the page it names,
/// else the page view's page when that holds it, else the first that does).
/// The annotation stays as it was. Null when it is no longer valid or lies
/// on no page.
CPDAnnot* MarkAnnotationForRedaction(CVXRedactTool& tool, VXDoc doc, PDAnnot annot,
                                     VXPageView pageView);

/// A mark over what is at the device point of the page view: the comment
/// there when it is not itself a mark, else the image or form drawn there.
/// Null when there is neither.
CPDAnnot* MarkObjectAtPoint(CVXRedactTool& tool, VXPageView pageView, double x, double y);

}  // namespace vidadi
