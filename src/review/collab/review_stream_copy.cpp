#include "review/collab/review_stream_copy.h"

#include <array>
#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr std::size_t kBlock = 4096;
constexpr std::uint16_t kReadWriteCreate = kFileModeRead | kFileModeWrite | kFileModeCreate;

/// What stands at the path: a file, a folder, something else, or nothing.
std::optional<VerdItemKind> KindAt(const CHostPath& path) {
  VerdFileInfo info;
  if (gHost.support->GetFileInfo(path.fileSys(), path.path(), &info) != 0 || !info.exists)
    return std::nullopt;
  return info.kind;
}

/// Copies the stream into the open file from its start; false when the file
/// did not take it all or would not close.
bool CopyIntoFile(SXFile file, SXStream from, bool empty) {
  SXStream to = nullptr;
  const std::int32_t copied = CatchHostError([&] {
    // An older, longer content must leave no tail.
    if (empty && gHost.support->GetFileEOF(file) > 0) gHost.support->SetFileEOF(file, 0);
    to = gHost.support->FileWriteStream(file);
    CopyStreamData(from, to);
  });
  const std::int32_t streamClosed =
      to == nullptr ? 0 : CatchHostError([&] { gHost.support->CloseStream(to); });
  const std::int32_t closed = CatchHostError([&] { gHost.support->CloseFile(file); });
  return copied == 0 && streamClosed == 0 && closed == 0;
}

/// Opens a plain file on disk for writing it anew. A share mounted in user
/// space may refuse to open an existing file for reading and writing; such
/// a file is removed and made anew (only a plain file is ever removed).
SXFile OpenDiskFileAnew(const CHostPath& path, bool exists) {
  SXFile file = nullptr;
  if (gHost.support->OpenFile(path.fileSys(), path.path(), kReadWriteCreate, &file) == 0)
    return file;
  if (!exists || gHost.support->RemoveFile(path.fileSys(), path.path()) != 0) return nullptr;
  if (gHost.support->OpenFile(path.fileSys(), path.path(), kReadWriteCreate, &file) != 0)
    return nullptr;
  return file;
}

}  // namespace

void CopyStreamData(SXStream from, SXStream to) {
  std::array<char, kBlock> block{};
  for (;;) {
    const std::size_t read = gHost.support->ReadFile(block.data(), 1, block.size(), from);
    if (read < 1) return;
    std::size_t done = 0;
    while (done < read) {
      const std::size_t wrote = gHost.support->WriteFile(block.data() + done, 1, read - done, to);
      if (wrote == 0) RaiseHostError(kErrGeneral, "copying the stream failed");
      done += wrote;
    }
  }
}

bool WriteStreamToFile(const CHostPath& path, SXStream from) {
  if (!path.HasPath()) return false;
  const std::optional<VerdItemKind> kind = KindAt(path);
  if (kind == VerdItemKind::kFolder) return false;
  const bool onDisk = path.fileSys() == gHost.support->DefaultFileSystem();
  SXFile file = nullptr;
  if (onDisk && kind != VerdItemKind::kOther) {
    file = OpenDiskFileAnew(path, kind.has_value());
  } else if (gHost.support->OpenFile(path.fileSys(), path.path(), kReadWriteCreate, &file) != 0) {
    // A web server's file (uploaded whole when it closes), or a device.
    file = nullptr;
  }
  return file != nullptr && CopyIntoFile(file, from, true);
}

}  // namespace vidadi
