// PDModel: annotation handles, one per annotation dictionary.
#include <string>

#include "host/document/model/model_document.h"
#include "host/document/model/model_handles.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

// Shared with CloseDocument, which takes a closing document's records out, so its annotation
// handles are no longer found.
HandleTable<AnnotRecord, PDAnnot>& AnnotRecords() {
  static HandleTable<AnnotRecord, PDAnnot> annots;
  return annots;
}

namespace pdmodel {

PDAnnot AnnotFromObject(ZilObj dict) {
  return GuardHostOp("PDModel.AnnotFromObject", [&] {
    ObjectRef ref = ResolveObject(dict, "PDModel.AnnotFromObject");
    // Asks the unparsed objects rather than the handle itself, so an object not parsed yet is
    // judged by its text.
    if (ref.doc == nullptr || !ref.doc->unparsed().IsDictionary(ref.object)) {
      RaiseError(kErrBadParameter, "PDModel.AnnotFromObject: " + DescribeObject(ref) + " is a " +
                                       ref.object.getTypeName() + ", not a dictionary");
    }
    // A low-level document gets its owner when the model adopts it; without one there is no
    // ModelDocument to keep the handle in.
    if (ref.doc->owner() == nullptr) {
      RaiseError(kErrBadParameter, "PDModel.AnnotFromObject: " + DescribeObject(ref) +
                                       " is not in a document-model document");
    }
    ModelDocument& document = ModelDocumentOf(ref.doc->owner(), "PDModel.AnnotFromObject");
    // The second word names the dictionary within its document.
    auto [entry, made] = document.annots().try_emplace(dict.word1, nullptr);
    // A dictionary seen before keeps its first handle; a record is added just for a new key,
    // replacing the null placeholder.
    if (made) {
      entry->second =
          AnnotRecords().Add(std::make_unique<AnnotRecord>(AnnotRecord{ref.doc->owner(), dict}));
    }
    return entry->second;
  });
}

ZilObj AnnotObject(PDAnnot annot) {
  return GuardHostOp("PDModel.AnnotObject", [&] {
    const AnnotRecord* record = AnnotRecords().Find(annot);
    if (record == nullptr) {
      RaiseError(kErrBadParameter,
                 "PDModel.AnnotObject: the annotation's document is closed or the handle unknown");
    }
    // The stored object is returned without a check that it still exists; AnnotIsValid makes that
    // check.
    return record->dict;
  });
}

bool AnnotIsValid(PDAnnot annot) {
  return GuardHostOp("PDModel.AnnotIsValid", [&] {
    const AnnotRecord* record = AnnotRecords().Find(annot);
    if (record == nullptr) return false;
    // The record outlives a deleted dictionary, so the object is looked up afresh; a failed lookup
    // answers false instead of raising.
    std::optional<ObjectRef> ref = FindObject(record->dict);
    return ref && ref->doc != nullptr && ref->doc->unparsed().IsDictionary(ref->object);
  });
}

// Comparing handles is enough, because AnnotFromObject gives one dictionary of an open document
// the same handle each time.
bool VidadiEqual(PDAnnot a, PDAnnot b) { return a == b; }

}  // namespace pdmodel

}  // namespace verdant
