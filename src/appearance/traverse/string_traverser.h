#pragma once
// Walks a UTF-16 text in a font: each character's line-breaking class and
// width, and the wrapping of the text into lines of a given width.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appearance/traverse/font_text_encoding.h"
#include "appearance/traverse/font_widths.h"
#include "appearance/traverse/line_break_class.h"
#include "appearance/traverse/wrap_monitor.h"
#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

/// Widths are in em (1.0 = the font size); without a font or its widths
/// every character is 1.0 wide, so widths then count characters.
class CStringTraverser {
 public:
  /// A traverser over the text in the font (the null object for none).
  CStringTraverser(std::u16string text, ZilObj font);

  const std::u16string& text() const { return text_; }
  std::int32_t size() const { return static_cast<std::int32_t>(text_.size()); }
  const FontTextEncoding& encoding() const { return encoding_; }

  LineBreakClass CharClass(std::int32_t position) const;
  Fixed CharWidth(std::int32_t position) const;
  /// Only a carriage return forces a line end; LF and BK merely allow one.
  bool IsMandatoryBreak(std::int32_t position) const;
  /// The width from the offset to the end, without trailing blanks and
  /// zero-width characters unless asked for.
  Fixed MeasureFrom(std::int32_t startOffset, bool includeTrailing) const;

  /// Breaks the text from the offset into lines no wider than `width`, at
  /// most `lineLimit` of them (0: no limit). Lines hold their characters as
  /// they stand, trailing blanks and line ends included. Answers the count.
  std::int32_t WrapFrom(std::vector<std::u16string>* lines, Fixed width, std::int32_t startOffset,
                        std::int32_t lineLimit, WrapMonitor* monitor) const;
  std::int32_t Wrap(std::vector<std::u16string>* lines, Fixed width, std::int32_t lineLimit,
                    WrapMonitor* monitor) const {
    return WrapFrom(lines, width, 0, lineLimit, monitor);
  }

 private:
  /// May a line end after the character at `before`?
  bool IsBreakAfter(std::int32_t lower, std::int32_t before) const;
  /// The first character after the nearest allowed break at or before the
  /// position, or `lower` when there is none.
  std::int32_t FindBreakBefore(std::int32_t lower, std::int32_t position) const;
  char16_t SubstitutedUnit(char16_t unit) const;

  std::u16string text_;
  FontTextEncoding encoding_;
  std::unique_ptr<FontWidths> widths_;
};

}  // namespace vidadi
