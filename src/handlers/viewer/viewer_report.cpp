/*
 * Hands a nonzero error code to the host's viewer UI table, if present.
 */
#include "handlers/viewer/viewer_report.h"

#include "core/host/host_tables.h"

namespace vidadi {

void ReportErrorToUser(std::int32_t code) {
  if (code == 0 || !gHost.verdViewUI) return;
  gHost.verdViewUI->ReportErrorCode(code);
}

}  // namespace vidadi
