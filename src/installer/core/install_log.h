#pragma once
// The installer's log: one line per message on standard error, also sent to the system log.

#include <QString>

namespace patchwell {

/// Logs `message` as it stands (no prefix added). Any thread.
void Log(const QString& message);

}  // namespace patchwell
