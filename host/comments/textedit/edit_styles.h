#pragma once
// The styles of the text being typed. Each piece of the editor's document
// carries the index of its span style here, so that the text is laid out
// (and read back) with exactly the styles it came with, and new text takes
// the style of the text it is typed into.

#include <QFont>
#include <QTextCharFormat>

#include <vector>

#include "host/document/richtext/rich_span.h"
#include "host/text/layout/shaping/styled_text.h"

namespace verdant::text_edit {

class EditStyles {
 public:
  /// `base` is what spans without a style of their own take.
  explicit EditStyles(text_layout::TextStyle base);

  /// The index of a span style, added when new.
  int IndexOf(const rich_contents::RichSpanStyle& style);
  const rich_contents::RichSpanStyle& SpanStyle(int index) const;
  /// The layout style of an index, over the base.
  const text_layout::TextStyle& LayoutStyle(int index) const;
  const std::vector<text_layout::TextStyle>& layoutStyles() const { return layout_; }

  /// A character format that draws the style with the font file the text
  /// layout chooses for it, sized in points.
  QTextCharFormat FormatOf(int index) const;
  /// The index a character format carries; 0 (the first style) when none.
  static int IndexOfFormat(const QTextCharFormat& format);
  /// Formats also raise and lower super- and subscripts, for an editor
  /// that Qt lays out (the page's edit lays out its lines itself).
  void set_raisesScripts(bool raises) { raisesScripts_ = raises; }

 private:
  bool raisesScripts_ = false;
  text_layout::TextStyle base_;
  std::vector<rich_contents::RichSpanStyle> spans_;
  std::vector<text_layout::TextStyle> layout_;
};

/// The Qt font of the face that the text layout matches to the style.
QFont QtFontOf(const text_layout::TextStyle& style);

}  // namespace verdant::text_edit
