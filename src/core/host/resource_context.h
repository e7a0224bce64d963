#pragma once
// The plug-in's resource file, and the scope that makes it current.
//
// Loaders of strings, icons and layouts read the host's current resource
// file; plug-in code that loads its own resources does so inside an
// StVerdResourceContext.

#include <cstdint>

namespace vidadi {

/// The plug-in's resource file, opened from its bundle on first call; -1
/// when the host handed over no bundle.
std::int16_t PluginResourceFile();

/// Makes a resource file current for its lifetime (the plug-in's by
/// default); file 0 leaves the current one as it is. Scopes nest and end in
/// reverse order, also when a host error unwinds them.
class StVerdResourceContext {
 public:
  StVerdResourceContext();
  explicit StVerdResourceContext(std::int16_t file);
  virtual ~StVerdResourceContext();
  StVerdResourceContext(const StVerdResourceContext&) = delete;
  StVerdResourceContext& operator=(const StVerdResourceContext&) = delete;

 private:
  std::int16_t saved_;
};

}  // namespace vidadi
