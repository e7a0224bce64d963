#include "sync/filesys/resource_content_file.h"

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "verd_files.h"

namespace vidadi {
namespace {

CachedAtom& kSynchronizerFileSys = host_names::gCSynchronizerFileSys;

constexpr std::size_t kBlock = 65536;

const void* IdSpec(std::int32_t id) {
  return reinterpret_cast<const void*>(static_cast<std::intptr_t>(id));
}

/// A path of the resource, released when it goes.
class ResourcePath {
 public:
  ResourcePath(SXFileSys fs, std::int32_t id)
      : fs_(fs),
        path_(gHost.support->MakePath(fs, host_names::gResourceID.Get(), IdSpec(id), nullptr)) {}
  ~ResourcePath() {
    // Releasing a path frees only the host's record; a failure is written, and the rest goes on.
    (void)WarnOfHostError("release a resource's path", "",
                          [&] { gHost.support->ReleasePath(fs_, path_); });
  }
  ResourcePath(const ResourcePath&) = delete;
  ResourcePath& operator=(const ResourcePath&) = delete;
  SXPath get() const { return path_; }

 private:
  SXFileSys fs_;
  SXPath path_;
};

std::string Reason(std::int32_t id, const char* doing, std::int32_t code) {
  return std::string("cannot ") + doing + " resource " + std::to_string(id) + ": " +
         HostErrorText(code);
}

ContentStored& Told() {
  static ContentStored told;
  return told;
}

}  // namespace

ScopedContentStored::ScopedContentStored(ContentStored told) : previous_(std::move(Told())) {
  Told() = std::move(told);
}

ScopedContentStored::~ScopedContentStored() { Told() = std::move(previous_); }

const ContentStored& CurrentContentStored() { return Told(); }

SXFileSys SynchronizerFileSystem() {
  if (!gHost.support) return nullptr;
  return gHost.support->FileSystemByName(kSynchronizerFileSys.Get());
}

ContentFetch FetchResourceContent(std::int32_t id, std::string& bytes, std::string& why) {
  bytes.clear();
  const SXFileSys fs = SynchronizerFileSystem();
  if (fs == nullptr || id < 0) return ContentFetch::kNothing;
  ContentFetch result = ContentFetch::kRead;
  const std::int32_t code = CatchHostError([&] {
    const ResourcePath path(fs, id);
    SXFile file = nullptr;
    const std::int32_t opened = gHost.support->OpenFile(fs, path.get(), kFileModeRead, &file);
    if (opened == kFileErrNotFound) {
      result = ContentFetch::kNothing;  // not downloaded yet
      return;
    }
    if (opened != kFileErrNone) RaiseAnsweredError(FileErrorCode(opened));
    const std::int32_t read = CatchHostError([&] {
      char block[kBlock];
      for (std::size_t got; (got = gHost.support->ReadFileBytes(file, block, sizeof block)) > 0;)
        bytes.append(block, got);
    });
    gHost.support->CloseFile(file);
    Reraise(read);
  });
  if (code != 0) {
    why = Reason(id, "read", code);
    bytes.clear();
    return ContentFetch::kFailed;
  }
  return result;
}

bool StoreResourceContent(std::int32_t id, const std::string& bytes, std::string& why) {
  const SXFileSys fs = SynchronizerFileSystem();
  if (fs == nullptr) {
    why = "resource " + std::to_string(id) +
          " cannot be stored: the synchronizer's files are not there";
    return false;
  }
  const std::int32_t code = CatchHostError([&] {
    const ResourcePath path(fs, id);
    SXFile file = nullptr;
    const std::int32_t opened =
        gHost.support->OpenFile(fs, path.get(), kFileModeWrite | kFileModeCreate, &file);
    if (opened != kFileErrNone) RaiseAnsweredError(FileErrorCode(opened));
    // Closed in any case: a file left open would keep its copy for ever.
    const std::int32_t written = CatchHostError([&] {
      if (gHost.support->WriteFileBytes(file, bytes.data(), bytes.size()) != bytes.size())
        RaiseAnsweredError(FileErrorCode(kFileErrIO));
    });
    const std::int32_t closed = CatchHostError([&] { gHost.support->CloseFile(file); });
    Reraise(written);
    Reraise(closed);
  });
  if (code != 0) {
    why = Reason(id, "store", code);
    return false;
  }
  return true;
}

}  // namespace vidadi
