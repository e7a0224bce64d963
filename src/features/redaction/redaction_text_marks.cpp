#include "redaction_text_marks.h"

#include <algorithm>
#include <optional>

#include "agg.h"
#include "agg_containers.h"
#include "cached_atom.h"
#include "host_tables.h"
#include "quads.h"
#include "redaction_batch.h"
#include "text_range_list.h"
#include "vx_annot_tool.h"
#include "vx_redact_tool.h"

namespace vidadi {

namespace {

CachedAtom gQuads("quads");

constexpr Fixed kHalfPoint = Fixed::FromRaw(0x8000);

CPDAnnot* MarkLines(CVXAnnotTool& tool, VXDoc doc, const PageLines& lines) {
  CAgg props;
  FillNewRedactionMarkProperties(props, lines.page);
  CAgg list;
  CAggArray& array = list.AsArray();
  array.Reserve(lines.quads.size());
  for (const FixedQuad& quad : lines.quads) array.PushBack(CAgg(GrownMarkQuad(quad)));
  // The mark's rectangle is made to hold its quads.
  props.EntryByAtom(gQuads.Get()) = std::move(list);
  return tool.CreateAnnotWithProps(doc, props, true, true);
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

std::vector<CPDAnnot*> MarkTextForRedaction(CVXAnnotTool& tool, VXDoc doc,
                                            const std::vector<PageLines>& pieces, bool batch) {
  std::vector<CPDAnnot*> made;
  const bool any = std::any_of(pieces.begin(), pieces.end(),
                               [](const PageLines& lines) { return !lines.quads.empty(); });
  if (doc == nullptr || !any) return made;
  std::optional<RedactionBatch> step;
  if (batch) step.emplace(gHost.verdView->PDDocOfDoc(doc));
  for (const PageLines& lines : pieces) {
    if (lines.quads.empty()) continue;
    if (CPDAnnot* mark = MarkLines(tool, doc, lines)) made.push_back(mark);
  }
  return made;
}

std::vector<CPDAnnot*> MarkSelectedTextForRedaction(CVXAnnotTool& tool, VXDoc doc) {
  if (doc == nullptr) return {};
  // The selection, as any text handed over to mark, comes as range lists.
  const OwnedRangeList selected(gHost.verdView->TextSelectionRangeList(doc));
  std::vector<CPDAnnot*> made =
      MarkTextForRedaction(tool, doc, RangeListLines(selected.get()), true);
  gHost.verdView->ClearTextSelection(doc);
  return made;
}

}  // namespace vidadi
