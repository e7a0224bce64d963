/*
 * Sets up an icon annotation with an enclosed sound by giving the enclosure base class a table of
 * names and the function that makes a sound stream from a file. New and existing annotations share
 * that one table.
 */
#include "types/sound/pd_sound.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/objects/pdf_names.h"
#include "model/props/property_names.h"
#include "types/sound/sound_stream.h"

namespace vidadi {

namespace {

CachedAtom& gSoundDefault = pdf_names::gSpeaker;

// The sound is stored without change notifications.
const EnclosureNames kSoundNames{{property_names::gSoundIcon, gSoundDefault},
                                 pdf_names::gSZilObj,
                                 pdf_names::gSound,
                                 false,
                                 property_names::gSoundPath,
                                 &NewSoundStreamFromFile,
                                 false};

}  // namespace

CPDSound::CPDSound(PDDoc doc, SXAtom subtype) : CPDEnclosureImpl(kSoundNames, doc, subtype) {}

CPDSound::CPDSound(std::int32_t pageHint, PDAnnot handle)
    : CPDEnclosureImpl(kSoundNames, pageHint, handle) {}

// Being static, this can run before an annotation exists, so the table is passed in explicitly.
void CPDSound::LoadNewData(PDDoc doc, CAgg& props) {
  CPDEnclosureImpl::LoadNewData(kSoundNames, doc, props);
}

}  // namespace vidadi
