// PDModel: annotations found by name and by the annotation they answer.
#include <string>
#include <string_view>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::pdmodel {

// Finding nothing is an answer and not an error: an unmatched name gives null. A page number of -1
// searches the whole document.
PDAnnot FindAnnotByName(PDDoc doc, std::int32_t pageNumber, const char* name, std::size_t length) {
  return GuardHostOp("PDModel.FindAnnotByName", [&]() -> PDAnnot {
    ModelDocument& document = ModelDocumentOf(doc, "PDModel.FindAnnotByName");
    // A null pointer with length 0 passes, because a string_view of null and zero is a valid empty
    // name; null with a length would be read through.
    if (name == nullptr && length > 0)
      RaiseError(kErrBadParameter, "PDModel.FindAnnotByName: no name");
    QPDFObjectHandle found =
        AnnotIndexOf(doc).FindByName(std::string_view(name, length), pageNumber);
    return found.isNull() ? nullptr : AnnotOf(document.low(), found);
  });
}

std::int32_t AnnotReplyCount(PDAnnot annot) {
  return GuardHostOp("PDModel.AnnotReplyCount", [&] {
    AnnotTarget target = ResolveAnnot(annot, "PDModel.AnnotReplyCount");
    // The count is the size of a reply list gathered for this call, in the order AnnotReplyAt
    // numbers them.
    return static_cast<std::int32_t>(AnnotIndexOf(target.doc).Replies(target.dict).size());
  });
}

PDAnnot AnnotReplyAt(PDAnnot annot, std::int32_t index) {
  return GuardHostOp("PDModel.AnnotReplyAt", [&] {
    AnnotTarget target = ResolveAnnot(annot, "PDModel.AnnotReplyAt");
    // The list is gathered afresh at each call, so an index keeps its meaning only while no reply
    // is added, removed or attached in between. With two replies, 0 and 1 answer and 2 raises.
    const auto replies = AnnotIndexOf(target.doc).Replies(target.dict);
    if (index < 0 || static_cast<std::size_t>(index) >= replies.size()) {
      RaiseError(kErrBadIndex, "PDModel.AnnotReplyAt: " + Describe(*target.low, target.dict) +
                                   " has no reply " + std::to_string(index) + " (it has " +
                                   std::to_string(replies.size()) + ")");
    }
    return AnnotOf(*target.low, replies[static_cast<std::size_t>(index)]);
  });
}

}  // namespace verdant::pdmodel
