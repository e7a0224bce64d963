/*
 * Holds one replaceable function pointer for the whole program and forwards stamp picture lookups
 * to it, answering the null object while none is set.
 */
#include "types/stamp/stamp_picture_source.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {
StampPictureSource gSource = nullptr;
}  // namespace

void SetStampPictureSource(StampPictureSource source) { gSource = source; }

ZilObj FindStampPicture(PDDoc doc, const TextString* name, std::int32_t rotation) {
  if (gSource == nullptr) return gHost.zil->NewNull();
  return gSource(doc, name, rotation);
}

}  // namespace vidadi
