// The record procedures: each finds its handler object and asks it inside a
// host exception frame, so no error leaves for the host except the clipboard
// refusals, which the host is meant to see.

#include <utility>

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "model/handlers/pd_annot_handler.h"

namespace vidadi {

namespace {

/// Host callbacks must not raise: the failure value is the answer the host
/// handles (no type, no information, the default flags, no appearance), and
/// the error is written to the warning channel under the operation.
template <typename Result, typename Body>
Result Answer(const char* operation, Result failValue, Body&& body) {
  return Guarded(failValue, WarnOnError(operation, ""), std::forward<Body>(body));
}

SXAtom RecGetType(PDAnnotHandlerRec* rec) {
  return Answer("tell the comment handler's type", kNullAtom,
                [&] { return HandlerOfRecord(rec).GetType(); });
}
PDAnnotInfo* RecGetInfo(PDAnnotHandlerRec* rec, PDAnnot annot, PDPage page) {
  return Answer("describe the comment", static_cast<PDAnnotInfo*>(nullptr),
                [&] { return HandlerOfRecord(rec).GetInfo(annot, page); });
}
void RecDeleteInfo(PDAnnotHandlerRec* rec, PDAnnotInfo* info) {
  Answer("release the comment's description", 0, [&] {
    HandlerOfRecord(rec).DeleteInfo(info);
    return 0;
  });
}
bool RecOnAnnotCopied(PDAnnotHandlerRec* rec, PDAnnot source, PDAnnot copy) {
  return Answer("copy the comment", true,
                [&] { return HandlerOfRecord(rec).OnAnnotCopied(source, copy); });
}
bool RecCanImport(PDAnnotHandlerRec* rec, PDDoc doc, PDPage page, PDAnnot incoming) {
  return Answer("ask whether the comment may be imported", true,
                [&] { return HandlerOfRecord(rec).CanImport(doc, page, incoming); });
}
bool RecShouldPrint(PDAnnotHandlerRec* rec, PDAnnot annot) {
  return Answer("ask whether the comment prints", true,
                [&] { return HandlerOfRecord(rec).ShouldPrint(annot); });
}
std::uint32_t RecGetInfoFlags(PDAnnotHandlerRec* rec, PDAnnot annot) {
  return Answer("read the comment's handling flags", 0xFFFFu,
                [&] { return HandlerOfRecord(rec).GetInfoFlags(annot); });
}
bool RecCanCopy(PDAnnotHandlerRec* rec, PDPage page, PDAnnot annot) {
  return Answer("ask whether the comment may be copied", false,
                [&] { return HandlerOfRecord(rec).CanCopy(page, annot); });
}
// Copy and Paste raise their refusals on to the host's caller.
void* RecCopy(PDAnnotHandlerRec* rec, PDPage page, PDAnnot annot) {
  return HandlerOfRecord(rec).Copy(page, annot);
}
bool RecCanPaste(PDAnnotHandlerRec* rec, PDPage page, FixedPoint at, void* data) {
  return Answer("ask whether the comment may be pasted", false,
                [&] { return HandlerOfRecord(rec).CanPaste(page, at, data); });
}
PDAnnot RecPaste(PDAnnotHandlerRec* rec, PDPage page, FixedPoint at, void* data) {
  return HandlerOfRecord(rec).Paste(page, at, data);
}
void RecDestroyData(PDAnnotHandlerRec* rec, void* data) {
  Answer("release the copied comment's data", 0, [&] {
    HandlerOfRecord(rec).DestroyData(data);
    return 0;
  });
}
void RecGetPopupAnchor(PDAnnotHandlerRec* rec, PDAnnot annot, FixedPoint* out) {
  Answer("place the comment's pop-up", 0, [&] {
    if (out != nullptr) HandlerOfRecord(rec).GetPopupAnchor(annot, *out);
    return 0;
  });
}
ZilObj RecGetAppearance(PDAnnotHandlerRec* rec, PDAnnot annot, std::uint32_t which,
                        std::int32_t state) {
  return Answer("read the comment's appearance", ZilObj{},
                [&] { return HandlerOfRecord(rec).GetAppearance(annot, state, which); });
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
