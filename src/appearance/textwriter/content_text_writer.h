#pragma once
// Text objects written into a content stream: fonts chosen by resource name,
// PDF string tokens, lines aligned in a box, and the largest size that fits.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "appearance/writer/content_stream_writer.h"
#include "verd_fixed.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// How lines sit in their box.
enum class BoxAlignment : std::int32_t { kLeft = 0, kCenter = 1, kRight = 2 };

/// Text in a font's codes, ready for a string token.
struct PreparedText {
  std::string codes;
  bool twoByte = false;  // written as a hexadecimal string
};

/// A PDF string token: hexadecimal for two-byte codes, else a literal string
/// with every byte outside the printable range and \ ( ) escaped in octal.
std::string FormatStringToken(const PreparedText& text);

/// The text as a font shows it: CJK fonts' substitutions for the backslash,
/// yen and pound signs, line ends removed, then the font's codes.
PreparedText PrepareTextForFont(std::u16string_view text, ZilObj font);

/// Writes text operators through a content-stream writer and tracks the text
/// state they set. Callers open the text object, choose the font, write
/// lines and close it.
class ContentTextWriter {
 public:
  explicit ContentTextWriter(CContentStreamWriter& out) : out_(out) {}

  void BeginText();
  void EndText();
  void SetLeading(Fixed leading);
  void MoveText(Fixed dx, Fixed dy);
  /// Omitted when the font and size are the current ones.
  void SetFont(SXAtom name, Fixed size);
  void ShowText(const PreparedText& text);
  void WriteTextLine(std::u16string_view text, ZilObj font);
  /// Moves to the next line, then shows the text.
  void WriteNextTextLine(std::u16string_view text, ZilObj font);

  /// Writes lines (after skipping `skip`) from the top of the box in the
  /// current font size; answers the height they take.
  Fixed WriteTextLines(const std::vector<std::u16string>& lines, std::size_t skip, ZilObj font,
                       const FixedRect& box, BoxAlignment alignment);
  /// Writes a text into the box, wrapped to its width when asked, and as
  /// many lines as the box holds unless `height` asks for the whole text's
  /// height.
  Fixed WriteTextBlock(std::u16string_view text, ZilObj font, const FixedRect& box,
                       BoxAlignment alignment, bool wrap, Fixed* height);

  FixedPoint origin() const { return origin_; }
  Fixed fontSize() const { return fontSize_; }

 private:
  CContentStreamWriter& out_;
  FixedPoint origin_{};
  Fixed leading_{};
  SXAtom fontName_ = kNullAtom;
  Fixed fontSize_{};
  bool inText_ = false;
};

/// The largest size from `minimum` to `maximum` at which the text fits a box
/// of the width and height (wrapped or on one line), searched in steps (0:
/// one point wrapped, 1/16 point on one line); -1 when even the minimum does
/// not fit.
Fixed FitTextSize(std::u16string_view text, ZilObj font, Fixed width, Fixed height, bool wrap,
                  Fixed minimum, Fixed maximum, Fixed step);

}  // namespace vidadi
