/*
 * Covers a sound comment from recording to playback. AddPlacedData records a sound while the
 * comment is being placed and puts the stream and a size text into its properties; Open later
 * hands the annotation to the player. The remaining overrides supply localized text for
 * accessibility.
 */
#include "handlers/sound/vx_sound.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "handlers/sound/record_sound_stream.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

constexpr std::int64_t kKilobyte = 1024;

}  // namespace

void SoundContentsText(std::int64_t bytes, CHostText& out) {
  // Zero or less gives 0, 1 to 1024 bytes give 1, and larger sizes round down: 5000 bytes give 4.
  const std::int64_t kilobytes = bytes <= 0 ? 0 : bytes <= kKilobyte ? 1 : bytes / kKilobyte;
  out.LoadLocalizedString(IDS_SOUND_ANNOT_CONTENTS_DESCRIPTION);
  CHostText number;
  // Capped before the cast, so a huge size cannot overflow the 32-bit number.
  number.SetFromNumber(static_cast<std::int32_t>(std::min<std::int64_t>(kilobytes, INT32_MAX)));
  out.ReplacePlaceholder("{lengthInKB}", number);
}

CVXSound::CVXSound() : CVXIconComment("Sound") {
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXSound::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_SOUND);
}

bool CVXSound::AccessibleAction(CPDAnnot&, CHostText& text) {
  text.LoadLocalizedString(IDS_ACCESS_ACTION_SOUND);
  return true;
}

void CVXSound::Open(PDAnnot annot, VXPageView pageView) {
  PlayVidadIound(gHost.verdView->DocOfPageView(pageView), annot);
}

bool CVXSound::AddPlacedData(VXDoc doc, CAgg& props) {
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  const RecordedSound sound = RecordSoundStream(doc, gHost.pdModel->ZilDocOfDoc(pdDoc));
  // Returns before props is touched, so a cancelled recording adds neither stream nor text.
  if (gHost.zil->ObjectType(sound.stream) == kZilNull) return false;  // cancelled
  props.EntryByAtom(pdf_names::gSZilObj.Get()) = CAgg(sound.stream);
  CHostText contents;
  SoundContentsText(sound.fileBytes, contents);
  props.EntryByAtom(property_names::gContents.Get()) = CAgg(contents);
  return true;
}

}  // namespace vidadi
