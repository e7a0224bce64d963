// The annotation-handler record's trampolines: find the handler by its
// record, run one operation inside a host exception frame, and turn a host
// error into the record's failure answer, shown to the user. A record the
// manager no longer knows gets the failure answer and reaches nothing.
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "handlers/viewer/annot/vx_annot_handler.h"
#include "handlers/viewer/viewer_report.h"
#include "handlers/viewer/vx_mgr.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

// Guarded wraps the lookup as well as the operation, so a host error in either is reported through
// ReportErrorToUser and answered with failValue. An unknown record gives the same value with no
// report, so the host cannot tell the two apart by the answer. Result is deduced from failValue
// alone, and what op returns is converted to it.
template <typename Result, typename Op>
Result Dispatch(VerdAnnotHandlerRecord* record, Result failValue, Op&& op) {
  return Guarded(failValue, &ReportErrorToUser, [&]() -> Result {
    CVXAnnotHandler* handler = CVXMgr::Instance()->FindAnnotHandler(record);
    if (handler == nullptr) return failValue;
    return op(*handler);
  });
}

// Dispatch has to return a value, so a void operation is wrapped in one that answers 0, and that 0
// is dropped here.
template <typename Op>
void DispatchVoid(VerdAnnotHandlerRecord* record, Op&& op) {
  Dispatch(record, 0, [&](CVXAnnotHandler& handler) {
    op(handler);
    return 0;
  });
}

/// A text for assistive technology, into the host's text.
bool OnAccessibleText(VerdAnnotHandlerRecord* record, PDAnnot annot, std::int32_t pageIndex,
                      std::uint8_t kind, SXText outText) {
  enum : std::uint8_t { kLabel = 0, kDetail = 1, kAction = 2 };
  // The text is declared outside both host exception frames because the first one fills it and the
  // second copies it out.
  CHostText text;
  const bool answered = Guarded(false, &ReportErrorToUser, [&] {
    CPDAnnot* found =
        AnnotFactory() != nullptr ? AnnotFactory()->FindOrCreateAnnot(pageIndex, annot) : nullptr;
    // A missing factory and an annotation that yields no object end alike: the call answers true
    // with the "unknown" label, or with a merely normalized text for the other kinds. This comes
    // before the handler lookup, so even a record the manager does not know gets this answer.
    if (found == nullptr) {
      if (kind == kLabel)
        text.LoadLocalizedString(IDS_ACCESS_LABEL_UNKNOWN);
      else
        text.Normalize();
      return true;
    }
    CVXAnnotHandler* handler = CVXMgr::Instance()->FindAnnotHandler(record);
    if (handler == nullptr) return false;
    // A found annotation asked for a kind above 2 answers false, and outText then stays as it was.
    switch (kind) {
      case kLabel:
        return handler->AccessibleLabel(*found, text);
      case kDetail:
        return handler->AccessibleDetail(*found, text);
      case kAction:
        return handler->AccessibleAction(*found, text);
      default:
        return false;
    }
  });
  // This copy has its own frame. An error in it is shown, but the answer stays true because it was
  // settled by the first frame. A null outText only skips the copy.
  if (answered && outText != nullptr) {
    text.EnsureText();
    Guarded(false, &ReportErrorToUser, [&] {
      // Emptying the text first makes the append a replacement of whatever the host passed in.
      gHost.sxExtra->MakeTextEmpty(outText);
      gHost.sxExtra->AppendText(outText, text.get());
      return true;
    });
  }
  return answered;
}

/// The appearance the handler chooses; the out record is written
/// only when the handler answered without an error.
bool OnGetDrawAppearance(VerdAnnotHandlerRecord* record, PDAnnot annot, std::uintptr_t first,
                         std::uintptr_t second, VerdAnnotAppearance* out) {
  return Dispatch(record, false, [&](CVXAnnotHandler& handler) {
    // Both objects start as host null objects, so a handler that answers true but sets just one of
    // them still hands back a defined value for the other.
    ZilObj form = gHost.zil->NewNull();
    ZilObj overlay = gHost.zil->NewNull();
    if (!handler.GetDrawAppearance(annot, first, second, form, overlay)) return false;
    // A null out record is allowed: the handler is still asked and its answer returned, with
    // nothing written.
    if (out != nullptr) {
      out->form = form;
      out->overlay = overlay;
    }
    return true;
  });
}

}  // namespace

// The assignment of an empty record comes first, so a callback or field not set below holds its
// zero value and nothing from an earlier use of the record survives.
void FillAnnotHandlerRecord(VerdAnnotHandlerRecord& record, std::uint32_t flags) {
  using R = VerdAnnotHandlerRecord;
  record = VerdAnnotHandlerRecord{};
  record.size = sizeof(VerdAnnotHandlerRecord);
  record.flags = flags;
  // The callbacks are plain function pointers, so these lambdas can capture nothing. The handler
  // has to be found again from the record on each call, while the inner lambdas may capture
  // because they run before the call returns.
  record.FirstAnnotNotice = [](R* r, PDAnnot a, VXPageView v) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) { h.FirstAnnotNotice(a, v); });
  };
  record.SecondAnnotNotice = [](R* r, PDAnnot a, VXPageView v) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) { h.SecondAnnotNotice(a, v); });
  };
  record.InitNewAnnot = [](R* r, PDAnnot a, VXPageView v) {
    return Dispatch(r, false, [&](CVXAnnotHandler& h) { return h.InitNewAnnot(a, v); });
  };
  record.GetType = [](R* r) {
    return Dispatch(r, kNullAtom, [](CVXAnnotHandler& h) { return h.GetType(); });
  };
  record.HandlerNotice = [](R* r) {
    DispatchVoid(r, [](CVXAnnotHandler& h) { h.HandlerNotice(); });
  };
  record.AnnotNotice = [](R* r, PDAnnot a, VXPageView v) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) { h.AnnotNotice(a, v); });
  };
  record.MouseEnter = [](R* r, PDAnnot a, VXPageView v) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) { h.MouseEnter(a, v); });
  };
  record.MouseLeave = [](R* r, PDAnnot a, VXPageView v) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) { h.MouseLeave(a, v); });
  };
  record.ProduceAnnot = [](R* r, PDAnnot a, std::uintptr_t first, std::uintptr_t second) {
    return Dispatch(r, PDAnnot{},
                    [&](CVXAnnotHandler& h) { return h.ProduceAnnot(a, first, second); });
  };
  record.GetInfo = [](R* r) {
    // The cast gives failValue the pointer type. A bare nullptr would make Result std::nullptr_t,
    // to which the handler's pointer could not be converted.
    return Dispatch(r, static_cast<VerdAnnotHandlerInfo*>(nullptr),
                    [](CVXAnnotHandler& h) { return h.GetInfo(); });
  };
  record.DeleteInfo = [](R* r, VerdAnnotHandlerInfo* info) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) { h.DeleteInfo(info); });
  };
  record.CanPerformOperation = [](R* r, PDAnnot a, VXPageView v, std::int16_t op, void* data) {
    return Dispatch(r, false,
                    [&](CVXAnnotHandler& h) { return h.CanPerformOperation(a, v, op, data); });
  };
  record.PerformOperation = [](R* r, PDAnnot a, VXPageView v, std::int16_t op, void* data) {
    return Dispatch(r, false,
                    [&](CVXAnnotHandler& h) { return h.PerformOperation(a, v, op, data); });
  };
  record.DoKeyDown = [](R* r, PDAnnot a, VXPageView v, std::uint16_t code, std::int16_t keys) {
    return Dispatch(r, false, [&](CVXAnnotHandler& h) { return h.DoKeyDown(a, v, code, keys); });
  };
  record.GetAnnotFlags = [](R* r, PDAnnot a) {
    // The braces fix the unsigned 32-bit type; a plain 0 would deduce int and pass the flags
    // through a signed value.
    return Dispatch(r, std::uint32_t{0}, [&](CVXAnnotHandler& h) { return h.GetAnnotFlags(a); });
  };
  // The page view comes before the annotation here and in GetViewBBox, the reverse of the other
  // callbacks that take both.
  record.PtInAnnot = [](R* r, VXPageView v, PDAnnot a, double x, double y) {
    return Dispatch(r, false, [&](CVXAnnotHandler& h) { return h.PtInAnnot(v, a, x, y); });
  };
  // The handler fills a local rectangle that is copied once it has returned. After an error or for
  // an unknown record, the host's rectangle keeps its old content.
  record.GetViewBBox = [](R* r, VXPageView v, PDAnnot a, DeviceRect* out) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) {
      DeviceRect rect;
      h.GetViewBBox(v, a, rect);
      if (out != nullptr) *out = rect;
    });
  };
  record.Draw = [](R* r, PDAnnot a, VXPageView v, VerdDrawPort port) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) { h.Draw(a, v, port); });
  };
  record.PageViewNotice = [](R* r, PDAnnot a, VXPageView v, std::uintptr_t first,
                             std::uintptr_t second) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) { h.PageViewNotice(a, v, first, second); });
  };
  record.DrawDecorations = [](R* r, PDAnnot a, VXPageView v, VerdDrawPort port,
                              std::uintptr_t word) {
    DispatchVoid(r, [&](CVXAnnotHandler& h) { h.DrawDecorations(a, v, port, word); });
  };
  // The handler answers with a wrapper type, and the record carries just its raw 32-bit number. A
  // failure reads as layer number 0.
  record.GetLayer = [](R* r, PDAnnot a, VXPageView v) {
    return Dispatch(r, std::int32_t{0}, [&](CVXAnnotHandler& h) { return h.GetLayer(a, v).raw; });
  };
  // For a CVXAnnotAnnotHandler a null click raises kErrBadParameter in its DoClick. The frame in
  // Dispatch catches that, so the user sees the error and the host gets false.
  record.DoClick = [](R* r, PDAnnot a, VXPageView v, const VerdClickRecord* click) {
    return Dispatch(r, false, [&](CVXAnnotHandler& h) { return h.DoClick(a, v, click); });
  };
  record.DoRightClick = [](R* r, PDAnnot a, VXPageView v, const VerdClickRecord* click) {
    return Dispatch(r, false, [&](CVXAnnotHandler& h) { return h.DoRightClick(a, v, click); });
  };
  record.AdjustCursor = [](R* r, PDAnnot a, VXPageView v, const VerdPointRecord* point) {
    return Dispatch(r, false, [&](CVXAnnotHandler& h) { return h.AdjustCursor(a, v, point); });
  };
  record.AccessibleText = &OnAccessibleText;
  // A failure gives 0 here and a null pointer in GetStateIcons, so both read as "no icons".
  record.GetStateIconCount = [](R* r, PDAnnot a, VXPageView v) {
    return Dispatch(r, std::int32_t{0},
                    [&](CVXAnnotHandler& h) { return h.GetStateIconCount(a, v); });
  };
  record.GetStateIcons = [](R* r, PDAnnot a, VXPageView v) {
    return Dispatch(r, static_cast<VerdIcon*>(nullptr),
                    [&](CVXAnnotHandler& h) { return h.GetStateIcons(a, v); });
  };
  record.GetDrawAppearance = &OnGetDrawAppearance;
}

}  // namespace vidadi
