#pragma once
// CPDAnnotImplFactory: makes the implementation objects of one subtype.
// Each subtype registers one with the annotation factory under its atom;
// only the annotation factory calls it. Main thread only.

#include <cstdint>
#include <memory>

#include "verd_types.h"

namespace vidadi {

class CAgg;
class CPDAnnotImpl;

class CPDAnnotImplFactory {
 public:
  CPDAnnotImplFactory() = default;
  CPDAnnotImplFactory(const CPDAnnotImplFactory&) = delete;
  CPDAnnotImplFactory& operator=(const CPDAnnotImplFactory&) = delete;
  virtual ~CPDAnnotImplFactory() = default;

  /// A new host annotation of the subtype in the document, with every
  /// property of `props` applied (so "page" places it); null when it cannot
  /// be made.
  virtual std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                             CAgg& props) = 0;
  /// An implementation around an existing host annotation. A negative page
  /// hint takes it off the page its "P" names.
  virtual std::unique_ptr<CPDAnnotImpl> Wrap(SXAtom subtype, std::int32_t pageHint,
                                             PDAnnot handle) = 0;
};

/// The factory of a subtype whose class `Impl` wraps an existing annotation
/// with its (page hint, handle) constructor; the subtype gives only
/// CreateFromProperties.
template <typename Impl>
class CPDAnnotImplFactoryFor : public CPDAnnotImplFactory {
 public:
  std::unique_ptr<CPDAnnotImpl> Wrap(SXAtom, std::int32_t pageHint, PDAnnot handle) override {
    return std::make_unique<Impl>(pageHint, handle);
  }
};

}  // namespace vidadi
