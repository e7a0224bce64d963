#pragma once
// The text selection of one viewer document: from an anchor to a focus,
// each a page and a position between two of its characters, across pages
// in reading order. Anchor and focus together are the insertion point (the
// text cursor). The pages' text is read when first needed and kept.

#include <QString>

#include <compare>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "host/render/page_text.h"
#include "verd_types.h"

namespace verdant::textselect {

struct TextPosition {
  int page = 0;
  int index = 0;
  friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

class DocumentText {
 public:
  explicit DocumentText(PDDoc doc);

  PDDoc doc() const { return doc_; }
  int pageCount() const { return static_cast<int>(boxes_.size()); }
  /// The page's text, read on first use; raises for a page out of range.
  const PageText& Page(int page);

  /// Whether anything is placed (a selection or an insertion point).
  bool placed() const { return placed_; }
  bool empty() const { return !placed_ || anchor_ == focus_; }
  TextPosition start() const { return std::min(anchor_, focus_); }
  TextPosition end() const { return std::max(anchor_, focus_); }
  TextPosition focus() const { return focus_; }

  /// Reads the pages' text again when next needed (it may have changed);
  /// the selection stays.
  void ForgetPages() { pages_.clear(); }

  void Place(TextPosition anchor, TextPosition focus);
  void Clear() { placed_ = false; }
  /// Both ends to the start or the end.
  void Collapse(bool toEnd);

  /// The selected characters of a page, as [from, to); empty when none.
  std::pair<int, int> RangeOn(int page);
  /// The selected text of a page, or of every page (-1; pages end a line).
  QString Text(int page);
  std::vector<PageQuad> Quads(int page);

 private:
  PDDoc doc_;
  std::vector<PageBox> boxes_;
  std::map<int, std::shared_ptr<const PageText>> pages_;
  bool placed_ = false;
  TextPosition anchor_;
  TextPosition focus_;
};

/// The text of a viewer document that is open (made on first use), and
/// forgetting it when the document closes.
DocumentText& TextOf(VXDoc doc, PDDoc model);
DocumentText* FindTextOf(VXDoc doc);
void ForgetTextOf(VXDoc doc);

}  // namespace verdant::textselect
