/*
 * Both commands pass through one helper, which finds the front window and hands it the document
 * with a flag, true for import and false for export.
 */
#include "host/records/comment_file_ops.h"

#include <string>

#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::comment_file_ops {

namespace {

void Run(VXDoc doc, bool import, const char* what) {
  ViewerFront* front = CurrentViewerFront();
  // `what` opens the message, so the caller learns which of the two calls failed.
  if (front == nullptr) RaiseError(kErrGeneral, std::string(what) + ": there is no window");
  front->RunCommentsFileCommand(doc, import);
}

}  // namespace

void ImportCommentsCommand(VXDoc doc) {
  Run(doc, true, "VerdViewUserInterface.ImportCommentsCommand");
}

void ExportCommentsCommand(VXDoc doc) {
  Run(doc, false, "VerdViewUserInterface.ExportCommentsCommand");
}

}  // namespace verdant::comment_file_ops
