/*
 * Keeps one process-wide set of export switches, which a scope object overwrites when made and
 * resets to the defaults when destroyed.
 */
#include "model/handlers/export_switches.h"

namespace vidadi {

ExportSwitches& GetExportSwitches() {
  static ExportSwitches switches;
  return switches;
}

StExportSwitches::StExportSwitches(bool ignoreFilter, bool keepNames) {
  GetExportSwitches() = ExportSwitches{.ignoreFilter = ignoreFilter, .keepNames = keepNames};
}

StExportSwitches::~StExportSwitches() { GetExportSwitches() = ExportSwitches{}; }

}  // namespace vidadi
