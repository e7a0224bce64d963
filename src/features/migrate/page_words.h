#pragma once
// The words of a page as the host's word finder reads them, held for a
// scope, and the geometry the migration asks of them.

#include <cstdint>
#include <vector>

#include "core/geometry/double_point.h"
#include "pdmodel_table.h"

namespace vidadi {

/// A word finder of a document for a scope.
class StWordFinder {
 public:
  explicit StWordFinder(PDDoc doc);
  ~StWordFinder();
  StWordFinder(const StWordFinder&) = delete;
  StWordFinder& operator=(const StWordFinder&) = delete;
  PDWordFinder get() const { return finder_; }
  PDDoc doc() const { return doc_; }

 private:
  PDDoc doc_;
  PDWordFinder finder_;
};

/// A page's words acquired for a scope.
class StPageWords {
 public:
  StPageWords(PDWordFinder finder, std::int32_t page);
  ~StPageWords();
  StPageWords(const StPageWords&) = delete;
  StPageWords& operator=(const StPageWords&) = delete;
  std::int32_t count() const { return count_; }
  /// Null past the last word.
  PDWord at(std::int32_t index) const;

 private:
  PDWordFinder finder_;
  std::int32_t page_;
  std::int32_t count_;
};

/// Every quad of the word, corners put upper pair first, left to right.
std::vector<FixedQuad> NormalizedWordQuads(PDWord word);
/// The mean of all corners of all quads of the word.
DoublePoint GetWordCenter(PDWord word);
/// The same for a list of quads; {0, 0} for none. Corners pass through
/// single precision as the host converts them.
DoublePoint AverageQuadCorners(const std::vector<FixedQuad>& quads);

}  // namespace vidadi
