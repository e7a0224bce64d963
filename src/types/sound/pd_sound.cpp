#include "types/sound/pd_sound.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "types/sound/sound_stream.h"

namespace vidadi {

namespace {

CachedAtom gSoundIcon("soundIcon");
CachedAtom gSoundDefault("Speaker");
CachedAtom gSZilObj("SZilObj");
CachedAtom gSoundKey("Sound");
CachedAtom gSoundPath("soundPath");

// The sound is stored without change notifications.
const EnclosureNames kSoundNames{
    {gSoundIcon, gSoundDefault}, gSZilObj, gSoundKey, false, gSoundPath,
    &NewSoundStreamFromFile,     false};

}  // namespace

CPDSound::CPDSound(PDDoc doc, SXAtom subtype) : CPDEnclosureImpl(kSoundNames, doc, subtype) {}

CPDSound::CPDSound(std::int32_t pageHint, PDAnnot handle)
    : CPDEnclosureImpl(kSoundNames, pageHint, handle) {}

void CPDSound::LoadNewData(PDDoc doc, CAgg& props) {
  CPDEnclosureImpl::LoadNewData(kSoundNames, doc, props);
}

}  // namespace vidadi
