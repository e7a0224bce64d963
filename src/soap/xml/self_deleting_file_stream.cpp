#include "soap/xml/self_deleting_file_stream.h"

#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

struct SelfDeletingFile {
  SXFile file;
  SXStream inner = nullptr;
  SXPath path = nullptr;
};

std::int32_t ReadInner(void* buffer, std::int32_t count, void* data) {
  auto& state = *static_cast<SelfDeletingFile*>(data);
  // A stream procedure answers -1: the reader sees a failed read.
  return Guarded(-1, WarnOnError("read a spooled file", ""), [&] {
    return static_cast<std::int32_t>(
        gHost.support->ReadFile(buffer, 1, static_cast<std::size_t>(count), state.inner));
  });
}

/// Closes the stream and the file, then removes the file; every step is
/// tried whatever the one before did, and none may raise.
void Finish(void* data) {
  const std::unique_ptr<SelfDeletingFile> state(static_cast<SelfDeletingFile*>(data));
  const VerdSupportTable& support = *gHost.support.table;
  WarnOfHostError("close a spooled file's stream", "", [&] { support.CloseStream(state->inner); });
  WarnOfHostError("close a spooled file", "", [&] { support.CloseFile(state->file); });
  WarnOfHostError("remove a spooled file", "", [&] {
    const SXFileSys fileSys = support.DefaultFileSystem();
    support.RemoveFile(fileSys, state->path);
    support.ReleasePath(fileSys, state->path);
  });
}

}  // namespace

SXStream OpenSelfDeletingFileStream(SXFile file) {
  const VerdSupportTable& support = *gHost.support.table;
  auto state = std::make_unique<SelfDeletingFile>(SelfDeletingFile{file});
  state->path = support.OpenFilePath(file);
  std::int32_t failure = CatchHostError([&] { state->inner = support.FileReadStream(file); });
  SXStream stream = nullptr;
  if (failure == 0)
    failure = CatchHostError(
        [&] { stream = support.NewProcedureReadStream(&ReadInner, &Finish, state.get()); });
  if (failure != 0) {
    // Nothing took the file over: give back what was made for it.
    WarnOfHostError("close a spooled file's stream", "",
                    [&] { support.CloseStream(state->inner); });
    WarnOfHostError("let go of a spooled file's path", "",
                    [&] { support.ReleasePath(support.DefaultFileSystem(), state->path); });
    Reraise(failure);
  }
  state.release();  // the stream's from now on
  return stream;
}

}  // namespace vidadi
