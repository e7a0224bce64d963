// The record procedures: each finds its handler object and asks it inside a
// host exception frame, so no error leaves for the host except the clipboard
// refusals, which the host is meant to see.

#include <utility>

#include "core/host/host_error.h"
#include "model/handlers/pd_annot_handler.h"

namespace vidadi {

namespace {

/// Host callbacks must not raise: the failure value is the answer the host
/// handles (no type, no information, the default flags, no appearance).
template <typename Result, typename Body>
Result Answer(Result failValue, Body&& body) {
  // The failure value above is the report the host gets.
  return Guarded(failValue, std::forward<Body>(body));
}

SXAtom RecGetType(PDAnnotHandlerRec* rec) {
  return Answer(kNullAtom, [&] { return HandlerOfRecord(rec).GetType(); });
}
PDAnnotInfo* RecGetInfo(PDAnnotHandlerRec* rec, PDAnnot annot, PDPage page) {
  return Answer(static_cast<PDAnnotInfo*>(nullptr),
                [&] { return HandlerOfRecord(rec).GetInfo(annot, page); });
}
void RecDeleteInfo(PDAnnotHandlerRec* rec, PDAnnotInfo* info) {
  Answer(0, [&] {
    HandlerOfRecord(rec).DeleteInfo(info);
    return 0;
  });
}
bool RecOnAnnotCopied(PDAnnotHandlerRec* rec, PDAnnot source, PDAnnot copy) {
  return Answer(true, [&] { return HandlerOfRecord(rec).OnAnnotCopied(source, copy); });
}
bool RecCanImport(PDAnnotHandlerRec* rec, PDDoc doc, PDPage page, PDAnnot incoming) {
  return Answer(true, [&] { return HandlerOfRecord(rec).CanImport(doc, page, incoming); });
}
bool RecShouldPrint(PDAnnotHandlerRec* rec, PDAnnot annot) {
  return Answer(true, [&] { return HandlerOfRecord(rec).ShouldPrint(annot); });
}
std::uint32_t RecGetInfoFlags(PDAnnotHandlerRec* rec, PDAnnot annot) {
  return Answer(0xFFFFu, [&] { return HandlerOfRecord(rec).GetInfoFlags(annot); });
}
bool RecCanCopy(PDAnnotHandlerRec* rec, PDPage page, PDAnnot annot) {
  return Answer(false, [&] { return HandlerOfRecord(rec).CanCopy(page, annot); });
}
// Copy and Paste raise their refusals on to the host's caller.
void* RecCopy(PDAnnotHandlerRec* rec, PDPage page, PDAnnot annot) {
  return HandlerOfRecord(rec).Copy(page, annot);
}
bool RecCanPaste(PDAnnotHandlerRec* rec, PDPage page, FixedPoint at, void* data) {
  return Answer(false, [&] { return HandlerOfRecord(rec).CanPaste(page, at, data); });
}
PDAnnot RecPaste(PDAnnotHandlerRec* rec, PDPage page, FixedPoint at, void* data) {
  return HandlerOfRecord(rec).Paste(page, at, data);
}
void RecDestroyData(PDAnnotHandlerRec* rec, void* data) {
  Answer(0, [&] {
    HandlerOfRecord(rec).DestroyData(data);
    return 0;
  });
}
void RecGetPopupAnchor(PDAnnotHandlerRec* rec, PDAnnot annot, FixedPoint* out) {
  Answer(0, [&] {
    if (out != nullptr) HandlerOfRecord(rec).GetPopupAnchor(annot, *out);
    return 0;
  });
}
ZilObj RecGetAppearance(PDAnnotHandlerRec* rec, PDAnnot annot, std::uint32_t which,
                        std::int32_t state) {
  return Answer(ZilObj{}, [&] { return HandlerOfRecord(rec).GetAppearance(annot, state, which); });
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
