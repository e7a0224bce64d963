#pragma once
// One run of rich text: a span's attributes with its place in the whole text.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/agg/agg.h"
#include "verd_types.h"

namespace vidadi {

/// Something derived from a run (a measured layout, say), dropped whenever
/// the run's text or attributes change.
class RunCache {
 public:
  virtual ~RunCache() = default;
};

class RichTextRun {
 public:
  /// A run of a span (its attributes are copied) starting at `start`; its
  /// font is looked up by "textFont" in the "Font" dictionary of resources.
  RichTextRun(const CAgg& attributes, std::int32_t start, ZilObj resources);
  /// A run with the template's resources and style, holding `text`.
  RichTextRun(const RichTextRun& style, std::int32_t start, std::u16string_view text);
  RichTextRun(const RichTextRun& source);
  RichTextRun& operator=(const RichTextRun& source);
  RichTextRun(RichTextRun&&) noexcept = default;
  RichTextRun& operator=(RichTextRun&&) noexcept = default;
  ~RichTextRun() = default;

  std::int32_t start() const { return start_; }
  std::int32_t end() const { return end_; }
  std::int32_t length() const { return end_ - start_; }
  /// Moves the run without changing its text.
  void MoveTo(std::int32_t start);
  const std::u16string& text() const { return text_; }
  CAgg& attributes() { return attributes_; }
  const CAgg& attributes() const { return attributes_; }
  ZilObj resources() const { return resources_; }
  /// The "textFont" atom, kNullAtom when absent.
  SXAtom GetTextFont() const;
  bool IsChanged() const;
  RunCache* cache() const { return cache_.get(); }

  void SetText(std::u16string_view text);
  void AppendText(std::u16string_view text);
  /// Replaces characters [from, to) (clamped to the run) by the text.
  void ReplaceText(std::u16string_view text, std::int32_t from, std::int32_t to);
  /// Keeps the first `offset` characters and answers the rest as a new run
  /// that follows this one; only the tail keeps "endParagraph".
  RichTextRun SplitAt(std::int32_t offset);

  void MarkChanged();
  void ClearChanged();
  /// Flag 0 removes the line end; otherwise the run records that wrapped
  /// line `line` ends at the whole-text position.
  void SetLineEnd(std::int32_t flag, std::int32_t line, std::int32_t position);
  /// The line-end flag when a line ends at this position (0 otherwise); the
  /// stored line number goes to *line whenever the run has a line end.
  std::int32_t GetLineEnd(std::int32_t position, std::int32_t* line) const;
  /// Renumbers the run's line end; false when it has none.
  bool SetLineNumber(std::int32_t line);

 private:
  void ResolveFont();
  /// Re-reads the text from the attributes and drops what was derived.
  void TextChanged();

  std::int32_t start_ = 0;
  std::int32_t end_ = 0;
  ZilObj fontObject_{};
  ZilObj resources_{};
  std::unique_ptr<RunCache> cache_;
  std::u16string text_;
  CAgg attributes_;
  /// The first entry is the laid-out state of the text, reset when it changes.
  std::array<std::int32_t, 4> layoutCache_{-1, -1, -1, -1};
};

}  // namespace vidadi
