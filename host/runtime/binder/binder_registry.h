#pragma once
// The binder's registry: suites of procedures by name, each entry with the
// name of its type, so that a client asking for another type finds nothing.

#include <cstdint>
#include <map>
#include <string>

#include "verd_binder.h"

namespace verdant {

class BinderRegistry {
 public:
  /// Adds or replaces an entry. False for an empty name or a null procedure.
  bool Register(const std::string& suite, const std::string& entry, const std::string& type,
                VerdProc proc);
  /// Removes a suite and counts one unregistration; false when it had no entries.
  bool Unregister(const std::string& suite);
  /// The entry, or null when it is missing or of another type.
  VerdProc Lookup(const std::string& suite, const std::string& entry,
                  const std::string& type) const;
  /// Incremented by every unregistration; the address lives as long as the registry.
  const std::uint32_t* UnregisterCount() const { return &unregisterCount_; }

 private:
  struct Entry {
    std::string type;
    VerdProc proc;
  };
  std::map<std::string, std::map<std::string, Entry>, std::less<>> suites_;
  std::uint32_t unregisterCount_ = 0;
};

/// The process's registry, holding the binder's own suite and the shared
/// suites of memory, strings, errors and shared buffers.
BinderRegistry& Binder();

/// VerdSupport.BinderLookup's answer: looks an entry up in Binder().
VerdProc LookupBinderEntry(const char* suite, const char* entry, const char* type);
VerdBinderLookup BinderLookup();

// Each shared suite registers itself (one file each).
void RegisterBinderCoreSuite(BinderRegistry& registry);
void RegisterBinderMemorySuite(BinderRegistry& registry);
void RegisterBinderStringSuite(BinderRegistry& registry);
void RegisterBinderErrorSuite(BinderRegistry& registry);
void RegisterBinderSharedBufferSuite(BinderRegistry& registry);

/// Registers a typed procedure under its entry name and type name.
template <typename Proc>
void RegisterEntry(BinderRegistry& registry, const char* suite, const char* entry, const char* type,
                   Proc proc) {
  registry.Register(suite, entry, type, ToVerdProc(proc));
}

}  // namespace verdant
