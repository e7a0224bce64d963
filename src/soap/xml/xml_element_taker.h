#pragma once
// CXMLElementTaker: what a reader that keeps only what it reads of an
// element gives CXML2CAgg, so that the tree never holds more than the
// elements still open and those the reader did not take.

#include <cstdint>

#include "core/agg/agg.h"

namespace vidadi {

class CXMLElementTaker {
 public:
  CXMLElementTaker() = default;
  virtual ~CXMLElementTaker() = default;
  CXMLElementTaker(const CXMLElementTaker&) = delete;
  CXMLElementTaker& operator=(const CXMLElementTaker&) = delete;

  /// Told of each element as it ends, below the root: its depth (the root's
  /// children are at 1), the element node and its parent, both complete up
  /// to here. True when the reader took what it needs of the element: it is
  /// then removed from its parent's children and freed. The root and the
  /// parent are the tree's, for the call only.
  virtual bool TakeElement(std::int32_t depth, CAgg& element, CAgg& parent) = 0;
};

}  // namespace vidadi
