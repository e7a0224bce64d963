// The host's "Spell" table.
#include "host/runtime/tables/served_table.h"
#include "spell_table.h"
// ==== includes: clients ====
#include "host/media/spelling/spell_clients.h"
// ==== end includes: clients ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const SpellTable kOperations = {
    .header = TableHeaderFor<SpellTable>(),
    // ==== clients ====
    .RegisterClient = &spelling::RegisterClient,
    .UnregisterClient = &spelling::UnregisterClient,
    // ==== end clients ====
};

}  // namespace

ServedTable<SpellTable>& SpellServed() {
  static ServedTable<SpellTable> served{"Spell", kSpellVersion, kOperations};
  return served;
}

}  // namespace verdant
