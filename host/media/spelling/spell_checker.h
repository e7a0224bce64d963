#pragma once
// The spelling dictionary: Hunspell with the system's dictionary of the
// language (en_US unless VERDANT_SPELLING_LANGUAGE names another, such as
// "de_DE"), found in /usr/share/hunspell. Without a dictionary every word
// counts as correct and nothing is suggested.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Hunspell;

namespace verdant::spelling {

/// A word of a text: where it starts and how long it is (UTF-16 units).
struct WordSpan {
  qsizetype start;
  qsizetype length;
};

class SpellChecker {
 public:
  /// The one dictionary, loaded on first use.
  static SpellChecker& Instance();
  ~SpellChecker();

  bool HasDictionary() const { return engine_ != nullptr; }
  /// True for a correct word, and for anything that is no word to check
  /// (numbers, a word with digits, single letters).
  bool IsCorrect(const QString& word) const;
  /// At most `limit` corrections, best first.
  QStringList Suggestions(const QString& word, int limit) const;
  /// The words of a text to check, in order: letters, with apostrophes and
  /// hyphens inside them.
  static std::vector<WordSpan> Words(const QString& text);
  /// The misspelt words of a text.
  std::vector<WordSpan> Misspellings(const QString& text) const;

 private:
  SpellChecker();

  std::unique_ptr<Hunspell> engine_;
};

}  // namespace verdant::spelling
