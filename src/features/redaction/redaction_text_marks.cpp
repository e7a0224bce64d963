#include "features/redaction/redaction_text_marks.h"

#include <optional>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/quads.h"
#include "core/host/host_tables.h"
#include "features/redaction/redaction_batch.h"
#include "features/redaction/vx_redact_tool.h"
#include "handlers/markup/markup_creation.h"
#include "handlers/markup/text_range_list.h"
#include "handlers/tools/vx_annot_tool.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

constexpr Fixed kHalfPoint = Fixed::FromRaw(0x8000);

/// Grows each line of a page's properties into the mark's quad and gives
/// them the look of new marks.
void MakeMarkProperties(NewAnnot& mark) {
  CAgg& quads = mark.props.EntryByAtom(property_names::gQuads.Get());
  for (CAgg& quad : quads.AsArray()) quad = CAgg(GrownMarkQuad(quad.AsFixedQuad()));
  // The mark's rectangle is made to hold its quads.
  FillNewRedactionMark(mark);
}

}  // namespace

FixedQuad GrownMarkQuad(FixedQuad quad) {
  NormalizeQuadCorners(quad);
  quad.p0 = {quad.p0.x - kHalfPoint, quad.p0.y + kHalfPoint};
  quad.p1 = {quad.p1.x + kHalfPoint, quad.p1.y + kHalfPoint};
  quad.p2 = {quad.p2.x - kHalfPoint, quad.p2.y - kHalfPoint};
  quad.p3 = {quad.p3.x + kHalfPoint, quad.p3.y - kHalfPoint};
  return quad;
}

std::vector<CPDAnnot*> MarkTextForRedaction(CVXAnnotTool& tool, VXDoc doc, PDTextRangeList list,
                                            bool batch) {
  std::vector<CPDAnnot*> made;
  if (doc == nullptr) return made;
  const PDDoc pd = gHost.verdView->PDDocOfDoc(doc);
  std::vector<NewAnnot> pages =
      MakeTextMarkups(list, pdf_names::gRedact.Get(), tool.ShouldCopyText(pd));
  if (pages.empty()) return made;
  std::optional<RedactionBatch> step;
  if (batch) step.emplace(pd);
  for (NewAnnot& record : pages) {
    MakeMarkProperties(record);
    if (CPDAnnot* mark = tool.CreateAnnot(doc, record, AnnotChange::kRecordAndStamp))
      made.push_back(mark);
  }
  return made;
}

std::vector<CPDAnnot*> MarkSelectedTextForRedaction(CVXAnnotTool& tool, VXDoc doc) {
  if (doc == nullptr) return {};
  // The selection, as any text handed over to mark, comes as range lists.
  const OwnedRangeList selected(gHost.verdView->TextSelectionRangeList(doc));
  std::vector<CPDAnnot*> made = MarkTextForRedaction(tool, doc, selected.get(), true);
  gHost.verdView->ClearTextSelection(doc);
  return made;
}

}  // namespace vidadi
