#pragma once
// CPDAttach: the "FileAttachment" annotation, an icon that carries a file
// through its file specification ("FS"). CPDAttachImplFactory makes and
// wraps them for the annotation factory.

#include <memory>

#include "enclosure_impl.h"
#include "pd_annot_impl_factory.h"

namespace vidadi {

class CPDAttach : public CPDEnclosureImpl {
 public:
  CPDAttach(PDDoc doc, SXAtom subtype);
  CPDAttach(std::int32_t pageHint, PDAnnot handle);

  /// The enclosure's properties, and "attachmentPath" (write only): the
  /// file at that path is embedded as the new "FS"; a comment without text
  /// then shows the file's name.
  void SetProperties(CAgg* props, SXAtom key) override;
};

class CPDAttachImplFactory : public CPDAnnotImplFactory {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
  std::unique_ptr<CPDAnnotImpl> Wrap(SXAtom subtype, std::int32_t pageHint,
                                     PDAnnot handle) override;
};

}  // namespace vidadi
