#include "host/document/security/doc_permissions.h"

#include <qpdf/QPDF.hh>

#include <string>

#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::pdmodel {

namespace {

using Allows = bool (QPDF::*)();

struct PermissionRule {
  PDPermObject object;
  PDPermOperation operation;
  Allows allows;  // null: always allowed (reading what the file shows)
};

// The file's permission bits, by what the viewer asks. Annotations are
// made, changed and removed under the "modify annotations" bit; copying
// and summarising take their text out of the file, and so does a script
// that sends requests to a server (it can carry the content off).
constexpr PermissionRule kRules[] = {
    {kPDPermAnnots, kPDPermCreate, &QPDF::allowModifyAnnotation},
    {kPDPermAnnots, kPDPermDelete, &QPDF::allowModifyAnnotation},
    {kPDPermAnnots, kPDPermModify, &QPDF::allowModifyAnnotation},
    {kPDPermAnnots, kPDPermCopy, &QPDF::allowExtractAll},
    {kPDPermAnnots, kPDPermSummarize, &QPDF::allowExtractAll},
    {kPDPermAnnots, kPDPermView, nullptr},
    {kPDPermDocument, kPDPermCopy, &QPDF::allowExtractAll},
    {kPDPermDocument, kPDPermAccessibleCopy, &QPDF::allowAccessibility},
    {kPDPermDocument, kPDPermPrint, &QPDF::allowPrintLowRes},
    {kPDPermDocument, kPDPermModify, &QPDF::allowModifyOther},
    {kPDPermPage, kPDPermCreate, &QPDF::allowModifyAssembly},
    {kPDPermPage, kPDPermDelete, &QPDF::allowModifyAssembly},
    {kPDPermPage, kPDPermModify, &QPDF::allowModifyAssembly},
    {kPDPermScripts, kPDPermReachNetwork, &QPDF::allowExtractAll},
};

}  // namespace

std::int32_t CheckDocPermission(PDDoc doc, std::int32_t object, std::int32_t operation,
                                std::int32_t reserved) {
  return GuardHostOp("PDModel.CheckDocPermission", [&]() -> std::int32_t {
    LowLevelDocument& low = ModelDocumentOf(doc, "PDModel.CheckDocPermission").low();
    (void)reserved;
    for (const PermissionRule& rule : kRules) {
      if (rule.object != object || rule.operation != operation) continue;
      if (rule.allows == nullptr || (low.pdf().*rule.allows)()) return kPDPermGranted;
      return kPDPermRefusedByEncryption;
    }
    RaiseError(kErrBadParameter, "PDModel.CheckDocPermission: " + low.name() +
                                     ": no permission is known for object kind " +
                                     std::to_string(object) + ", operation " +
                                     std::to_string(operation));
  });
}

}  // namespace verdant::pdmodel
