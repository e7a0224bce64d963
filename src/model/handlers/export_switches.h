#pragma once
// Switches that an export of comments sets around its copying, read by the
// annotation handlers when the host tells them of each copy.

namespace vidadi {

struct ExportSwitches {
  /// Copies skip the export filter.
  bool ignoreFilter = false;
  /// Copies keep their "NM" and "IRT" entries.
  bool keepNames = true;
};

/// The process-wide switches.
ExportSwitches& GetExportSwitches();

/// Sets the switches for a scope and puts back the defaults afterwards.
class StExportSwitches {
 public:
  StExportSwitches(bool ignoreFilter, bool keepNames);
  ~StExportSwitches();
  StExportSwitches(const StExportSwitches&) = delete;
  StExportSwitches& operator=(const StExportSwitches&) = delete;
};

}  // namespace vidadi
