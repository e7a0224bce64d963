#include "ui/menus/summarize_items.h"

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "ui/menus/enable_conditions.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

/// A cabinet that goes when the scope ends.
class StCabinet {
 public:
  StCabinet() : cabinet_(gHost.sxExtra->NewCabinet()) {}
  ~StCabinet() {
    WarnOfHostError("free a cabinet of the Summarize menu item", "",
                    [&] { gHost.sxExtra->DestroyCabinet(cabinet_); });
  }
  StCabinet(const StCabinet&) = delete;
  StCabinet& operator=(const StCabinet&) = delete;
  SXCabinet get() const { return cabinet_; }

 private:
  SXCabinet cabinet_;
};

}  // namespace

bool CanSummarize() {
  // An enable procedure is asked at every update of the menu: a document that cannot be asked
  // leaves the item off, not a failure to repeat in the log.
  return Guarded(false, [] {
    const VXDoc doc = gHost.verdView->GetActiveDoc();
    if (doc == nullptr || IsDocExternal(doc)) return false;
    return EvaluateEnableConditions(kNeedsDocument | kSummaryAllowed);
  });
}

void SummarizeComments(bool print) {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr) return;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  if (gHost.verdView->FindCommandHandler(host_names::gSummarize.Get()) == nullptr) return;
  const StCabinet params;
  gHost.sxExtra->CabinetPutBool(params.get(), "Print", print);
  gHost.verdView->RunCommandOnDoc(host_names::gSummarize.Get(), pdDoc, params.get(), true);
}

void SummarizeCommentsItem(void* print) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [&] {
        SummarizeComments(print != nullptr);
        return 0;
      });
}

bool CanSummarizeItem(void*) { return CanSummarize(); }

}  // namespace vidadi
