/*
 * Holds the host's word finder and page words in scope objects and averages word corners into
 * centres. A finder must outlive every StPageWords made from it, because the words are released
 * through its handle. Host errors during release become warnings, since an exception leaving a
 * destructor would end the program.
 */
#include "features/migrate/page_words.h"

#include "core/geometry/quads.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

const PDModelTable& Words() { return *gHost.pdModel.table; }

}  // namespace

StWordFinder::StWordFinder(PDDoc doc) : doc_(doc), finder_(Words().NewWordFinder(doc, 0)) {}

StWordFinder::~StWordFinder() {
  WarnOfHostError("release the page's word finder", "",
                  [&] { Words().DestroyWordFinder(finder_); });
}

StPageWords::StPageWords(PDWordFinder finder, std::int32_t page)
    : finder_(finder), page_(page), count_(Words().AcquirePageWords(finder, page)) {}

StPageWords::~StPageWords() {
  WarnOfHostError("release the page's words", "",
                  [&] { Words().ReleasePageWords(finder_, page_); });
}

PDWord StPageWords::at(std::int32_t index) const { return Words().GetWord(finder_, page_, index); }

std::vector<FixedQuad> NormalizedWordQuads(PDWord word) {
  std::vector<FixedQuad> quads;
  const PDModelTable& table = Words();
  const std::int32_t count = table.WordQuadCount(word);
  for (std::int32_t i = 0; i < count; ++i) {
    FixedQuad quad{};
    // A quad the host does not deliver is skipped, so the result can be shorter than the count, or
    // empty.
    if (!table.GetWordQuad(word, i, &quad)) continue;
    NormalizeQuadCorners(quad);
    quads.push_back(quad);
  }
  return quads;
}

DoublePoint AverageQuadCorners(const std::vector<FixedQuad>& quads) {
  DoublePoint mean;
  if (quads.empty()) return mean;
  double x = 0;
  double y = 0;
  for (const FixedQuad& quad : quads) {
    for (const FixedPoint& corner : {quad.p0, quad.p1, quad.p2, quad.p3}) {
      x += static_cast<float>(corner.x.ToDouble());
      y += static_cast<float>(corner.y.ToDouble());
    }
  }
  // Each corner weighs the same, whatever the size of its quad. Quads spanning x 0 to 10 and 10 to
  // 30 sum to 20 + 80 = 100 over 8 corners, giving 12.5.
  const double corners = 4.0 * static_cast<double>(quads.size());
  return mean.Set(x / corners, y / corners);
}

DoublePoint GetWordCenter(PDWord word) { return AverageQuadCorners(NormalizedWordQuads(word)); }

}  // namespace vidadi
