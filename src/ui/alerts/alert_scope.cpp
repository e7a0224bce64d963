#include "ui/alerts/alert_scope.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

StAlertScope::StAlertScope(VXDoc doc) {
  if (!gHost.verdViewUI || gHost.verdViewUI->BeginAlertScope == nullptr) return;
  gHost.verdViewUI->BeginAlertScope(doc);
  open_ = true;
}

StAlertScope::~StAlertScope() {
  // The host refuses an end only without a begin, which `open_` rules out.
  if (open_) CatchHostError([] { gHost.verdViewUI->EndAlertScope(); });
}

}  // namespace vidadi
