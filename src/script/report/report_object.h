#pragma once
// The script constructor "Report": scripts build a new document of text,
// rules and images page after page and save it. The layout is the report
// page builder's.

#include "qshft_table.h"

namespace vidadi {

/// Registers the class "Report" in one script engine, as it starts.
bool AddReportClass(QSHFTContext engine);
/// Registers the class "Report" in every script engine from now on.
void RegisterReportClass();

}  // namespace vidadi
