/*
 * Keeps procedures in a map of suites, each a map from entry name to type name and procedure, and
 * answers lookups only when all three names match. Binder() builds the process's one registry on
 * first use and fills it with the five shared suites before anyone can look something up. The
 * plain C-style lookup goes through the same registry.
 */
#include "host/runtime/binder/binder_registry.h"

namespace verdant {

bool BinderRegistry::Register(const std::string& suite, const std::string& entry,
                              const std::string& type, VerdProc proc) {
  if (suite.empty() || entry.empty() || type.empty() || proc == nullptr) return false;
  suites_[suite][entry] = Entry{type, proc};
  return true;
}

bool BinderRegistry::Unregister(const std::string& suite) {
  if (suites_.erase(suite) == 0) return false;
  ++unregisterCount_;
  return true;
}

VerdProc BinderRegistry::Lookup(const std::string& suite, const std::string& entry,
                                const std::string& type) const {
  const auto s = suites_.find(suite);
  if (s == suites_.end()) return nullptr;
  const auto e = s->second.find(entry);
  // An entry asked for under another type name counts as missing, so the caller never casts the
  // procedure to the wrong signature.
  if (e == s->second.end() || e->second.type != type) return nullptr;
  return e->second.proc;
}

BinderRegistry& Binder() {
  static BinderRegistry registry = [] {
    BinderRegistry made;
    RegisterBinderCoreSuite(made);
    RegisterBinderMemorySuite(made);
    RegisterBinderStringSuite(made);
    RegisterBinderErrorSuite(made);
    RegisterBinderSharedBufferSuite(made);
    return made;
  }();
  return registry;
}

VerdProc LookupBinderEntry(const char* suite, const char* entry, const char* type) {
  // Checked before the call, since the names become std::string there.
  if (suite == nullptr || entry == nullptr || type == nullptr) return nullptr;
  return Binder().Lookup(suite, entry, type);
}

VerdBinderLookup BinderLookup() { return &LookupBinderEntry; }

}  // namespace verdant
