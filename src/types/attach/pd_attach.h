#pragma once
// CPDAttach: the "FileAttachment" annotation, an icon that carries a file
// through its file specification ("FS"). Scripts attach a file by its path
// ("attachmentPath", write only): the file is embedded and a comment
// without text shows its name. CPDAttachImplFactory makes and wraps them
// for the annotation factory.

#include <memory>

#include "types/attach/enclosure_impl.h"

namespace vidadi {

class CPDAttach : public CPDEnclosureImpl {
 public:
  CPDAttach(PDDoc doc, SXAtom subtype);
  CPDAttach(std::int32_t pageHint, PDAnnot handle);

  /// A new comment's "attachmentPath" made its "FSZilObj" (and its text,
  /// when it has none), before anything is made.
  static void LoadNewData(PDDoc doc, CAgg& props);
};

using CPDAttachImplFactory = CPDEnclosureImplFactory<CPDAttach>;

}  // namespace vidadi
