/*
 * Drives the host's progress monitor for a document and watches that its window stays. SetText,
 * SetSteps and Step first go through WindowStillThere, which ends the monitor once the window has
 * changed and raises if the work needs the window.
 */
#include "review/store/folder_progress.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

// With 3 steps the duration is 300, and Step(2) sets the value to 200.
constexpr std::int32_t kUnitsPerStep = 100;

}  // namespace

FolderProgress::FolderProgress(PDDoc doc, bool mustHaveWindow, bool batch, bool shown)
    : doc_(doc), raise_(mustHaveWindow && !batch) {
  window_ = gHost.verdView->DocOfPDDoc(doc);
  if (window_ == nullptr) {
    if (raise_) RaiseHostError(kErrWindowGone, "the document's window is gone");
    return;
  }
  // The host's progress window is for work the window waits for: shown
  // over work in the background it would take the keys the user types.
  if (!shown) return;
  // The host fills in clientData_ here; each later monitor call hands it back.
  monitor_ = gHost.verdViewUI->GetProgressMonitor(&clientData_);
  if (monitor_ != nullptr && monitor_->BeginOperation != nullptr)
    monitor_->BeginOperation(clientData_);
}

FolderProgress::~FolderProgress() {
  if (monitor_ != nullptr && monitor_->EndOperation != nullptr) monitor_->EndOperation(clientData_);
}

// Raises at most once: after a loss window_ is null, and later calls just answer false.
bool FolderProgress::WindowStillThere() {
  if (window_ == nullptr) return false;
  if (gHost.verdView->DocOfPDDoc(doc_) == window_) return true;
  if (monitor_ != nullptr && monitor_->EndOperation != nullptr) monitor_->EndOperation(clientData_);
  // Cleared before the raise, which leaves this method, so that the destructor does not end the
  // operation a second time.
  monitor_ = nullptr;
  window_ = nullptr;
  if (raise_) RaiseHostError(kErrWindowGone, "the document's window is gone");
  return false;
}

void FolderProgress::SetText(StringId text) {
  if (!WindowStillThere() || monitor_ == nullptr || monitor_->SetText == nullptr) return;
  const CHostText shown(text);
  monitor_->SetText(shown.get(), clientData_);
}

void FolderProgress::SetSteps(std::int32_t steps) {
  // A count of 0 or less becomes 1, which keeps the duration above 0.
  steps_ = steps > 0 ? steps : 1;
  if (!WindowStillThere() || monitor_ == nullptr || monitor_->SetDuration == nullptr) return;
  monitor_->SetDuration(steps_ * kUnitsPerStep, clientData_);
}

void FolderProgress::Step(std::int32_t index) {
  // The window is checked before the monitor, so work that shows no progress still stops here when
  // its window goes.
  if (!WindowStillThere() || monitor_ == nullptr || monitor_->SetCurrentValue == nullptr) return;
  monitor_->SetCurrentValue(index * kUnitsPerStep, clientData_);
}

}  // namespace vidadi
