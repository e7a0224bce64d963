/*
 * Carries text between rich spans and the editor's document, and hands single blocks to the text
 * layout. FillDocument stores style indices in the formats it inserts, and the two readers take
 * them out again, so all of them must work with the same EditStyles. A block's own character
 * format matters too: it is the sole record of the style of an empty paragraph.
 */
#include "host/comments/textedit/edit_text.h"

#include <QTextCursor>

#include <string>

namespace verdant::text_edit {

namespace {

constexpr char16_t kParagraphEnd = u'\r';

QString QStringOf(const std::u16string& text) {
  // The length is passed explicitly, so a zero unit inside the text doesn't cut it short.
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string UnitsOf(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

}  // namespace

void FillDocument(QTextDocument& document, const rich_contents::RichSpans& spans,
                  EditStyles& styles) {
  document.clear();
  QTextCursor cursor(&document);
  // The empty document types in the first span's style, else the base.
  const int first = spans.empty() ? 0 : styles.IndexOf(spans.front().style);
  cursor.setBlockCharFormat(styles.FormatOf(first));
  cursor.setCharFormat(styles.FormatOf(first));
  // Declared outside the span loop so that a CR closing one span and an LF opening the next still
  // count as one paragraph end.
  bool afterCR = false;
  for (const rich_contents::RichSpan& span : spans) {
    const QTextCharFormat format = styles.FormatOf(styles.IndexOf(span.style));
    std::u16string piece;
    const auto flush = [&] {
      if (!piece.empty()) cursor.insertText(QStringOf(piece), format);
      piece.clear();
    };
    for (const char16_t unit : span.text) {
      if (unit == u'\n' && afterCR) {  // CR LF ends one paragraph
        afterCR = false;
        continue;
      }
      afterCR = unit == u'\r';
      if (rich_contents::IsLineEnd(unit) || unit == u'\u2028' || unit == u'\u2029') {
        // Text collected so far has to go in before the new block, or it would land in the
        // following paragraph. "a\r\nb" gives two blocks, "a\n\nb" three with an empty one
        // between.
        flush();
        cursor.insertBlock(QTextBlockFormat(), format);
      } else {
        piece.push_back(unit);
      }
    }
    flush();
  }
  document.setModified(false);
  // The filling itself must not be undoable, or the user could undo back to an empty editor.
  document.clearUndoRedoStacks();
}

rich_contents::RichSpans SpansOfDocument(const QTextDocument& document, const EditStyles& styles) {
  rich_contents::RichSpans spans;
  if (document.characterCount() <= 1) return spans;  // only the last paragraph's end
  const auto add = [&](std::u16string text, int index) {
    const rich_contents::RichSpanStyle& style = styles.SpanStyle(index);
    // Joining looks only at the style, so it also runs over paragraph ends: paragraphs "ab" and
    // "cd" in one style come back as the single span "ab\rcd".
    if (!spans.empty() && spans.back().style == style) {
      spans.back().text += text;
    } else {
      spans.push_back(rich_contents::RichSpan{std::move(text), style});
    }
  };
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    int lastIndex = EditStyles::IndexOfFormat(block.charFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      lastIndex = EditStyles::IndexOfFormat(fragment.charFormat());
      add(UnitsOf(fragment.text()), lastIndex);
    }
    // The CR takes the style of the paragraph's last fragment, or the block's format when it is
    // empty, so it starts no span of its own after text.
    if (block.next().isValid()) add(std::u16string(1, kParagraphEnd), lastIndex);
  }
  return spans;
}

text_layout::StyledParagraph ParagraphOfBlock(const QTextBlock& block) {
  text_layout::StyledParagraph paragraph;
  paragraph.endStyle = static_cast<std::uint16_t>(EditStyles::IndexOfFormat(block.charFormat()));
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment fragment = it.fragment();
    const auto index = static_cast<std::uint16_t>(EditStyles::IndexOfFormat(fragment.charFormat()));
    paragraph.text += UnitsOf(fragment.text());
    // The layout needs one style index per UTF-16 unit, so each fragment's index is repeated over
    // its length.
    paragraph.styleOf.insert(paragraph.styleOf.end(), static_cast<std::size_t>(fragment.length()),
                             index);
    // The last fragment wins over the block's format, which therefore counts only for an empty
    // paragraph.
    paragraph.endStyle = index;
  }
  return paragraph;
}

}  // namespace verdant::text_edit
