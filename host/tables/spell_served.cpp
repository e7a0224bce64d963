// The host's "Spell" table.
#include "host/media/spelling/spell_clients.h"
#include "host/tables/served_table.h"
#include "spell_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const SpellTable kOperations = {
    .header = TableHeaderFor<SpellTable>(),
    .RegisterClient = &spelling::RegisterClient,
    .UnregisterClient = &spelling::UnregisterClient,
};

}  // namespace

ServedTable<SpellTable>& SpellServed() {
  static ServedTable<SpellTable> served{"Spell", kSpellVersion, kOperations};
  return served;
}

}  // namespace verdant
