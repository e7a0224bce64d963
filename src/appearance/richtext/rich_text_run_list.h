#pragma once
// A span array as an editable sequence of runs with character positions.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "appearance/richtext/rich_text_run.h"
#include "core/agg/agg.h"

namespace vidadi {

/// Whether finding a run splits the one a position falls inside.
enum class RunSplit { kKeep, kSplit };
/// Which run a position on a boundary between two runs belongs to.
enum class RunBoundary { kNext, kPrevious };

class RichTextRunList {
 public:
  /// Appends a run (marked changed) for each span dictionary of the array.
  void BuildFromSpans(CAgg& spans, ZilObj resources);
  /// Appends a copy of each run's attributes to the array.
  void ExportSpans(CAgg& spans) const;

  std::int32_t TotalLength() const;
  /// Makes the runs contiguous from 0.
  void RecomputePositions();
  /// Whether any run is marked changed; with `clear` the markers go too.
  bool AnyChanged(bool clear);

  /// The index of the run holding the position (size() past the end). A
  /// position at a run's end belongs to the next run; with kSplit a run the
  /// position falls inside is split there and the tail answered; with
  /// kPrevious a run starting exactly there gives way to the one before.
  std::size_t FindRunAt(std::int32_t position, RunSplit split, RunBoundary boundary);
  /// Replaces characters [from, to) of the whole text, keeping the style of
  /// each character that stays, and joins runs that end up alike.
  void ReplaceRange(std::u16string_view text, std::int32_t from, std::int32_t to);
  /// Joins neighbouring runs of equal style between the runs at a and b.
  void MergeEqualNeighbours(std::size_t a, std::size_t b);

  bool Equals(RichTextRunList& other);

  std::size_t size() const { return runs_.size(); }
  bool empty() const { return runs_.empty(); }
  RichTextRun& operator[](std::size_t i) { return runs_[i]; }
  const RichTextRun& operator[](std::size_t i) const { return runs_[i]; }
  void PushBack(RichTextRun run) { runs_.push_back(std::move(run)); }
  void Erase(std::size_t i) { runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i)); }
  auto begin() { return runs_.begin(); }
  auto end() { return runs_.end(); }
  auto begin() const { return runs_.begin(); }
  auto end() const { return runs_.end(); }

 private:
  std::vector<RichTextRun> runs_;
};

}  // namespace vidadi
