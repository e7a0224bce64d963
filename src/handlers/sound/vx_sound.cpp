#include "vx_sound.h"

#include "agg.h"
#include "agg_containers.h"
#include "geometry_conversions.h"
#include "host_error.h"
#include "host_tables.h"
#include "host_text.h"
#include "pd_annot.h"
#include "record_sound_stream.h"
#include "selected_vidadi.h"
#include "verd_cursors.h"

namespace vidadi {

namespace {

CachedAtom gPoint("point");
CachedAtom gPage("page");
CachedAtom gTypeKey("type");
CachedAtom gSZilObj("SZilObj");
CachedAtom gContents("contents");

constexpr Fixed kSoundLayer = Fixed::FromInt(3);
constexpr std::int64_t kKilobyte = 1024;

}  // namespace

void SoundContentsText(std::int64_t bytes, CHostText& out) {
  const std::int64_t kilobytes = bytes <= 0 ? 0 : bytes <= kKilobyte ? 1 : bytes / kKilobyte;
  out.LoadLocalizedString(IDS_SOUND_ANNOT_CONTENTS_DESCRIPTION);
  CHostText number;
  number.SetFromNumber(static_cast<std::int32_t>(std::min<std::int64_t>(kilobytes, INT32_MAX)));
  out.ReplacePlaceholder("{lengthInKB}", number);
}

CVXSound::CVXSound() {
  CVXAnnotAnnotHandler::Register();
  CVXAnnotTool::Register();
}

void CVXSound::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_SOUND);
}

Fixed CVXSound::GetLayer(PDAnnot annot, VXPageView pageView) {
  const Fixed shared = CVXAnnotAnnotHandler::GetLayer(annot, pageView);
  return shared.raw < 0 ? shared : kSoundLayer;
}

bool CVXSound::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  return GetLayer(annot, pageView).raw >= 0 &&
         CVXAnnotAnnotHandler::PtInAnnot(pageView, annot, x, y);
}

bool CVXSound::AccessibleAction(CPDAnnot&, CHostText& text) {
  text.LoadLocalizedString(IDS_ACCESS_ACTION_SOUND);
  return true;
}

bool CVXSound::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  CHostText contents;
  annot.GetTextProperty(gContents.Get(), contents);
  if (!contents.IsEmpty()) {
    text.AppendCString(", ");
    text.Append(contents);
  }
  return true;
}

void CVXSound::Open(PDAnnot annot, VXPageView pageView) {
  PlayVidadIound(gHost.verdView->DocOfPageView(pageView), annot);
}

bool CVXSound::AdjustCursor(VXPageView pageView, double x, double y) {
  if (HostAdjustCursor(pageView, x, y)) return false;
  if (const VerdCursor cursor = gHost.verdView->GetCursor(kVerdCursorCrosshair))
    gHost.verdView->SetCursor(cursor);
  return true;
}

bool CVXSound::DoClick(VXPageView pageView, double x, double y, std::int16_t flags,
                       std::int16_t clickCount) {
  if (PreClick(pageView, x, y, flags, clickCount)) return true;
  const std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView, x, y);
  if (page < 0) return true;  // between pages
  DoublePoint point;
  gHost.verdView->DevicePointToPage(pageView, page, x, y, &point.x, &point.y);
  while (gHost.verdView->IsMouseStillDown()) {
    // the dialog must not take the press
  }

  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  const RecordedSound sound = RecordSoundStream(doc, gHost.pdModel->ZilDocOfDoc(pdDoc));
  if (gHost.zil->ObjectType(sound.stream) == kZilNull) return true;  // cancelled

  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(gPoint.Get()) = CAgg(FixedPointFromDoublePoint(point));
  props.EntryByAtom(gPage.Get()) = CAgg(page);
  props.EntryByAtom(gTypeKey.Get()) = CAgg(GetType());
  props.EntryByAtom(gSZilObj.Get()) = CAgg(sound.stream);
  CHostText contents;
  SoundContentsText(sound.fileBytes, contents);
  props.EntryByAtom(gContents.Get()) = CAgg(contents);
  if (CPDAnnot* made = CreateAnnotWithProps(doc, props, true, true)) SelectAnnot(doc, *made);
  return true;
}

}  // namespace vidadi
