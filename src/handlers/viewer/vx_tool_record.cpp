// The tool record's trampolines: find the tool by its record, run one
// operation inside a host exception frame with no driver subtype routed,
// and turn a host error into the record's failure answer, shown to the
// user. A record the manager no longer knows gets the failure answer.
#include "core/host/host_error.h"
#include "handlers/viewer/viewer_report.h"
#include "handlers/viewer/vx_mgr.h"
#include "handlers/viewer/vx_tool.h"

namespace vidadi {

namespace {

/// Routes no driver subtype through the tool for its lifetime.
class NoDriverScope {
 public:
  explicit NoDriverScope(CVXTool& tool) : tool_(tool), saved_(tool.SetDriverSubtype(kNullAtom)) {}
  ~NoDriverScope() { tool_.SetDriverSubtype(saved_); }
  NoDriverScope(const NoDriverScope&) = delete;
  NoDriverScope& operator=(const NoDriverScope&) = delete;

 private:
  CVXTool& tool_;
  SXAtom saved_;
};

template <typename Result, typename Op>
Result Reach(CVXTool* tool, Result failValue, Op&& op) {
  if (tool == nullptr) return failValue;
  const NoDriverScope quiet(*tool);
  return Guarded(failValue, &ReportErrorToUser, [&] { return op(*tool); });
}

template <typename Result, typename Op>
Result Dispatch(VerdToolRecord* record, Result failValue, Op&& op) {
  return Reach(CVXMgr::Instance()->FindTool(record), failValue, std::forward<Op>(op));
}

template <typename Op>
void DispatchVoid(VerdToolRecord* record, Op&& op) {
  Dispatch(record, 0, [&](CVXTool& tool) {
    op(tool);
    return 0;
  });
}

bool OnDoClick(VerdToolRecord* record, VXPageView pageView, double x, double y,
               std::int16_t modifiers, std::int16_t clickCount) {
  CVXTool* tool = CVXMgr::Instance()->FindTool(record);
  if (tool == nullptr) return false;
  // Counted outside the frame, so that the count is right on both paths.
  const ToolClickScope click(*tool);
  // A press that came without its page: the page is asked of the host once, here.
  const PagePointer press = PagePointer::AskHost(pageView, x, y, modifiers, clickCount);
  return Reach(tool, false, [&](CVXTool& found) { return found.DoClick(press); });
}

/// A press that comes with its page, as the page view worked it out.
bool OnDoPointerPress(VerdToolRecord* record, const VerdPointerEvent* event) {
  CVXTool* tool = CVXMgr::Instance()->FindTool(record);
  if (tool == nullptr || event == nullptr || event->size != sizeof(VerdPointerEvent)) return false;
  const PagePointer press = PagePointer::FromEvent(*event);
  const ToolClickScope click(*tool);
  return Reach(tool, false, [&](CVXTool& found) { return found.DoClick(press); });
}

}  // namespace

void FillToolRecord(VerdToolRecord& record, CVXTool* tool) {
  record = VerdToolRecord{};
  record.size = sizeof(VerdToolRecord);
  record.Activate = [](VerdToolRecord* r, std::int16_t persistent) {
    DispatchVoid(r, [&](CVXTool& t) { t.Activate(persistent != 0); });
  };
  record.Deactivate = [](VerdToolRecord* r) {
    DispatchVoid(r, [](CVXTool& t) { t.Deactivate(); });
  };
  record.DoKeyDown = [](VerdToolRecord* r, std::uint16_t code, std::int16_t flags) {
    return Dispatch(r, false, [&](CVXTool& t) { return t.DoKeyDown(code, flags); });
  };
  record.GetType = [](VerdToolRecord* r) {
    return Dispatch(r, kNullAtom, [](CVXTool& t) { return t.GetType(); });
  };
  record.IsPersistent = [](VerdToolRecord* r) {
    return Dispatch(r, false, [](CVXTool& t) { return t.IsPersistent(); });
  };
  // The enable test gets the tool itself as its data, not the record.
  record.IsEnabled = [](void* data) {
    return Reach(static_cast<CVXTool*>(data), false, [](CVXTool& t) { return t.IsEnabled(); });
  };
  record.clientData = tool;
  record.ToolNotice = [](VerdToolRecord* r, std::uintptr_t word) {
    DispatchVoid(r, [&](CVXTool& t) { t.ToolNotice(word); });
  };
  record.ToolQuery = [](VerdToolRecord* r, std::uintptr_t word) {
    return Dispatch(r, std::uintptr_t{0}, [&](CVXTool& t) { return t.ToolQuery(word); });
  };
  record.DoClick = &OnDoClick;
  record.DoPointerPress = &OnDoPointerPress;
  record.AdjustCursor = [](VerdToolRecord* r, VXPageView view, double x, double y) {
    return Dispatch(r, false, [&](CVXTool& t) { return t.AdjustCursor(view, x, y); });
  };
  record.DoClickVariant = [](VerdToolRecord* r, VXPageView view, double x, double y,
                             std::int16_t first, std::int16_t second) {
    return Dispatch(r, false,
                    [&](CVXTool& t) { return t.DoClickVariant(view, x, y, first, second); });
  };
  record.ToolEvent = [](VerdToolRecord* r, std::uintptr_t word, std::int16_t first,
                        std::int16_t second, std::int16_t third) {
    return Dispatch(r, false, [&](CVXTool& t) { return t.ToolEvent(word, first, second, third); });
  };
}

}  // namespace vidadi
