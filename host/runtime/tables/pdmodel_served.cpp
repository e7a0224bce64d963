// The host's "PDModel" table.
#include "pdmodel_table.h"
#include "served_table.h"
// ==== includes: documents and pages ====
#include "model_ops.h"
// ==== end includes: documents and pages ====
// ==== includes: text encoding ====
#include "script_ops.h"
// ==== end includes: text encoding ====
// ==== includes: document flags and selections ====
// ==== end includes: document flags and selections ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDModelTable kOperations = {
    .header = TableHeaderFor<PDModelTable>(),
    // ==== documents and pages ====
    .NewScratchDoc = pdmodel::NewScratchDoc,
    .CloseDoc = pdmodel::CloseDoc,
    .ZilDocOfDoc = pdmodel::ZilDocOfDoc,
    .DocOfZilDoc = pdmodel::DocOfZilDoc,
    .FileOfDoc = pdmodel::FileOfDoc,
    .DocFlags = pdmodel::DocFlags,
    .SetDocFlags = pdmodel::SetDocFlags,
    .ClearDocFlags = pdmodel::ClearDocFlags,
    .PageCount = pdmodel::PageCount,
    .AcquirePage = pdmodel::AcquirePage,
    .AddPageRef = pdmodel::AddPageRef,
    .ReleasePage = pdmodel::ReleasePage,
    .DocOfPage = pdmodel::DocOfPage,
    .PageNumberOfPage = pdmodel::PageNumberOfPage,
    .PageObject = pdmodel::PageObject,
    .PageNumberOfObject = pdmodel::PageNumberOfObject,
    .AnnotFromObject = pdmodel::AnnotFromObject,
    .AnnotObject = pdmodel::AnnotObject,
    .AnnotIsValid = pdmodel::AnnotIsValid,
    .VidadiEqual = pdmodel::VidadiEqual,
    // ==== end documents and pages ====
    // ==== text encoding ====
    .HostEncoding = &host_scripts::HostEncoding,
    // ==== end text encoding ====
    // ==== document flags and selections ====
    // ==== end document flags and selections ====
};

}  // namespace

ServedTable<PDModelTable>& PDModelServed() {
  static ServedTable<PDModelTable> served{"PDModel", kPDModelVersion, kOperations};
  return served;
}

}  // namespace verdant
