#include "core/files/scratch_file.h"

#include <cstdint>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "verd_files.h"

namespace vidadi {

namespace {

const VerdSupportTable& Support() { return *gHost.support.table; }

}  // namespace

ScratchFile::ScratchFile()
    : fileSys_(Support().DefaultFileSystem()), path_(Support().TempPath(fileSys_, nullptr)) {
  const std::int32_t code =
      Support().OpenFile(fileSys_, path_, kFileModeWrite | kFileModeCreate, &file_);
  if (code != 0) {
    Discard();
    RaiseAnsweredError(FileErrorCode(code));
  }
}

ScratchFile::~ScratchFile() { Discard(); }

void ScratchFile::Close() {
  const SXFile file = file_;
  file_ = nullptr;
  if (file != nullptr) Support().CloseFile(file);
}

void ScratchFile::Release(SXFile& file, SXPath& path) {
  file = file_;
  path = path_;
  file_ = nullptr;
  path_ = nullptr;
}

void ScratchFile::Discard() noexcept {
  // Called from the destructor and after a failed open: a file that cannot
  // be closed or removed is left to the temporary folder's own clean-up.
  WarnOfHostError("close the scratch file", "", [&] { Close(); });
  if (path_ == nullptr) return;
  WarnOfHostError("remove the scratch file", "", [&] { Support().RemoveFile(fileSys_, path_); });
  WarnOfHostError("release the scratch file's path", "",
                  [&] { Support().ReleasePath(fileSys_, path_); });
  path_ = nullptr;
}

}  // namespace vidadi
