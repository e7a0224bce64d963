/*
 * Supplies the default answers behind the host's annotation handler record, which subtype handlers
 * override where they have more to say. By default copying, import and printing are allowed, and
 * the clipboard operations are refused. Info records are freed here in the same shape as
 * NewAnnotInfoRecord makes them, and the appearance is read straight from the annotation's
 * dictionary.
 */
#include "model/handlers/pd_annot_handler.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

/// Answered by handlers that serve no particular subtype.
constexpr SXAtom kNoSubtype = kNullAtom;
constexpr std::uint32_t kAllInfoFlags = 0xFFFF;

}  // namespace

CPDAnnotHandler::CPDAnnotHandler() = default;

SXAtom CPDAnnotHandler::GetType() { return kNoSubtype; }
PDAnnotInfo* CPDAnnotHandler::GetInfo(PDAnnot, PDPage) { return nullptr; }

void CPDAnnotHandler::DeleteInfo(PDAnnotInfo* info) {
  if (info == nullptr) return;
  // The texts go first, since their pointers are read from the record; a text field added to the
  // record needs freeing here and in the error path of NewAnnotInfoRecord.
  for (char* text : {info->author, info->contents, info->modDate}) gHost.support->Free(text);
  gHost.support->Free(info);
}

bool CPDAnnotHandler::OnAnnotCopied(PDAnnot, PDAnnot) { return true; }
bool CPDAnnotHandler::CanImport(PDDoc, PDPage, PDAnnot) { return true; }
bool CPDAnnotHandler::ShouldPrint(PDAnnot) { return true; }
std::uint32_t CPDAnnotHandler::GetInfoFlags(PDAnnot) { return kAllInfoFlags; }
bool CPDAnnotHandler::CanCopy(PDPage, PDAnnot) { return false; }
void* CPDAnnotHandler::Copy(PDPage, PDAnnot) { return nullptr; }
bool CPDAnnotHandler::CanPaste(PDPage, FixedPoint, void*) { return false; }

PDAnnot CPDAnnotHandler::Paste(PDPage, FixedPoint, void*) {
  return gHost.pdModel->AnnotFromObject(gHost.zil->NewNull());
}

void CPDAnnotHandler::DestroyData(void*) {}
void CPDAnnotHandler::GetPopupAnchor(PDAnnot, FixedPoint&) {}

ZilObj CPDAnnotHandler::GetAppearance(PDAnnot annot, std::int32_t, std::uint32_t) {
  // Set before the guarded read, so that an error or an unexpected type leaves the null object as
  // the answer.
  ZilObj result = gHost.zil->NewNull();
  // A host callback: without a readable appearance the host draws none, as for a missing one.
  Guarded(0, WarnOnError("read the comment's appearance", ""), [&] {
    const ZilObj dict = gHost.pdModel->AnnotObject(annot);
    const ZilObj ap = gHost.zil->DictGet(dict, pdf_names::gAP.Get());
    if (gHost.zil->ObjectType(ap) != kZilDict) return 0;
    const ZilObj normal = gHost.zil->DictGet(ap, pdf_names::gN.Get());
    const ZilObj state = gHost.zil->DictGet(dict, pdf_names::gAS.Get());
    // A normal appearance may be one stream or a dictionary of streams by state. With "AS" naming
    // On, the entry On of that dictionary is taken; a dictionary without a name in "AS" gives the
    // null object. The state comes from the annotation, not from the arguments.
    if (gHost.zil->ObjectType(normal) == kZilDict && gHost.zil->ObjectType(state) == kZilName)
      result = gHost.zil->DictGet(normal, gHost.zil->NameValue(state));
    else if (gHost.zil->ObjectType(normal) == kZilStream)
      result = normal;
    return 0;
  });
  return result;
}

}  // namespace vidadi
