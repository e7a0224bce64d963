#include "host/runtime/cabinet/cabinet_paths.h"

#include <memory>

#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant::cabinet_ops {

namespace {

constexpr const char* kPathEntryType = "SXPath";

struct CabinetPath {
  SXFileSys fileSys;
  SXPath path;
};

void ReleaseCabinetPath(void* pointer) {
  auto* entry = static_cast<CabinetPath*>(pointer);
  ReleasePath(entry->fileSys, entry->path);
  delete entry;
}

}  // namespace

void PutPath(SXCabinet cabinet, const char* key, SXFileSys fileSys, SXPath path) {
  if (path == nullptr) RaiseError(kErrBadParameter, "SXExtra.CabinetPutPath: no path");
  if (fileSys == nullptr) fileSys = DefaultFileSystem();
  std::unique_ptr<CabinetPath, void (*)(void*)> entry(
      new CabinetPath{fileSys, CopyPath(fileSys, path)}, &ReleaseCabinetPath);
  PutPointer(cabinet, key, kPathEntryType, entry.get(), &ReleaseCabinetPath);
  entry.release();  // the entry's release procedure frees it now
}

SXPath GetPath(SXCabinet cabinet, const char* key, SXFileSys* outFileSys) {
  const auto* entry = static_cast<const CabinetPath*>(GetPointer(cabinet, key, kPathEntryType));
  if (outFileSys != nullptr) *outFileSys = entry != nullptr ? entry->fileSys : nullptr;
  return entry != nullptr ? entry->path : nullptr;
}

}  // namespace verdant::cabinet_ops
