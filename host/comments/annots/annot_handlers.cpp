/*
 * Keeps one map for the whole program from subtype atom to handler record, and answers every
 * lookup from it. The map holds bare pointers and owns nothing, so a record must stay alive until
 * it is unregistered.
 */
#include "host/comments/annots/annot_handlers.h"

#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

std::map<SXAtom, VerdAnnotHandlerRecord*>& AnnotHandlers::records() {
  static std::map<SXAtom, VerdAnnotHandlerRecord*> byType;
  return byType;
}

void AnnotHandlers::Register(VerdAnnotHandlerRecord* record) {
  // The size is compared before GetType is read, so a record of another layout is refused without
  // touching its later fields.
  if (record == nullptr || record->size != sizeof(VerdAnnotHandlerRecord) ||
      record->GetType == nullptr)
    RaiseError(kErrBadParameter,
               "registering an annotation handler: the record is null, of another size or "
               "gives no type");
  const SXAtom type = record->GetType(record);
  if (type == kNullAtom)
    RaiseError(kErrBadParameter, "registering an annotation handler: the record names no type");
  // Done only after the type is known, so a refused registration leaves the earlier entry
  // standing. A record held under A that now answers B loses A and replaces whatever B had.
  Unregister(record);  // a record serves one subtype
  records()[type] = record;
}

void AnnotHandlers::Unregister(VerdAnnotHandlerRecord* record) {
  std::erase_if(records(), [record](const auto& entry) { return entry.second == record; });
}

VerdAnnotHandlerRecord* AnnotHandlers::OfType(SXAtom subtype) {
  const auto found = records().find(subtype);
  return found == records().end() ? nullptr : found->second;
}

VerdAnnotHandlerRecord* AnnotHandlers::Of(PDAnnot annot) {
  // With no handlers at all, the annotation's subtype is not even looked up.
  if (records().empty() || annot == nullptr) return nullptr;
  return OfType(pdmodel::AnnotSubtype(annot));
}

// Compares pointers and never reads the record, so a withdrawn one can be asked about.
bool AnnotHandlers::IsRegistered(const VerdAnnotHandlerRecord* record) {
  for (const auto& [type, registered] : records())
    if (registered == record) return true;
  return false;
}

}  // namespace verdant
