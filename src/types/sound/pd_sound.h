#pragma once
// CPDSound: the "Sound" annotation, an icon that carries a recorded sound
// ("Sound"). CPDSoundImplFactory makes and wraps them for the annotation
// factory.

#include <memory>

#include "enclosure_impl.h"
#include "pd_annot_impl_factory.h"

namespace vidadi {

class CPDSound : public CPDEnclosureImpl {
 public:
  CPDSound(PDDoc doc, SXAtom subtype);
  CPDSound(std::int32_t pageHint, PDAnnot handle);

  /// The enclosure's properties, and "soundPath" (write only): the WAVE
  /// file at that path becomes the new "Sound".
  void SetProperties(CAgg* props, SXAtom key) override;
};

class CPDSoundImplFactory : public CPDAnnotImplFactory {
 public:
  std::unique_ptr<CPDAnnotImpl> CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                     CAgg& props) override;
  std::unique_ptr<CPDAnnotImpl> Wrap(SXAtom subtype, std::int32_t pageHint,
                                     PDAnnot handle) override;
};

}  // namespace vidadi
