#pragma once
// WordPositionMapper: the host's comparison of two versions of a document,
// asked where a word of the first now stands in the second. Made over the
// two documents and their word finders (the caller's), run once, then
// asked word by word; destroyed with the scope.

#include "core/text/host_text.h"
#include "dig_sig_priv_table.h"

namespace vidadi {

/// A word of a document: page and index among the page's words.
struct WordPosition {
  PDDoc doc = nullptr;
  std::int32_t page = -1;
  std::int32_t word = -1;

  bool IsValid() const { return doc != nullptr && page >= 0 && word >= 0; }
};

/// The comparison table's operations, or null when the host lacks them.
const DigSigPrivTable* DocCompareTable();

class WordPositionMapper {
 public:
  /// Raises kErrGeneral when the host cannot compare documents.
  WordPositionMapper(PDDoc first, PDWordFinder firstWords, PDDoc second, PDWordFinder secondWords,
                     const CHostText& cancelInstruction);
  ~WordPositionMapper();
  WordPositionMapper(const WordPositionMapper&) = delete;
  WordPositionMapper& operator=(const WordPositionMapper&) = delete;

  /// Compares; false when the user stopped it. Then nothing can be mapped.
  bool Run();
  /// The counterpart as the host answers it, valid or not.
  WordPosition Map(const WordPosition& position) const;

 private:
  const DigSigPrivTable& table_;
  DocCompare compare_ = nullptr;
  bool ready_ = false;
};

}  // namespace vidadi
