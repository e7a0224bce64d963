/*
 * Carries out table calls on viewer documents, page views and tools by turning a handle into a
 * live object and forwarding to it. Page views come through PageViewPort::FromHandle, which raises
 * on a null or closed handle; documents come through the front window or the batch viewer
 * documents; tool records are checked against PluginTools. The text passed along as `what` names
 * the task in the error.
 */
#include "host/records/view_ops.h"

#include <cstdio>
#include <string>

#include "host/records/batch_viewer_doc.h"
#include "host/records/doc_saver.h"
#include "host/records/page_view_port.h"
#include "host/records/plugin_tools.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/error_meanings.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/reported_failures.h"

namespace verdant::view_ops {

namespace {

PageViewPort& PageOfView(VXPageView pageView, std::int32_t page, const char* what) {
  PageViewPort& view = PageViewPort::FromHandle(pageView, what);
  // Pages count from 0: a document of 5 pages takes 0 to 4.
  if (page < 0 || page >= view.pageCount())
    RaiseError(kErrBadParameter, std::string(what) + ": page " + std::to_string(page) +
                                     " is not in the view's document of " +
                                     std::to_string(view.pageCount()) + " pages");
  return view;
}

void Store(const std::array<double, 2>& point, double* outX, double* outY, const char* what) {
  // Both places are checked before either is written, so a failure leaves no half-stored point.
  if (outX == nullptr || outY == nullptr)
    RaiseError(kErrBadParameter, std::string(what) + ": no place for the point");
  *outX = point[0];
  *outY = point[1];
}

constexpr int kErrorKindShift = 28;
constexpr std::int32_t kCancelKind = 3;  // the user cancelled: nothing to show

}  // namespace

VXDoc DocOfPageView(VXPageView pageView) {
  return PageViewPort::FromHandle(pageView, "asking a page view's document").viewerDoc();
}

PDDoc PDDocOfDoc(VXDoc doc) {
  // Batch documents are asked first, since without a front window PageViewOfDoc has no view to
  // give.
  if (const PDDoc shown = PDDocOfBatchViewerDoc(doc)) return shown;
  const VXPageView view = PageViewOfDoc(doc);
  if (view == nullptr)
    RaiseError(kErrBadParameter, "asking a viewer document's document: it is null or closed");
  return PageViewPort::FromHandle(view, "asking a viewer document's document").modelDoc();
}

// Answers null, without raising, for a null document or a run without a window; PDDocOfDoc turns
// that null into an error.
VXPageView PageViewOfDoc(VXDoc doc) {
  ViewerFront* front = CurrentViewerFront();
  return front != nullptr && doc != nullptr ? front->PageViewOf(doc) : nullptr;
}

void ReportErrorCode(std::int32_t code) {
  // The top four bits of a code are its kind: 0x30000005 shifted by 28 gives 3 and is dropped
  // silently. The cast to unsigned keeps sign bits out of the shift, so 0xF0000000 gives 15, not
  // -1.
  if (code == 0 || ((static_cast<std::uint32_t>(code) >> kErrorKindShift) == kCancelKind)) return;
  // The stored detail belongs to the current error, so it is used only when `code` is that
  // error's; any other code gets its general meaning.
  const std::string why = code == CurrentErrorCode() && !CurrentErrorDetail().empty()
                              ? CurrentErrorDetail()
                              : ErrorCodeMeaning(code);
  if (ViewerFront* front = CurrentViewerFront()) {
    front->ShowError(why);
    return;
  }
  // Reached only without a front window: the failure is counted and goes to stderr.
  CountReportedFailure();
  std::fprintf(stderr, "verdant: %s\n", why.c_str());
}

bool SaveDocument(VXDoc doc) { return DocSaver::Save(doc, false, "VerdView.SaveDocument"); }

bool SaveDocumentAs(VXDoc doc) { return DocSaver::Save(doc, true, "VerdView.SaveDocumentAs"); }

VXDoc GetActiveDoc() {
  const ViewerFront* front = CurrentViewerFront();
  return front == nullptr ? ActiveBatchViewerDoc() : front->ActiveDoc();
}

void RegisterTool(VerdToolRecord* record) { PluginTools::Register(record); }

void UnregisterTool(VerdToolRecord* record) { PluginTools::Unregister(record); }

VerdToolRecord* GetActiveTool() {
  ViewerFront* front = CurrentViewerFront();
  return front == nullptr ? nullptr : front->ActiveToolRecord();
}

// Null stands for the default tool in SetActiveTool too, so this answer can be passed back there.
VerdToolRecord* GetDefaultTool() { return nullptr; }

void SetActiveTool(VerdToolRecord* record, bool persistent) {
  if (record != nullptr && !PluginTools::IsRegistered(record))
    RaiseError(kErrBadParameter, "choosing a tool: the tool record is not registered");
  ViewerFront* front = CurrentViewerFront();
  if (front == nullptr || !front->ActivateToolRecord(record, persistent))
    RaiseError(kErrGeneral, "choosing a tool: there is no window to choose it in");
}

SXAtom ToolType(VerdToolRecord* record) { return ToolRecordType(record); }

std::int32_t PageViewPageNumber(VXPageView pageView) {
  return PageViewPort::FromHandle(pageView, "asking the page view's page").currentPageNumber();
}

void DevicePointToPage(VXPageView pageView, std::int32_t page, double x, double y, double* outX,
                       double* outY) {
  constexpr const char* kWhat = "mapping a device point to the page";
  // The point is mapped before Store looks at the output pointers, so a bad view or page is
  // reported ahead of a missing output.
  Store(PageOfView(pageView, page, kWhat).DeviceToPagePoint(page, x, y), outX, outY, kWhat);
}

void PagePointToDevice(VXPageView pageView, std::int32_t page, double x, double y, double* outX,
                       double* outY) {
  constexpr const char* kWhat = "mapping a page point to the device";
  Store(PageOfView(pageView, page, kWhat).PageToDevicePoint(page, x, y), outX, outY, kWhat);
}

std::int32_t PageAtDevicePoint(VXPageView pageView, double x, double y) {
  return PageViewPort::FromHandle(pageView, "finding the page at a device point")
      .PageAtDevice(x, y);
}

}  // namespace verdant::view_ops
