/*
 * Numbers names in the order they are first interned: an atom is the position of its name in
 * `names_`, and `index_` leads from the text back to that number. The free functions share one
 * table, built on first use, and entries are only ever added.
 */
#include "host/runtime/core/atom_table.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

class AtomTable {
 public:
  SXAtom Intern(std::string_view name) {
    if (const SXAtom found = Find(name); found != kNullAtom) return found;
    // The null atom's value must never be handed out.
    if (names_.size() >= static_cast<std::size_t>(kNullAtom))
      RaiseError(kErrNoMemory, "the atom table is full");
    const auto atom = static_cast<SXAtom>(names_.size());
    const std::string& kept = names_.emplace_back(name);
    // The key is a view, so it must point at the stored copy and not at the caller's text, which
    // may be gone after the call.
    index_.emplace(kept, atom);
    return atom;
  }

  SXAtom Find(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? kNullAtom : it->second;
  }

  const char* Text(SXAtom atom) const {
    const auto number = static_cast<std::size_t>(atom);
    // This also catches kNullAtom, because the table stops growing before that number is given
    // out.
    if (number >= names_.size())
      RaiseError(kErrBadParameter, "atom " + std::to_string(number) + " was never interned");
    return names_[number].c_str();
  }

 private:
  std::deque<std::string> names_;  // a deque keeps the texts in place as it grows
  std::unordered_map<std::string_view, SXAtom> index_;
};

AtomTable& Atoms() {
  static AtomTable atoms;
  return atoms;
}

}  // namespace

SXAtom InternAtom(std::string_view name) { return Atoms().Intern(name); }
SXAtom FindAtom(std::string_view name) { return Atoms().Find(name); }
const char* AtomText(SXAtom atom) { return Atoms().Text(atom); }

}  // namespace verdant
