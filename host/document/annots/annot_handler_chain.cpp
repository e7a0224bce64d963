/*
 * Keeps the registered annotation handlers in one chain per subtype and puts the host's questions
 * to them. A question finds the annotation's subtype, walks its chain from the newest handler to
 * the oldest, and calls the first that has the procedure; with none, a default answers. The chains
 * hold plain pointers, so a record must stay alive until it is unregistered.
 */
#include "host/document/annots/annot_handler_chain.h"

#include <algorithm>
#include <map>
#include <string>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Newest last: asked from the back.
std::map<SXAtom, std::vector<PDAnnotHandlerRec*>>& Chains() {
  static std::map<SXAtom, std::vector<PDAnnotHandlerRec*>> chains;
  return chains;
}

/// The first record of the annotation's chain that has the procedure.
template <typename Member>
PDAnnotHandlerRec* Answering(PDAnnot annot, Member member) {
  for (PDAnnotHandlerRec* handler : AnnotHandlersOf(pdmodel::AnnotSubtype(annot))) {
    // A null procedure means that the handler leaves this question to older ones.
    if (handler->*member != nullptr) return handler;
  }
  return nullptr;
}

// Looks in /AP for the normal appearance. /N is either the stream itself or a dictionary of
// streams by state: with /AS /Yes, the stream is the /Yes entry of /N. When neither way leads to a
// stream, the answer is the null object.
ZilObj DefaultAppearance(PDAnnot annot) {
  AnnotTarget target = ResolveAnnot(annot, "the appearance of an annotation");
  QPDFObjectHandle appearances = target.dict.getKey("/AP");
  if (!appearances.isDictionary()) return ZilObj{};
  QPDFObjectHandle normal = appearances.getKey("/N");
  if (normal.isStream()) return WrapObject(*target.low, normal);
  QPDFObjectHandle state = target.dict.getKey("/AS");
  if (normal.isDictionary() && state.isName()) {
    QPDFObjectHandle chosen = normal.getKey(state.getName());
    if (chosen.isStream()) return WrapObject(*target.low, chosen);
  }
  return ZilObj{};
}

}  // namespace

namespace pdmodel {

void RegisterAnnotHandler(PDAnnotHandlerRec* handler) {
  GuardHostOp("PDModel.RegisterAnnotHandler", [&] {
    // The order matters: size is read only from a record that is not null, and GetType only from
    // one large enough to hold it.
    if (handler == nullptr || handler->size < sizeof(PDAnnotHandlerRec) ||
        handler->GetType == nullptr) {
      RaiseError(kErrBadParameter,
                 "PDModel.RegisterAnnotHandler: not a handler record (null, too small, or "
                 "without GetType)");
    }
    const SXAtom subtype = handler->GetType(handler);
    if (subtype == kNullAtom) {
      RaiseError(kErrBadParameter, "PDModel.RegisterAnnotHandler: the handler names no subtype");
    }
    // This also takes the record out of another chain, should GetType now name a different
    // subtype.
    UnregisterAnnotHandler(handler);  // registered again: it moves to the front
    Chains()[subtype].push_back(handler);
  });
}

void UnregisterAnnotHandler(PDAnnotHandlerRec* handler) {
  for (auto it = Chains().begin(); it != Chains().end();) {
    std::erase(it->second, handler);
    // A chain left empty is removed, which lets AnnotHandlerOfType call back() without a check.
    it = it->second.empty() ? Chains().erase(it) : std::next(it);
  }
}

PDAnnotHandlerRec* AnnotHandlerOfType(SXAtom subtype) {
  const auto found = Chains().find(subtype);
  return found == Chains().end() ? nullptr : found->second.back();
}

}  // namespace pdmodel

std::vector<PDAnnotHandlerRec*> AnnotHandlersOf(SXAtom subtype) {
  const auto found = Chains().find(subtype);
  if (found == Chains().end()) return {};
  // A reversed copy: registered A, B, C, it gives C, B, A. Registering or unregistering during a
  // walk does not disturb the copy.
  return {found->second.rbegin(), found->second.rend()};
}

bool AnnotShouldPrint(PDAnnot annot) {
  PDAnnotHandlerRec* handler = Answering(annot, &PDAnnotHandlerRec::ShouldPrint);
  // With no handler to object, the annotation prints.
  return handler == nullptr || handler->ShouldPrint(handler, annot);
}

bool AnnotCanImport(PDDoc doc, PDPage page, PDAnnot incoming) {
  PDAnnotHandlerRec* handler = Answering(incoming, &PDAnnotHandlerRec::CanImport);
  return handler == nullptr || handler->CanImport(handler, doc, page, incoming);
}

bool TellAnnotCopied(PDAnnot source, PDAnnot copy) {
  // The source's subtype, not the copy's, picks the handler.
  PDAnnotHandlerRec* handler = Answering(source, &PDAnnotHandlerRec::OnAnnotCopied);
  return handler == nullptr || handler->OnAnnotCopied(handler, source, copy);
}

ZilObj AnnotAppearance(PDAnnot annot, std::uint32_t which, std::int32_t state) {
  PDAnnotHandlerRec* handler = Answering(annot, &PDAnnotHandlerRec::GetAppearance);
  // The handler's answer is final, even a null object. The default below uses neither `which` nor
  // `state`.
  if (handler != nullptr) return handler->GetAppearance(handler, annot, which, state);
  return DefaultAppearance(annot);
}

}  // namespace verdant
