#pragma once
// One page's redaction, worked out before anything changes and then
// committed: its new content and resources, the annotations that go, and
// the marked-content numbers whose replacement texts the structure loses.

#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "coretool_table.h"
#include "host/document/objects/low_level_document.h"

namespace verdant::redaction {

struct PagePlan {
  int pageIndex = 0;
  QPDFObjectHandle page;
  QPDFObjectHandle contents;   // a new content stream
  QPDFObjectHandle resources;  // new or the page's own
  std::vector<QPDFObjectHandle> removedAnnots;
  std::set<int> removedMarkedContent;
};

/// Works out the page's redaction. Throws Refusal when the page cannot be
/// cleaned and Cancelled when `cancelled` says so; changes nothing the page
/// reaches (new objects that end up unused are never written).
PagePlan PlanPage(LowLevelDocument& doc, QPDFObjectHandle page, int pageIndex,
                  const std::vector<const RedactionArea*>& areas,
                  const std::function<bool()>& cancelled);

/// Gives the page its new content and resources, drops its thumbnail (a
/// picture of the old content) and takes its removed annotations off it,
/// with their pop-ups and, for widgets, their form fields.
void CommitPage(PDDoc doc, const PagePlan& plan);

/// Tells whoever shows the page (the window's picture of it) that its
/// content changed. Called once every page is committed, so that nobody
/// reads a page half done.
void TellPageChanged(PDDoc doc, const PagePlan& plan);

/// Removes the replacement texts of structure elements that own removed
/// marked content.
void StripStructureTexts(LowLevelDocument& doc, const std::vector<PagePlan>& plans);

}  // namespace verdant::redaction
