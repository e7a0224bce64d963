/*
 * Gets a new id from the host and strips each "-" from its text, leaving one unbroken run for
 * boundaries and Content-IDs.
 */
#include "soap/mime/unique_ids.h"

#include <algorithm>

#include "core/host/host_tables.h"
#include "verd_support_table.h"

namespace vidadi::soap {

std::string MakeUniqueId() {
  VerdUniqueId id{};
  gHost.support->NewUniqueId(&id);
  char text[kUniqueIdTextSize] = {};
  gHost.support->UniqueIdToText(&id, text, sizeof text);
  std::string out(text);
  out.erase(std::remove(out.begin(), out.end(), '-'), out.end());
  return out;
}

}  // namespace vidadi::soap
