#include "features/redaction/redaction_search_marks.h"

#include <algorithm>
#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "features/redaction/redaction_batch.h"
#include "features/redaction/redaction_steps.h"
#include "features/redaction/redaction_text_marks.h"
#include "features/redaction/vx_redact.h"
#include "features/redaction/vx_redact_tool.h"

namespace vidadi {

namespace {

/// Where the marking tells its progress and asks whether to stop.
class SearchProgress {
 public:
  SearchProgress(const CommentsSearchProgress* record, SXText progressTemplate, std::int32_t step,
                 std::int32_t start)
      : record_(record),
        template_(progressTemplate),
        // A step of 0 (or less) would divide by zero: every list is a step.
        step_(std::max(step, 1)) {
    const VerdProgressMonitor* monitor = record_ != nullptr ? record_->monitor : nullptr;
    reports_ = monitor != nullptr && monitor->size == sizeof(VerdProgressMonitor) &&
               monitor->SetCurrentValue != nullptr;
    counter_ = reports_ ? start : 0;
  }

  /// Asks the caller's cancel procedure; once it said stop, it stays so.
  bool Cancelled() {
    if (!cancelled_ && record_ != nullptr && record_->cancel != nullptr)
      cancelled_ = record_->cancel(record_->cancelData);
    return cancelled_;
  }

  /// One more list is done.
  void Advance() {
    ++counter_;
    if (!reports_ || counter_ % step_ != 0) return;
    const VerdProgressMonitor& monitor = *record_->monitor;
    monitor.SetCurrentValue(counter_ / step_, record_->monitorData);
    if (monitor.SetText == nullptr || template_ == nullptr) return;
    CHostText text(template_);
    text.ReplaceAll(CHostText(kCommentsProgressCountField, HostTextForm::kPDFText),
                    CHostText(CHostText::Number{counter_}));
    monitor.SetText(text.get(), record_->monitorData);
  }

 private:
  const CommentsSearchProgress* record_;
  SXText template_;
  std::int32_t step_;
  bool reports_ = false;
  bool cancelled_ = false;
  std::int32_t counter_ = 0;
};

}  // namespace

void MarkSearchResultsForRedaction(VXDoc doc, const PDTextRangeList* lists, std::int32_t count,
                                   const CommentsSearchProgress* progress, SXText progressTemplate,
                                   void*, std::int32_t step, std::int32_t start) {
  Guarded(
      0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
      [&] {
        CVXRedactTool* tool = RedactionTool();
        if (doc == nullptr || lists == nullptr || count <= 0 || tool == nullptr) return 0;
        SearchProgress told(progress, progressTemplate, step, start);
        // Every list's marks are one step for undo.
        const RedactionBatch batch(gHost.verdView->PDDocOfDoc(doc));
        for (std::int32_t i = 0; i < count; ++i) {
          if (told.Cancelled()) break;
          if (lists[i] != nullptr) MarkTextForRedaction(*tool, doc, lists[i], false);
          told.Advance();
        }
        return 0;
      });
}

bool AreRangesRedactionMarked(PDDoc doc, PDTextRangeList list) {
  // A search callback answers; ranges that cannot be checked count as unmarked.
  return Guarded(
      false, WarnOnError("check the found text for redaction marks", DocumentSubject(doc)), [&] {
        CVXRedact* handler = CVXRedact::Instance();
        return handler != nullptr && handler->RangeListMarked(doc, list);
      });
}

}  // namespace vidadi
