#pragma once
// The containers of CAgg: dictionaries keyed by text or by atom, arrays.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/agg/agg.h"
#include "core/text/text_string.h"

namespace vidadi {

/// The largest array an index or a numeric key may make: more is damage or
/// abuse, not data (a key of "2000000000" must not size an array).
inline constexpr std::int32_t kMaxAggArraySize = 1 << 20;

class CAggStringDict {
 public:
  /// Orders text keys: a single-byte key made only of digits sorts by its
  /// number before every other key (so "9" < "10" < "a", and "1" and "01"
  /// are one key); other keys by kind, then by their text. A null key sorts
  /// first. Lists and maps shown in key order use it too.
  struct KeyLess {
    using is_transparent = void;
    bool operator()(const TextString* a, const TextString* b) const;
    bool operator()(const CTextStringPtr& a, const CTextStringPtr& b) const {
      return (*this)(a.get(), b.get());
    }
    bool operator()(const CTextStringPtr& a, const TextString* b) const {
      return (*this)(a.get(), b);
    }
    bool operator()(const TextString* a, const CTextStringPtr& b) const {
      return (*this)(a, b.get());
    }
  };

  using Map = std::map<CTextStringPtr, CAgg, KeyLess>;
  using iterator = Map::iterator;
  using const_iterator = Map::const_iterator;

  CAggStringDict() = default;
  /// A dictionary of the entries of `shared`, which many dictionaries may
  /// share (a parsed tree gives each element the same declarations): it
  /// takes a copy of its own before anything may change it, that is at the
  /// first call that is not const. Copies share it too.
  explicit CAggStringDict(std::shared_ptr<const Map> shared) : shared_(std::move(shared)) {}

  /// The entry of a key, inserted empty under a clone of the key when missing.
  CAgg& operator[](const TextString* key);
  iterator Find(const TextString* key);
  const_iterator Find(const TextString* key) const;
  void Erase(iterator entry) { entries_.erase(entry); }
  void Clear() {
    shared_.reset();
    entries_.clear();
  }

  std::size_t size() const { return Entries().size(); }
  bool empty() const { return Entries().empty(); }
  iterator begin() {
    Own();
    return entries_.begin();
  }
  iterator end() {
    Own();
    return entries_.end();
  }
  const_iterator begin() const { return Entries().begin(); }
  const_iterator end() const { return Entries().end(); }

 private:
  const Map& Entries() const { return shared_ ? *shared_ : entries_; }
  /// Ends sharing: the shared entries become this dictionary's own.
  void Own() {
    if (!shared_) return;
    entries_ = *shared_;
    shared_.reset();
  }

  Map entries_;
  std::shared_ptr<const Map> shared_;  // the entries while shared; then entries_ is empty
};

class CAggAtomDict {
 public:
  using Map = std::map<SXAtom, CAgg>;
  using iterator = Map::iterator;
  using const_iterator = Map::const_iterator;

  CAgg& operator[](SXAtom atom) { return entries_[atom]; }
  iterator Find(SXAtom atom) { return entries_.find(atom); }
  const_iterator Find(SXAtom atom) const { return entries_.find(atom); }
  void Erase(SXAtom atom) { entries_.erase(atom); }
  void Erase(iterator entry) { entries_.erase(entry); }
  void Clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  Map entries_;
};

class CAggArray {
 public:
  CAggArray() = default;
  explicit CAggArray(std::vector<CAgg> elements) : elements_(std::move(elements)) {}

  /// New elements are empty. Raises kErrBadIndex beyond kMaxAggArraySize.
  void Resize(std::size_t n);
  void Reserve(std::size_t n) { elements_.reserve(n); }
  CAgg& Back() { return elements_.back(); }
  void PushBack(CAgg value) { elements_.push_back(std::move(value)); }

  std::size_t size() const { return elements_.size(); }
  std::size_t capacity() const { return elements_.capacity(); }
  bool empty() const { return elements_.empty(); }
  CAgg& operator[](std::size_t i) { return elements_[i]; }
  const CAgg& operator[](std::size_t i) const { return elements_[i]; }
  auto begin() { return elements_.begin(); }
  auto end() { return elements_.end(); }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

 private:
  std::vector<CAgg> elements_;
};

}  // namespace vidadi
