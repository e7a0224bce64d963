/*
 * Gives the misspelt words of a text block a red spell-check underline; Qt calls highlightBlock
 * again when a block changes, and the spans count from the block's start, as setFormat expects.
 */
#include "host/media/spelling/spelling_highlighter.h"

#include <QTextCharFormat>

#include "host/media/spelling/spell_checker.h"

namespace verdant::spelling {

SpellingHighlighter::SpellingHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void SpellingHighlighter::highlightBlock(const QString& text) {
  QTextCharFormat wrong;
  wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  wrong.setUnderlineColor(Qt::red);
  for (const WordSpan& word : SpellChecker::Instance().Misspellings(text))
    setFormat(static_cast<int>(word.start), static_cast<int>(word.length), wrong);
}

}  // namespace verdant::spelling
