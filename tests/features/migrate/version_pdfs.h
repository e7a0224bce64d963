#pragma once
// Two versions of a document for the migration's tests and figures: prose
// in paragraphs, wrapped into lines of Helvetica and broken into pages, and
// a second version in which paragraphs are inserted, removed or changed in
// the middle, so that lines reflow and page breaks move. Every word knows
// which paragraph and place it came from, so a test can tell where a word
// of the first version stands in the second.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QPDF;

namespace vidadi::testing {

/// A word of the text: paragraph id and place in the paragraph's original
/// words (changed paragraphs get new words with offsets from 100000).
struct WordId {
  int paragraph = 0;
  int offset = 0;
  auto operator<=>(const WordId&) const = default;
};

struct Paragraph {
  int id = 0;
  std::vector<std::string> words;
  std::vector<int> offsets;  // WordId offsets of the words
};

/// Where a word was laid out: page, index among the page's words, and its
/// box in page space.
struct PlacedWord {
  std::string text;
  WordId id;
  int page = 0;
  int index = 0;
  double left = 0, bottom = 0, right = 0, top = 0;
};

class VersionText {
 public:
  /// `paragraphs` paragraphs of 40 to 90 words from a fixed vocabulary.
  static VersionText Prose(int paragraphs, std::uint32_t seed);
  /// A new version: every `every`-th paragraph gets a new one before it,
  /// every `every`+1-th is removed, and every `every`+2-th gets words
  /// inserted in its middle.
  VersionText Edited(int every, std::uint32_t seed) const;

  /// Writes the laid-out pages; the words as laid out are then `placed()`.
  void WritePdf(const std::string& path);
  const std::vector<PlacedWord>& placed() const { return placed_; }
  int pages() const { return pages_; }
  /// The placed word of an id, when it is in this version.
  std::optional<PlacedWord> Find(const WordId& id) const;

  std::vector<Paragraph> paragraphs;
  /// Written as a tagged document: a P element per paragraph, whose marked
  /// content is its lines on each page.
  bool tagged = false;
  /// Called on the laid-out document just before it is written, so that a
  /// test can damage or rewrite what it needs.
  std::function<void(QPDF&)> beforeWriting;

 private:
  std::vector<PlacedWord> placed_;
  std::map<WordId, std::size_t> byId_;
  int pages_ = 0;
};

}  // namespace vidadi::testing
