/*
 * Turns page and annotation handles into what the model works on: the document, its low-level half
 * and the PDF object. Each resolver looks up the handle's record, checks that it still leads
 * somewhere, and raises with the caller's operation in the message if not. The results are
 * snapshots for one operation; a later one resolves again.
 */
#include "host/document/annots/annot_handle_access.h"

#include "host/document/model/model_document.h"
#include "host/document/model/model_handles.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

PageTarget ResolvePage(PDPage page, const char* operation) {
  const PageRecord* record = PageRecords().Find(page);
  if (record == nullptr) {
    RaiseError(kErrBadParameter, std::string(operation) + ": the page was released or is unknown");
  }
  // A page record can outlive its document, with doc set to null, so this case gets its own
  // message.
  if (record->doc == nullptr) {
    RaiseError(kErrBadParameter, std::string(operation) + ": the page's document is closed");
  }
  ModelDocument& document = ModelDocumentOf(record->doc, operation);
  LowLevelDocument& low = document.low();
  return PageTarget{record->doc, &document, &low, low.pdf().getObject(record->object),
                    document.PageNumberOf(record->object)};
}

AnnotTarget ResolveAnnot(PDAnnot annot, const char* operation) {
  const AnnotRecord* record = AnnotRecords().Find(annot);
  if (record == nullptr) {
    RaiseError(kErrBadParameter, std::string(operation) +
                                     ": the annotation's document is closed or the handle unknown");
  }
  // The handle may still be known while its object has since been replaced, so the object is
  // checked at each call.
  ObjectRef ref = ResolveObject(record->dict, operation);
  // Asking whether it is one leaves a dictionary not parsed yet unparsed.
  if (ref.doc == nullptr || !ref.doc->unparsed().IsDictionary(ref.object)) {
    RaiseError(kErrBadParameter, std::string(operation) + ": " + DescribeObject(ref) +
                                     " is no longer an annotation dictionary");
  }
  return AnnotTarget{record->doc, &ModelDocumentOf(record->doc, operation), ref.doc, ref.object};
}

PDAnnot AnnotOf(LowLevelDocument& low, QPDFObjectHandle dict) {
  return pdmodel::AnnotFromObject(WrapObject(low, dict));
}

std::string Describe(const LowLevelDocument& low, QPDFObjectHandle object) {
  // A direct object has no number to name it by.
  if (!object.isIndirect()) return "a direct object of " + low.name();
  return "object " + std::to_string(object.getObjectID()) + " " +
         std::to_string(object.getGeneration()) + " of " + low.name();
}

std::uint64_t ObjectKey(QPDFObjGen object) {
  // The object number fills the upper half and the generation the lower: 12 0 gives 12 * 2^32 =
  // 51539607552. The inner casts keep a negative value from spreading its sign over the other
  // half.
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(object.getObj())) << 32) |
         static_cast<std::uint32_t>(object.getGen());
}

}  // namespace verdant
