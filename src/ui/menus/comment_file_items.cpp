#include "ui/menus/comment_file_items.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

/// The document, when it may have comments added (import) or read (export).
VXDoc AllowedDoc(void* viewerDoc, PDPermOperation operation) {
  const VXDoc doc = GetUsableDoc(static_cast<VXDoc>(viewerDoc));
  if (doc == nullptr) return nullptr;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  return gHost.pdModel->CheckDocPermission(pdDoc, kPDPermAnnots, operation, 0) == kPDPermGranted
             ? doc
             : nullptr;
}

template <typename Body>
void Run(void* viewerDoc, PDPermOperation operation, Body&& body) {
  Guarded(
      0, [&](std::int32_t code) { ReportErrorCode(static_cast<VXDoc>(viewerDoc), code); },
      [&] {
        if (const VXDoc doc = AllowedDoc(viewerDoc, operation)) body(doc);
        return 0;
      });
}

bool Served() {
  return IsPresent(gHost.verdViewUI) && gHost.verdViewUI->ImportCommentsCommand != nullptr;
}

}  // namespace

void ImportCommentsFromFile(void* viewerDoc) {
  Run(viewerDoc, kPDPermCreate, [](VXDoc doc) { gHost.verdViewUI->ImportCommentsCommand(doc); });
}

bool CanImportComments(void* viewerDoc) {
  return Served() &&
         // An enable procedure is asked at every update of the menu: a document that cannot be
         // asked leaves the item off, not a failure to repeat in the log.
         Guarded(false, [&] { return AllowedDoc(viewerDoc, kPDPermCreate) != nullptr; });
}

void ExportCommentsToFile(void* viewerDoc) {
  Run(viewerDoc, kPDPermView, [](VXDoc doc) { gHost.verdViewUI->ExportCommentsCommand(doc); });
}

bool CanExportComments(void* viewerDoc) {
  // An enable procedure is asked at every update of the menu: a document that cannot be asked
  // leaves the item off, not a failure to repeat in the log.
  return Served() && Guarded(false, [&] { return AllowedDoc(viewerDoc, kPDPermView) != nullptr; });
}

}  // namespace vidadi
