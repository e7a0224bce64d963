#include "core/objects/scoped_file_flags.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

ScopedFileFlags::ScopedFileFlags(PDDoc doc, std::uint32_t flags) : mask_(flags) {
  // A document the host no longer knows has no file to mark either: an answer, not a failure.
  file_ = Guarded(static_cast<SXFile>(nullptr), [&] { return gHost.pdModel->FileOfDoc(doc); });
  if (file_ != nullptr) previous_ = gHost.support->SetFileFlags(file_, flags, mask_);
}

ScopedFileFlags::~ScopedFileFlags() {
  if (file_ == nullptr) return;
  // Runs in destructors, also while a host error unwinds: nothing may escape.
  Guarded(0, WarnOnError("put back the file's flags", ""), [&] {
    gHost.support->SetFileFlags(file_, previous_, mask_);
    return 0;
  });
}

}  // namespace vidadi
