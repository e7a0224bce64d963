#include "core/agg/agg_quads.h"

#include "core/agg/agg_containers.h"

namespace vidadi {

namespace {

constexpr std::int32_t kQuadNumbers = 8;

}  // namespace

CAgg QuadRowsOf(const CAgg& value) {
  CAgg rows(value);
  if (rows.GetKind() == kAggZilObj) rows.SplitIntoRows(kQuadNumbers);
  for (CAgg& quad : rows.AsArray())
    if (quad.GetKind() != kAggArray && quad.GetKind() != kAggZilObj) quad.ConvertTo(kAggFixedQuad);
  return rows;
}

std::vector<FixedQuad> FixedQuadsOf(CAgg& value) {
  std::vector<FixedQuad> quads;
  if (value.GetKind() != kAggArray) return quads;
  for (CAgg& element : value.AsArray())
    if (element.GetKind() == kAggFixedQuad) quads.push_back(element.AsFixedQuad());
  return quads;
}

}  // namespace vidadi
