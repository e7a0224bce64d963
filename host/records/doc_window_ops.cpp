/*
 * Forwards document-window calls to the installed viewer front and turns its null and false
 * answers into raised errors that name the call. Front supplies the window or raises kErrGeneral,
 * so the functions below need no check of their own for a missing window.
 */
#include "host/records/doc_window_ops.h"

#include <string>

#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::doc_window_ops {

namespace {

ViewerFront& Front(const char* what) {
  ViewerFront* front = CurrentViewerFront();
  if (front == nullptr) RaiseError(kErrGeneral, std::string(what) + ": there is no window");
  return *front;
}

}  // namespace

VXDoc OpenDocInWindow(const char* path) {
  constexpr const char* kWhat = "VerdView.OpenDocInWindow";
  if (path == nullptr || *path == 0) RaiseError(kErrBadParameter, std::string(kWhat) + ": no file");
  const VXDoc doc = Front(kWhat).OpenDocInWindow(path);
  // The window has told the user why; the caller learns that it failed.
  if (doc == nullptr) RaiseError(kErrGeneral, std::string(kWhat) + ": " + path + " did not open");
  return doc;
}

void BringDocToFront(VXDoc doc) {
  constexpr const char* kWhat = "VerdView.BringDocToFront";
  if (!Front(kWhat).RaiseDocWindow(doc))
    RaiseError(kErrBadParameter, std::string(kWhat) + ": no window shows the document");
}

bool CloseDocWindow(VXDoc doc) {
  constexpr const char* kWhat = "VerdView.CloseDocWindow";
  ViewerFront& front = Front(kWhat);
  // Checked first because the front's CloseDocWindow answers false both for an unknown document
  // and for a user who kept the window open. Past this check, false means the latter.
  if (front.PDDocOf(doc) == nullptr)
    RaiseError(kErrBadParameter, std::string(kWhat) + ": no window shows the document");
  return front.CloseDocWindow(doc);
}

}  // namespace verdant::doc_window_ops
