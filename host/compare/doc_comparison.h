#pragma once
// One comparison of two versions of a document: the words of every page of
// both, read through their word finders, joined into one stream per
// document (so that moved page breaks and reflowed lines do not matter),
// matched by the word diff, and asked word by word afterwards.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

#include "dig_sig_priv_table.h"
#include "host/compare/word_finder.h"

struct DocCompareRec {};

namespace verdant::compare {

class DocComparison : public DocCompareRec {
 public:
  DocComparison(WordFinder& first, WordFinder& second, QString instruction);
  ~DocComparison();
  DocComparison(const DocComparison&) = delete;
  DocComparison& operator=(const DocComparison&) = delete;

  /// Reads and matches; false when the user stopped it.
  bool Run();
  DocCompareLocation Map(const DocCompareLocation& from) const;

 private:
  struct Place {
    std::int32_t page;
    std::int32_t word;
  };
  /// Acquires every page of the finder (held until destruction) and
  /// appends its words; false when stopped.
  bool ReadAll(WordFinder& finder, std::vector<std::uint32_t>& tokens, std::vector<Place>& places,
               class CompareProgress& progress, int& step);
  std::uint32_t TokenOf(const QString& text);

  WordFinder& first_;
  WordFinder& second_;
  QString instruction_;
  bool ran_ = false;
  std::vector<int> acquiredFirst_;
  std::vector<int> acquiredSecond_;
  std::vector<Place> secondPlaces_;
  std::vector<std::int32_t> firstOffsets_;  // per page: stream index of its word 0
  std::vector<std::int32_t> matches_;
  QHash<QString, std::uint32_t> tokens_;  // words compare by their exact text
};

}  // namespace verdant::compare
