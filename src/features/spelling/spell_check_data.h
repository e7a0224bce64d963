#pragma once
// What one spell-checker client keeps between the checker's calls: the
// page and comments walked, the comment whose text was offered last, and
// that comment's rich text, into which a correction goes.

#include <cstdint>
#include <memory>

#include "features/spelling/spell_check_walk.h"
#include "spell_table.h"

namespace vidadi {

class CPDAnnot;
class RichTextRunList;

class SpellCheckData {
 public:
  explicit SpellCheckData(SpellClient& client);
  ~SpellCheckData();

  /// Forgets the page, the comments met and the current comment.
  void Reset();
  CPDAnnot* current() const { return current_; }
  /// Makes a comment (or none) current and reads its rich text.
  void SetAnnot(CPDAnnot* annot);
  /// The next comment of the page not offered yet, or null.
  CPDAnnot* NextAnnot(PDPage page);
  std::int32_t pageIndex() const { return pageIndex_; }
  void SetPageIndex(std::int32_t page) { pageIndex_ = page; }
  /// Writes the checker's correction into the current comment and rebuilds
  /// its appearance; false when a host error stopped it.
  bool ApplyChange();

  /// Whether the one-comment client offered its text already.
  bool offered = false;

 private:
  SpellClient& client_;
  SpellCheckWalk walk_;
  std::int32_t pageIndex_ = -1;
  CPDAnnot* current_ = nullptr;
  std::unique_ptr<RichTextRunList> runs_;
};

}  // namespace vidadi
