/*
 * Keeps document records findable without reading them all: Load takes the stored cabinet, Reindex
 * builds the maps from it, and FindEntryKey gathers candidates from three identifier indexes and
 * scores only those. The indexes hold order numbers, order_ turns a number into a key, and
 * entries_ holds a copy of the identifiers under which the key was indexed. Because these are
 * copies, a change to an entry's identifiers must be followed by Unindex and IndexEntry, or
 * lookups go by the old values. The cabinet registry is acquired before the cabinet and released
 * after it.
 */
#include "review/workflow/doc_data_store.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/cabinet/stored_cabinets.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/cabinet_copy.h"

namespace vidadi {

namespace {

// NewKey appends a decimal counter to this, giving "e0", "e1" and so on.
constexpr const char* kKeyPrefix = "e";

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

// A missing text gives nothing, while an empty text stays a present, empty string; indexing and
// scoring ignore both.
std::optional<std::string> StringEntry(SXCabinet entry, const char* key) {
  const char* text = Sx().CabinetGetString(entry, key);
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

IdentifierKeys KeysOfSide(bool remoteSide) {
  return remoteSide ? IdentifierKeys{"remoteID", "remotePermanentID", "remoteInstanceID"}
                    : IdentifierKeys{"localID", "localPermanentID", "localCurrentInstanceID"};
}

std::string ReadBytesEntry(SXCabinet entry, const char* key) {
  const char* text = Sx().CabinetGetString(entry, key);
  std::string bytes;
  if (text == nullptr) return bytes;
  // Testing p[1] as well stops the loop before it could step past the terminator; an odd last
  // digit is dropped, so "4a6" gives the single byte 0x4A.
  for (const char* p = text; p[0] != 0 && p[1] != 0; p += 2) {
    const int high = HexValue(p[0]);
    const int low = HexValue(p[1]);
    if (high < 0 || low < 0) return {};  // not ours: no identifier
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

void WriteBytesEntry(SXCabinet entry, const char* key, const std::string& bytes) {
  // An empty identifier is stored as no entry at all, which ReadBytesEntry reads back as empty.
  if (bytes.empty()) {
    Sx().CabinetRemove(entry, key);
    return;
  }
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const char c : bytes) {
    // Without the unsigned cast a byte above 0x7F could be negative and index outside kHex. Byte
    // 0xAF is written as "af".
    const auto byte = static_cast<unsigned char>(c);
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
  }
  Sx().CabinetPutString(entry, key, text.c_str());
}

CDocDataStore::CDocDataStore(const char* section, const char* name, bool remoteSide)
    : section_(section), name_(name), remoteSide_(remoteSide) {
  AcquireCabinetRegistry();
  // The destructor does not run for an object whose constructor failed, so the registry taken
  // above is given back here before the error is raised again.
  const std::int32_t code = CatchHostError([&] { Load(); });
  if (code != 0) {
    ReleaseCabinetRegistry();
    Reraise(code);
  }
}

CDocDataStore::~CDocDataStore() {
  // A destructor must not raise: a failed write leaves the file as it was, and the log says why.
  WarnOfHostError("write the review records", "", [&] {
    // The cabinet is null when Revert gave it up and the Load that followed could not acquire it
    // again.
    if (cabinet_ != nullptr) {
      if (writeOnRelease_) {
        ReleaseStoredCabinet(cabinet_);
      } else {
        DiscardStoredCabinet(cabinet_);
      }
    }
  });
  // Guarded separately, so that the registry is released even when writing the cabinet failed.
  WarnOfHostError("let go of the review records' registry", "", [&] { ReleaseCabinetRegistry(); });
}

void CDocDataStore::Load() {
  cabinet_ = AcquireStoredCabinet(section_.c_str(), name_.c_str());
  // Damage is overwritten only by newer damage: a report nobody has taken yet survives a later
  // reload that finds none.
  if (auto damage = TakeStoredCabinetDamage(section_.c_str(), name_.c_str())) damage_ = damage;
  Reindex();
}

// Rebuilds the maps in the cabinet's enumeration order. nextOrder_ and nextKey_ are not reset:
// order numbers only need to rise, and a key counter that went back could hand out the key of a
// removed entry again.
void CDocDataStore::Reindex() {
  entries_.clear();
  order_.clear();
  byIDString_.clear();
  byPermanent_.clear();
  byInstance_.clear();
  std::vector<std::string> keys;
  Sx().EnumerateCabinet(
      cabinet_,
      [](SXCabinet, const char* key, SXCabinetEntryType type, void* data) {
        // Only nested cabinets are records; values of other types in the stored cabinet get no
        // index entry and so stay invisible to lookups and walks.
        if (type == kCabinetCabinet) static_cast<std::vector<std::string>*>(data)->push_back(key);
        return true;
      },
      &keys);
  for (const std::string& key : keys) {
    // Moves the counter past the keys already in use: "e7" makes nextKey_ at least 8. A key with
    // other text after the digits, such as "e7x", leaves the counter alone but is still indexed.
    if (key.starts_with(kKeyPrefix)) {
      char* end = nullptr;
      const unsigned long long number = std::strtoull(key.c_str() + 1, &end, 10);
      if (end != nullptr && *end == 0) nextKey_ = std::max<std::uint64_t>(nextKey_, number + 1);
    }
    IndexEntry(key);
  }
}

std::optional<StoredCabinetDamage> CDocDataStore::TakeDamage() {
  std::optional<StoredCabinetDamage> damage = std::move(damage_);
  // Moving from an optional leaves it engaged, so without the reset a second call would report
  // damage again.
  damage_.reset();
  return damage;
}

void CDocDataStore::Flush() {
  if (cabinet_ != nullptr) FlushStoredCabinet(cabinet_);
}

void CDocDataStore::Revert() {
  if (cabinet_ != nullptr) DiscardStoredCabinet(cabinet_);
  // Cleared before Load, so that a failing Load does not leave the discarded handle for the
  // destructor to give back a second time.
  cabinet_ = nullptr;
  Load();
}

void CDocDataStore::ReadFileAgain() {
  if (cabinet_ == nullptr) {
    Load();
    return;
  }
  // The cabinet in memory may be shared (the offline records' two views, a
  // reference the registry drops at idle time): its contents are replaced
  // by the file's, so that every holder sees the file as it is now.
  const SXCabinet fresh = LoadStoredCabinetCopy(section_.c_str(), name_.c_str());
  // The keys are collected first because removing entries during the enumeration would change the
  // cabinet being walked.
  std::vector<std::string> keys;
  Sx().EnumerateCabinet(
      cabinet_,
      [](SXCabinet, const char* key, SXCabinetEntryType, void* data) {
        static_cast<std::vector<std::string>*>(data)->push_back(key);
        return true;
      },
      &keys);
  // MergeCabinetInto replaces only equal keys; without this removal, entries that are gone from
  // the file would live on in memory.
  for (const std::string& key : keys) Sx().CabinetRemove(cabinet_, key.c_str());
  MergeCabinetInto(fresh, cabinet_);
  Sx().DestroyCabinet(fresh);
  Reindex();
}

DocIdentifiers CDocDataStore::IdentifiersOf(SXCabinet entry) const {
  const IdentifierKeys keys = KeysOfSide(remoteSide_);
  DocIdentifiers ids;
  ids.idString = StringEntry(entry, keys.idString);
  ids.permanent = ReadBytesEntry(entry, keys.permanent);
  ids.instance = ReadBytesEntry(entry, keys.instance);
  return ids;
}

// A key already in entries_ keeps its order number and so its place; a new key goes to the end.
// For a known key Unindex must have run first, since this only adds to the indexes and would leave
// the number under the old identifiers.
void CDocDataStore::IndexEntry(const std::string& key) {
  const SXCabinet entry = Sx().CabinetGetCabinet(cabinet_, key.c_str());
  if (entry == nullptr) return;
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    found = entries_.emplace(key, Indexed{nextOrder_++, {}}).first;
    order_[found->second.order] = key;
  }
  Indexed& indexed = found->second;
  indexed.ids = IdentifiersOf(entry);
  // Empty identifiers are left out; otherwise all entries lacking one would share a slot and
  // become candidates for each other.
  if (indexed.ids.idString && !indexed.ids.idString->empty())
    byIDString_[*indexed.ids.idString].insert(indexed.order);
  if (!indexed.ids.permanent.empty()) byPermanent_[indexed.ids.permanent].insert(indexed.order);
  if (!indexed.ids.instance.empty()) byInstance_[indexed.ids.instance].insert(indexed.order);
}

// Works from the identifiers remembered in entries_, not from the cabinet, so it finds the right
// slots even after the entry was changed. entries_ and order_ are left alone, which lets a
// following IndexEntry reuse the order number.
void CDocDataStore::Unindex(const std::string& key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  const Indexed& indexed = found->second;
  const auto drop = [&](Index& index, const std::string& value) {
    const auto slot = index.find(value);
    if (slot == index.end()) return;
    slot->second.erase(indexed.order);
    if (slot->second.empty()) index.erase(slot);
  };
  if (indexed.ids.idString) drop(byIDString_, *indexed.ids.idString);
  drop(byPermanent_, indexed.ids.permanent);
  drop(byInstance_, indexed.ids.instance);
}

void CDocDataStore::Reindex(const std::string& key) {
  Unindex(key);
  IndexEntry(key);
}

bool CDocDataStore::Enumerate(const Visitor& visitor) const {
  // A copy of the order: the visitor may remove or add entries.
  std::vector<std::string> keys;
  keys.reserve(order_.size());
  for (const auto& [order, key] : order_) keys.push_back(key);
  for (const std::string& key : keys) {
    // An entry the visitor removed earlier in the walk gives null here and is skipped; entries
    // added during the walk are not visited.
    const SXCabinet entry = EntryOf(key);
    if (entry != nullptr && !visitor(entry, key)) return false;
  }
  return true;
}

SXCabinet CDocDataStore::EntryOf(const std::string& key) const {
  if (entries_.find(key) == entries_.end()) return nullptr;
  return Sx().CabinetGetCabinet(cabinet_, key.c_str());
}

// The weights make an ID string match (4) outrank instance and permanent together (2 + 1 = 3).
// When the ID strings match and neither side has a permanent identifier, the shared absence counts
// as agreement, giving 4 + 1 = 5; without the ID string match it counts for nothing.
int CDocDataStore::Score(const DocIdentifiers& entry, const DocIdentifiers& given) const {
  int score = 0;
  if (entry.idString && !entry.idString->empty() && given.idString &&
      *entry.idString == *given.idString)
    score += kMatchIDString;
  if (!entry.instance.empty() && !given.instance.empty() && entry.instance == given.instance)
    score += kMatchInstance;
  if (!entry.permanent.empty() && !given.permanent.empty() && entry.permanent == given.permanent)
    score += kMatchPermanent;
  else if ((score & kMatchIDString) != 0 && given.permanent.empty() && entry.permanent.empty())
    score += kMatchPermanent;
  return score;
}

std::string CDocDataStore::FindEntryKey(const DocIdentifiers& ids, std::string* outKey, bool add,
                                        int* outScore) {
  // Only entries that share an identifier can score: the index names them.
  std::set<std::uint64_t> candidates;
  const auto gather = [&](const Index& index, const std::string& value) {
    if (value.empty()) return;
    if (const auto found = index.find(value); found != index.end())
      candidates.insert(found->second.begin(), found->second.end());
  };
  if (ids.idString) gather(byIDString_, *ids.idString);
  gather(byPermanent_, ids.permanent);
  gather(byInstance_, ids.instance);

  std::string bestKey;
  int bestScore = 0;
  for (const std::uint64_t order : candidates) {
    const std::string& key = order_.at(order);
    const int score = Score(entries_.at(key).ids, ids);
    // The candidates come in ascending order number, so the strict comparison keeps the earlier
    // entry on a tie.
    if (score > bestScore) {
      bestScore = score;
      bestKey = key;
    }
  }
  if (outKey != nullptr) *outKey = bestKey;
  if (outScore != nullptr) *outScore = bestScore;
  // A best score of 3 or less means that the ID string did not match. An entry agreeing only in
  // instance and permanent identifier is therefore passed over when adding, though without `add`
  // even a score of 1 is answered.
  if (add && (bestKey.empty() || bestScore <= 3)) {
    const std::string key = NewKey();
    Sx().CabinetPutCabinet(cabinet_, key.c_str(), Sx().NewCabinet());
    SetIdentifiers(key, ids);
    return key;
  }
  return bestKey;
}

std::string CDocDataStore::NewKey() {
  std::string key;
  // The cabinet itself is asked because it can be shared, so another store may have used a number
  // this store's counter has not reached.
  do {
    key = kKeyPrefix + std::to_string(nextKey_++);
  } while (Sx().CabinetGetCabinet(cabinet_, key.c_str()) != nullptr);
  return key;
}

void CDocDataStore::SetIdentifiers(const std::string& key, const DocIdentifiers& ids) {
  const SXCabinet entry = Sx().CabinetGetCabinet(cabinet_, key.c_str());
  if (entry == nullptr) return;
  const IdentifierKeys keys = KeysOfSide(remoteSide_);
  // An absent identifier removes its key, so that nothing of the entry's former document stays
  // behind to match.
  if (ids.idString)
    Sx().CabinetPutString(entry, keys.idString, ids.idString->c_str());
  else
    Sx().CabinetRemove(entry, keys.idString);
  WriteBytesEntry(entry, keys.permanent, ids.permanent);
  WriteBytesEntry(entry, keys.instance, ids.instance);
  Reindex(key);
}

bool CDocDataStore::Remove(const DocIdentifiers& ids, int minimumScore) {
  std::string key;
  int score = 0;
  FindEntry(ids, &key, false, &score);
  // The limit is exclusive: 3 lets only ID string matches go, 0 lets an entry go on one shared
  // identifier.
  if (key.empty() || score <= minimumScore) return false;
  return RemoveKey(key);
}

bool CDocDataStore::RemoveKey(const std::string& key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return false;
  // Unindex needs the record in entries_, and so does the erase from order_, which is why entries_
  // is erased last of the maps.
  Unindex(key);
  order_.erase(found->second.order);
  entries_.erase(found);
  Sx().CabinetRemove(cabinet_, key.c_str());
  return true;
}

void CDocDataStore::ReplaceEntry(const std::string& key, SXCabinet entry) {
  if (entries_.find(key) == entries_.end()) return;
  Unindex(key);
  Sx().CabinetPutCabinet(cabinet_, key.c_str(), DuplicateCabinet(entry));
  // entries_ still holds the key, so IndexEntry reuses its order number and the entry keeps its
  // place.
  IndexEntry(key);
}

std::string CDocDataStore::AddCopy(SXCabinet entry) {
  const std::string key = NewKey();
  Sx().CabinetPutCabinet(cabinet_, key.c_str(), DuplicateCabinet(entry));
  // The identifiers come from the copied entry itself, read under the key names of this store's
  // side.
  IndexEntry(key);
  return key;
}

}  // namespace vidadi
