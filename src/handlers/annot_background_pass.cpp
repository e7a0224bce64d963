#include "handlers/annot_background_pass.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

CAnnotBackgroundPass::~CAnnotBackgroundPass() {
  if (state_ != State::kDone) ClosePageBracket();
}

void CAnnotBackgroundPass::ClosePageBracket() {
  if (annotIndex_ < 0) return;
  annotIndex_ = -1;
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->EndPageLoad(doc_, page_);
}

bool CAnnotBackgroundPass::SliceOver() const {
  return std::chrono::steady_clock::now() - sliceStart_ >= kSliceLength;
}

void CAnnotBackgroundPass::Step(bool timed) {
  if (state_ != State::kRunning || AnnotFactory() == nullptr) return;
  if (timed) sliceStart_ = std::chrono::steady_clock::now();
  bool worked = false;
  const std::int32_t error = CatchHostError([&] {
    const std::int32_t pages = gHost.pdModel->PageCount(doc_);
    while (page_ < pages) {
      if (!WorkOnPage(timed, worked)) return;
      ClosePageBracket();
      ++page_;
    }
    state_ = State::kDone;
  });
  // A document the pass cannot read is left alone, not retried forever; a
  // page it was inside of is still closed.
  if (error != 0) {
    if (!IsCancelError(error)) {
      std::string reason = ReasonOfHostError(error);  // naming the document forgets it
      Warn({"read the comments of the document", DocumentSubject(doc_), std::move(reason)});
    }
    state_ = State::kStopped;
    ClosePageBracket();
  }
}

bool CAnnotBackgroundPass::WorkOnPage(bool timed, bool& worked) {
  if (timed && worked && SliceOver()) return false;
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, page_));
  const std::int32_t count = gHost.pdModel->PageAnnotCount(page.get());
  worked = true;
  CPDAnnotFactory& factory = *AnnotFactory();
  if (annotIndex_ < 0) {
    factory.BeginPageLoad(doc_, page_);
    annotIndex_ = 0;
  }
  while (annotIndex_ < count) {
    if (timed && SliceOver()) return false;
    // One entry the host cannot read is skipped; the rest of the page is not.
    WarnOfHostError("read a comment of the page", doc_, [&] {
      factory.FindOrCreateAnnot(page_, gHost.pdModel->PageAnnotAt(page.get(), annotIndex_));
    });
    ++annotIndex_;
  }
  return true;
}

bool CAnnotBackgroundPass::Rewind(std::int32_t first) {
  if (page_ < first) return false;
  if (state_ != State::kStopped) state_ = State::kRunning;
  if (page_ != first) {
    ClosePageBracket();
    page_ = first;
  } else if (annotIndex_ > 0) {
    annotIndex_ = 0;
  }
  return true;
}

void CAnnotBackgroundPass::Restart() {
  state_ = State::kRunning;
  if (page_ >= gHost.pdModel->PageCount(doc_)) {
    // Done before: look at every page again.
    page_ = 0;
    annotIndex_ = -1;
  }
}

}  // namespace vidadi
