#include "features/spelling/spell_check_walk.h"

#include <algorithm>

#include "core/host/host_tables.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

void SpellCheckWalk::Reset() {
  listed_ = false;
  pageAnnots_.clear();
  index_ = 0;
  replies_.clear();
  visited_.clear();
}

bool SpellCheckWalk::Visited(PDAnnot annot) const {
  return std::any_of(visited_.begin(), visited_.end(),
                     [&](PDAnnot met) { return gHost.pdModel->VidadiEqual(met, annot); });
}

void SpellCheckWalk::MarkVisited(CPDAnnot& annot) { visited_.push_back(annot.GetAnnotHandle()); }

void SpellCheckWalk::QueueReplies(PDAnnot annot) {
  const std::int32_t count = gHost.pdModel->AnnotReplyCount(annot);
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const PDAnnot reply = gHost.pdModel->AnnotReplyAt(annot, i);
    if (gHost.pdModel->AnnotIsValid(reply) && !Visited(reply)) replies_.push_back(reply);
  }
}

CPDAnnot* SpellCheckWalk::Next(PDPage page, std::int32_t pageIndex) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr || page == nullptr) return nullptr;
  if (!listed_) {
    listed_ = true;
    pageAnnots_.clear();
    index_ = 0;
    replies_.clear();
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page); ++i)
      pageAnnots_.push_back(gHost.pdModel->PageAnnotAt(page, i));
  }
  const auto take = [&](PDAnnot handle) -> CPDAnnot* {
    if (Visited(handle)) return nullptr;  // met already: also ends a circle of replies
    CPDAnnot* annot = factory->FindOrCreateAnnot(pageIndex, handle);
    if (annot == nullptr) return nullptr;
    MarkVisited(*annot);
    QueueReplies(handle);
    return annot;
  };
  while (!replies_.empty()) {
    const PDAnnot reply = replies_.back();
    replies_.pop_back();
    if (CPDAnnot* annot = take(reply)) return annot;
  }
  while (index_ < pageAnnots_.size()) {
    if (CPDAnnot* annot = take(pageAnnots_[index_++])) return annot;
  }
  return nullptr;
}

}  // namespace vidadi
