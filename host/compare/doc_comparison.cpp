/*
 * Reads both documents page by page into streams of word numbers, matches the streams, and keeps
 * what Map needs to turn a place in the first document into one in the second. Run must succeed
 * before Map finds anything.
 */
#include "host/compare/doc_comparison.h"

#include "host/compare/compare_progress.h"
#include "host/compare/word_diff.h"

namespace verdant::compare {

DocComparison::DocComparison(WordFinder& first, WordFinder& second, QString instruction)
    : first_(first), second_(second), instruction_(std::move(instruction)) {}

DocComparison::~DocComparison() {
  // Gives back each page once per Acquire, also after a stopped run.
  for (int page : acquiredFirst_) first_.Release(page);
  for (int page : acquiredSecond_) second_.Release(page);
}

// Numbers texts from 0 as they first appear: "the", "cat", "the" become 0, 1, 0. Both documents
// share the table, so equal numbers mean equal text.
std::uint32_t DocComparison::TokenOf(const QString& text) {
  const auto found = tokens_.constFind(text);
  if (found != tokens_.constEnd()) return found.value();
  const auto token = static_cast<std::uint32_t>(tokens_.size());
  tokens_.insert(text, token);
  return token;
}

bool DocComparison::ReadAll(WordFinder& finder, std::vector<std::uint32_t>& tokens,
                            std::vector<Place>& places, CompareProgress& progress, int& step) {
  std::vector<int>& acquired = &finder == &first_ ? acquiredFirst_ : acquiredSecond_;
  for (int page = 0; page < finder.pageCount(); ++page) {
    const std::vector<PageWord>& words = finder.Acquire(page);
    acquired.push_back(page);
    // Pages of 120, 0 and 80 words get offsets 0, 120 and 120.
    if (&finder == &first_) firstOffsets_.push_back(static_cast<std::int32_t>(tokens.size()));
    for (std::size_t i = 0; i < words.size(); ++i) {
      tokens.push_back(TokenOf(words[i].text));
      places.push_back({page, static_cast<std::int32_t>(i)});
    }
    if (!progress.Advance(++step)) return false;
  }
  return true;
}

bool DocComparison::Run() {
  // One step per page of both documents, and a last one for the matching.
  CompareProgress progress(instruction_, first_.pageCount() + second_.pageCount() + 1);
  int step = 0;
  std::vector<std::uint32_t> firstTokens;
  std::vector<std::uint32_t> secondTokens;
  std::vector<Place> firstPlaces;
  if (!ReadAll(first_, firstTokens, firstPlaces, progress, step)) return false;
  if (!ReadAll(second_, secondTokens, secondPlaces_, progress, step)) return false;
  matches_ = MatchTokens(firstTokens, secondTokens);
  ran_ = progress.Advance(++step);
  // A stop noticed only after matching also discards the result.
  if (!ran_) matches_.clear();
  return ran_;
}

DocCompareLocation DocComparison::Map(const DocCompareLocation& from) const {
  const DocCompareLocation none{nullptr, -1, -1};
  if (!ran_ || from.doc != first_.doc() || from.page < 0 ||
      from.page >= static_cast<std::int32_t>(firstOffsets_.size()) || from.word < 0)
    return none;
  const std::size_t page = static_cast<std::size_t>(from.page);
  const std::int32_t start = firstOffsets_[page];
  // The last page has no following offset, so the stream's length closes it. With the offsets
  // above, word 5 of page 2 is stream index 125, and the empty page 1 has no valid word.
  const std::int32_t end = page + 1 < firstOffsets_.size()
                               ? firstOffsets_[page + 1]
                               : static_cast<std::int32_t>(matches_.size());
  if (from.word >= end - start) return none;
  const std::int32_t match = matches_[static_cast<std::size_t>(start + from.word)];
  if (match < 0) return none;
  const Place& place = secondPlaces_[static_cast<std::size_t>(match)];
  return {second_.doc(), place.page, place.word};
}

}  // namespace verdant::compare
