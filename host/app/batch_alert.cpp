#include "batch_alert.h"

#include <cstdio>

namespace verdant {

bool ConfirmInBatch(const std::string& question, bool acceptAlerts) {
  std::fprintf(stderr, "verdant: %s %s\n", question.c_str(),
               acceptAlerts ? "Accepted (--yes)." : "Declined (--yes accepts).");
  return acceptAlerts;
}

}  // namespace verdant
