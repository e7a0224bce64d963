/*
 * Applies redactions to a document and keeps state bits for each document handle. ApplyRedaction
 * has AreasByPage check the whole request, plans every page that has areas, and starts committing
 * only after the last chance to cancel, so a cancel leaves no page committed. Progress carries the
 * monitor, cancel and report calls back to the caller along the way. A page that refuses is left
 * out, and is named in an error raised after the other pages were committed.
 */
#include "host/redaction/redaction_ops.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/security/doc_signatures.h"
#include "host/redaction/page_plan.h"
#include "host/redaction/refusal.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"

namespace verdant::redaction {

namespace {

constexpr const char* kApply = "CoreTool.ApplyRedaction";
constexpr std::int32_t kReportWarning = 1;

// Keyed by the handle itself, so an entry outlives its document until ForgetDocStateBits erases
// it; otherwise a later document with the same handle value would inherit the bits.
std::map<PDDoc, std::uint32_t>& StateBits() {
  static std::map<PDDoc, std::uint32_t> bits;
  return bits;
}

/// The request's areas by page, checked before anything is done.
std::map<int, std::vector<const RedactionArea*>> AreasByPage(ModelDocument& document,
                                                             const RedactionApplyRequest* request) {
  // The size is compared before any other field is read, because a record of another layout would
  // put those fields elsewhere.
  if (request == nullptr || request->size != sizeof(RedactionApplyRequest)) {
    RaiseError(kErrBadParameter, std::string(kApply) + ": the request's size is wrong");
  }
  // No areas at all is a valid request, even with a null array: the map comes out empty, no page
  // is planned and ApplyRedaction returns true without marking the document changed.
  if (request->areaCount < 0 || (request->areaCount > 0 && request->areas == nullptr)) {
    RaiseError(kErrBadParameter, std::string(kApply) + ": the request has no areas to read");
  }
  if (request->progress != nullptr && request->progress->size != sizeof(RedactionProgress)) {
    RaiseError(kErrBadParameter, std::string(kApply) + ": the progress record's size is wrong");
  }
  // The map holds pointers into the caller's array, not copies, so the request must stay alive
  // until the operation ends. Pages come out in ascending order, and the areas of one page keep
  // the order of the request.
  std::map<int, std::vector<const RedactionArea*>> byPage;
  const int pages = document.PageCount();
  for (std::int32_t i = 0; i < request->areaCount; ++i) {
    const RedactionArea& area = request->areas[i];
    const std::string which = std::string(kApply) + ": area " + std::to_string(i);
    if (area.size != sizeof(RedactionArea))
      RaiseError(kErrBadParameter, which + " has a wrong size");
    // Indexes count from 0 but messages count from 1: index 4 in a document of 4 pages is reported
    // as page 5.
    if (area.pageIndex < 0 || area.pageIndex >= pages) {
      RaiseError(kErrBadParameter, which + " is on page " + std::to_string(area.pageIndex + 1) +
                                       ", but the document has " + std::to_string(pages));
    }
    if (!std::isfinite(area.opacity)) RaiseError(kErrBadParameter, which + " has no opacity");
    byPage[area.pageIndex].push_back(&area);
  }
  return byPage;
}

/// The caller's progress monitor, begun and ended once.
class Progress {
 public:
  // Begins the operation before setting its duration and text. The duration is the number of pages
  // with areas, which the last Step reaches, since refused pages are stepped over too.
  Progress(const RedactionProgress* record, SXText text, int duration) : record_(record) {
    const VerdProgressMonitor* m = monitor();
    if (m == nullptr) return;
    if (m->BeginOperation) m->BeginOperation(record_->monitorData);
    if (m->SetDuration) m->SetDuration(duration, record_->monitorData);
    if (text != nullptr && m->SetText) m->SetText(text, record_->monitorData);
  }
  // Runs on every way out of ApplyRedaction after the monitor was begun, whether by return, cancel
  // or exception.
  ~Progress() {
    if (const VerdProgressMonitor* m = monitor(); m && m->EndOperation) {
      m->EndOperation(record_->monitorData);
    }
  }
  // A copy would end the caller's operation a second time when destroyed.
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Step(int value) const {
    if (const VerdProgressMonitor* m = monitor(); m && m->SetCurrentValue) {
      m->SetCurrentValue(value, record_->monitorData);
    }
  }
  /// Asks the cancel procedure; once it said stop, the answer stays.
  bool Cancelled() {
    if (!cancelled_ && record_ != nullptr && record_->cancel != nullptr) {
      cancelled_ = record_->cancel(record_->cancelData);
    }
    return cancelled_;
  }
  void Report(const std::string& message) const {
    if (record_ == nullptr || record_->report == nullptr) return;
    const SXText text = NewTextObject(std::u16string(message.begin(), message.end()));
    // Frees the text even if the report procedure throws. The text lives only as long as that
    // call.
    struct Free {
      SXText text;
      ~Free() { host_texts::DestroyText(text); }
    } free{text};
    record_->report(kReportWarning, kErrGeneral, text, record_->reportData);
  }

 private:
  // A monitor whose size does not match is treated as absent, so none of its procedures is read.
  // Cancel and report do not depend on it and still work.
  const VerdProgressMonitor* monitor() const {
    return record_ != nullptr && record_->monitor != nullptr &&
                   record_->monitor->size == sizeof(VerdProgressMonitor)
               ? record_->monitor
               : nullptr;
  }
  const RedactionProgress* record_;
  bool cancelled_ = false;
};

}  // namespace

bool ApplyRedaction(PDDoc doc, const RedactionApplyRequest* request) {
  return GuardHostOp(kApply, [&] {
    ModelDocument& document = ModelDocumentOf(doc, kApply);
    const auto byPage = AreasByPage(document, request);
    LowLevelDocument& low = document.low();
    Progress progress(request->progress, request->progressText, static_cast<int>(byPage.size()));
    // Plans are gathered for all pages first. Committing inside the loop would leave a cancelled
    // request half applied.
    std::vector<PagePlan> plans;
    std::vector<std::string> refused;
    int step = 0;
    for (const auto& [index, areas] : byPage) {
      if (progress.Cancelled()) return false;
      const QPDFObjectHandle page = low.pdf().getObject(document.PageAt(index));
      try {
        // The cancel check is handed down so that a long page can stop midway; that arrives here
        // as the Cancelled exception.
        plans.push_back(PlanPage(low, page, index, areas, [&] { return progress.Cancelled(); }));
      } catch (const Refusal& refusal) {
        refused.push_back("page " + std::to_string(index + 1) + ": " + refusal.what());
        progress.Report("Redactions were not applied to " + refused.back());
      } catch (const Cancelled&) {
        return false;
      }
      progress.Step(++step);
    }
    // The last point at which a cancel counts. The commits below run without asking again.
    if (progress.Cancelled()) return false;
    for (const PagePlan& plan : plans) CommitPage(doc, plan);
    StripStructureTexts(low, plans);
    if (!plans.empty()) {
      low.MarkChanged();
      // What lay under the marks must leave the file: an update appended to
      // the old bytes would keep it, so the next save writes the file whole.
      low.set_flags(low.flags() | kPDDocRequiresFullSave);
    }
    // Sent after all pages, the structure texts and the document's flags are settled, so whoever
    // listens does not meet a half-finished state.
    for (const PagePlan& plan : plans) TellPageChanged(doc, plan);
    // This error does not undo anything: the pages that could be planned are already committed.
    // With pages 2 and 5 refused, the detail lists both with their reasons, separated by a
    // semicolon.
    if (!refused.empty()) {
      std::string detail = "the content under the marks could not be removed on ";
      for (std::size_t i = 0; i < refused.size(); ++i) detail += (i ? "; " : "") + refused[i];
      RaiseError(kErrGeneral, std::string(kApply) + ": " + detail +
                                  "; those pages and their marks were left as they were");
    }
    return true;
  });
}

bool PrepareDocForRedaction(PDDoc doc, SXText* about) {
  constexpr const char* kOp = "CoreTool.PrepareDocForRedaction";
  // Returns true only for a signed document, and then hands the caller a new text object through
  // `about`. Otherwise `about` is left null.
  return GuardHostOp(kOp, [&] {
    if (about == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": nowhere to answer");
    *about = nullptr;
    LowLevelDocument& low = ModelDocumentOf(doc, kOp).low();
    if (!IsDigitallySigned(low.pdf())) return false;
    const std::u16string text =
        u"The document is digitally signed. Applying redactions changes it, which "
        u"invalidates its signatures.";
    *about = NewTextObject(text);
    return true;
  });
}

void SetDocStateBits(PDDoc doc, std::uint32_t bits) {
  constexpr const char* kOp = "CoreTool.SetDocStateBits";
  GuardHostOp(kOp, [&] {
    ModelDocumentOf(doc, kOp);
    // One unknown bit refuses the whole call, before anything is stored.
    if ((bits & ~kDocStateRedacted) != 0) {
      RaiseError(kErrBadParameter,
                 std::string(kOp) + ": unknown state bits " + std::to_string(bits));
    }
    // Bits are only ever added here; setting 0 clears nothing.
    StateBits()[doc] |= bits;
  });
}

void ForgetDocStateBits(PDDoc doc) { StateBits().erase(doc); }

std::uint32_t DocStateBits(PDDoc doc) {
  // Uses find because indexing the map would add an entry for each document that is merely asked
  // about.
  const auto found = StateBits().find(doc);
  return found == StateBits().end() ? 0 : found->second;
}

}  // namespace verdant::redaction
