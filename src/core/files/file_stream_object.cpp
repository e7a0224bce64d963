/*
 * Opens a file through the host, wraps it in an ASCII85-filtered stream object of the document and
 * closes it again before the stream is completed.
 */
#include "core/files/file_stream_object.h"

#include "core/files/host_path.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"

namespace vidadi {
namespace {

CachedAtom& gASCII85Filter = pdf_names::gASCII85Decode;

}  // namespace

ZilObj NewFileStreamObject(ZilDoc doc, const CHostPath& path) {
  const VerdSupportTable& support = *gHost.support.table;
  SXFile file = nullptr;
  if (!path.HasPath() ||
      support.OpenFile(path.fileSys(), path.path(), kFileModeRead, &file) != kFileErrNone ||
      file == nullptr)
    RaiseAnsweredError(FileErrorCode(kFileErrCannotOpen));
  ZilObj stream{};
  // An error is caught and not let through, so that CloseFile below runs on both outcomes; Reraise
  // then passes the error on.
  const std::int32_t error = CatchHostError([&] {
    const SXAtom filters[] = {gASCII85Filter.Get()};
    stream = gHost.coreTool->NewStreamFromFile(doc, file, filters, 1);
  });
  support.CloseFile(file);
  Reraise(error);
  return gHost.coreTool->CompleteStream(stream);
}

}  // namespace vidadi
