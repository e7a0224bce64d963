// The record procedures: each finds its handler object and asks it inside a
// host exception frame, so no error leaves for the host except the clipboard
// refusals, which the host is meant to see.

#include "host_error.h"
#include "pd_annot_handler.h"

namespace vidadi {

namespace {

SXAtom RecGetType(PDAnnotHandlerRec* rec) {
  return Guarded(kNullAtom, [&] { return HandlerOfRecord(rec).GetType(); });
}
PDAnnotInfo* RecGetInfo(PDAnnotHandlerRec* rec, PDAnnot annot, PDPage page) {
  return Guarded(static_cast<PDAnnotInfo*>(nullptr),
                 [&] { return HandlerOfRecord(rec).GetInfo(annot, page); });
}
void RecDeleteInfo(PDAnnotHandlerRec* rec, PDAnnotInfo* info) {
  Guarded(0, [&] {
    HandlerOfRecord(rec).DeleteInfo(info);
    return 0;
  });
}
bool RecOnAnnotCopied(PDAnnotHandlerRec* rec, PDAnnot source, PDAnnot copy) {
  return Guarded(true, [&] { return HandlerOfRecord(rec).OnAnnotCopied(source, copy); });
}
bool RecCanImport(PDAnnotHandlerRec* rec, PDDoc doc, PDPage page, PDAnnot incoming) {
  return Guarded(true, [&] { return HandlerOfRecord(rec).CanImport(doc, page, incoming); });
}
bool RecShouldPrint(PDAnnotHandlerRec* rec, PDAnnot annot) {
  return Guarded(true, [&] { return HandlerOfRecord(rec).ShouldPrint(annot); });
}
std::uint32_t RecGetInfoFlags(PDAnnotHandlerRec* rec, PDAnnot annot) {
  return Guarded(0xFFFFu, [&] { return HandlerOfRecord(rec).GetInfoFlags(annot); });
}
bool RecCanCopy(PDAnnotHandlerRec* rec, PDPage page, PDAnnot annot) {
  return Guarded(false, [&] { return HandlerOfRecord(rec).CanCopy(page, annot); });
}
// Copy and Paste raise their refusals on to the host's caller.
void* RecCopy(PDAnnotHandlerRec* rec, PDPage page, PDAnnot annot) {
  return HandlerOfRecord(rec).Copy(page, annot);
}
bool RecCanPaste(PDAnnotHandlerRec* rec, PDPage page, FixedPoint at, void* data) {
  return Guarded(false, [&] { return HandlerOfRecord(rec).CanPaste(page, at, data); });
}
PDAnnot RecPaste(PDAnnotHandlerRec* rec, PDPage page, FixedPoint at, void* data) {
  return HandlerOfRecord(rec).Paste(page, at, data);
}
void RecDestroyData(PDAnnotHandlerRec* rec, void* data) {
  Guarded(0, [&] {
    HandlerOfRecord(rec).DestroyData(data);
    return 0;
  });
}
void RecGetPopupAnchor(PDAnnotHandlerRec* rec, PDAnnot annot, FixedPoint* out) {
  Guarded(0, [&] {
    if (out != nullptr) HandlerOfRecord(rec).GetPopupAnchor(annot, *out);
    return 0;
  });
}
ZilObj RecGetAppearance(PDAnnotHandlerRec* rec, PDAnnot annot, std::uint32_t which,
                        std::int32_t state) {
  return Guarded(ZilObj{}, [&] { return HandlerOfRecord(rec).GetAppearance(annot, state, which); });
}

}  // namespace

CPDAnnotHandler& HandlerOfRecord(PDAnnotHandlerRec* record) {
  return *static_cast<CPDAnnotHandler*>(record->clientData);
}

void CPDAnnotHandler::InstallRecord() {
  record_ = PDAnnotHandlerRec{
      .size = sizeof(PDAnnotHandlerRec),
      .clientData = this,
      .GetType = &RecGetType,
      .GetInfo = &RecGetInfo,
      .DeleteInfo = &RecDeleteInfo,
      .OnAnnotCopied = &RecOnAnnotCopied,
      .CanImport = &RecCanImport,
      .ShouldPrint = &RecShouldPrint,
      .GetInfoFlags = &RecGetInfoFlags,
      .CanCopy = &RecCanCopy,
      .Copy = &RecCopy,
      .CanPaste = &RecCanPaste,
      .Paste = &RecPaste,
      .DestroyData = &RecDestroyData,
      .GetPopupAnchor = &RecGetPopupAnchor,
      .GetAppearance = &RecGetAppearance,
  };
  gHost.pdModel->RegisterAnnotHandler(&record_);
  registered_ = true;
}

CPDAnnotHandler::~CPDAnnotHandler() {
  // The host would otherwise call into a destroyed object after unload.
  if (registered_) gHost.pdModel->UnregisterAnnotHandler(&record_);
}

}  // namespace vidadi
