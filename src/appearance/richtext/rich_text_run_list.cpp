/*
 * Keeps a rich text as a vector of runs whose lengths, summed in order, place every character.
 * ReplaceRange has FindRunAt cut the runs at the range's borders, rewrites or erases the runs
 * between, renumbers the starts with RecomputePositions and has MergeEqualNeighbours join what no
 * longer differs in style. Splitting, erasing and joining shift later indices, so an index holds
 * only until the next such step.
 */
#include "appearance/richtext/rich_text_run_list.h"

#include <algorithm>

#include "appearance/richtext/rich_text_keys.h"
#include "appearance/richtext/run_attributes.h"
#include "core/agg/agg_containers.h"

namespace vidadi {

namespace {

// Reads a copy because asking for a bool can convert the value in place; an absent or empty entry
// counts as false.
bool EndsParagraph(const RichTextRun& run) {
  const CAgg* entry = FindEntry(run.attributes(), RichTextKeys::endParagraph.Get());
  if (!entry || entry->GetKind() == kAggEmpty) return false;
  CAgg copy = *entry;
  return copy.AsBool();
}

}  // namespace

// New runs continue from the end of the last one already held, and entries that are not
// dictionaries are skipped without taking up a position.
void RichTextRunList::BuildFromSpans(CAgg& spans, ZilObj resources) {
  if (spans.GetKind() != kAggArray) return;
  std::int32_t start = runs_.empty() ? 0 : runs_.back().end();
  for (CAgg& span : spans.AsArray()) {
    if (span.GetKind() != kAggAtomDict) continue;
    RichTextRun run(span, start, resources);
    run.MarkChanged();
    start = run.end();
    runs_.push_back(std::move(run));
  }
}

void RichTextRunList::ExportSpans(CAgg& spans) const {
  CAggArray& out = spans.AsArray();
  for (const RichTextRun& run : runs_) out.PushBack(run.attributes());
}

std::int32_t RichTextRunList::TotalLength() const {
  std::int32_t total = 0;
  for (const RichTextRun& run : runs_) total += run.length();
  return total;
}

void RichTextRunList::RecomputePositions() {
  std::int32_t start = 0;
  for (RichTextRun& run : runs_) {
    run.MoveTo(start);
    start = run.end();
  }
}

bool RichTextRunList::AnyChanged(bool clear) {
  bool any = false;
  for (RichTextRun& run : runs_) {
    if (!run.IsChanged()) continue;
    any = true;
    if (!clear) return true;
    run.ClearChanged();
  }
  return any;
}

// The search walks by run lengths, not stored starts. With lengths 3 and 4, position 5 leaves a
// remainder of 2 in run 1: kSplit cuts that run there and answers 2, kKeep answers 1. Position 3
// uses up run 0 exactly and answers 1.
std::size_t RichTextRunList::FindRunAt(std::int32_t position, RunSplit split,
                                       RunBoundary boundary) {
  std::int32_t remainder = position;
  std::size_t index = 0;
  while (index < runs_.size() && remainder > runs_[index].length())
    remainder -= runs_[index++].length();
  std::size_t answer = index;
  if (index < runs_.size()) {
    const std::int32_t length = runs_[index].length();
    if (remainder == length && remainder != 0) {
      answer = index + 1;
    } else if (remainder != 0 && split == RunSplit::kSplit) {
      RichTextRun tail = runs_[index].SplitAt(remainder);
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(index + 1), std::move(tail));
      answer = index + 1;
    }
  }
  // This test does read the stored starts, so they must be current. Position 3 in lengths 3 and 4
  // then answers 0, and a position past the end answers the last run instead of size().
  if (boundary == RunBoundary::kPrevious && answer > 0 &&
      (answer == runs_.size() || runs_[answer].start() == position))
    --answer;
  return answer;
}

void RichTextRunList::ReplaceRange(std::u16string_view text, std::int32_t from, std::int32_t to) {
  const std::int32_t total = TotalLength();
  from = std::clamp(from, 0, total);
  to = std::clamp(to, from, total);
  if (runs_.empty()) {
    if (text.empty()) return;
    CAgg attributes;
    attributes.AsAtomDict();
    runs_.emplace_back(attributes, 0, ZilObj{});
    runs_.back().SetText(text);
    return;
  }
  // Split so that runs [first, last) cover exactly [from, to).
  const std::size_t first = FindRunAt(from, RunSplit::kSplit, RunBoundary::kNext);
  // The cut at `to` comes second because it falls at or after `first` and leaves that index valid;
  // in the other order the cut at `from` could shift `last`.
  const std::size_t last = FindRunAt(to, RunSplit::kSplit, RunBoundary::kNext);
  std::size_t end = last;
  if (first == last) {
    if (text.empty()) return;
    // An insertion continues the text before it, unless that closes a paragraph.
    const bool intoPrevious = first > 0 && !EndsParagraph(runs_[first - 1]);
    if (intoPrevious) {
      runs_[first - 1].AppendText(text);
    } else if (first < runs_.size()) {
      runs_[first].ReplaceText(text, 0, 0);
    } else {
      // After a closed last paragraph the text opens a new one in its style.
      RichTextRun run(runs_.back(), runs_.back().end(), text);
      run.attributes().RemoveEntryByAtom(RichTextKeys::endParagraph.Get());
      run.MarkChanged();
      runs_.push_back(std::move(run));
    }
  } else {
    std::u16string_view remaining = text;
    // Each covered run takes as many characters as it had and the last takes the rest: "wxyz" over
    // lengths 3 and 2 becomes "wxy" and "z". With "wx" the second run gets nothing and is erased.
    for (std::size_t k = first; k < end;) {
      RichTextRun& run = runs_[k];
      const bool isLast = k + 1 == end;
      const std::size_t take =
          isLast ? remaining.size()
                 : std::min(remaining.size(), static_cast<std::size_t>(run.length()));
      if (take == 0) {
        Erase(k);
        --end;
        continue;
      }
      run.SetText(remaining.substr(0, take));
      remaining.remove_prefix(take);
      ++k;
    }
  }
  RecomputePositions();
  // Must come before the size() - 1 below, which would wrap around for an empty list.
  if (runs_.empty()) return;
  const std::size_t low = first > 0 ? first - 1 : 0;
  const std::size_t high = std::min(end + 1, runs_.size() - 1);
  MergeEqualNeighbours(low, high);
}

void RichTextRunList::MergeEqualNeighbours(std::size_t a, std::size_t b) {
  if (a > b) std::swap(a, b);
  while (a < b && a + 1 < runs_.size()) {
    RichTextRun& run = runs_[a];
    RichTextRun& next = runs_[a + 1];
    // A paragraph end must stay where it is, so such a run takes nothing on.
    if (!EndsParagraph(run) && RunAttributes::StyleEquals(run.attributes(), next.attributes())) {
      // StyleEquals ignores the paragraph mark, so it is carried over by hand before `next` is
      // erased.
      const bool nextEndsParagraph = EndsParagraph(next);
      run.AppendText(next.text());
      if (nextEndsParagraph)
        run.attributes().EntryByAtom(RichTextKeys::endParagraph.Get()) = CAgg(true);
      Erase(a + 1);
      --b;
    } else {
      ++a;
    }
  }
}

// Starts, paragraph ends and line ends do not count. StyleEquals erases empty style entries on
// both sides, so neither list can be const.
bool RichTextRunList::Equals(RichTextRunList& other) {
  if (runs_.size() != other.runs_.size()) return false;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    CAgg& a = runs_[i].attributes();
    CAgg& b = other.runs_[i].attributes();
    if (!RunAttributes::StyleEquals(a, b) || !RunAttributes::TextEquals(a, b)) return false;
  }
  return true;
}

}  // namespace vidadi
