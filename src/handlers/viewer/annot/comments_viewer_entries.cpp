/*
 * Carries mouse, cursor and key events from outside callers to annotation handlers and tools. A
 * valid annotation whose subtype has a handler comes first, and that handler's answer is final
 * even when it is false. Otherwise the active tool gets the event, with the caller's key set as
 * its driver subtype for that call alone; with no such tool the answer is false. The bodies run
 * inside Entry, which reports a failure to the user and returns the given fail value.
 */
#include "handlers/viewer/annot/comments_viewer_entries.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "handlers/viewer/annot/annot_handler_lookup.h"
#include "handlers/viewer/annot/vx_annot_handler.h"
#include "handlers/viewer/viewer_report.h"
#include "handlers/viewer/vx_mgr.h"
#include "handlers/viewer/vx_tool.h"
#include "model/handlers/annot_drivers.h"

namespace vidadi {

namespace {

/// Routes the caller's key through the tool for its lifetime.
class StCallerKey {
 public:
  // SetDriverSubtype hands back the previous key, which the destructor restores on each way out of
  // the scope. Nested uses therefore unwind to the outer caller's key. The tool is held by
  // reference and must outlive this object.
  StCallerKey(CVXTool& tool, SXAtom key) : tool_(tool), saved_(tool.SetDriverSubtype(key)) {}
  ~StCallerKey() { tool_.SetDriverSubtype(saved_); }
  StCallerKey(const StCallerKey&) = delete;
  StCallerKey& operator=(const StCallerKey&) = delete;

 private:
  CVXTool& tool_;
  SXAtom saved_;
};

/// Our handler of a valid annotation's subtype, or null.
CVXAnnotHandler* HandlerOfValidAnnot(PDAnnot annot) {
  // Null is tested first, so the host is not asked about a null annotation.
  if (annot == nullptr || !gHost.pdModel->AnnotIsValid(annot)) return nullptr;
  return CVXAnnotHandler::FromAnnot(annot);
}

/// Our tool that is active, or null.
CVXTool* ActiveTool() {
  VerdToolRecord* record = gHost.verdView->GetActiveTool();
  return record != nullptr ? CVXMgr::Instance()->FindTool(record) : nullptr;
}

template <typename Result, typename Body>
Result Entry(Result failValue, Body&& body) {
  return Guarded(failValue, &ReportErrorToUser, std::forward<Body>(body));
}

}  // namespace

bool CommentsDoClick(SXAtom key, PDAnnot annot, VXPageView pageView, double x, double y,
                     std::int16_t modifiers, std::int16_t clickCount) {
  return Entry(false, [&] {
    if (CVXAnnotHandler* handler = HandlerOfValidAnnot(annot)) {
      // The record starts with its own size and lives on this stack frame, so the pointer is good
      // only during the handler's call.
      const VerdClickRecord click{sizeof(VerdClickRecord), x, y, modifiers, clickCount};
      return handler->DoClick(annot, pageView, &click);
    }
    CVXTool* tool = ActiveTool();
    if (tool == nullptr) return false;
    // Declared before the click scope, so the key is in place when that scope opens and is
    // restored only after it closes.
    const StCallerKey routed(*tool, key);
    const ToolClickScope forwarded(*tool);
    // The comments table hands loose numbers: the page is asked of the host once, here.
    return tool->DoClick(PagePointer::AskHost(pageView, x, y, modifiers, clickCount));
  });
}

bool CommentsDoRightClick(SXAtom key, PDAnnot annot, VXPageView pageView, double x, double y,
                          std::int16_t modifiers, std::int16_t clickCount) {
  return Entry(false, [&] {
    if (CVXAnnotHandler* handler = HandlerOfValidAnnot(annot)) {
      const VerdClickRecord click{sizeof(VerdClickRecord), x, y, modifiers, clickCount};
      return handler->DoRightClick(annot, pageView, &click);
    }
    CVXTool* tool = ActiveTool();
    if (tool == nullptr) return false;
    const StCallerKey routed(*tool, key);
    // Unlike a left click, this reaches the tool as loose coordinates, with no PagePointer and no
    // ToolClickScope.
    return tool->DoClickVariant(pageView, x, y, modifiers, clickCount);
  });
}

bool CommentsAdjustCursor(SXAtom key, PDAnnot annot, VXPageView pageView, double x, double y) {
  return Entry(false, [&] {
    if (CVXAnnotHandler* handler = HandlerOfValidAnnot(annot)) {
      const VerdPointRecord point{sizeof(VerdPointRecord), x, y};
      return handler->AdjustCursor(annot, pageView, &point);
    }
    CVXTool* tool = ActiveTool();
    if (tool == nullptr) return false;
    const StCallerKey routed(*tool, key);
    return tool->AdjustCursor(pageView, x, y);
  });
}

std::int32_t CommentsGetActiveToolCode() {
  return Entry(std::int32_t{0}, [] {
    VerdToolRecord* record = gHost.verdView->GetActiveTool();
    // With no active tool the type stays kNullAtom, which GetCommentToolCode answers with -1.
    const SXAtom type = record != nullptr ? gHost.verdView->ToolType(record) : kNullAtom;
    return GetCommentToolCode(type);
  });
}

bool CommentsDispatchDriver(SXAtom key, PDAnnot annot, std::uintptr_t word, std::uint16_t code,
                            std::int16_t flags) {
  return Entry(false, [&] {
    // A key without a driver ends the call here, before a handler or tool is tried; the mouse and
    // cursor entries make no such test.
    if (FindAnnotDriver(key) == nullptr) return false;
    // The word is the page view in integer form, used on this path alone; the tool below gets just
    // the code and flags.
    if (CVXAnnotHandler* handler = HandlerOfValidAnnot(annot))
      return handler->DoKeyDown(annot, reinterpret_cast<VXPageView>(word), code, flags);
    CVXTool* tool = ActiveTool();
    if (tool == nullptr) return false;
    const StCallerKey routed(*tool, key);
    return tool->DoKeyDown(code, flags);
  });
}

}  // namespace vidadi
