// "DUXStringInterface": interned, reference-counted texts.
#include <map>
#include <memory>
#include <string>

#include "host/runtime/binder/binder_registry.h"

// One record per distinct text; its address is the atom that clients hold.
struct DUXStringAtomRec {
  std::string text;
  std::size_t references = 0;
};

namespace verdant {

namespace {

constexpr const char* kSuite = "DUXStringInterface";

// The map owns the records through unique_ptr, so an atom's address stays the same however many
// texts are added or removed.
std::map<std::string, std::unique_ptr<DUXStringAtomRec>, std::less<>>& Atoms() {
  static std::map<std::string, std::unique_ptr<DUXStringAtomRec>, std::less<>> atoms;
  return atoms;
}

DUXStringAtom NewStringAtom(const char* text) {
  if (text == nullptr) return nullptr;
  auto& slot = Atoms()[text];
  // A new record starts at 0 because the next line counts the caller in both cases. Asking for
  // "ab" twice gives the same pointer with a count of 2, so live atoms can be compared by address.
  if (!slot) slot = std::make_unique<DUXStringAtomRec>(DUXStringAtomRec{text, 0});
  ++slot->references;
  return slot.get();
}

void AddRef(DUXStringAtom atom) {
  if (atom != nullptr) ++atom->references;
}

void DeleteStringAtom(DUXStringAtom atom) {
  if (atom == nullptr || --atom->references > 0) return;
  // The text is read for the search first; erasing by iterator then destroys the record that holds
  // it. A later request for that text makes a new atom.
  Atoms().erase(Atoms().find(atom->text));
}

const char* GetCString(DUXStringAtom atom) { return atom == nullptr ? "" : atom->text.c_str(); }

}  // namespace

void RegisterBinderStringSuite(BinderRegistry& r) {
  RegisterEntry(r, kSuite, "NewStringAtom", "DUXNewStringAtomProc",
                static_cast<DUXNewStringAtomProc>(&NewStringAtom));
  RegisterEntry(r, kSuite, "DeleteStringAtom", "DUXDeleteStringAtomProc",
                static_cast<DUXDeleteStringAtomProc>(&DeleteStringAtom));
  RegisterEntry(r, kSuite, "GetCString", "DUXGetCStringProc",
                static_cast<DUXGetCStringProc>(&GetCString));
  RegisterEntry(r, kSuite, "AddRef", "DUXAddRefStringAtomProc",
                static_cast<DUXAddRefStringAtomProc>(&AddRef));
}

}  // namespace verdant
