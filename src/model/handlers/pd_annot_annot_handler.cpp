#include "model/handlers/pd_annot_annot_handler.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/dates/pdf_date_parser.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/pd_offline_mgr.h"
#include "core/text/text_string.h"
#include "model/handlers/annot_info_record.h"
#include "model/handlers/stamp_appearance_cache.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/pd_annot_name_index.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// The copy's appearance becomes the shared copy of the source stamp's one.
void ShareStampAppearance(PDAnnot source, PDAnnot copy) {
  const ZilObj sourceDict = gHost.pdModel->AnnotObject(source);
  const ZilObj copyDict = gHost.pdModel->AnnotObject(copy);
  const ZilObj normal =
      gHost.zil->DictGet(gHost.zil->DictGet(sourceDict, pdf_names::gAP.Get()), pdf_names::gN.Get());
  if (gHost.zil->ObjectType(normal) != kZilStream) return;
  const ZilDoc target = gHost.zil->DocOfObject(copyDict);
  const ZilObj shared =
      StampAppearanceCache::Instance().CopyFor(gHost.zil->DocOfObject(sourceDict), normal, target);
  const ZilObj ap = gHost.zil->NewDict(target, false, 1);
  gHost.zil->DictPut(ap, pdf_names::gN.Get(), shared);
  gHost.zil->DictPut(copyDict, pdf_names::gAP.Get(), ap);
}

/// The incoming annotation's "M" date, when it has one that parses.
bool IncomingDate(PDAnnot incoming, DateTimeRec& out) {
  const ZilObj m = gHost.zil->DictGet(gHost.pdModel->AnnotObject(incoming), pdf_names::gM.Get());
  if (gHost.zil->ObjectType(m) != kZilString) return false;
  const CTextStringPtr text(TextString::FromZilObj(m));
  return text && ParseDateString(text.CStr(), out);
}

}  // namespace

std::int32_t PageIndexOr(PDPage page, std::int32_t none) {
  return page == nullptr ? none : gHost.pdModel->PageNumberOfPage(page);
}

PDDoc DocOfAnnot(PDAnnot annot) {
  const ZilDoc doc = gHost.zil->DocOfObject(gHost.pdModel->AnnotObject(annot));
  return doc == nullptr ? nullptr : gHost.pdModel->DocOfZilDoc(doc);
}

PDAnnotInfo* CPDAnnotAnnotHandler::GetInfo(PDAnnot annot, PDPage page) {
  CPDAnnot* wrapped = AnnotFactory()->FindOrCreateAnnot(PageIndexOr(page, kNoPageHint), annot);
  if (wrapped == nullptr) return nullptr;
  CAgg props;
  for (const char* key : {"modDate", "author", "contents"}) props.EntryByName(key);
  wrapped->GetProperties(props, true);
  return NewAnnotInfoRecord(GetInfoFlags(annot), props, kSharedInfoVersion);
}

bool CPDAnnotAnnotHandler::OnAnnotCopied(PDAnnot source, PDAnnot copy) {
  // A host callback: a stamp copy that cannot share the appearance keeps its own.
  Guarded(0, [&] {
    if (gHost.pdModel->VidadIubtype(source) == pdf_names::gStamp.Get())
      ShareStampAppearance(source, copy);
    return 0;
  });
  return true;
}

bool CPDAnnotAnnotHandler::CanImport(PDDoc doc, PDPage page, PDAnnot incoming) {
  const CTextStringPtr name(TextString::Create(nullptr, kTextPDF));
  const CPDAnnotNameIndex& names = CPDAnnotNameIndex::CreateInstance();
  const std::int32_t index = PageIndexOr(page, -1);
  if (!names.GetName(incoming, name.get())) return true;
  if (!names.IsNameUsed(doc, index, name.get())) {
    // An offline copy of a shared review tells its store what came in.
    const CPDOfflineMgr& offline = CPDOfflineMgr::Get();
    std::uint32_t flags = 0;
    if (!offline.IsOnHearthFileSys(doc) && offline.FindRecord(doc, false, &flags) != nullptr)
      AnnotFactory()->NotifyImportNamedAnnot(doc, page, name.get());
    return true;
  }
  DateTimeRec incomingDate{};
  if (!IncomingDate(incoming, incomingDate)) return true;
  CPDAnnot* existing =
      AnnotFactory()->FindOrCreateAnnot(index, names.FindByName(doc, index, name.get()));
  if (existing == nullptr) return true;
  CAgg date;
  existing->GetProperty(property_names::gModDate.Get(), date);
  if (date.GetKind() != kAggDate) return true;
  // An incoming copy older than the one on the page would undo later work.
  return SecondsBetweenDateTimes(incomingDate, date.AsDateTime()) >= 0;
}

}  // namespace vidadi
