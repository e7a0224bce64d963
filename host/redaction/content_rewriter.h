#pragma once
// Rewrites one content stream (a page's or a form's) without what lies under
// the page's redaction areas, following the graphics and text state:
//   - glyphs under an area leave their strings; kerning in their place keeps
//     the glyphs after them where they were, and the replacement texts
//     (/ActualText, /Alt, /E) of marked content around them go too;
//   - samples of images under an area are overwritten (a copy of the image);
//   - subpaths that reach into an area are dropped (a clipping one becomes
//     its bounding box), and plain shadings are clipped around the areas;
//   - forms drawn over an area are rewritten the same way, as copies.
// Copies get new names in a copy of the resources, so whatever else shares
// the old objects keeps them.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "host/redaction/area_geometry.h"
#include "host/redaction/font_metrics.h"
#include "host/redaction/page_areas.h"

namespace verdant::redaction {

/// What the content of one page shares while it is rewritten.
struct PageWork {
  QPDF& pdf;
  const PageAreas& areas;
  std::function<bool()> cancelled;
  std::map<QPDFObjGen, std::unique_ptr<FontMetrics>> fonts;
  std::set<QPDFObjGen> openForms;      // forms being rewritten, against cycles
  std::set<int> removedMarkedContent;  // the page's MCIDs whose text was removed
};

struct RewrittenContent {
  std::string content;
  QPDFObjectHandle resources;  // the original ones when nothing changed
  bool changed = false;
  bool removedText = false;
};

/// The state a content stream starts with (a form's is its caller's).
struct StartState;

/// `source` is a stream or an array of streams; `ctm` maps its space to the
/// page's. Throws Refusal when it cannot be cleaned and Cancelled.
RewrittenContent RewriteContent(PageWork& work, QPDFObjectHandle source, QPDFObjectHandle resources,
                                const Matrix& ctm, bool page, const StartState* start = nullptr);

}  // namespace verdant::redaction
