#pragma once
// Underlines the misspelt words of a comment editor's text as it is typed.

#include <QSyntaxHighlighter>

namespace verdant::spelling {

class SpellingHighlighter : public QSyntaxHighlighter {
 public:
  explicit SpellingHighlighter(QTextDocument* document);

 protected:
  void highlightBlock(const QString& text) override;
};

}  // namespace verdant::spelling
