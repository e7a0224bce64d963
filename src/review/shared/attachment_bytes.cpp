/*
 * Turns a low-level object into the bytes of a file of its own and back, with a scratch file in
 * between both ways. Saving copies the object into a new document under one root entry; loading
 * opens the bytes as a document and copies the object found under that entry into the caller's
 * document. The two directions must keep to the same entry name, and the header written must begin
 * with the prefix that loading asks for.
 */
#include "review/shared/attachment_bytes.h"

#include <array>

#include "core/files/scratch_file.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/closing_zil_doc.h"

namespace vidadi {

namespace {

constexpr const char* kHeader = "%QRV-1.0";
constexpr const char* kHeaderPrefix = "%QRV-";
CachedAtom gRootEntry("-");  // the object's place in the file's root

const VerdSupportTable& Support() { return *gHost.support.table; }
const ZilTable& Zil() { return *gHost.zil.table; }

}  // namespace

std::string SerializeObjectToBytes(ZilObj object) {
  ScratchFile scratch;
  {
    // The block ends the temporary document's life before the scratch file is flushed and read.
    const ClosingZilDoc doc(Zil().NewDoc(0));
    const ZilObj copy = Zil().CopyObject(object, doc.get(), true);
    Zil().DictPut(Zil().DocRoot(doc.get()), gRootEntry.Get(), copy);
    const ZilSaveParams params{.size = sizeof(ZilSaveParams), .header = kHeader, .reserved = {}};
    gHost.coreTool->SaveZilDocToFile(doc.get(), scratch.file(), kZilSaveFull, &params);
  }
  Support().FlushFile(scratch.file());
  // Reading must start from the first byte, wherever the save left the file position.
  Support().SetFilePos(scratch.file(), 0);
  std::string bytes;
  std::array<char, 65536> block{};
  for (;;) {
    const std::size_t got = Support().ReadFileBytes(scratch.file(), block.data(), block.size());
    // Only a read of zero bytes ends the loop; a short block is appended at its own length. With
    // full reads, 70000 bytes arrive as 65536 and then 4464.
    if (got == 0) break;
    bytes.append(block.data(), got);
  }
  return bytes;
}

ZilObj DeserializeObjectFromBytes(const std::string& bytes, ZilDoc target) {
  ScratchFile scratch;
  std::size_t written = 0;
  // One call may take fewer bytes than offered, so writing resumes at `written`. A step of zero
  // raises an error, as the loop would otherwise never end.
  while (written < bytes.size()) {
    const std::size_t step =
        Support().WriteFileBytes(scratch.file(), bytes.data() + written, bytes.size() - written);
    if (step == 0)
      RaiseHostError(kErrGeneral, "writing the attachment's bytes to a scratch file failed");
    written += step;
  }
  // The file is closed here because it is opened again below by its path.
  scratch.Close();
  const ZilOpenParams params{.size = sizeof(ZilOpenParams),
                             .flags = kZilOpenReadOnly,
                             .fileSys = scratch.fileSys(),
                             .path = scratch.path(),
                             .headerPrefix = kHeaderPrefix};
  const ClosingZilDoc doc(Zil().OpenFDF(&params));
  if (doc.get() == nullptr)
    RaiseHostError(kErrGeneral, "the attachment's bytes are not an object this program can read");
  const ZilObj stored = Zil().DictGet(Zil().DocRoot(doc.get()), gRootEntry.Get());
  // The copy is made while the source document is still open; `doc` and `scratch` go only after
  // the result exists.
  return Zil().CopyObject(stored, target, true);
}

}  // namespace vidadi
