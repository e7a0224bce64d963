#pragma once
// Saving that never leaves a half-written file where a good one was: the
// bytes go to a new file beside the target, which is flushed to the disk and
// only then renamed over the target, with the target's permissions.

#include <sys/types.h>
#include <qpdf/Pipeline.hh>

#include <filesystem>
#include <functional>
#include <string>

namespace verdant {

/// Writes `target` through `write`, which puts every byte into the pipeline
/// it is given. The target is replaced only once all bytes are on the disk.
/// On any failure the target is left as it was, the partial file is removed
/// and a host error names the target and the system's reason. A symbolic
/// link is followed, so the file it names is replaced and the link kept.
void WriteFileSafely(const std::string& target, const std::function<void(Pipeline&)>& write);

/// The same, answering a descriptor open for reading on the file written,
/// which the caller closes: what a later save appends its update to, also
/// once another program has replaced the file at the path.
int WriteFileSafelyAndKeep(const std::string& target, const std::function<void(Pipeline&)>& write);

/// The permissions a file written at `target` gets: the target's own, or
/// those of any new file (read and write for all, less the umask).
mode_t SavedFileMode(const std::filesystem::path& target);

}  // namespace verdant
