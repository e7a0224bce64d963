/*
 * Keeps the list of registered clients and runs a check through one of them. For each page
 * CheckWithClient calls begin, then nextText until it answers false; the misspelt words of each
 * text go to the ask callback, and a chosen correction goes back through ApplyChange. Page, texts
 * and range travel in the fields of the client record, not as arguments, so they must be set
 * before each callback. The list holds bare pointers, so a client has to be unregistered before
 * its record goes away.
 */
#include "host/media/spelling/spell_clients.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/media/spelling/spell_checker.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_ops.h"

namespace verdant::spelling {

namespace {

constexpr int kSuggestions = 8;
constexpr std::int16_t kUTF16Native = 1;  // the host's Unicode format of the processor's order

std::vector<SpellClient*>& Registered() {
  static std::vector<SpellClient*> clients;
  return clients;
}

QString TextOf(SXText text) {
  if (text == nullptr) return {};
  const char16_t* units = host_texts::TextUnicode(text);
  return units == nullptr ? QString() : QString::fromUtf16(units);
}

SXText NewTextOf(const QString& text) {
  // The length is passed in bytes, two for each UTF-16 unit: a text of 5 units gives 10.
  return host_texts::TextFromSizedUnicode(text.utf16(), static_cast<std::size_t>(text.size()) * 2,
                                          kUTF16Native);
}

/// Clears one step's texts of the checker's.
void DropStepTexts(SpellClient& client) {
  // Nulling each pointer lets ApplyChange call this before and after a step without destroying a
  // text twice.
  for (SXText* text : {&client.before, &client.corrected}) {
    if (*text != nullptr) host_texts::DestroyText(*text);
    *text = nullptr;
  }
}

/// Hands one correction to the client: `replacement` for [start, end) of `text`.
void ApplyChange(SpellClient& client, const QString& text, qsizetype start, qsizetype end,
                 const QString& replacement) {
  // A step whose change call threw leaves its texts in the record; they go here before new ones
  // take their place.
  DropStepTexts(client);
  client.before = NewTextOf(text);
  client.corrected = NewTextOf(replacement);
  client.rangeStart = static_cast<std::int32_t>(start);
  client.rangeEnd = static_cast<std::int32_t>(end);
  const bool applied = client.change(&client);
  DropStepTexts(client);
  if (!applied)
    RaiseError(kErrGeneral, "the correction of \"" + text.mid(start, end - start).toStdString() +
                                "\" could not be applied to the comment");
}

}  // namespace

bool RegisterClient(SpellClient* client) {
  return GuardHostOp("Spell.RegisterClient", [&] {
    // The size must match exactly, so a client built with another layout of the record is refused,
    // as is one that lacks a callback or is already in the list.
    if (client == nullptr || client->size != sizeof(SpellClient) || client->begin == nullptr ||
        client->nextText == nullptr || client->releaseText == nullptr || client->change == nullptr)
      return false;
    std::vector<SpellClient*>& clients = Registered();
    if (std::find(clients.begin(), clients.end(), client) != clients.end()) return false;
    clients.push_back(client);
    return true;
  });
}

void UnregisterClient(SpellClient* client) {
  GuardHostOp("Spell.UnregisterClient", [&] {
    std::vector<SpellClient*>& clients = Registered();
    clients.erase(std::remove(clients.begin(), clients.end(), client), clients.end());
  });
}

const std::vector<SpellClient*>& Clients() { return Registered(); }

SpellClient* AllCommentsClient() {
  for (SpellClient* client : Registered())
    if ((client->flags & kSpellClientAllComments) != 0) return client;
  return nullptr;
}

int CheckWithClient(SpellClient& client, VXDoc doc, std::int32_t pageCount,
                    const SpellingAsk& ask) {
  const SpellChecker& checker = SpellChecker::Instance();
  client.doc = doc;
  client.offersNothing = false;
  int changes = 0;
  bool stop = false;
  const auto ended = [&] {
    // The client gets this releaseText even when the loop has released the last text already, or
    // when no page offered one.
    client.releaseText(&client);
    client.doc = nullptr;
  };
  for (std::int32_t page = 0; page < pageCount && !stop; ++page) {
    client.page = page;
    client.flags |= kSpellFreshStart;
    if (!client.begin(&client)) continue;
    while (!stop && client.nextText(&client)) {
      QString text = TextOf(client.text);
      // Words are checked left to right; a correction shifts what follows.
      qsizetype from = 0;
      // One pass ends at the first change, because the remaining spans belong to the old text. In
      // "wrld is smal", changing "wrld" to "world" sets from to 5 and moves "smal" from 8 to 9, so
      // the words are found anew. Those before from are skipped, which keeps an ignored word from
      // being asked about again.
      for (bool more = true; more && !stop;) {
        more = false;
        for (const WordSpan& word : checker.Misspellings(text)) {
          if (word.start < from) continue;
          const SpellingDecision decision =
              ask(text, word.start, word.length,
                  checker.Suggestions(text.mid(word.start, word.length), kSuggestions));
          if (decision.kind == SpellingDecision::Kind::kStop) {
            stop = true;
          } else if (decision.kind == SpellingDecision::Kind::kChange) {
            try {
              ApplyChange(client, text, word.start, word.start + word.length, decision.replacement);
            } catch (...) {
              ended();
              throw;
            }
            ++changes;
            // The local copy follows the change, so the next step's text and offsets start from
            // the corrected wording.
            text.replace(word.start, word.length, decision.replacement);
            from = word.start + decision.replacement.size();
            more = true;  // the words after it again, in the changed text
          } else {
            from = word.start + word.length;
            continue;
          }
          break;
        }
      }
      client.releaseText(&client);
    }
    if ((client.flags & kSpellClientAllComments) == 0) break;  // one comment, on no page
  }
  ended();
  return changes;
}

}  // namespace verdant::spelling
