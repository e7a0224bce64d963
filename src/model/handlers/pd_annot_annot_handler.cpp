#include "model/handlers/pd_annot_annot_handler.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/dates/pdf_date_parser.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/pd_offline_mgr.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "model/handlers/annot_info_record.h"
#include "model/handlers/stamp_appearance_cache.h"
#include "model/names/pd_annot_name_index.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// The copy's appearance becomes the shared copy of the source stamp's one.
void ShareStampAppearance(PDAnnot source, PDAnnot copy) {
  const ZilObj sourceDict = gHost.pdModel->AnnotObject(source);
  const ZilObj copyDict = gHost.pdModel->AnnotObject(copy);
  // A stamp another program wrote may have no appearance: the copy has none to share.
  const ZilObj appearances = gHost.zil->DictGet(sourceDict, pdf_names::gAP.Get());
  if (gHost.zil->ObjectType(appearances) != kZilDict) return;
  const ZilObj normal = gHost.zil->DictGet(appearances, pdf_names::gN.Get());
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

/// The page the annotation is on: its "P", else the page whose list holds it; -1 for none.
std::int32_t PageHolding(PDAnnot annot) {
  const ZilObj p = gHost.zil->DictGet(gHost.pdModel->AnnotObject(annot), pdf_names::gP.Get());
  if (gHost.zil->ObjectType(p) == kZilDict) {
    const std::int32_t number = gHost.pdModel->PageNumberOfObject(p);
    if (number >= 0) return number;
  }
  const PDDoc doc = DocOfAnnot(annot);
  for (std::int32_t number = 0, n = gHost.pdModel->PageCount(doc); number < n; ++number) {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, number));
    if (gHost.pdModel->AnnotIndexOnPage(page.get(), annot) >= 0) return number;
  }
  return -1;
}

/// The name a comment without "NM" goes by in this run goes with its copy,
/// so that an FDF of it finds it again (and replaces it rather than adding
/// a twin when it comes back).
void CopyNameHeldInMemory(PDAnnot source, PDAnnot copy) {
  const ZilObj copyDict = gHost.pdModel->AnnotObject(copy);
  if (gHost.zil->DictHasKey(copyDict, pdf_names::gNM.Get())) return;
  const CTextStringPtr name(TextString::Create(nullptr, kTextPDF));
  CPDAnnotNameIndex& names = CPDAnnotNameIndex::CreateInstance();
  if (!names.GetName(source, name.get())) {
    // Not read in this run: named now, as reading it would.
    const std::int32_t number = PageHolding(source);
    if (number < 0) return;
    names.NameInMemory(number, source);
    if (!names.GetName(source, name.get())) return;
  }
  const CTextStringPtr bytes(TextString::Clone(name.get()));
  TextString::ConvertTo(bytes.get(), kTextByMark);
  gHost.zil->DictPut(copyDict, pdf_names::gNM.Get(),
                     gHost.zil->NewString(
                         gHost.zil->DocOfObject(copyDict), false, TextString::GetBytes(bytes.get()),
                         static_cast<std::size_t>(TextString::GetLength(bytes.get()))));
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
  Guarded(0, WarnOnError("share the stamp's appearance with its copy", ""), [&] {
    if (gHost.pdModel->VidadIubtype(source) == pdf_names::gStamp.Get())
      ShareStampAppearance(source, copy);
    return 0;
  });
  // A copy without a name keeps going, unnamed; the warning says which.
  Guarded(0, WarnOnError("name an exported comment", "a comment without a name of its own"), [&] {
    CopyNameHeldInMemory(source, copy);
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
  const PDAnnot namesake = names.FindByName(doc, index, name.get());
  // The one on the page goes by a name held in memory: written, the host
  // finds it and lets the incoming one take its place.
  const auto replaced = [&] {
    CPDAnnotNameIndex::CreateInstance().WriteMemoryName(namesake);
    return true;
  };
  DateTimeRec incomingDate{};
  if (!IncomingDate(incoming, incomingDate)) return replaced();
  CPDAnnot* existing = AnnotFactory()->FindOrCreateAnnot(index, namesake);
  if (existing == nullptr) return replaced();
  CAgg date;
  existing->GetProperty(property_names::gModDate.Get(), date);
  if (date.GetKind() != kAggDate) return replaced();
  // An incoming copy older than the one on the page would undo later work.
  if (SecondsBetweenDateTimes(incomingDate, date.AsDateTime()) < 0) return false;
  return replaced();
}

}  // namespace vidadi
