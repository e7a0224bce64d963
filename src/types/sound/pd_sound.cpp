#include "pd_sound.h"

#include "agg.h"
#include "agg_containers.h"
#include "host_path.h"
#include "host_text.h"
#include "sound_stream.h"

namespace vidadi {

namespace {

CachedAtom gSoundIcon("soundIcon");
CachedAtom gSoundDefault("Speaker");
CachedAtom gSZilObj("SZilObj");
CachedAtom gSoundKey("Sound");
CachedAtom gSoundPath("soundPath");

// The sound is stored without change notifications.
const EnclosureNames kSoundNames{{gSoundIcon, gSoundDefault}, gSZilObj, gSoundKey, false};

}  // namespace

CPDSound::CPDSound(PDDoc doc, SXAtom subtype) : CPDEnclosureImpl(kSoundNames, doc, subtype) {}

CPDSound::CPDSound(std::int32_t pageHint, PDAnnot handle)
    : CPDEnclosureImpl(kSoundNames, pageHint, handle) {}

void CPDSound::SetProperties(CAgg* props, SXAtom key) {
  CPDEnclosureImpl::SetProperties(props, key);
  if (props == nullptr) return;
  CAgg* in = nullptr;
  if (key == gSoundPath.Get())
    in = props;
  else if (key == kAllKeys && props->HasEntryByAtom(gSoundPath.Get()))
    in = &props->EntryByAtom(gSoundPath.Get());
  if (in == nullptr || in->GetKind() == kAggEmpty) return;
  CAgg value(*in);
  CHostPath path;
  path.SetFromText(value.AsHostText().get(), true);
  SetData(NewSoundStreamFromFile(GetZilDoc(), path));
}

std::unique_ptr<CPDAnnotImpl> CPDSoundImplFactory::CreateFromProperties(SXAtom subtype, PDDoc doc,
                                                                        CAgg& props) {
  auto sound = std::make_unique<CPDSound>(doc, subtype);
  sound->ApplyNewProperties(props);
  return sound;
}

std::unique_ptr<CPDAnnotImpl> CPDSoundImplFactory::Wrap(SXAtom, std::int32_t pageHint,
                                                        PDAnnot handle) {
  return std::make_unique<CPDSound>(pageHint, handle);
}

}  // namespace vidadi
