#pragma once
// CPDSound: the "Sound" annotation, an icon that carries a recorded sound
// ("Sound"). Scripts give a WAVE file by its path ("soundPath", write only). CPDSoundImplFactory
// makes and wraps them for the annotation factory.

#include <memory>

#include "types/attach/enclosure_impl.h"

namespace vidadi {

class CPDSound : public CPDEnclosureImpl {
 public:
  CPDSound(PDDoc doc, SXAtom subtype);
  CPDSound(std::int32_t pageHint, PDAnnot handle);

  /// A new comment's "soundPath" made its "SZilObj", before anything is made.
  static void LoadNewData(PDDoc doc, CAgg& props);
};

using CPDSoundImplFactory = CPDEnclosureImplFactory<CPDSound>;

}  // namespace vidadi
