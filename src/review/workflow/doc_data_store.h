#pragma once
// CDocDataStore: a persistent, keyed list of per-document records (entry
// cabinets) kept in one stored cabinet (section, name) under the user's
// config folder. Each entry names its document by up to three identifiers
// of one side ("local" or "remote"); the store finds the entry that best
// matches a document, adds and removes entries and visits them in order.
//
// Lookups go through an index of the three identifiers, so that finding a
// document's entry does not read every entry. Entries hold no pointers: an
// owner that keeps objects for its entries maps them by entry key.
//
// Owner: the registry that made it; lives as long as it. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "core/cabinet/stored_cabinet_files.h"
#include "review/workflow/doc_identifiers.h"
#include "verd_types.h"

namespace vidadi {

/// Scores of a match, added up: the ID string, the instance, the permanent ID.
inline constexpr int kMatchIDString = 4;
inline constexpr int kMatchInstance = 2;
inline constexpr int kMatchPermanent = 1;

class CDocDataStore {
 public:
  /// Visits one entry; answers false to stop.
  using Visitor = std::function<bool(SXCabinet entry, const std::string& key)>;

  /// Takes the stored cabinet of (section, name), read from its file.
  CDocDataStore(const char* section, const char* name, bool remoteSide);
  /// Gives the cabinet back; its last holder writes it.
  ~CDocDataStore();
  CDocDataStore(const CDocDataStore&) = delete;
  CDocDataStore& operator=(const CDocDataStore&) = delete;

  bool remoteSide() const { return remoteSide_; }
  /// Whether giving the cabinet back writes it (true unless told): an
  /// owner that wrote every change itself leaves the file as it is.
  void SetWriteOnRelease(bool write) { writeOnRelease_ = write; }
  std::size_t size() const { return order_.size(); }
  /// What the read of the file left out, once (nothing when all was read).
  std::optional<StoredCabinetDamage> TakeDamage();

  /// Writes the store's file now.
  void Flush();
  /// Forgets the cabinet in memory without writing it and reads the file
  /// again: the store is as on disk.
  void Revert();
  /// Reads the file again into the cabinet in memory, which other stores
  /// of the same file may share (another running copy wrote it): call
  /// Reindex on those.
  void ReadFileAgain();
  /// Indexes the cabinet's entries anew.
  void Reindex();

  /// Every entry in the store's order until the visitor answers false;
  /// answers whether the walk ended by itself.
  bool Enumerate(const Visitor& visitor) const;
  /// The entry under a key, or null.
  SXCabinet EntryOf(const std::string& key) const;

  /// The best-scoring entry for the identifiers (ties: the earlier entry),
  /// or null; its key and score go out. With `add`, when no entry matched
  /// the ID string, a new entry with these identifiers is made and
  /// answered (the key and score still tell the best existing match).
  SXCabinet FindEntry(const DocIdentifiers& ids, std::string* outKey, bool add, int* outScore) {
    return EntryOf(FindEntryKey(ids, outKey, add, outScore));
  }
  /// The same, answering the key of the entry found or made (empty: none).
  std::string FindEntryKey(const DocIdentifiers& ids, std::string* outKey, bool add, int* outScore);
  SXCabinet Find(const DocIdentifiers& ids, int* outScore) {
    return FindEntry(ids, nullptr, false, outScore);
  }
  SXCabinet FindForDoc(PDDoc doc, int* outScore) { return Find(IdentifiersOfDoc(doc), outScore); }

  /// Removes the best entry when its score is above `minimumScore`; true
  /// when one went.
  bool Remove(const DocIdentifiers& ids, int minimumScore);
  bool RemoveForDoc(PDDoc doc, int minimumScore) {
    return Remove(IdentifiersOfDoc(doc), minimumScore);
  }
  /// Removes an entry by key; true when there was one.
  bool RemoveKey(const std::string& key);
  /// Puts a copy of an entry (of any cabinet) into the store; its key.
  std::string AddCopy(SXCabinet entry);
  /// Replaces the contents of the entry under a key by a copy of another
  /// entry, keeping the key and the entry's place in the order.
  void ReplaceEntry(const std::string& key, SXCabinet entry);

  /// The identifiers of an entry on this store's side.
  DocIdentifiers IdentifiersOf(SXCabinet entry) const;
  /// Writes identifiers of this side into an entry and indexes them anew.
  void SetIdentifiers(const std::string& key, const DocIdentifiers& ids);
  /// Indexes an entry again after its owner changed identifier keys.
  void Reindex(const std::string& key);

 private:
  bool writeOnRelease_ = true;
  struct Indexed {
    std::uint64_t order = 0;
    DocIdentifiers ids;
  };
  using Index = std::unordered_map<std::string, std::set<std::uint64_t>>;

  void Load();
  void IndexEntry(const std::string& key);
  void Unindex(const std::string& key);
  std::string NewKey();
  int Score(const DocIdentifiers& entry, const DocIdentifiers& given) const;

  std::string section_;
  std::string name_;
  bool remoteSide_;
  SXCabinet cabinet_ = nullptr;
  std::optional<StoredCabinetDamage> damage_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t nextKey_ = 0;
  std::unordered_map<std::string, Indexed> entries_;
  std::map<std::uint64_t, std::string> order_;
  Index byIDString_;
  Index byPermanent_;
  Index byInstance_;
};

/// The entry-cabinet key names of one side.
struct IdentifierKeys {
  const char* idString;
  const char* permanent;
  const char* instance;
};
IdentifierKeys KeysOfSide(bool remoteSide);

/// A byte block stored in an entry (hexadecimal text), and back.
std::string ReadBytesEntry(SXCabinet entry, const char* key);
void WriteBytesEntry(SXCabinet entry, const char* key, const std::string& bytes);

}  // namespace vidadi
