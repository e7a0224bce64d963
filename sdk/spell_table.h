#pragma once
// "Spell": the host's spell checker, which checks texts that clients offer
// one at a time and hands corrections back to them. Version 0x10003.
//
// Operations and callbacks run on the main thread. Ones that fail raise a
// host error; callbacks must not let one out (they answer false instead).

#include <cstddef>
#include <cstdint>

#include "verd_table.h"
#include "verd_types.h"

struct SpellClient;

/// The checker starts with the client: true when it has texts to offer.
using SpellBeginProc = bool (*)(SpellClient* client);
/// Puts the next text into client->text (replacing the one offered
/// before); false when there is none left.
using SpellNextTextProc = bool (*)(SpellClient* client);
/// The checker is done with the text offered: the client destroys it.
using SpellReleaseTextProc = bool (*)(SpellClient* client);
/// Applies a correction of the text offered last: client->corrected
/// replaces the UTF-16 units [rangeStart, rangeEnd) of client->before
/// (both 0: the whole text). False when it could not be applied.
using SpellChangeProc = bool (*)(SpellClient* client);

/// Client flags.
inline constexpr std::uint16_t kSpellClientAllComments = 0x0001;  // every comment, not one
inline constexpr std::uint16_t kSpellFreshStart = 0x0002;         // set by the checker: start anew

/// The record a client and the checker share. The client fills it, zeroed,
/// before it registers and keeps it until it unregisters.
struct SpellClient {
  std::size_t size;     // sizeof(SpellClient)
  std::uint16_t flags;  // kSpellClient... by the client; kSpellFreshStart by the checker
  char name[48];        // the client's name, UTF-8 with a 0
  SpellBeginProc begin;
  SpellNextTextProc nextText;
  SpellReleaseTextProc releaseText;
  SpellChangeProc change;
  void* clientData;    // the client's own
  SXText displayName;  // by the client: the name the user sees
  // ---- set by the checker for one check ----
  VXDoc doc;           // the document being checked
  std::int32_t page;   // the page index being checked
  bool offersNothing;  // true: a one-comment client offers no text
  // ---- the texts of one step ----
  SXText text;       // by the client: the text offered (the client's)
  SXText before;     // by the checker: the text before the correction
  SXText corrected;  // by the checker: what replaces the range
  std::int32_t rangeStart;
  std::int32_t rangeEnd;
};

struct SpellTable {
  VerdTableHeader header;

  /// Registers a client; false when the checker refuses it (a null record,
  /// a wrong size, missing callbacks or one registered already).
  bool (*RegisterClient)(SpellClient* client);
  /// Withdraws a client; one never registered is ignored.
  void (*UnregisterClient)(SpellClient* client);
};

inline constexpr std::uint32_t kSpellVersion = 0x10003;
