/*
 * Remembers three yes-or-no answers per comment in one process-wide map. Kept looks an answer up,
 * computes it when absent and stores it, while FactStore::Of first empties the whole map when a
 * change count, the factory or the filter differs from the one last seen. The map is keyed by the
 * comment's address and takes no lock.
 */
#include "handlers/viewer/annot/annot_view_facts.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/text/host_text.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

struct Facts {
  // An empty optional means not worked out yet, which is distinct from a known false.
  std::optional<bool> drawn;
  std::optional<bool> contents;
  std::optional<bool> groupReply;
};

/// The facts of the comments asked about since the last change anywhere.
class FactStore {
 public:
  Facts& Of(CPDAnnot& annot) {
    const CPDAnnotFactory* factory = AnnotFactory();
    const CPDAnnotFilter* filter = AnnotFilter();
    const std::uint64_t changes = factory != nullptr ? factory->ChangeCount() : 0;
    const std::uint64_t filterChanges = filter != nullptr ? filter->ChangeCount() : 0;
    // The pointers are compared too, since a replaced factory or filter could report the same
    // count as the one before it.
    if (changes != changes_ || filterChanges != filterChanges_ || factory != factory_ ||
        filter != filter_) {
      facts_.clear();
      changes_ = changes;
      filterChanges_ = filterChanges;
      factory_ = factory;
      filter_ = filter;
    }
    // The reference lasts only until the next clearing, so Kept fetches it again after computing
    // instead of holding it.
    return facts_[&annot];
  }

 private:
  std::unordered_map<const CPDAnnot*, Facts> facts_;
  std::uint64_t changes_ = 0;
  std::uint64_t filterChanges_ = 0;
  const CPDAnnotFactory* factory_ = nullptr;
  const CPDAnnotFilter* filter_ = nullptr;
};

FactStore& Store() {
  static FactStore store;
  return store;
}

/// A kept fact, else worked out and kept. Kept after the work, which may
/// itself wrap an annotation and so start the store afresh.
template <typename Compute>
bool Kept(CPDAnnot& annot, std::optional<bool> Facts::*fact, Compute&& compute) {
  if (const std::optional<bool> known = Store().Of(annot).*fact) return *known;
  const bool value = compute();
  Store().Of(annot).*fact = value;
  return value;
}

}  // namespace

bool FilterDrawsAnnot(CPDAnnot& annot) {
  CPDAnnotFilter* filter = AnnotFilter();
  if (filter == nullptr) return true;
  // Asked on every call, so a hook or rule that appears later bypasses an answer already kept.
  if (filter->HasHooks() || filter->HasRule(kFilterDraw, annot.GetDocument()))
    return filter->Matches(kFilterDraw, annot);
  return Kept(annot, &Facts::drawn, [&] { return filter->Matches(kFilterDraw, annot); });
}

bool AnnotHasContents(CPDAnnot& annot) {
  return Kept(annot, &Facts::contents, [&] {
    CHostText contents;
    annot.GetTextProperty(property_names::gContents.Get(), contents);
    return !contents.IsEmpty();
  });
}

bool AnnotIsGroupReply(CPDAnnot& annot) {
  return Kept(annot, &Facts::groupReply, [&] { return CPDAnnotFilter::IsGroupReply(annot); });
}

}  // namespace vidadi
