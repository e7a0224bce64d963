#include "host/runtime/core/table_registry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"

struct VerdTableServerRec {
  SXAtom name;
  VerdCallback provider;
};

namespace verdant {

namespace {

struct SelectorTableRec {
  VerdSelectorTable table;
  std::vector<VerdCallback> entries;
};

struct KnownTable {
  std::uint32_t version = kTableVersionUnknown;
  SelectorTableRec* selectors = nullptr;  // null for a struct table
  const std::vector<SelectorSlot>* slots = nullptr;
};

// Replacement chains: the procedure first in a selector, then each
// replacement in the order they were made.
using ChainKey = std::pair<const VerdTableHeader*, std::uint32_t>;

struct Registry {
  std::map<std::string, ServedEntry, std::less<>> served;
  std::unordered_map<SXAtom, VerdTableServerRec*> servers;
  std::vector<std::unique_ptr<VerdTableServerRec>> serverStore;
  std::vector<std::unique_ptr<SelectorTableRec>> selectorStore;
  std::unordered_map<const VerdTableHeader*, KnownTable> known;
  std::map<ChainKey, std::vector<VerdProc>> chains;

  void Forget(const ServedEntry& entry) { known.erase(entry.table); }
  void Remember(const ServedEntry& entry) {
    known[entry.table] =
        KnownTable{entry.report == VersionReport::kTells ? entry.version : kTableVersionUnknown,
                   nullptr, &entry.slots};
  }
};

Registry& Tables() {
  static Registry registry;
  return registry;
}

SelectorTableRec* SelectorRecOf(const VerdTableHeader* table) {
  const auto it = Tables().known.find(table);
  return it == Tables().known.end() ? nullptr : it->second.selectors;
}

// The address of a replaceable selector, or null when the table has none.
VerdProc* StructSlot(const VerdTableHeader* table, std::uint32_t selector) {
  const auto it = Tables().known.find(table);
  if (it == Tables().known.end() || it->second.slots == nullptr) return nullptr;
  for (const SelectorSlot& slot : *it->second.slots) {
    if (slot.selector != selector) continue;
    // Served tables are process-lifetime objects the host made writable.
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<VerdTableHeader*>(table));
    return reinterpret_cast<VerdProc*>(bytes + slot.offset);
  }
  return nullptr;
}

std::string TableName(SXAtom name) { return std::string("table \"") + AtomText(name) + "\""; }

}  // namespace

std::optional<ServedEntry> ServeEntry(ServedEntry entry) {
  Registry& registry = Tables();
  std::optional<ServedEntry> previous = WithdrawTable(entry.name);
  const std::string name = entry.name;
  const ServedEntry& kept = registry.served.emplace(name, std::move(entry)).first->second;
  registry.Remember(kept);
  return previous;
}

void ServeTable(const char* name, std::uint32_t version, const VerdTableHeader* table,
                std::span<const SelectorSlot> selectors) {
  ServeEntry(ServedEntry{
      name, version, table, {selectors.begin(), selectors.end()}, VersionReport::kTells});
}

std::optional<ServedEntry> WithdrawTable(std::string_view name) {
  Registry& registry = Tables();
  const auto it = registry.served.find(name);
  if (it == registry.served.end()) return std::nullopt;
  ServedEntry entry = std::move(it->second);
  registry.served.erase(it);
  registry.Forget(entry);
  return entry;
}

const VerdTableHeader* ImportTable(SXAtom name, std::uint32_t version) {
  Registry& registry = Tables();
  const char* text = AtomText(name);
  if (const auto it = registry.served.find(std::string_view(text)); it != registry.served.end())
    return version <= it->second.version ? it->second.table : nullptr;
  const auto server = registry.servers.find(name);
  if (server == registry.servers.end()) return nullptr;
  const auto provide =
      CallbackAs<const VerdTableHeader*(VerdTableServer, std::uint32_t)>(server->second->provider);
  if (provide == nullptr) return nullptr;
  const VerdTableHeader* table = provide(server->second, version);
  if (table != nullptr) {
    KnownTable& known = registry.known[table];
    known.version = version;
  }
  return table;
}

bool IsTablePresent(const VerdTableHeader* table) {
  return table != nullptr && Tables().known.contains(table);
}

std::uint32_t TableVersion(const VerdTableHeader* table) {
  const auto it = Tables().known.find(table);
  return it == Tables().known.end() ? kTableVersionUnknown : it->second.version;
}

VerdTableServer NewTableServer(SXAtom name, VerdCallback provider) {
  Registry& registry = Tables();
  if (provider == nullptr) RaiseError(kErrBadParameter, TableName(name) + ": no provider");
  CheckedCallback(provider, "VerdSupport.NewTableServer");
  if (registry.servers.contains(name))
    RaiseError(kErrBadParameter, TableName(name) + " has a server already");
  VerdTableServer server =
      registry.serverStore.emplace_back(new VerdTableServerRec{name, provider}).get();
  registry.servers.emplace(name, server);
  return server;
}

VerdSelectorTable* NewSelectorTable(VerdTableServer server, std::uint32_t count) {
  Registry& registry = Tables();
  if (server == nullptr) RaiseError(kErrBadParameter, "a selector table needs its server");
  auto rec = std::make_unique<SelectorTableRec>();
  rec->entries.assign(static_cast<std::size_t>(count) + 1, nullptr);
  rec->table = VerdSelectorTable{
      {sizeof(VerdSelectorTable), VerdTableKind::kSelectors}, count, rec->entries.data()};
  SelectorTableRec* kept = registry.selectorStore.emplace_back(std::move(rec)).get();
  registry.known[&kept->table.header] = KnownTable{kTableVersionUnknown, kept, nullptr};
  return &kept->table;
}

void SetTableSelector(VerdSelectorTable* table, std::uint32_t selector, VerdCallback callback) {
  SelectorTableRec* rec = table == nullptr ? nullptr : SelectorRecOf(&table->header);
  if (rec == nullptr) RaiseError(kErrBadParameter, "not a selector table made by NewTable");
  if (selector == 0 || selector > table->count)
    RaiseError(kErrBadIndex, "selector " + std::to_string(selector) + " is outside 1.." +
                                 std::to_string(table->count));
  rec->entries[selector] = CheckedCallback(callback, "VerdSupport.SetTableSelector");
}

bool ReplaceSelector(const VerdTableHeader* table, std::uint32_t selector, VerdProc proc,
                     VerdExtension extension) {
  if (proc == nullptr) RaiseError(kErrBadParameter, "a selector cannot be replaced by null");
  Registry& registry = Tables();
  std::vector<VerdProc>& chain = registry.chains[{table, selector}];
  if (SelectorTableRec* rec = SelectorRecOf(table)) {
    if (selector == 0 || selector > rec->table.count) return false;
    if (chain.empty()) chain.push_back(CallbackProc(rec->entries[selector]));
    rec->entries[selector] = WrapCallback(extension, proc);
  } else if (VerdProc* slot = StructSlot(table, selector)) {
    if (chain.empty()) chain.push_back(*slot);
    *slot = proc;
  } else {
    if (chain.empty()) registry.chains.erase({table, selector});
    return false;
  }
  chain.push_back(proc);
  return true;
}

VerdProc CallReplaced(const VerdTableHeader* table, std::uint32_t selector, VerdProc self) {
  const auto it = Tables().chains.find({table, selector});
  if (it == Tables().chains.end()) return nullptr;
  const std::vector<VerdProc>& chain = it->second;
  // Search from the newest: a procedure may replace the same selector twice.
  for (std::size_t i = chain.size(); i-- > 1;)
    if (chain[i] == self) return chain[i - 1];
  return nullptr;
}

}  // namespace verdant
