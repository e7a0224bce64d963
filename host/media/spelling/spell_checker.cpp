/*
 * Splits text into words and looks them up in one Hunspell dictionary that is loaded once for the
 * process. Misspellings takes the spans from Words and keeps those that IsCorrect rejects. The
 * spans are offsets into the text passed in, so they hold only until that text changes. A null
 * engine_ is how a missing dictionary shows, and each lookup tests for it before touching
 * Hunspell.
 */
#include "host/media/spelling/spell_checker.h"

#include <hunspell.hxx>

#include <QFileInfo>

#include <cstdlib>
#include <string>

namespace verdant::spelling {

namespace {

constexpr const char* kDictionaryFolder = "/usr/share/hunspell/";
constexpr const char* kDefaultLanguage = "en_US";

bool IsWordCharacter(QChar c) { return c.isLetter() || c.isMark(); }

/// An apostrophe or hyphen joins letters on both sides into one word.
bool IsJoiner(QChar c) { return c == u'\'' || c == u'\u2019' || c == u'-'; }

}  // namespace

SpellChecker& SpellChecker::Instance() {
  static SpellChecker checker;
  return checker;
}

SpellChecker::SpellChecker() {
  const char* chosen = std::getenv("VERDANT_SPELLING_LANGUAGE");
  // A variable that is set but empty counts as unset.
  const std::string language = chosen != nullptr && *chosen != '\0' ? chosen : kDefaultLanguage;
  // Only a plain name picks a dictionary: no path reaches the file system.
  for (const char c : language)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return;
  const std::string base = kDictionaryFolder + language;
  if (!QFileInfo::exists(QString::fromStdString(base + ".aff")) ||
      !QFileInfo::exists(QString::fromStdString(base + ".dic")))
    return;
  engine_ = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
}

// Defined here because unique_ptr needs the complete Hunspell type to delete it, and the header
// only declares the class.
SpellChecker::~SpellChecker() = default;

bool SpellChecker::IsCorrect(const QString& word) const {
  if (engine_ == nullptr || word.size() < 2) return true;
  for (const QChar c : word)
    if (c.isDigit()) return true;
  // The dictionary is UTF-8 (its SET line); a curly apostrophe is looked up straight.
  QString plain = word;
  plain.replace(u'\u2019', u'\'');
  return engine_->spell(plain.toStdString());
}

QStringList SpellChecker::Suggestions(const QString& word, int limit) const {
  QStringList out;
  if (engine_ == nullptr) return out;
  QString plain = word;
  plain.replace(u'\u2019', u'\'');
  for (const std::string& suggestion : engine_->suggest(plain.toStdString())) {
    if (out.size() >= limit) break;
    out << QString::fromStdString(suggestion);
  }
  return out;
}

std::vector<WordSpan> SpellChecker::Words(const QString& text) {
  std::vector<WordSpan> words;
  qsizetype i = 0;
  while (i < text.size()) {
    if (!IsWordCharacter(text[i]) && !text[i].isDigit()) {
      ++i;
      continue;
    }
    const qsizetype start = i;
    // Digits stay in the span so that IsCorrect can pass over "mp3s" as a whole instead of seeing
    // "mp" and "s". A joiner is taken only when a letter follows: "well-known" is one span of 10,
    // "dogs'" gives a span of 4 without the apostrophe, and "A-4" splits into "A" and "4".
    while (i < text.size() && (IsWordCharacter(text[i]) || text[i].isDigit() ||
                               (IsJoiner(text[i]) && i + 1 < text.size() &&
                                IsWordCharacter(text[i + 1]) && i > start)))
      ++i;
    words.push_back({start, i - start});
  }
  return words;
}

std::vector<WordSpan> SpellChecker::Misspellings(const QString& text) const {
  std::vector<WordSpan> wrong;
  if (engine_ == nullptr) return wrong;
  for (const WordSpan& word : Words(text))
    if (!IsCorrect(text.mid(word.start, word.length))) wrong.push_back(word);
  return wrong;
}

}  // namespace verdant::spelling
