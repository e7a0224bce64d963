/*
 * Stores typed values under string keys in the order they were first put, with an index beside the
 * entries for finding a key. A cabinet owns its values: nested cabinets die with it, and pointers
 * are given to their release procedure when they are replaced or removed. Because such a procedure
 * may call back in, Put and Remove finish changing the entries before the old value is destroyed.
 * Handles are addresses, checked against a process-wide set of live cabinets.
 */
#include "host/runtime/cabinet/cabinet.h"

#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>

#include "host/runtime/core/host_errors.h"

namespace verdant {

CabinetPointer::CabinetPointer(void* p, std::string type, SXCabinetPointerRelease r)
    : pointer(p), typeName(std::move(type)), release(r) {}

// Clearing the source's procedure hands over ownership; otherwise both objects would release the
// same pointer.
CabinetPointer::CabinetPointer(CabinetPointer&& other) noexcept
    : pointer(other.pointer), typeName(std::move(other.typeName)), release(other.release) {
  other.release = nullptr;
}

CabinetPointer& CabinetPointer::operator=(CabinetPointer&& other) noexcept {
  if (this != &other) {
    // The pointer held so far is released before it is overwritten. The self-assignment test keeps
    // an object from releasing what it goes on holding.
    if (release) release(pointer);
    pointer = other.pointer;
    typeName = std::move(other.typeName);
    release = other.release;
    other.release = nullptr;
  }
  return *this;
}

CabinetPointer::~CabinetPointer() {
  if (release) release(pointer);
}

namespace {
std::unordered_set<const Cabinet*>& LiveCabinets() {
  static std::unordered_set<const Cabinet*> live;
  return live;
}
}  // namespace

Cabinet::Cabinet() { LiveCabinets().insert(this); }

// Empties the cabinet from the back, testing again after each removal, so entries that a release
// procedure adds are removed too. The key is copied because Remove erases the entry that holds it.
Cabinet::~Cabinet() {
  // Entries go first, so that release procedures still see a live cabinet.
  while (!entries_.empty()) Remove(std::string(entries_.back().key));
  LiveCabinets().erase(this);
}

bool Cabinet::IsLive(const Cabinet* cabinet) { return LiveCabinets().contains(cabinet); }

Cabinet* Cabinet::Find(SXCabinet handle) {
  // Only compared until it is known to be one of ours.
  auto* cabinet = reinterpret_cast<Cabinet*>(handle);
  return IsLive(cabinet) ? cabinet : nullptr;
}

Cabinet& Cabinet::FromHandle(SXCabinet handle, const char* what) {
  Cabinet* cabinet = Find(handle);
  if (cabinet == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": not a live cabinet");
  return *cabinet;
}

SXCabinetEntryType TypeOf(const CabinetValue& value) {
  struct Visitor {
    SXCabinetEntryType operator()(const CabinetNull&) const { return kCabinetNull; }
    SXCabinetEntryType operator()(bool) const { return kCabinetBool; }
    SXCabinetEntryType operator()(std::int32_t) const { return kCabinetInt; }
    SXCabinetEntryType operator()(std::uint32_t) const { return kCabinetUns; }
    SXCabinetEntryType operator()(SXAtom) const { return kCabinetAtom; }
    SXCabinetEntryType operator()(double) const { return kCabinetDouble; }
    SXCabinetEntryType operator()(const std::string&) const { return kCabinetString; }
    SXCabinetEntryType operator()(const CabinetText&) const { return kCabinetText; }
    SXCabinetEntryType operator()(const CabinetPointer&) const { return kCabinetPointer; }
    SXCabinetEntryType operator()(const std::unique_ptr<Cabinet>&) const { return kCabinetCabinet; }
  };
  return std::visit(Visitor{}, value);
}

// A known key keeps its place and only changes its value: after a, b and a again, Keys() still
// gives a, b.
void Cabinet::Put(std::string_view key, CabinetValue value) {
  // The parent link is what Contains climbs. The nested pointer must not be null, as it is
  // dereferenced here.
  if (auto* nested = std::get_if<std::unique_ptr<Cabinet>>(&value)) (*nested)->parent_ = this;
  if (const auto found = index_.find(std::string(key)); found != index_.end()) {
    // Move the old value out first: its destructor may run a release
    // procedure, and the entry must already hold the new value then.
    CabinetValue old = std::exchange(found->second->value, std::move(value));
    return;
  }
  entries_.push_back(Entry{std::string(key), std::move(value)});
  // The index holds iterators to the entries, so each change to entries_ needs its match in
  // index_.
  index_.emplace(entries_.back().key, std::prev(entries_.end()));
}

bool Cabinet::Remove(std::string_view key) {
  const auto found = index_.find(std::string(key));
  if (found == index_.end()) return false;
  // Kept in a local so that it is destroyed on return, after entry and index are both gone; a
  // release procedure then no longer finds the key.
  CabinetValue old = std::move(found->second->value);
  // The entry goes first, because its iterator is stored in the index element erased next.
  entries_.erase(found->second);
  index_.erase(found);
  return true;
}

const CabinetValue* Cabinet::Find(std::string_view key) const {
  const auto found = index_.find(std::string(key));
  return found == index_.end() ? nullptr : &found->second->value;
}

CabinetValue* Cabinet::Find(std::string_view key) {
  const auto found = index_.find(std::string(key));
  return found == index_.end() ? nullptr : &found->second->value;
}

// Returns copies, so a caller may put or remove entries while walking the keys.
std::vector<std::string> Cabinet::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const Entry& entry : entries_) keys.push_back(entry.key);
  return keys;
}

// Climbs from `other` through its parents, and a cabinet contains itself. If A holds B and B holds
// C, A.Contains(C) visits C, B, A and is true, while C.Contains(A) is false.
bool Cabinet::Contains(const Cabinet* other) const {
  for (const Cabinet* up = other; up != nullptr; up = up->parent_)
    if (up == this) return true;
  return false;
}

bool ValuesEqual(const CabinetValue& a, const CabinetValue& b) {
  // Values of different types are never equal, so the integer 1 differs from the double 1.0. Past
  // this line each std::get on `b` matches the type found in `a`.
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    // Two NaNs count as equal here, though == denies it; otherwise a cabinet holding one would
    // differ from itself.
    return *x == y || (std::isnan(*x) && std::isnan(y));
  }
  if (const auto* x = std::get_if<CabinetPointer>(&a)) {
    const auto& y = std::get<CabinetPointer>(b);
    // The release procedure plays no part in the comparison.
    return x->pointer == y.pointer && x->typeName == y.typeName;
  }
  if (const auto* x = std::get_if<std::unique_ptr<Cabinet>>(&a))
    return **x == *std::get<std::unique_ptr<Cabinet>>(b);
  if (std::holds_alternative<CabinetNull>(a)) return true;
  if (const auto* x = std::get_if<CabinetText>(&a)) return *x == std::get<CabinetText>(b);
  if (const auto* x = std::get_if<std::string>(&a)) return *x == std::get<std::string>(b);
  if (const auto* x = std::get_if<bool>(&a)) return *x == std::get<bool>(b);
  if (const auto* x = std::get_if<std::int32_t>(&a)) return *x == std::get<std::int32_t>(b);
  if (const auto* x = std::get_if<std::uint32_t>(&a)) return *x == std::get<std::uint32_t>(b);
  return std::get<SXAtom>(a) == std::get<SXAtom>(b);
}

// Order counts: the same keys and values put in another order compare unequal. The size test lets
// `y` advance without an end check of its own.
bool operator==(const Cabinet& a, const Cabinet& b) {
  if (a.entries_.size() != b.entries_.size()) return false;
  for (auto x = a.entries_.begin(), y = b.entries_.begin(); x != a.entries_.end(); ++x, ++y)
    if (x->key != y->key || !ValuesEqual(x->value, y->value)) return false;
  return true;
}

}  // namespace verdant
