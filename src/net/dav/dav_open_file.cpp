/*
 * Keeps the bytes of an answer in a temporary file on the default file system for as long as the
 * object lives. The constructor makes and opens the file, Append adds blocks at its end, and the
 * destructor closes and removes it. Failures while opening or writing are raised to the caller,
 * while those during clean-up are only logged.
 */
#include "net/dav/dav_open_file.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "verd_files.h"

namespace vidadi::dav {

namespace {
constexpr std::uint16_t kLocalMode = kFileModeRead | kFileModeWrite | kFileModeCreate;
}

DavOpenFile::DavOpenFile(std::string url, std::uint16_t mode)
    : TempFileRecord(mode), url_(std::move(url)) {
  const SXFileSys disk = gHost.support->DefaultFileSystem();
  tempPath_ = gHost.support->CreateTempFile(disk, ".dav");
  const std::int32_t code = gHost.support->OpenFile(disk, tempPath_, kLocalMode, &local_);
  // A destructor does not run for an object whose constructor throws, so the file and its path are
  // given up here before the error is raised. A null file with code 0 is reported as
  // kFileErrCannotOpen.
  if (code != 0 || local_ == nullptr) {
    gHost.support->RemoveFile(disk, tempPath_);
    gHost.support->ReleasePath(disk, tempPath_);
    RaiseAnsweredError(FileErrorCode(code != 0 ? code : kFileErrCannotOpen));
  }
}

DavOpenFile::~DavOpenFile() {
  const SXFileSys disk = gHost.support->DefaultFileSystem();
  // Clean-up of a temporary copy: a failure to close or remove it changes
  // nothing the user kept, so it is only written to the log.
  WarnOfHostError("close the temporary copy", "", [&] { gHost.support->CloseFile(local_); });
  // The path is released last because removing the file still needs it.
  WarnOfHostError("remove the temporary copy", "",
                  [&] { gHost.support->RemoveFile(disk, tempPath_); });
  WarnOfHostError("release the temporary copy's path", "",
                  [&] { gHost.support->ReleasePath(disk, tempPath_); });
}

void DavOpenFile::Append(const char* bytes, std::size_t length) {
  // The position is noted before the move to the end, so a reader partway through the file carries
  // on where it was.
  const std::int64_t position = gHost.support->GetFilePos(local_);
  gHost.support->SetFilePos(local_, gHost.support->GetFileEOF(local_));
  std::size_t written = 0;
  while (written < length) {
    const std::size_t now =
        gHost.support->WriteFileBytes(local_, bytes + written, length - written);
    // A write may take fewer bytes than offered, and the loop then offers the rest. One that takes
    // none must raise, or the loop would never end.
    if (now == 0) RaiseAnsweredError(FileErrorCode(kFileErrIO));
    written += now;
  }
  gHost.support->SetFilePos(local_, position);
}

}  // namespace vidadi::dav
