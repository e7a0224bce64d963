#pragma once
// The spell checker's clients (Spell's "clients", see spell_table.h), and
// the one check that drives a client: it asks for texts, finds their
// misspelt words and hands back the corrections the user decides on.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "spell_table.h"

namespace verdant::spelling {

bool RegisterClient(SpellClient* client);
void UnregisterClient(SpellClient* client);

/// The registered clients, in the order they came.
const std::vector<SpellClient*>& Clients();
/// The client that offers every comment, or null.
SpellClient* AllCommentsClient();

/// What the user does with one misspelt word.
struct SpellingDecision {
  enum class Kind { kIgnore, kChange, kStop } kind = Kind::kIgnore;
  QString replacement;  // for kChange
};

/// Asked for each misspelt word: the text it is in, where, and suggestions.
using SpellingAsk = std::function<SpellingDecision(
    const QString& text, qsizetype start, qsizetype length, const QStringList& suggestions)>;

/// Checks every text the client offers for the document, page after page
/// (of `pageCount`);
/// answers the number of corrections applied. A correction the client
/// refuses raises kErrGeneral naming the word.
int CheckWithClient(SpellClient& client, VXDoc doc, std::int32_t pageCount, const SpellingAsk& ask);

}  // namespace verdant::spelling
