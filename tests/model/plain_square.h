#pragma once
// A Square implementation for the model's tests: the subtype implementations
// come later, and the model needs one to wrap and create real annotations.
// Its appearance is a fixed stream, built only as the base requires.

#include <cstdint>
#include <memory>

#include "pd_annot_impl.h"
#include "pd_annot_impl_factory.h"

namespace vidadi::model_tests {

class PlainSquare : public CPDAnnotImpl {
 public:
  PlainSquare(PDDoc doc, const FixedRect& rect, SXAtom subtype);
  PlainSquare(std::int32_t pageHint, PDAnnot handle) : CPDAnnotImpl(pageHint, handle) {}

  void BuildAppearance(bool force) override;

  static inline int builds = 0;  // appearances written, over all objects
};

class PlainSquareFactory : public CPDAnnotImplFactory {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
  std::unique_ptr<CPDAnnotImpl> Wrap(SXAtom subtype, std::int32_t pageHint,
                                     PDAnnot handle) override;
};

}  // namespace vidadi::model_tests
