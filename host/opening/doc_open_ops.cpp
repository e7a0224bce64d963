/*
 * Opens, finds and closes documents for plug-ins by two routes: through the viewer's front when
 * there is one, else straight from the model, with the result remembered in the list Unshown()
 * returns. Finding and closing look in both places, so a document opened without a front is still
 * recognised once a front exists. An FDF path is handed to OpenFDFFile, which may come back
 * through OpenDocAtPath with the path of the document it belongs to.
 */
#include "host/opening/doc_open_ops.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/opening/fdf_opening.h"
#include "host/records/batch_viewer_doc.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::doc_open_ops {

namespace {

/// Documents opened without a window, closed when the run ends.
std::vector<PDDoc>& Unshown() {
  static std::vector<PDDoc> docs;
  return docs;
}

}  // namespace

PDDoc OpenDocAtPath(const char* path) {
  return GuardHostOp("VerdView.OpenDocAtPath", [&] {
    if (path == nullptr || *path == '\0')
      RaiseError(kErrBadParameter, "VerdView.OpenDocAtPath: no path");
    // Asked before the front is looked up, so an FDF leads to its document with or without
    // windows; the answer can be null here, when the user declines.
    if (fdf_opening::IsFDFFile(path)) return fdf_opening::OpenFDFFile(path);
    ViewerFront* front = CurrentViewerFront();
    if (front == nullptr) {
      // The run's own document is the one open already, not a second copy.
      if (const VXDoc batch = BatchViewerDoc())
        if (const PDDoc own = FindOpenDocAtPath(path); own == PDDocOfBatchViewerDoc(batch))
          return own;
      const PDDoc doc = OpenDocument(path);
      Unshown().push_back(doc);
      return doc;
    }
    if (!front->ShowFileInWindow(path))
      RaiseError(kErrGeneral, std::string("VerdView.OpenDocAtPath: ") + path +
                                  " could not be opened in a window");
    for (const VXDoc shown : front->OpenDocs())
      if (front->PathOf(shown) == path) return front->PDDocOf(shown);
    // Shown under another spelling of its path: the front window is it.
    return front->PDDocOf(front->ActiveDoc());
  });
}

PDDoc FindOpenDocAtPath(const std::string& path) {
  std::error_code error;
  // Links and dots are resolved first, so /a/../b.pdf and /b.pdf compare equal when /a is a plain
  // folder.
  const std::filesystem::path wanted = std::filesystem::weakly_canonical(path, error);
  if (error) return nullptr;
  const auto same = [&](const std::string& other) {
    std::error_code failed;
    return !other.empty() && std::filesystem::weakly_canonical(other, failed) == wanted && !failed;
  };
  if (ViewerFront* front = CurrentViewerFront())
    for (const VXDoc shown : front->OpenDocs())
      if (same(front->PathOf(shown))) return front->PDDocOf(shown);
  for (const PDDoc doc : Unshown())
    if (same(ModelDocumentOf(doc, "finding an open document").path())) return doc;
  // A run without a window has the one document it runs over.
  if (const VXDoc batch = BatchViewerDoc())
    if (const PDDoc doc = PDDocOfBatchViewerDoc(batch);
        doc != nullptr && same(ModelDocumentOf(doc, "finding an open document").path()))
      return doc;
  return nullptr;
}

bool CloseDocument(PDDoc doc) {
  return GuardHostOp("VerdView.CloseDocument", [&] {
    if (doc == nullptr) RaiseError(kErrBadParameter, "VerdView.CloseDocument: no document");
    std::vector<PDDoc>& unshown = Unshown();
    if (const auto found = std::find(unshown.begin(), unshown.end(), doc); found != unshown.end()) {
      // Taken off the list first, so that the list keeps no handle to a closed document even if
      // CloseDoc raises.
      unshown.erase(found);
      pdmodel::CloseDoc(doc);
      return true;
    }
    ViewerFront* front = CurrentViewerFront();
    // Without a front the answer is false, as for a batch run's own document: OpenDocAtPath hands
    // that one out without listing it, so it stays open.
    return front != nullptr && front->CloseDocWindow(front->DocOfPDDoc(doc));
  });
}

}  // namespace verdant::doc_open_ops
