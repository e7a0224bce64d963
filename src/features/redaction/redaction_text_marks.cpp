#include "redaction_text_marks.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "agg.h"
#include "agg_containers.h"
#include "cached_atom.h"
#include "host_tables.h"
#include "quads.h"
#include "redaction_batch.h"
#include "selected_text.h"
#include "verd_text_search.h"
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
  std::vector<PageLines> pieces;
  for (const std::int32_t page : SelectedTextPages(doc))
    pieces.push_back({page, SelectedTextQuads(doc, page)});
  std::vector<CPDAnnot*> made = MarkTextForRedaction(tool, doc, pieces, true);
  if (doc != nullptr) gHost.verdView->ClearTextSelection(doc);
  return made;
}

std::vector<std::string> SearchTexts(const std::string& text, bool eachWord) {
  std::vector<std::string> texts;
  if (!eachWord) {
    if (text.find_first_not_of(" \t\r\n") != std::string::npos) texts.push_back(text);
    return texts;
  }
  std::istringstream words(text);
  for (std::string word; words >> word;)
    if (std::find(texts.begin(), texts.end(), word) == texts.end()) texts.push_back(word);
  return texts;
}

std::vector<CPDAnnot*> MarkTextOccurrencesForRedaction(CVXAnnotTool& tool, VXDoc doc,
                                                       const std::string& text,
                                                       std::uint32_t options) {
  std::vector<PageLines> pieces;
  if (doc == nullptr) return {};
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  const std::uint32_t findOptions =
      options & (kVerdTextSearchWholeWords | kVerdTextSearchMatchCase);
  for (const std::string& wanted : SearchTexts(text, (options & kVerdTextSearchEachWord) != 0)) {
    const std::int32_t count =
        gHost.verdView->FindDocumentText(pdDoc, wanted.c_str(), findOptions, nullptr, 0);
    if (count <= 0) continue;
    std::vector<VerdTextHit> hits(static_cast<std::size_t>(count));
    gHost.verdView->FindDocumentText(pdDoc, wanted.c_str(), findOptions, hits.data(), count);
    // The lines of one occurrence on one page make one mark.
    for (std::size_t i = 0; i < hits.size(); ++i) {
      const bool sameMark =
          i > 0 && hits[i].occurrence == hits[i - 1].occurrence && hits[i].page == hits[i - 1].page;
      if (!sameMark) pieces.push_back({hits[i].page, {}});
      pieces.back().quads.push_back(hits[i].quad);
    }
  }
  return MarkTextForRedaction(tool, doc, pieces, true);
}

}  // namespace vidadi
