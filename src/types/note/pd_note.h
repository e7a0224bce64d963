#pragma once
// CPDNote: the "Text" annotation, the sticky note: an icon of fixed size
// whose text shows in its pop-up, with a review state. CPDNoteImplFactory
// makes and wraps notes for the annotation factory.

#include <memory>

#include "model/impl/pd_annot_impl_factory.h"
#include "types/note/icon_annot_impl.h"

namespace vidadi {

class CPDNote : public CPDIconAnnotImpl {
 public:
  CPDNote(PDDoc doc, SXAtom subtype);
  /// Wraps a note as the file has it: reading it changes nothing. It takes
  /// its normal form (OnChangesEnded) when it is first drawn or changed.
  CPDNote(std::int32_t pageHint, PDAnnot handle);

  /// The icon properties, then "state" and "stateModel" (texts; empty
  /// removes them).
  void GetProperties(CAgg* props, SXAtom key, bool onlyExisting) override;
  void SetProperties(CAgg* props, SXAtom key) override;
  /// "C", yellow when absent.
  void GetStrokeColor(ColorValue& out) override;
  /// Moves an "Open" found in the dictionary to the pop-up, sets NoZoom and
  /// NoRotate (clearing Hidden) and refits the rectangle; nothing when
  /// neither is needed. The document is not marked changed by it.
  void OnChangesEnded() override;
  /// Brings the note to its normal form first: the icon's form fits only
  /// the rectangle of its size.
  void BuildAppearance(bool force) override;
};

class CPDNoteImplFactory : public CPDAnnotImplFactoryFor<CPDNote> {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
};

}  // namespace vidadi
